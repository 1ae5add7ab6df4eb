#include "CSEP/CSEP_ResourceSeparator.h"

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/colour/CPDF_Colorant.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/resource/CPDF_ResourceSignatures.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "CSEP/CSEP_PDFSeparator.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GFIL/GFIL_UtilsWin32.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectType.h"
#include "GLOB/stream/GLOB_StreamData.h"

#include <algorithm>
#include <iterator>

namespace {

using ScanFunction = uint32_t (*)(const GLOB_Object&, int32_t);

ScanFunction ScannerOf(int32_t category)
{
    switch (category) {
    case CPDF_RC_ColorSpace: return &CPDF_ScanColorSpaceResource;
    case CPDF_RC_ExtGState: return &CPDF_ScanExtGState;
    case CPDF_RC_Font: return &CPDF_ScanFontResource;
    case CPDF_RC_Pattern: return &CPDF_ScanPatternResource;
    case CPDF_RC_Shading: return &CPDF_ScanShadingResource;
    default: return &CPDF_ClassifyXObject;
    }
}

[[noreturn]] void ThrowInvalidPattern(const std::string& text, int line)
{
    throw CPDF_Exception(CSEP_kErrInvalidPattern, text, "CSEP_ResourceSeparator", line);
}

// Puts the value into the dictionary, copied into its back end when it
// lives in another one.
void PutInto(const GLOB_Object& dict, const std::string& key, const GLOB_Object& value)
{
    dict.PutCopied(key, value.IsEmpty() ? dict.GetDoc().NewNull() : value);
}

bool EntryIfKnown(const GLOB_Object& dict, const std::string& key, GLOB_Object& out)
{
    return (dict.GetType() == GLOB_TypeDict || dict.GetType() == GLOB_TypeStream) &&
           dict.GetImpl()->DictGetIfKnown(dict, key, out);
}

bool IsAbsent(const GLOB_Object& object)
{
    return object.IsEmpty() || object.GetType() == GLOB_TypeNull;
}

// The resources a form or Type 3 font is separated with: its own, else
// those of the stream being separated (an empty dictionary when that has
// none).
CPDF_ResourcesDict ResourcesOf(const GLOB_Object& owner, const CPDF_ResourcesDict& inherited, const CPDF_Doc& doc)
{
    GLOB_Object own;
    if (EntryIfKnown(owner, "Resources", own) && !IsAbsent(own))
        return CPDF_ResourcesDict(own, 0);
    if (!IsAbsent(inherited.GetDictionary()))
        return CPDF_ResourcesDict(inherited.GetDictionary(), 0);
    return CPDF_ResourcesDict(doc.NewDict(0, false), 0);
}

int32_t ProcessIndexOf(const std::string& colorant)
{
    static const char* const kProcess[] = {"Cyan", "Magenta", "Yellow", "Black"};
    for (int32_t k = 0; k < 4; ++k)
        if (colorant == kProcess[k])
            return k;
    return -1;
}

}  // namespace

CSEP_ResourceSeparator::CSEP_ResourceSeparator() : m_SourceResources(0) {}

CSEP_ResourceSeparator::~CSEP_ResourceSeparator() = default;

void CSEP_ResourceSeparator::Init(const CSEP_SepJobContext& job, std::vector<CPDF_ResourcesDict>* plateResources,
                                  const CPDF_ResourcesDict& sourceResources)
{
    m_JobContext = job;
    m_PlateResources = plateResources;
    m_SourceResources = sourceResources;
    m_PlateResources->clear();
    const CPDF_Doc doc = GetTargetDoc();
    for (uint32_t i = 0, n = m_JobContext.GetNumColorants(); i < n; ++i)
        m_PlateResources->emplace_back(doc.NewDict(8, false), 0);
    m_ColorSeparator.SetJobContext(m_JobContext);
}

