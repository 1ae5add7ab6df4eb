#include "CSEP/CSEP_PDFSeparator.h"

#include <cmath>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/colour/CPDF_DeviceNColorSpace.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/colour/CPDF_SeparationColorSpace.h"
#include "CSEP/CSEP_ContentSeparator.h"
#include "CSEP/CSEP_ResourceSeparator.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_CopyHelpers.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/writer/GLOB_NumberText.h"
#include "GLOB/GLOB_ObjectType.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

// Corners this close are the same; the bound itself counts as near, also
// when the difference of two decimal coordinates rounds just above it.
constexpr double kBoxTolerance = 0.015 + 1e-9;
constexpr int kConversionFailedCode = 1128003;

bool IsDictLike(const GLOB_Object& object)
{
    return object.GetType() == GLOB_TypeDict || object.GetType() == GLOB_TypeStream;
}

// Copies the entries that the source has, each into the target's document.
void CopyEntries(const GLOB_Object& source, const GLOB_Object& target, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        if (source.GetImpl()->DictKnown(source, key))
            GLOB_CopyDictEntry(key, source, target);
}

bool CornersNear(double ax, double ay, double bx, double by)
{
    return std::fabs(ax - bx) <= kBoxTolerance && std::fabs(ay - by) <= kBoxTolerance;
}

// One more level of nested content for the job, undone when it ends.
class NestingLevel {
public:
    explicit NestingLevel(CSEP_SepJobContext& job) : m_Job(job)
    {
        if (m_Job.EnterNestedContent() > CSEP_kMaxNestingDepth) {
            m_Job.LeaveNestedContent();
            GLIB_OStringStream text;
            text << "Nested content deeper than " << CSEP_kMaxNestingDepth << " levels";
            throw GLIB_Exception(CSEP_kErrUnsupported, text.str(), "CSEP_PDFSeparator", __LINE__);
        }
    }
    ~NestingLevel() { m_Job.LeaveNestedContent(); }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

private:
    CSEP_SepJobContext& m_Job;
};

// The calculator program that scales the recipe by the tint: t -> t*c t*m t*y t*k.
std::string RecipeProgram(const CPDF_Color& recipe)
{
    std::string program = "{ ";
    for (int32_t k = 0; k < 4; ++k) {
        char number[GLOB_FormatRealMax + 1];
        const int length = GLOB_FormatReal(k < recipe.GetNumComponents() ? recipe.GetComponent(k) : 0.0, number);
        program += " dup ";
        program.append(number, static_cast<size_t>(length));
        program += " mul exch\n";
    }
    program += " pop }";
    return program;
}

}  // namespace

bool CSEP_FindColorantRecipe(const std::string& colorant, const CPDF_ResourcesDict& resources, CPDF_Color& recipe)
{
    static const char* const kProcess[] = {"Cyan", "Magenta", "Yellow", "Black"};
    recipe = CPDF_Color(4);
    for (int32_t k = 0; k < 4; ++k) {
        if (colorant == kProcess[k]) {
            recipe.SetComponent(k, 1.0);
            return true;
        }
    }
    CPDF_ColorSpaceList spaces;
    resources.GetUsedColorSpaces(spaces, false, true);
    const CPDF_Function undercolorRemoval(CPDF_GraphicsState::DefaultUndercolorRemoval());
    const CPDF_Function blackGeneration(CPDF_GraphicsState::DefaultBlackGeneration());
    for (CPDF_ColorSpace space : spaces) {
        for (int guard = 0; guard < 4 && (space.GetFamily() == CPDF_CST_Indexed || space.GetFamily() == CPDF_CST_Pattern);
             ++guard)
            space = space.GetBaseColorSpace();
        CPDF_ColorSpace alternate;
        CPDF_Color color;
        if (space.GetFamily() == CPDF_CST_Separation) {
            const CPDF_SeparationColorSpace separation = space.GetSeparationColorSpace();
            if (separation.GetColorantName() != colorant)
                continue;
            separation.GetAlternateColorAtFullTint(alternate, color);
        } else if (space.GetFamily() == CPDF_CST_DeviceN) {
            const std::vector<std::string> names = space.GetColorantNames();
            int32_t index = -1;
            for (size_t k = 0; k < names.size() && index < 0; ++k)
                if (names[k] == colorant)
                    index = static_cast<int32_t>(k);
            if (index < 0)
                continue;
            space.GetDeviceNColorSpace().GetColorantAlternateColor(index, alternate, color, true);
        } else {
            continue;
        }
        try {
            recipe = CPDF_ColorUtils::ConvertToDeviceColor(color, alternate, undercolorRemoval, blackGeneration);
            return true;
        } catch (const CPDF_Exception& e) {
            if (e.GetCode() != kConversionFailedCode)
                throw;
        }
    }
    recipe = CPDF_Color(4);
    return false;
}

