#include "TPDF/page/TPDF_HdagTools.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "TPDF/parameters/TPDF_ColorantZoneDetail.h"
#include "TPDF/parameters/TPDF_DeviceColorant.h"
#include "TPDF/TPDF_EnumNames.h"
#include "TPDF/TPDF_Exception.h"
#include "TPDF/parameters/TPDF_NeutralDensities.h"

namespace {

const char kToolsKey[] = "HDAG_Tools";
const char kSaveContents[] = "SaveContents";
const char kSaveResource[] = "SaveResource";
const char kTrapInfo[] = "TrapInfo";
const char kTrapMagicNumber[] = "TrapMagicNumber";

// Values within one 16.16 step count as equal.
constexpr double kTolerance = 1.0 / 65535.0;

bool IsKind(const GLOB_Object& object, GLOB_ObjectType kind)
{
    return object.GetType() == kind;
}

// The entry of a dictionary; the null object for a missing key or when the
// container is no dictionary.
GLOB_Object Entry(const GLOB_Object& dict, const std::string& key)
{
    GLOB_Object out;
    if (dict.GetType() != GLOB_TypeDict || !dict.GetImpl()->DictGetIfKnown(dict, key, out))
        return GLOB_Object();
    return out;
}

bool Holds(const GLOB_Object& dict, const std::string& key)
{
    return dict.GetType() == GLOB_TypeDict && dict.GetImpl()->DictKnown(dict, key);
}

void Remove(const GLOB_Object& dict, const std::string& key)
{
    if (Holds(dict, key))
        dict.GetImpl()->DictRemove(dict, key);
}

bool ReadNumber(const GLOB_Object& object, double& out)
{
    if (IsKind(object, GLOB_TypeInteger)) {
        out = object.GetImpl()->IntegerValue(object);
        return true;
    }
    if (IsKind(object, GLOB_TypeReal)) {
        out = object.GetImpl()->RealValue(object);
        return true;
    }
    return false;
}

bool ReadBoolean(const GLOB_Object& object, bool& out)
{
    if (!IsKind(object, GLOB_TypeBoolean))
        return false;
    out = object.GetImpl()->BooleanValue(object);
    return true;
}

// An integral number (integer, or a real without fraction).
bool ReadWholeNumber(const GLOB_Object& object, int64_t& out)
{
    double value = 0.0;
    if (!ReadNumber(object, value) || !(std::fabs(value) < 1e15) || value != std::floor(value))
        return false;
    out = static_cast<int64_t>(value);
    return true;
}

// At or below low gives low, at or above high gives high; NaN gives low.
double Clamp(double value, double low, double high)
{
    if (!(value > low))
        return low;
    if (value >= high)
        return high;
    return value;
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsProcessName(const std::string& name)
{
    return TPDF_GetProcessColorantCode(name) >= 0;
}

// A device colorant in DeviceCMYK.
TPDF_DeviceColorant CmykColorant(const std::string& name, double density, int32_t type, const CPDF_Color& recipe)
{
    return TPDF_DeviceColorant(name, density, type, CPDF_ColorSpace::MakeDeviceCMYK(), recipe);
}

CPDF_Color UnitRecipe(int32_t process)
{
    std::vector<double> tints(4, 0.0);
    tints[static_cast<std::size_t>(process)] = 1.0;
    return CPDF_Color(tints);
}

// A number or array entry's value for colorant i: the number itself, or
// element i of the array when that is a number.
bool ValueFor(const GLOB_Object& entry, int32_t index, double& out)
{
    if (ReadNumber(entry, out))
        return true;
    if (!IsKind(entry, GLOB_TypeArray) || entry.GetImpl()->ArrayLength(entry) <= index)
        return false;
    return ReadNumber(entry.GetAt(index), out);
}

} // namespace

GLOB_Object TPDF_HdagTools::GetToolsDict() const
{
    const GLOB_Object tools = Entry(m_Page.GetDict(), kToolsKey);
    return IsKind(tools, GLOB_TypeDict) ? tools : GLOB_Object();
}

bool TPDF_HdagTools::IsTrapped() const
{
    const GLOB_Object saved = Entry(GetToolsDict(), kSaveContents);
    return IsKind(saved, GLOB_TypeStream) || IsKind(saved, GLOB_TypeArray);
}

bool TPDF_HdagTools::RemoveTraps() const
{
    const GLOB_Object tools = GetToolsDict();
    if (tools.IsEmpty())
        return false;
    bool restored = false;
    if (IsTrapped()) {
        const GLOB_Object resources = Entry(tools, kSaveResource);
        if (!IsKind(resources, GLOB_TypeDict))
            throw TPDF_Exception(TPDF_ErrOlderHeidelbergTraps,
                                 "This file contains an older version of the Heidelberg traps that cannot be removed "
                                 "by the Vaxo PDF Trapper. Please use the Heidelberg Trapper to remove the traps "
                                 "from this file before processing with the Vaxo PDF Trapper",
                                 __FILE__, __LINE__);
        const GLOB_Doc doc = m_Page.GetDict().GetDoc();
        m_Page.SetContents(doc.CopyObject(Entry(tools, kSaveContents), false));
        Remove(tools, kSaveContents);
        m_Page.SetResources(doc.CopyObject(resources, false));
        Remove(tools, kSaveResource);
        restored = true;
    }
    Remove(tools, kTrapInfo);
    Remove(tools, kTrapMagicNumber);
    const GLOB_Doc doc = m_Page.GetDict().GetDoc();
    doc.GetInfoDict().PutCopied("Trapped", doc.NewName("False"));
    return restored;
}

void TPDF_HdagTools::RemoveTrapInfo() const
{
    Remove(GetToolsDict(), kTrapInfo);
}

int32_t TPDF_HdagTools::InkTypeFromName(const std::string& name)
{
    if (name == "Transparent")
        return TPDF_CT_Transparent;
    if (name == "Opaque")
        return TPDF_CT_Opaque;
    if (name == "OpaqueIgnore")
        return TPDF_CT_OpaqueIgnore;
    return TPDF_CT_Normal;
}

bool TPDF_HdagTools::ReadColorantDetails(const GLOB_Object& source, const CPDF_Page& page,
                                         TPDF_ColorantDetails& details, std::vector<std::string>& treatAsBlack,
                                         const TPDF_ColorantDetails* defaults)
{
    details = TPDF_ColorantDetails(static_cast<const GLOB_Doc*>(nullptr));
    treatAsBlack.clear();
    const TPDF_ColorantDetails pageDetails(page, nullptr);
    const std::vector<std::string> pageOrder = pageDetails.GetTrapOrder();

    std::vector<double> densities(4);
    for (int32_t i = 0; i < 4; ++i) {
        const std::string name = TPDF_GetProcessColorantName(i);
        densities[static_cast<std::size_t>(i)] = defaults && defaults->HasColorant(name)
                                                     ? defaults->FindColorant(name).GetNeutralDensity()
                                                     : TPDF_GetStandardNeutralDensity(TPDF_IS_Swop, i);
    }
    const CPDF_Color processDensities(densities);

    // The order: the other trapper's order, of colorants the page uses.
    std::vector<std::string> order;
    const GLOB_Object trapOrder = Entry(source, "TO");
    const bool orderIsArray = IsKind(trapOrder, GLOB_TypeArray);
    if (orderIsArray) {
        const int32_t count = trapOrder.GetImpl()->ArrayLength(trapOrder);
        for (int32_t i = 0; i < count; ++i) {
            const GLOB_Object item = trapOrder.GetAt(i);
            if (!IsKind(item, GLOB_TypeName))
                continue;
            const std::string name = item.GetNameValue();
            if (!Contains(order, name) && Contains(pageOrder, name))
                order.push_back(name);
        }
    }
    // An entry of the wrong kind counts as missing.
    if (!orderIsArray || !IsKind(Entry(source, "CD"), GLOB_TypeDict)) {
        for (const std::string& name : pageOrder)
            if (!IsProcessName(name) && !Contains(order, name))
                order.push_back(name);
    }

    // Process colorants, when the order is the trapper's own guess or it
    // says which of them the job uses.
    bool used[4] = {true, true, true, true};
    bool processStep = !orderIsArray;
    const GLOB_Object usedCmyk = Entry(Entry(source, "ColorMatch"), "UsedCMYK");
    if (IsKind(usedCmyk, GLOB_TypeArray) && usedCmyk.GetImpl()->ArrayLength(usedCmyk) == 4) {
        processStep = true;
        for (int32_t i = 0; i < 4; ++i)
            ReadBoolean(usedCmyk.GetAt(i), used[i]);
    }
    if (processStep) {
        for (int32_t i = 3; i >= 0; --i) {
            const std::string name = TPDF_GetProcessColorantName(i);
            const auto at = std::find(order.begin(), order.end(), name);
            if (used[i] && at == order.end())
                order.insert(order.begin(), name);
            else if (!used[i] && at != order.end())
                order.erase(at);
            if (used[i] && defaults && defaults->HasColorant(name))
                details.AddColorant(defaults->FindColorant(name));
        }
    }

    const GLOB_Object table = Entry(source, "CD");
    for (const std::string& name : order) {
        if (details.HasColorant(name))
            continue;
        bool hasBase = true;
        TPDF_DeviceColorant colorant;
        if (defaults && defaults->HasColorant(name))
            colorant = defaults->FindColorant(name);
        else if (pageDetails.HasColorant(name))
            colorant = pageDetails.FindColorant(name);
        else
            hasBase = false;

        const GLOB_Object entry = Entry(table, name);
        bool recipeGiven = false;
        if (IsKind(entry, GLOB_TypeDict)) {
            CPDF_Color recipe = colorant.GetDeviceColor();
            double density = colorant.GetNeutralDensity();
            int32_t type = colorant.GetColorantType();
            const GLOB_Object cmyk = Entry(entry, "CMYK");
            if (IsKind(cmyk, GLOB_TypeArray) && cmyk.GetImpl()->ArrayLength(cmyk) == 4) {
                std::vector<double> tints(4);
                bool numbers = true;
                for (int32_t i = 0; i < 4 && numbers; ++i)
                    numbers = ReadNumber(cmyk.GetAt(i), tints[static_cast<std::size_t>(i)]);
                if (numbers) {
                    for (double& tint : tints)
                        tint = Clamp(tint, 0.0, 1.0);
                    recipe = CPDF_Color(tints);
                    density = TPDF_ColorDensity(processDensities, recipe);
                    recipeGiven = true;
                }
            }
            const GLOB_Object inkType = Entry(entry, "CT");
            if (IsKind(inkType, GLOB_TypeName))
                type = InkTypeFromName(inkType.GetNameValue());
            double givenDensity = 0.0;
            if (ReadNumber(Entry(entry, "ND"), givenDensity))
                density = Clamp(givenDensity, 0.0, 10.0);
            bool black = false;
            if (ReadBoolean(Entry(entry, "TreatAsBlack"), black) && black)
                treatAsBlack.push_back(name);
            if (hasBase || recipeGiven)
                colorant = CmykColorant(name, density, type, recipe);
        }
        if (!hasBase && !recipeGiven) {
            const int32_t process = TPDF_GetProcessColorantCode(name);
            if (process < 0)
                return false;
            colorant = CmykColorant(name, TPDF_GetStandardNeutralDensity(TPDF_IS_Swop, process), TPDF_CT_Normal,
                                    UnitRecipe(process));
        }
        details.AddColorant(colorant);
    }

    if (order.empty()) {
        order.push_back(TPDF_GetProcessColorantName(TPDF_PC_Black));
        details.AddColorant(CmykColorant(order.front(), densities[TPDF_PC_Black], TPDF_CT_Normal,
                                         UnitRecipe(TPDF_PC_Black)));
    }
    details.SetTrapOrder(order);
    return true;
}

bool TPDF_HdagTools::ReadTrapParameters(const GLOB_Object& trapInfo, const TPDF_ColorantDetails& details,
                                        TPDF_TrappingParameters& parameters)
{
    const GLOB_Object references = Entry(trapInfo, "TR");
    if (!IsKind(references, GLOB_TypeArray) || references.GetImpl()->ArrayLength(references) < 1)
        return false;
    const GLOB_Object setName = Entry(references.GetAt(0), "TP");
    if (!IsKind(setName, GLOB_TypeName))
        return false;
    const GLOB_Object source = Entry(Entry(trapInfo, "TP"), setName.GetNameValue());
    if (!IsKind(source, GLOB_TypeDict))
        return false;

    TPDF_TrappingParameters set(static_cast<const GLOB_Doc*>(nullptr));
    double number = 0.0;
    bool flag = false;
    int64_t whole = 0;
    const struct {
        const char* key;
        void (TPDF_TrappingParameters::*setter)(double);
        double low;
        double high;
    } clamped[] = {
        {"BCL", &TPDF_TrappingParameters::SetBlackColorLimit, 0.01, 1.0},
        {"BDL", &TPDF_TrappingParameters::SetBlackDensityLimit, 0.0, 10.0},
        {"BFSOL", &TPDF_TrappingParameters::SetBlackFontSizeOverprintLimit, 0.0, 1000.0},
        {"BW", &TPDF_TrappingParameters::SetBlackWidthScaling, 0.01, 10.0},
        {"CDL", &TPDF_TrappingParameters::SetCommonDensityLimit, 0.0, 10.0},
        {"LSP", &TPDF_TrappingParameters::SetLineSplitFactor, 0.0, 100.0},
        {"TW", &TPDF_TrappingParameters::SetTrapWidth, 0.03, 15.0},
        {"TWY", &TPDF_TrappingParameters::SetTrapHeight, 0.03, 15.0},
        {"OCL", &TPDF_TrappingParameters::SetOpacityColorLimit, 0.01, 1.0},
        {"SFSSL", &TPDF_TrappingParameters::SetSmallFontSizeLimit, 0.0, 1000.0},
        {"SFTWS", &TPDF_TrappingParameters::SetSmallFontTrapScaling, 0.0, 10.0},
        {"SLA", &TPDF_TrappingParameters::SetStepLimitAbsolute, 0.0, 1.01},
        {"STL", &TPDF_TrappingParameters::SetSlidingTrapLimit, 0.0, 1.0},
    };
    const struct {
        const char* key;
        void (TPDF_TrappingParameters::*setter)(bool);
    } booleans[] = {
        {"CCH", &TPDF_TrappingParameters::SetClippedChoke3Color},
        {"KAW", &TPDF_TrappingParameters::SetKeepAwayEnabled},
        {"MCO", &TPDF_TrappingParameters::SetMiterCorners3Color},
        {"OPBG", &TPDF_TrappingParameters::SetBlackFillOverprint},
    };
    for (const auto& entry : clamped)
        if (ReadNumber(Entry(source, entry.key), number))
            (set.*entry.setter)(Clamp(number, entry.low, entry.high));
    for (const auto& entry : booleans)
        if (ReadBoolean(Entry(source, entry.key), flag))
            (set.*entry.setter)(flag);

    if (ReadWholeNumber(Entry(source, "ITO"), whole)) {
        if (whole == 7 || whole == 8 || whole == 15) {
            set.SetImageToObjectTrapping(whole != 8);
            set.SetImageToImageTrapping(whole != 7);
        }
    }
    if (ReadWholeNumber(Entry(source, "ITP"), whole) && whole >= TPDF_ITP_Center && whole <= TPDF_ITP_Spread)
        set.SetImageTrapPlacement(static_cast<int32_t>(whole));
    if (ReadBoolean(Entry(source, "OPBS"), flag))
        set.SetBlackStrokeWidthOverprintLimit(flag ? 100.0 : 0.0);

    bool mitered = false;
    if (ReadBoolean(Entry(source, "FM"), mitered)) {
        double limit = 1.0;
        if (ReadNumber(Entry(source, "MIT"), number))
            limit = Clamp(number, 1.0, 100.0);
        set.SetMiterLimit(limit);
        if (!mitered)
            set.SetLineJoinStyle(TPDF_LJS_Round);
        else
            set.SetLineJoinStyle(std::fabs(limit - 1.0) <= kTolerance ? TPDF_LJS_Bevel : TPDF_LJS_Miter);
    }

    const GLOB_Object stepLimits = Entry(source, "SL");
    const GLOB_Object scalings = Entry(source, "TCS");
    const auto isZoneEntry = [](const GLOB_Object& entry) {
        double unused = 0.0;
        return ReadNumber(entry, unused) || IsKind(entry, GLOB_TypeArray);
    };
    if (isZoneEntry(stepLimits) || isZoneEntry(scalings)) {
        const std::vector<std::string> colorants = details.GetTrapOrder();
        for (std::size_t i = 0; i < colorants.size(); ++i) {
            const int32_t index = static_cast<int32_t>(std::min<std::size_t>(i, INT32_MAX));
            double stepLimit = 0.25;
            double scaling = 1.0;
            if (ValueFor(stepLimits, index, number))
                stepLimit = Clamp(number, 0.0, 1.01);
            if (ValueFor(scalings, index, number))
                scaling = Clamp(number, 0.0, 1.0);
            if (std::fabs(stepLimit - 0.25) > kTolerance || std::fabs(scaling - 1.0) > kTolerance)
                set.SetColorantZoneDetails(colorants[i], TPDF_ColorantZoneDetail(stepLimit, scaling));
        }
    }
    parameters = set;
    return true;
}

TPDF_TrappingInfo TPDF_HdagTools::GetTrappingInfo(const TPDF_TrappingParameters* defaultSet) const
{
    const GLOB_Object tools = GetToolsDict();
    const GLOB_Object trapInfo = Entry(tools, kTrapInfo);
    const bool haveTrapInfo = IsKind(trapInfo, GLOB_TypeDict);

    TPDF_ColorantDetails details(static_cast<const GLOB_Doc*>(nullptr));
    std::vector<std::string> treatAsBlack;
    bool read = haveTrapInfo && ReadColorantDetails(trapInfo, m_Page, details, treatAsBlack, nullptr);
    if (!read && !tools.IsEmpty())
        read = ReadColorantDetails(tools, m_Page, details, treatAsBlack, nullptr);
    if (!read) {
        details = TPDF_ColorantDetails(m_Page, nullptr);
        treatAsBlack.clear();
    }

    TPDF_TrappingInfo info(details, nullptr);
    TPDF_TrappingParameters parameters(static_cast<const GLOB_Doc*>(nullptr));
    if (haveTrapInfo && ReadTrapParameters(trapInfo, info.GetTrappingDetails(), parameters))
        info.SetTrapParams(parameters);
    if (defaultSet && !info.HasTrapParams())
        info.SetTrapParams(TPDF_TrappingParameters(defaultSet->GetObject().CopyToDefaultDoc()));
    if (!treatAsBlack.empty() && info.HasTrapParams()) {
        TPDF_TrappingParameters set = info.GetTrapParams();
        for (const std::string& name : treatAsBlack) {
            TPDF_ColorantZoneDetail detail = set.GetColorantZoneDetails(name);
            detail.SetTreatAsBlack(true);
            set.SetColorantZoneDetails(name, detail);
        }
    }
    return info;
}

void TPDF_HdagTools::GetColorantDetails(const TPDF_ColorantDetails& defaults, TPDF_ColorantDetails& details,
                                        std::vector<std::string>& treatAsBlack) const
{
    const GLOB_Object tools = GetToolsDict();
    if (!tools.IsEmpty() && ReadColorantDetails(tools, m_Page, details, treatAsBlack, &defaults))
        return;
    treatAsBlack.clear();
    details = TPDF_ColorantDetails(m_Page, nullptr);
    std::vector<std::string> replaced;
    for (const std::string& name : details.GetColorantNames()) {
        if (!defaults.HasColorant(name))
            continue;
        details.AddColorant(defaults.FindColorant(name));
        replaced.push_back(name);
    }
    details.SetTrapOrder(replaced);
}

std::ostream& TPDF_HdagTools::Dump(std::ostream& out) const
{
    out << "IsValid : " << (GetToolsDict().IsEmpty() ? "false" : "true") << "\n";
    out << "IsTrapped : " << (IsTrapped() ? "true" : "false") << "\n";
    out << "Trapping Info      : \n";
    GetTrappingInfo().Dump(out);
    return out << "\n";
}

std::ostream& operator<<(std::ostream& out, const TPDF_HdagTools& tools)
{
    return tools.Dump(out);
}