void CSEP_ResourceSeparator::AddToPlates(int32_t category, const std::string& name,
                                         const std::vector<GLOB_Object>& plates)
{
    const std::string key = CPDF_ResourcesDict::GetCategoryKey(category);
    const ScanFunction scan = ScannerOf(category);
    for (size_t i = 0; i < GetPlateCount() && i < plates.size(); ++i) {
        CPDF_ResourcesDict& resources = (*m_PlateResources)[i];
        const uint32_t usage = scan(plates[i], resources.GetCacheOptions());
        resources.AddResourceToKey(key, name, plates[i], usage);
        if (category != CPDF_RC_XObject || usage == 0 || resources.GetCache() == nullptr)
            continue;
        // The dictionary may hold a copy of its own: record what it holds.
        const GLOB_Object stored = resources.GetXObject(name);
        if (stored.GetImpl() != plates[i].GetImpl() || !stored.GetImpl()->IsSameObject(stored, plates[i]))
            resources.AddResourceToKey(key, name, stored, scan(stored, resources.GetCacheOptions()));
    }
}

void CSEP_ResourceSeparator::AddToAllPlates(int32_t category, const std::string& name, const GLOB_Object& object)
{
    AddToPlates(category, name, std::vector<GLOB_Object>(GetPlateCount(), object));
}

void CSEP_ResourceSeparator::SeparateColorSpace(const std::string& name, const GLOB_Object& object,
                                                const CPDF_GraphicsState& state)
{
    const CPDF_ColorSpace space(object);
    const CPDF_Doc doc = GetTargetDoc();
    std::vector<GLOB_Object> plates;
    CPDF_ColorSpace base;
    switch (space.GetFamily()) {
    case CPDF_CST_Indexed:
        m_ColorSeparator.SelectConverter(space.GetBaseColorSpace());
        m_ColorSeparator.ConvertIndexedSpace(space, state, plates);
        AddToPlates(CPDF_RC_ColorSpace, name, plates);
        return;
    case CPDF_CST_Pattern:
        if (space.GetCore() && space.GetCore()->HasBaseColorSpace(&base)) {
            if (base.GetFamily() == CPDF_CST_Indexed) {
                m_ColorSeparator.SelectConverter(base.GetBaseColorSpace());
                m_ColorSeparator.ConvertIndexedSpace(base, state, plates);
                for (GLOB_Object& plate : plates) {
                    const GLOB_Object array = doc.NewArray(2, false);
                    GLOB_Impl* impl = array.GetImpl();
                    impl->ArrayInsert(array, 0, doc.NewName("Pattern"));
                    impl->ArrayInsert(array, 1, plate.GetImpl() == impl ? plate : doc.CopyObject(plate, true));
                    plate = array;
                }
                AddToPlates(CPDF_RC_ColorSpace, name, plates);
                return;
            }
            const GLOB_Object array = doc.NewArray(2, false);
            array.GetImpl()->ArrayInsert(array, 0, doc.NewName("Pattern"));
            array.GetImpl()->ArrayInsert(array, 1, doc.NewName("DeviceGray"));
            AddToAllPlates(CPDF_RC_ColorSpace, name, array);
            return;
        } else {
            const GLOB_Object array = doc.NewArray(1, false);
            array.GetImpl()->ArrayInsert(array, 0, doc.NewName("Pattern"));
            AddToAllPlates(CPDF_RC_ColorSpace, name, array);
            return;
        }
    default: {
        GLIB_OStringStream text;
        text << "Nothing to process for colorspace ";
        space.Dump(text);
        GLIB_LogMessage(GLIB_LOG_WARNING, text.str().c_str(), __FILE__, __LINE__);
        return;
    }
    }
}

void CSEP_ResourceSeparator::SeparateExtGState(const std::string& name, const GLOB_Object& object,
                                               const CPDF_GraphicsState&)
{
    std::vector<GLOB_Object> plates;
    MakePlateExtGStates(object, plates);
    AddToPlates(CPDF_RC_ExtGState, name, plates);
}

void CSEP_ResourceSeparator::SeparateFont(const std::string& name, const GLOB_Object& object,
                                          const CPDF_GraphicsState&)
{
    const CPDF_Doc doc = GetTargetDoc();
    if (object.GetImpl() && object.GetImpl()->IsIndirect(object)) {
        AddToAllPlates(CPDF_RC_Font, name, doc.CopyObject(object, false));
        return;
    }
    std::vector<GLOB_Object> plates;
    for (size_t i = 0; i < GetPlateCount(); ++i)
        plates.push_back(doc.CopyObject(object, false));
    AddToPlates(CPDF_RC_Font, name, plates);
}

