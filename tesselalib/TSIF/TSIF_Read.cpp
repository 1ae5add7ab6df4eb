#include "TSIF/TSIF_Read.h"

#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_TextConversion.h"
#include "TSIF/TSIF_ScreeningTables.h"
#include "XXAD/XXAD_BufferAdapter.h"
#include "XXAD/XXAD_ErrorHandler.h"
#include "XXAD/XXAD_InputAdapter.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

using namespace xercesc;

namespace
{
const char kUninitialized[] = "__SIF_UNINITIALIZED__";
const char kDefaultMarker[] = "%% DEFAULT %%";
const char kAutoMarker[] = "%% AUTO %%";
const char kDefaultSpotFunction[] = "dup mul exch dup mul add 1 exch sub";
constexpr int kNoInteger = INT_MAX;
constexpr double kNoNumber = DBL_MAX;

std::string Narrow(const XMLCh* text)
{
    std::wstring wide;
    for (const XMLCh* p = text; p && *p; ++p)
    {
        char32_t c = *p;
        if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF)
        {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(p[1]) - 0xDC00);
            ++p;
        }
        wide.push_back(static_cast<wchar_t>(c));
    }
    return GLIB_WideToNarrow(wide);
}

bool NameIs(const DOMNode* node, const char* name)
{
    if (!node || node->getNodeType() != DOMNode::ELEMENT_NODE)
        return false;
    return Narrow(node->getNodeName()) == name;
}

// The attribute's text, or the marker when the element has none.
std::string StringAttribute(const DOMElement* element, const char* name)
{
    XMLCh* key = XMLString::transcode(name);
    const DOMAttr* attribute = element->getAttributeNode(key);
    XMLString::release(&key);
    return attribute ? Narrow(attribute->getValue()) : kUninitialized;
}

bool NotGiven(const std::string& text) { return text.empty() || text == kUninitialized; }

// atoi's reading, without its undefined overflow: values are clamped to int.
int IntegerAttribute(const DOMElement* element, const char* name)
{
    std::string text = StringAttribute(element, name);
    if (NotGiven(text))
        return kNoInteger;
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// "%f" into a float, widened: numbers carry single precision.
double NumberAttribute(const DOMElement* element, const char* name)
{
    std::string text = StringAttribute(element, name);
    if (NotGiven(text))
        return kNoNumber;
    float value = FLT_MAX;
    if (std::sscanf(text.c_str(), "%f", &value) != 1 || value == FLT_MAX)
        return kNoNumber;
    return static_cast<double>(value);
}

void LogError(const std::string& text) { GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), __FILE__, __LINE__); }

// Reads the element children of a list element with the expected name; true
// when every one was accepted.
template <class Reader>
bool ReadList(const DOMNode* list, const char* childName, Reader read)
{
    bool all = true;
    for (const DOMNode* child = list->getFirstChild(); child; child = child->getNextSibling())
        if (NameIs(child, childName) && !read(static_cast<const DOMElement*>(child)))
            all = false;
    return all;
}

bool ReadCalibration(const DOMElement* element)
{
    std::string name = StringAttribute(element, "name");
    if (name == kUninitialized)
        return false;
    TSIF_AddCalibrationName(name);
    return true;
}

bool ReadScreenTemplate(const DOMElement* element, int& storedPatterns)
{
    std::string name = StringAttribute(element, "name");
    if (name == kUninitialized)
        return false;
    return ReadList(element, "Pattern", [&](const DOMElement* pattern) {
        std::string patternName = StringAttribute(pattern, "name");
        double angle = NumberAttribute(pattern, "angle");
        if (patternName == kUninitialized || angle == kNoNumber)
            return false;
        TSIF_AddTemplateColorant(name, patternName, angle);
        ++storedPatterns;
        return true;
    });
}

enum class SystemOutcome
{
    Accepted,
    Skipped,
    Rejected
};