void CSEP_PDFSeparator::Separate(const CPDF_Page& page, int32_t insertAt, std::vector<GLOB_Object>& result)
{
    m_JobContext.SetProgressRange(0.0, 1.0);
    m_JobContext.AttachStream(page.GetContents());
    const GLOB_Object xobjects = page.GetResources().GetXObjectDictionary();
    if (xobjects.GetType() == GLOB_TypeDict) {
        std::vector<std::string> keys;
        xobjects.GetImpl()->DictGetKeys(xobjects, keys, true);
        int32_t watched = 0;
        for (size_t k = 0; k < keys.size() && watched < CSEP_kMaxWatchedForms; ++k) {
            const GLOB_Object xobject = xobjects.Get(keys[k]);
            if (xobject.GetType() != GLOB_TypeStream || xobject.GetName("Subtype", std::string()) != "Form")
                continue;
            m_JobContext.AttachStream(xobject);
            ++watched;
        }
    }
    MakePlatePages(page, insertAt, result);
    m_JobContext.SetProgressRange(0.0, 1.0);
}

void CSEP_PDFSeparator::MakePlatePages(const CPDF_Page& page, int32_t insertAt, std::vector<GLOB_Object>& result)
{
    const CPDF_ResourcesDict resources = page.GetResources();
    std::vector<GLOB_Object> plateStreams;
    std::vector<CPDF_ResourcesDict> plateResources;
    SeparateContent(page.GetContentStreamData(), resources, CPDF_GraphicsState(), plateStreams, plateResources);

    const CPDF_Doc doc = GetTargetDoc();
    const uint32_t count = m_JobContext.GetNumColorants();
    const GLOB_Object pagesArray = doc.NewArray(static_cast<int32_t>(count), true);
    result.clear();
    const GRPH_Rect media = page.GetMediaBox();
    const GRPH_Rect crop = page.GetCropBox();
    const bool writeCrop = !CornersNear(crop.x0, crop.y0, media.x0, media.y0) ||
                           !CornersNear(crop.x1, crop.y1, media.x1, media.y1);
    const int32_t rotate = page.GetRotate();
    const GLOB_Object source = page.GetDict();
    for (uint32_t i = 0; i < count && i < plateStreams.size() && i < plateResources.size(); ++i) {
        const int64_t position = static_cast<int64_t>(insertAt < 0 ? 0 : insertAt) + i;
        const CPDF_Page plate = doc.NewPage(static_cast<uint32_t>(std::min<int64_t>(position, UINT32_MAX)), media);
        const GLOB_Object dict = plate.GetDict();
        if (writeCrop)
            plate.SetBox("CropBox", crop);
        plate.SetRotate(rotate);
        CopyEntries(source, dict, {"ArtBox", "BleedBox", "TrimBox"});
        plate.SetContents(plateStreams[i]);
        plate.SetResources(plateResources[i].GetDictionary());
        pagesArray.GetImpl()->ArrayInsert(pagesArray, static_cast<int32_t>(i), dict);
        dict.PutCopied("SeparationInfo", MakeSeparationInfo(m_JobContext.GetColorantName(i), resources, pagesArray));
        result.push_back(dict);
    }
}

void CSEP_PDFSeparator::SeparateContent(const GLOB_StreamData& content, const CPDF_ResourcesDict& resources,
                                        const CPDF_GraphicsState& initialState,
                                        std::vector<GLOB_Object>& plateStreams,
                                        std::vector<CPDF_ResourcesDict>& plateResources)
{
    plateStreams.clear();
    try {
        CSEP_ContentSeparator separator;
        separator.SetJobContext(m_JobContext);
        CSEP_ResourceCache cache;
        separator.Separate(content, resources, initialState, plateStreams, cache);
        SeparateResources(cache, resources, plateResources);
    } catch (const GLIB_Exception&) {
        if (m_JobContext.IsCancelRequested())
            throw GLIB_Exception(CSEP_kErrCancelRequested, "Cancel Requested", "CSEP_PDFSeparator", __LINE__);
        throw;
    }
}