void CSEP_ResourceSeparator::SeparateFormXObject(const std::string& name, const GLOB_Object& object,
                                                 const CPDF_GraphicsState& state)
{
    const CPDF_ResourcesDict resources = ResourcesOf(object, m_SourceResources, GetTargetDoc());
    CSEP_PDFSeparator separator;
    separator.SetJobContext(m_JobContext);
    std::vector<GLOB_Object> plates;
    separator.SeparateForm(object, resources, state, plates);
    AddToPlates(CPDF_RC_XObject, name, plates);
}

GLOB_Object CSEP_ResourceSeparator::CopyImageMask(const CPDF_Image& image)
{
    return m_JobContext.CopyImageStream(image);
}

void CSEP_ResourceSeparator::SeparateImage(const std::string& name, const GLOB_Object& object,
                                           const CPDF_GraphicsState& state)
{
    const CPDF_Image image(object);
    // A Mask entry that is neither a stream nor an array is the file's
    // fault: the page is refused with a coded error, not a fatal one.
    GLOB_Object maskEntry;
    if (!image.GetImageParams().IsImageMask() && object.GetImpl() &&
        object.GetImpl()->DictGetIfKnown(object, "Mask", maskEntry) && maskEntry.GetType() != GLOB_TypeStream &&
        maskEntry.GetType() != GLOB_TypeArray) {
        GLIB_OStringStream text;
        text << "Encountered invalid image mask : ";
        maskEntry.Print(text);
        throw CPDF_Exception(CSEP_kErrInvalidPattern, text.str(), "CSEP_ResourceSeparator", __LINE__);
    }
    const CPDF_ImageMaskType kind = image.GetMaskType();
    if (kind == CPDF_IMT_ImageMask) {
        AddToAllPlates(CPDF_RC_XObject, name, CopyImageMask(image));
        return;
    }
    const CPDF_Doc doc = GetTargetDoc();
    std::vector<GLOB_Object> plates;
    const CPDF_ColorSpace space = image.GetColorSpace();
    if (space.GetFamily() == CPDF_CST_Indexed) {
        std::vector<GLOB_Object> spaces;
        m_ColorSeparator.SelectConverter(space.GetBaseColorSpace());
        m_ColorSeparator.ConvertIndexedSpace(space, state, spaces);
        for (const GLOB_Object& indexed : spaces) {
            const GLOB_Object copy = doc.CopyObject(object, true);
            CPDF_ImageParams params = image.GetImageParams();
            params.SetColorSpace(CPDF_ColorSpace(indexed));
            CPDF_Image(copy).SetImageParams(params, false);
            plates.push_back(copy);
        }
    } else {
        m_ColorSeparator.SelectConverter(space);
        m_ColorSeparator.ConvertImage(image, state, plates);
    }
    if (kind == CPDF_IMT_PositionMask) {
        const GLOB_Object mask = doc.CopyObject(image.GetMask(), false);
        for (const GLOB_Object& plate : plates)
            CPDF_Image(plate).SetMask(mask);
    } else if (kind == CPDF_IMT_ColorMask) {
        const GLOB_Object mask = image.ConvertColorMaskToImageMask(&doc).GetObject();
        for (const GLOB_Object& plate : plates)
            PutInto(plate, "Mask", mask);
    }
    AddToPlates(CPDF_RC_XObject, name, plates);
}

void CSEP_ResourceSeparator::SeparateInlineImage(const std::string& name, const GLOB_Object& object,
                                                 const CPDF_GraphicsState& state)
{
    SeparateImage(name, object, state);
}