SystemOutcome ReadScreenSystem(const DOMElement* element, TSIF_ScreenSystem& out)
{
    std::string displayName = StringAttribute(element, "displayName");
    if (displayName == kDefaultMarker)
        return SystemOutcome::Skipped;
    std::string description = StringAttribute(element, "description");
    std::string name = StringAttribute(element, "name");
    int screenType = IntegerAttribute(element, "screenType");
    if (screenType != kNoInteger && (screenType < 0 || screenType > 2))
        return SystemOutcome::Rejected;
    std::string screenName = StringAttribute(element, "screenName");
    double frequency = NumberAttribute(element, "frequency");
    double resolutionX = NumberAttribute(element, "resolutionX");
    double resolutionY = NumberAttribute(element, "resolutionY");
    std::string calibration = StringAttribute(element, "calibration");
    int overwriteCalibration = IntegerAttribute(element, "overwriteCalibration");
    std::string harmony = calibration == kAutoMarker ? StringAttribute(element, "lustrane") : std::string();
    int reassignAngles = IntegerAttribute(element, "reassignAngles");

    std::vector<TSIF_ColorantEntry> colorants(5);
    int colorantCount = 0;
    int shadow = kNoInteger, highlight = kNoInteger, silkpoint = kNoInteger;
    std::string ostravelName = kUninitialized, dotShapeName = kUninitialized, spotFunction = kUninitialized;
    for (const DOMNode* child = element->getFirstChild(); child; child = child->getNextSibling())
    {
        if (child->getNodeType() != DOMNode::ELEMENT_NODE)
            continue;
        const auto* e = static_cast<const DOMElement*>(child);
        if (NameIs(child, "Colorant"))
        {
            TSIF_ColorantEntry entry;
            entry.name = StringAttribute(e, "name");
            entry.mappedName = StringAttribute(e, "mappedName");
            entry.pattern = StringAttribute(e, "pattern");
            if (entry.pattern == kUninitialized)
                entry.pattern.clear();
            entry.angle = NumberAttribute(e, "angle");
            static const char* const kSlots[] = {"Cyan", "Magenta", "Yellow", "Black", "Default"};
            std::size_t slot = 5;
            for (std::size_t i = 0; i < 5; ++i)
                if (entry.name == kSlots[i])
                    slot = i;
            if (slot < 5)
                colorants[slot] = entry;
            else
                colorants.push_back(entry);
            ++colorantCount;
        }
        else if (NameIs(child, "MinDotSize"))
        {
            shadow = IntegerAttribute(e, "shadow");
            highlight = IntegerAttribute(e, "highlight");
            silkpoint = IntegerAttribute(e, "silkpoint");
        }
        else if (NameIs(child, "DotShape"))
        {
            dotShapeName = StringAttribute(e, "name");
            ostravelName = StringAttribute(e, "ostravelName");
            spotFunction = StringAttribute(e, "spotFunction");
        }
    }
    if (spotFunction == kUninitialized)
        spotFunction = kDefaultSpotFunction;
    if (screenType == kNoInteger)
        screenType = ostravelName == "Fluxeron" ? 1 : 0;

    const TSIF_ColorantEntry& fallback = colorants[4];
    bool matched = false;
    for (std::size_t i = colorants.size(); i-- > 0 && !matched;)
    {
        if (i == 4)
            continue;
        if (screenType == 2)
            matched = colorants[i].pattern == fallback.pattern;
        else
            matched = std::fabs(colorants[i].angle - fallback.angle) <= 1.0 / 65535.0;
    }
    if (!matched)
    {
        LogError(screenType == 2 ? "Default pattern must match one of the other colorants."
                                 : "Default angle must match one of the other colorants.");
        return SystemOutcome::Rejected;
    }

    if (calibration != kAutoMarker && TSIF_FindCalibrationIndex(calibration) == -1)
    {
        LogError("Calibration curve, " + calibration + ", does not exist. Setting " + displayName +
                 "'s calibration curve to %%DEFAULT%%");
        calibration = kDefaultMarker;
        harmony.clear();
    }

    bool missing = displayName == kUninitialized || description == kUninitialized || name == kUninitialized ||
                   screenName == kUninitialized || frequency == kNoNumber || resolutionX == kNoNumber ||
                   resolutionY == kNoNumber || overwriteCalibration == kNoInteger || harmony == kUninitialized ||
                   reassignAngles == kNoInteger || shadow == kNoInteger || highlight == kNoInteger ||
                   silkpoint == kNoInteger || dotShapeName == kUninitialized || ostravelName == kUninitialized ||
                   colorantCount < 4;
    if (missing)
        return SystemOutcome::Rejected;
    out = TSIF_ScreenSystem(displayName, description, name, screenType, screenName, frequency, resolutionX,
                            resolutionY, calibration, overwriteCalibration != 0, harmony, reassignAngles != 0,
                            colorants, shadow, highlight, silkpoint, ostravelName, dotShapeName, spotFunction);
    return SystemOutcome::Accepted;
}