void CSEP_PDFSeparator::SeparateResources(const CSEP_ResourceCache& cache, const CPDF_ResourcesDict& resources,
                                          std::vector<CPDF_ResourcesDict>& plateResources)
{
    const NestingLevel level(m_JobContext);
    CSEP_ResourceSeparator separator;
    separator.Init(m_JobContext, &plateResources, resources);
    separator.MapResources(cache);
    const CPDF_Doc doc = GetTargetDoc();
    const GLOB_Object procSet = resources.GetProcSet();
    const GLOB_Object properties = resources.GetPropertiesDictionary();
    for (CPDF_ResourcesDict& plate : plateResources) {
        const GLOB_Object dict = plate.GetDictionary();
        if (procSet.GetType() == GLOB_TypeArray)
            dict.PutCopied("ProcSet", doc.CopyObject(procSet, false));
        if (properties.GetType() == GLOB_TypeDict)
            dict.PutCopied("Properties", doc.CopyObject(properties, false));
    }
}

GLOB_Object CSEP_PDFSeparator::MakeSeparationInfo(const std::string& colorant, const CPDF_ResourcesDict& resources,
                                                  const GLOB_Object& pagesArray)
{
    const CPDF_Doc doc = GetTargetDoc();
    const GLOB_Object info = doc.NewDict(4, false);
    GLOB_Impl* impl = info.GetImpl();
    impl->DictPut(info, "Pages", pagesArray);
    impl->DictPut(info, "DeviceColorant", doc.NewName(colorant));
    CPDF_Color recipe;
    if (!CSEP_FindColorantRecipe(colorant, resources, recipe))
        return info;
    const GLOB_Object values = doc.NewArray(4, false);
    for (int32_t k = 0; k < 4; ++k)
        values.GetImpl()->ArrayInsert(values, k, doc.NewReal(k < recipe.GetNumComponents() ? recipe.GetComponent(k) : 0.0));
    const GLOB_Object function =
        doc.NewStream(GLOB_StreamData(RecipeProgram(recipe)),
                      doc.ParseObject("<< /Domain [ 0 1 ] /Range [ 0 1 0 1 0 1 0 1 ] /FunctionType 4 >> ", 0));
    const GLOB_Object space = doc.ParseObject("[ /Separation /Dummy /DeviceCMYK 0 ]", 0);
    space.GetImpl()->ArrayPut(space, 1, doc.NewName(colorant));
    space.GetImpl()->ArrayPut(space, 3, function);
    impl->DictPut(info, "VAXO_Recipe", values);
    impl->DictPut(info, "ColorSpace", space);
    return info;
}

void CSEP_PDFSeparator::SeparateForm(const GLOB_Object& form, const CPDF_ResourcesDict& resources,
                                     const CPDF_GraphicsState& state, std::vector<GLOB_Object>& plateForms)
{
    std::vector<CPDF_ResourcesDict> plateResources;
    SeparateContent(form.GetStreamData(), resources, state, plateForms, plateResources);
    // A transparency group stays a group on every plate (its own alpha,
    // blend modes and soft masks are composited within it, and the group as
    // one), blended in the plates' gray.
    GLOB_Object group;
    const bool transparency = IsDictLike(form) && form.GetImpl()->DictGetIfKnown(form, "Group", group) &&
                              group.GetType() == GLOB_TypeDict && group.Get("S").GetType() == GLOB_TypeName &&
                              group.Get("S").GetNameValue() == "Transparency";
    for (size_t i = 0; i < plateForms.size() && i < plateResources.size(); ++i) {
        CopyEntries(form, plateForms[i], {"Type", "Subtype", "BBox", "FormType", "Matrix"});
        plateForms[i].PutCopied("Resources", plateResources[i].GetDictionary());
        if (!transparency)
            continue;
        const GLOB_Object plateGroup = GetTargetDoc().NewDict(4, false);
        plateGroup.PutCopied("S", GetTargetDoc().NewName("Transparency"));
        plateGroup.PutCopied("CS", GetTargetDoc().NewName("DeviceGray"));
        for (const char* flag : {"I", "K"})
            if (group.Get(flag).GetType() == GLOB_TypeBoolean)
                plateGroup.PutBoolean(flag, group.GetBoolean(flag, false));
        plateForms[i].PutCopied("Group", plateGroup);
    }
}