void CSEP_ResourceSeparator::SeparatePattern(const std::string& name, const GLOB_Object& object,
                                             const CPDF_GraphicsState&)
{
    if (object.GetType() != GLOB_TypeStream && object.GetType() != GLOB_TypeDict)
        ThrowInvalidPattern("Invalid pattern encountered: " + name, __LINE__);
    const GLOB_Object type = object.Get("PatternType");
    if (type.GetType() != GLOB_TypeInteger)
        ThrowInvalidPattern("Invalid pattern encountered: " + name, __LINE__);
    const int32_t value = type.GetImpl()->IntegerValue(type);
    if (value == 1) {
        SeparateTilingPattern(name, object);
    } else if (value == 2) {
        SeparateShadingPattern(name, object);
    } else {
        GLIB_OStringStream text;
        text << "Invalid pattern type encountered: " << value;
        ThrowInvalidPattern(text.str(), __LINE__);
    }
}

void CSEP_ResourceSeparator::SeparateTilingPattern(const std::string& name, const GLOB_Object& pattern)
{
    const GLOB_Object paintType = pattern.Get("PaintType");
    if (paintType.GetType() != GLOB_TypeInteger)
        ThrowInvalidPattern(std::string("Invalid pattern paint type encountered. Expected an integer, found : ") +
                                GLOB_GetTypeName(paintType.GetType()),
                            __LINE__);
    const int32_t value = paintType.GetImpl()->IntegerValue(paintType);
    if (value == 1) {
        CSEP_PDFSeparator separator;
        separator.SetJobContext(m_JobContext);
        std::vector<GLOB_Object> plates;
        separator.SeparateTilingPattern(pattern, plates);
        AddToPlates(CPDF_RC_Pattern, name, plates);
    } else if (value == 2) {
        AddToAllPlates(CPDF_RC_Pattern, name, GetTargetDoc().CopyObject(pattern, false));
    } else {
        GLIB_OStringStream text;
        text << "Invalid pattern paint type encountered: " << value;
        ThrowInvalidPattern(text.str(), __LINE__);
    }
}

void CSEP_ResourceSeparator::SeparateShadingPattern(const std::string& name, const GLOB_Object& pattern)
{
    CPDF_GraphicsState state;
    std::vector<GLOB_Object> extGStates;
    const GLOB_Object extGState = pattern.Get("ExtGState");
    if (extGState.GetType() == GLOB_TypeDict) {
        state.ApplyExtGState(extGState);
        MakePlateExtGStates(extGState, extGStates);
    }
    std::vector<GLOB_Object> shadings;
    MakePlateShadings(pattern.Get("Shading"), state, shadings);
    const CPDF_Doc doc = GetTargetDoc();
    std::vector<GLOB_Object> plates;
    for (size_t i = 0; i < GetPlateCount() && i < shadings.size(); ++i) {
        const GLOB_Object plate = doc.ParseObject("<< /Type /Pattern /PatternType 2 >> ", 1);
        if (!extGStates.empty())
            PutInto(plate, "ExtGState", extGStates[i]);
        PutInto(plate, "Matrix", pattern.Get("Matrix"));
        PutInto(plate, "Shading", shadings[i]);
        plates.push_back(plate);
    }
    AddToPlates(CPDF_RC_Pattern, name, plates);
}

void CSEP_ResourceSeparator::SeparateShading(const std::string& name, const GLOB_Object& object,
                                             const CPDF_GraphicsState& state)
{
    std::vector<GLOB_Object> plates;
    MakePlateShadings(object, state, plates);
    AddToPlates(CPDF_RC_Shading, name, plates);
}

void CSEP_ResourceSeparator::MakePlateShadings(const GLOB_Object& object, const CPDF_GraphicsState& state,
                                               std::vector<GLOB_Object>& plates)
{
    const CPDF_Shading shading(object);
    const CPDF_ColorSpace space = shading.GetColorSpace();
    if (space.GetFamily() != CPDF_CST_Indexed) {
        m_ColorSeparator.SelectConverter(space);
        m_ColorSeparator.ConvertShading(object, state, plates);
        return;
    }
    plates.assign(GetPlateCount(), GLOB_Object());
    std::vector<GLOB_Object> spaces;
    m_ColorSeparator.SelectConverter(space.GetBaseColorSpace());
    m_ColorSeparator.ConvertIndexedSpace(space, state, spaces);
    const CPDF_Doc doc = GetTargetDoc();
    for (size_t i = 0; i < plates.size() && i < spaces.size(); ++i) {
        plates[i] = doc.CopyObject(object, true);
        PutInto(plates[i], "ColorSpace", spaces[i]);
    }
}