bool ReadContent(const DOMDocument* document)
{
    std::vector<const DOMElement*> systems;
    bool listsOk = true;
    int storedPatterns = 0;
    for (const DOMNode* top = document->getFirstChild(); top; top = top->getNextSibling())
    {
        if (!NameIs(top, "ScreenSystems"))
            continue;
        for (const DOMNode* child = top->getFirstChild(); child; child = child->getNextSibling())
        {
            if (NameIs(child, "ScreenSystem"))
                systems.push_back(static_cast<const DOMElement*>(child));
            else if (NameIs(child, "Calibrations"))
                listsOk = ReadList(child, "Calibration", &ReadCalibration) && listsOk;
            else if (NameIs(child, "ScreenTemplates"))
                listsOk = ReadList(child, "ScreenTemplate",
                                   [&](const DOMElement* e) { return ReadScreenTemplate(e, storedPatterns); }) &&
                          listsOk;
        }
    }
    bool systemsOk = true;
    for (const DOMElement* element : systems)
    {
        TSIF_ScreenSystem system;
        switch (ReadScreenSystem(element, system))
        {
        case SystemOutcome::Accepted: TSIF_AddScreenSystem(system); break;
        case SystemOutcome::Skipped: break;
        case SystemOutcome::Rejected: systemsOk = false; break;
        }
    }
    if (storedPatterns == 0)
    {
        for (int32_t i = 0; i < TSIF_GetScreenSystemCount(); ++i)
        {
            TSIF_ScreenSystem system;
            TSIF_GetScreenSystem(system, i);
            std::vector<TSIF_ColorantEntry> colorants = system.GetColorants();
            if (system.GetScreenType() == 2)
            {
                for (const TSIF_ColorantEntry& entry : colorants)
                    TSIF_AddTemplateColorant(system.GetName(), entry.pattern, entry.angle);
            }
            else
            {
                for (std::size_t k = 0; k < 4 && k < colorants.size(); ++k)
                    TSIF_AddTemplateColorant(system.GetName(), colorants[k].mappedName, colorants[k].angle);
            }
        }
    }
    return systemsOk && listsOk;
}

// The XML library stays initialised once a read has initialised it: an
// exception of the library that the caller receives still needs its memory.
void InitializeXmlLibrary() { XMLPlatformUtils::Initialize("en_US"); }

[[noreturn]] void XmlFailure(const std::string& message)
{
    LogError("Error during Xerces-c Initialization; message: \"" + message + "\"");
    TSIF_ClearTables();
    throw;
}
}  // namespace

bool TSIF_ParseDocument(const std::string& path, const std::string& text, bool& invalidEntries)
{
    TSIF_ClearTables();
    invalidEntries = false;
    try
    {
        InitializeXmlLibrary();
        std::unique_ptr<InputSource> source;
        if (!path.empty())
        {
            GFIL_FileSpec file(GLIB_NarrowToWide(path));
            if (GFIL_FileSpecToPath(file).empty())
                return false;
            source = std::make_unique<XXAD_InputAdapter>(file);
        }
        else
            source = std::make_unique<XXAD_BufferAdapter>(text.data(), static_cast<std::uint32_t>(text.size()));
        bool result = false;
        {
            XercesDOMParser parser;
            parser.setValidationScheme(XercesDOMParser::Val_Auto);
            parser.setDoNamespaces(false);
            parser.setCreateEntityReferenceNodes(false);
            // The file is outside data: no external entities or grammars are
            // fetched, and entity expansion is bounded.
            parser.setDisableDefaultEntityResolution(true);
            parser.setLoadExternalDTD(false);
            SecurityManager security;
            security.setEntityExpansionLimit(10000);
            parser.setSecurityManager(&security);
            XXAD_ErrorHandler handler;
            parser.setErrorHandler(&handler);
            try
            {
                parser.parse(*source);
            }
            catch (const GLIB_Exception&)
            {
                // The file could not be opened or read.
                TSIF_ClearTables();
                return false;
            }
            catch (const XMLException& e)
            {
                // A document the parser cannot read (a bad XML declaration,
                // bytes of no encoding) is no description: false, as for
                // parser errors.
                LogError("Error during Xerces-c parsing; message: \"" + Narrow(e.getMessage()) + "\"");
                TSIF_ClearTables();
                return false;
            }
            catch (const DOMException& e)
            {
                LogError("Error during Xerces-c parsing; message: \"" + Narrow(e.getMessage()) + "\"");
                TSIF_ClearTables();
                return false;
            }
            if (handler.SawError() || handler.SawFatalError() || !parser.getDocument())
                return false;
            invalidEntries = !ReadContent(parser.getDocument());
            result = TSIF_GetScreenSystemCount() != 0 || TSIF_GetCalibrationCount() != 0;
        }
        return result;
    }
    catch (const XMLException& e)
    {
        XmlFailure(Narrow(e.getMessage()));
    }
    catch (const OutOfMemoryException& e)
    {
        XmlFailure(Narrow(e.getMessage()));
    }
    catch (const DOMException& e)
    {
        XmlFailure(Narrow(e.getMessage()));
    }
}

bool TSIF_ReadScreeningDefinitions(const std::string& path, bool& invalidEntries)
{
    std::string text;  // the reader's text; never handed on
    return TSIF_ParseDocument(path, text, invalidEntries);
}

bool TSIF_ReadScreeningDefinitionsFromText(const std::string& text, bool& invalidEntries)
{
    return TSIF_ParseDocument("", text, invalidEntries);
}