void CSEP_PDFSeparator::SeparateTilingPattern(const GLOB_Object& pattern, std::vector<GLOB_Object>& platePatterns)
{
    GLOB_Object own;
    if (!IsDictLike(pattern) || !pattern.GetImpl()->DictGetIfKnown(pattern, "Resources", own))
        own = GetTargetDoc().NewNull();
    const CPDF_ResourcesDict resources(own, 0);
    std::vector<CPDF_ResourcesDict> plateResources;
    SeparateContent(pattern.GetStreamData(), resources, CPDF_GraphicsState(), platePatterns, plateResources);
    const CPDF_Doc doc = GetTargetDoc();
    for (size_t i = 0; i < platePatterns.size() && i < plateResources.size(); ++i) {
        const GLOB_Object& plate = platePatterns[i];
        plate.PutCopied("Type", doc.NewName("Pattern"));
        CopyEntries(pattern, plate,
                    {"Type", "PatternType", "PaintType", "TilingType", "Matrix", "BBox", "XStep", "YStep"});
        plate.PutCopied("Resources", plateResources[i].GetDictionary());
    }
}

void CSEP_PDFSeparator::SeparateType3Font(const GLOB_Object& font, const CPDF_ResourcesDict& resources,
                                          std::vector<GLOB_Object>& plateFonts)
{
    const CPDF_Doc doc = GetTargetDoc();
    const uint32_t count = m_JobContext.GetNumColorants();
    std::vector<std::pair<std::string, GLOB_Object>> glyphs;
    GLOB_Object charProcs;
    if (IsDictLike(font) && font.GetImpl()->DictGetIfKnown(font, "CharProcs", charProcs) &&
        charProcs.GetType() == GLOB_TypeDict) {
        std::vector<std::string> names;
        charProcs.GetImpl()->DictGetKeys(charProcs, names, true);
        for (const std::string& name : names)
            glyphs.emplace_back(name, charProcs.Get(name));
    } else {
        GLIB_LogMessage(GLIB_LOG_WARNING, "Type 3 font without CharProcs: its plates get no glyphs", __FILE__,
                        __LINE__);
    }

    CSEP_ContentSeparator separator;
    separator.SetJobContext(m_JobContext);
    CSEP_ResourceCache cache;
    const CPDF_GraphicsState initialState;
    std::vector<GLOB_Object> plateProcs;
    for (uint32_t i = 0; i < count; ++i)
        plateProcs.push_back(doc.NewDict(static_cast<int32_t>(glyphs.size()), true));
    std::vector<GLOB_Object> streams;
    for (const auto& [name, glyph] : glyphs) {
        if (glyph.GetType() != GLOB_TypeStream) {
            GLIB_LogMessage(GLIB_LOG_WARNING, ("Type 3 glyph procedure that is no stream: " + name).c_str(),
                            __FILE__, __LINE__);
            continue;
        }
        separator.Separate(glyph.GetStreamData(), resources, initialState, streams, cache);
        for (size_t i = 0; i < streams.size() && i < plateProcs.size(); ++i)
            plateProcs[i].GetImpl()->DictPut(plateProcs[i], name, streams[i]);
    }
    std::vector<CPDF_ResourcesDict> plateResources;
    SeparateResources(cache, resources, plateResources);

    plateFonts.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const GLOB_Object plate = doc.NewDict(16, true);
        plate.GetImpl()->DictPut(plate, "CharProcs", plateProcs[i]);
        if (i < plateResources.size())
            plate.PutCopied("Resources", plateResources[i].GetDictionary());
        if (IsDictLike(font))
            CopyEntries(font, plate,
                        {"Type", "Subtype", "BaseFont", "Encoding", "ToUnicode", "FirstChar", "LastChar", "Widths",
                         "FontBBox", "FontMatrix"});
        plateFonts[i] = plate;
    }
}