void CSEP_ResourceSeparator::MakePlateExtGStates(const GLOB_Object& extGState, std::vector<GLOB_Object>& plates)
{
    static const char* const kDropped[] = {"OP", "op", "OPM", "BG", "BG2", "UCR", "UCR2"};
    const size_t count = GetPlateCount();
    plates.resize(count);
    std::vector<GLOB_Object> fonts;
    GLOB_Object font;
    if (EntryIfKnown(extGState, "Font", font) && font.GetType() == GLOB_TypeDict &&
        font.HasTypeAndSubtype("Font", "Type3"))
        MakePlateType3Fonts(font, fonts);
    const CPDF_Doc doc = GetTargetDoc();
    // Each plate gets its own dictionary; what its entries lead to (soft
    // masks and their groups, functions, halftones) is copied once for the
    // job and shared, however many plates and states refer to it.
    GLOB_Impl* from = extGState.GetImpl();
    GLOB_KeyValueList entries;
    const bool dict = from && extGState.GetType() == GLOB_TypeDict;
    if (dict)
        from->DictGetKeyValues(extGState, entries, true);
    const bool indirect = dict && from->IsIndirect(extGState);
    for (size_t i = 0; i < count; ++i) {
        GLOB_Object plate;
        if (dict) {
            plate = doc.NewDict(static_cast<int32_t>(entries.size()), indirect);
            for (const auto& entry : entries)
                if (std::find_if(std::begin(kDropped), std::end(kDropped),
                                 [&](const char* key) { return entry.first == key; }) == std::end(kDropped))
                    plate.GetImpl()->DictPut(plate, entry.first, m_JobContext.CopyShared(entry.second));
        } else {
            plate = doc.CopyObject(extGState, false);
            for (const char* key : kDropped)
                plate.GetImpl()->DictRemove(plate, key);
        }
        GLOB_Impl* impl = plate.GetImpl();
        const std::string colorant = m_JobContext.GetColorantName(static_cast<uint32_t>(i));
        SelectTransferFunction(colorant, plate);
        GLOB_Object halftone;
        if (impl->DictGetIfKnown(plate, "HT", halftone) && halftone.GetType() == GLOB_TypeDict) {
            const GLOB_Object type = halftone.Get("HalftoneType");
            if (type.GetType() == GLOB_TypeInteger && type.GetImpl()->IntegerValue(type) == 5) {
                GLOB_Object own;
                if (!halftone.GetImpl()->DictGetIfKnown(halftone, colorant, own))
                    own = halftone.Get("Default");
                PutInto(plate, "HT", own);
            }
        }
        if (i < fonts.size())
            PutInto(plate, "Font", fonts[i]);
        plates[i] = plate;
    }
}

void CSEP_ResourceSeparator::SelectTransferFunction(const std::string& colorant, const GLOB_Object& extGState)
{
    GLOB_Object function;
    GLOB_Impl* impl = extGState.GetImpl();
    if (CPDF_Colorant::IsProcessColorant(colorant)) {
        GLOB_Object entry;
        if (impl->DictGetIfKnown(extGState, "TR2", entry) || impl->DictGetIfKnown(extGState, "TR", entry)) {
            if (entry.GetType() == GLOB_TypeArray) {
                const int32_t index = ProcessIndexOf(colorant);
                if (index >= 0 && index < entry.GetImpl()->ArrayLength(entry))
                    function = entry.GetAt(index);
            } else {
                function = entry;
            }
        }
    }
    impl->DictRemove(extGState, "TR");
    impl->DictRemove(extGState, "TR2");
    if (!IsAbsent(function))
        PutInto(extGState, "TR2", function);
}

void CSEP_ResourceSeparator::MakePlateType3Fonts(const GLOB_Object& font, std::vector<GLOB_Object>& plates)
{
    const CPDF_ResourcesDict resources = ResourcesOf(font, m_SourceResources, GetTargetDoc());
    CSEP_PDFSeparator separator;
    separator.SetJobContext(m_JobContext);
    separator.SeparateType3Font(font, resources, plates);
}
