#include "CPDE/CPDE_ContentRewriter.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDE/WriteElement.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_New.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/syntax/GLOB_OperatorParser.h"

CPDE_ContentRewriter::CPDE_ContentRewriter(const GLOB_StreamData& data, const GLOB_Object& resources,
                                           int32_t options)
    : m_Resources(resources, options & ResourceOptions)
{
    m_Writer = GLIB_NEW CPDF_ContentWriter(data);
    Start();
}

CPDE_ContentRewriter::CPDE_ContentRewriter(const CPDF_Page& page, int32_t pageMode, const GLOB_Object& filters,
                                           const GLOB_Object& filterParameters, const GLOB_Object& streamDict,
                                           int32_t options)
    : m_Page(page), m_Resources(PageResources(page, options))
{
    m_Writer = GLIB_NEW CPDF_ContentWriter(page, pageMode, filters, filterParameters, streamDict);
    Start();
}

CPDE_ContentRewriter::CPDE_ContentRewriter(const CPDF_Page& page, const GFIL_FileSpec& file, int32_t pageMode,
                                           const GLOB_Object& filters, const GLOB_Object& filterParameters,
                                           const GLOB_Object& streamDict, int32_t options)
    : m_Page(page), m_Resources(PageResources(page, options))
{
    m_Writer = GLIB_NEW CPDF_ContentWriter(page, file, pageMode, filters, filterParameters, streamDict);
    Start();
}

CPDE_ContentRewriter::~CPDE_ContentRewriter()
{
    // The chain's WriteElement points at the writer: release it first.
    m_Processors.Clear();
    delete m_Writer;
}

namespace {

// Forms looked at for inheritance at most; past it a page keeps what its
// content names only.
constexpr size_t kMaxInheritingForms = 1024;

// The page's entries that forms draw with by inheritance: all of them, or
// these names of these categories.
struct InheritedEntries {
    bool all = false;
    std::set<std::pair<std::string, std::string>> names;
};

// The category and the name of the resource an operator names; false for
// an operator that names none.
bool NamedResource(std::string_view op, const GLOB_OperandStack& operands, std::string& category,
                   std::string& name)
{
    size_t fromTop = 0;
    if (op == "Tf") {
        category = CPDF_PdfKeyFont;
        fromTop = 1;
    } else if (op == "Do") {
        category = CPDF_PdfKeyXObject;
    } else if (op == "gs") {
        category = CPDF_PdfKeyExtGState;
    } else if (op == "cs" || op == "CS") {
        category = CPDF_PdfKeyColorSpace;
    } else if (op == "scn" || op == "SCN") {
        category = CPDF_PdfKeyPattern;
    } else if (op == "sh") {
        category = CPDF_PdfKeyShading;
    } else if (op == "BDC" || op == "DP") {
        category = CPDF_PdfKeyProperties;
    } else {
        return false;
    }
    if (operands.GetCount() <= fromTop)
        return false;
    const GLOB_Operand& operand = operands.Get(operands.GetCount() - 1 - fromTop);
    if (operand.GetKind() != GLOB_OperandName)
        return false;
    name = operand.GetBytes();
    return true;
}

bool Holds(const GLOB_Object& resources, const std::string& category, const std::string& name)
{
    const GLOB_Object entries = resources.Get(category);
    return entries.GetType() == GLOB_TypeDict && entries.Get(name).GetType() != GLOB_TypeNull;
}

// Adds the names that the form's content draws with and its own resources
// lack. False when the content cannot be read to its end (damaged, or an
// inline image, whose data the operator reader does not step over): the
// form may then name anything.
bool AddNamesLacked(const GLOB_Object& form, const GLOB_Object& own, InheritedEntries& out)
{
    try {
        GLOB_OperatorParser reader(0, form.GetStreamData());
        std::string category, name;
        while (reader.ParseNext()) {
            const std::string_view op = reader.GetOperatorView();
            if (op == "ID")
                return false;
            if (NamedResource(op, reader.GetStack(), category, name) && !Holds(own, category, name))
                out.names.emplace(category, name);
        }
        return !reader.IsInError();
    } catch (const GLIB_Exception&) {
        return false;
    }
}

// What the forms that the resources name, directly or through the forms
// these name in turn, draw with by inheritance. A form without resources
// draws with those of the content around it, and a form with resources of
// its own looks the names they lack up there; readers (Ghostscript,
// poppler) look a name up through every enclosing level to the page's: the
// page's entries then stay under their names even where its own content
// does not use them.
InheritedEntries InheritedByForms(const GLOB_Object& resources)
{
    InheritedEntries inherited;
    std::vector<GLOB_Object> pending{resources};
    std::vector<GLOB_Object> seen;
    while (!pending.empty()) {
        const GLOB_Object level = pending.back();
        pending.pop_back();
        if (level.GetType() != GLOB_TypeDict)
            continue;
        const GLOB_Object xobjects = level.Get(CPDF_PdfKeyXObject);
        if (xobjects.GetType() != GLOB_TypeDict)
            continue;
        GLOB_KeyValueList entries;
        xobjects.GetImpl()->DictGetKeyValues(xobjects, entries, true);
        for (const auto& entry : entries) {
            const GLOB_Object& form = entry.second;
            if (form.GetType() != GLOB_TypeStream)
                continue;
            const GLOB_Object dict = form.GetStreamDict();
            const GLOB_Object subtype = dict.Get(CPDF_PdfKeySubtype);
            if (subtype.GetType() != GLOB_TypeName || subtype.GetNameValue() != "Form")
                continue;
            GLOB_Impl* impl = form.GetImpl();
            if (std::any_of(seen.begin(), seen.end(), [&](const GLOB_Object& other) {
                    return other.GetImpl() == impl && impl->IsSameObject(other, form);
                }))
                continue;
            if (seen.size() >= kMaxInheritingForms)
                return inherited;
            seen.push_back(form);
            const GLOB_Object own = dict.Get(CPDF_PdfKeyResources);
            if (own.GetType() != GLOB_TypeDict || !AddNamesLacked(form, own, inherited)) {
                inherited.all = true;
                return inherited;
            }
            pending.push_back(own);
        }
    }
    return inherited;
}

}  // namespace

CPDF_ResourcesDict CPDE_ContentRewriter::PageResources(const CPDF_Page& page, int32_t options)
{
    if (!(options & NewResources))
        return CPDF_ResourcesDict(page.GetResources().GetDictionary(), options & ResourceOptions);
    CPDF_ResourcesDict fresh(page.GetDict().GetDoc().NewDict(0, true), options & ResourceOptions);
    // New resources start with the page's named entries when a form reaches
    // them by inheritance; names given to what the content uses then avoid
    // them.
    const GLOB_Object old = page.GetResources().GetDictionary();
    const InheritedEntries inherited = InheritedByForms(old);
    if (!inherited.all && inherited.names.empty())
        return fresh;
    GLOB_KeyValueList categories;
    old.GetImpl()->DictGetKeyValues(old, categories, true);
    for (const auto& [key, category] : categories) {
        if (category.GetType() != GLOB_TypeDict)
            continue;
        GLOB_KeyValueList entries;
        category.GetImpl()->DictGetKeyValues(category, entries, true);
        for (const auto& [name, value] : entries)
            if (inherited.all || inherited.names.count({key, name}))
                fresh.AddResourceToKey(key, name, value, 0);
    }
    return fresh;
}

CPDF_GraphicsState CPDE_ContentRewriter::AssumedState()
{
    // Differs from the default in line width and both colours, so that the
    // stream does not depend on what came before it. Stroke adjustment is
    // left alone: a page that never sets it is drawn with the renderer's
    // own choice (Ghostscript adjusts strokes unless told not to), and an
    // explicit "/SA false" at the top would make every pixel-aligned stroke
    // thinner than in the original.
    CPDF_GraphicsState assumed;
    assumed.SetLineWidth(assumed.GetLineWidth() + 1.0);
    CPDF_Color colour = assumed.GetStrokeColor();
    if (colour.GetNumComponents() > 0)
        colour.SetComponent(0, colour.GetComponent(0) > 0.5 ? 0.0 : 1.0);
    assumed.SetFillColor(colour);
    assumed.SetStrokeColor(colour);
    return assumed;
}

void CPDE_ContentRewriter::Start()
{
    // The assumed state is the bottom of the written states (member
    // initialiser); bringing it to the default writes the three settings.
    AppendWriter(0);
    CPDF_GraphicsState().WriteChanges(*m_Writer, m_Resources, m_WrittenStates, CPDF_GSW_All);
}

void CPDE_ContentRewriter::AppendWriter(int32_t count)
{
    WriteElement writer(&m_WrittenMarks, &m_WrittenStates, &m_Resources, m_Writer, count);
    m_WriterIndex = m_Processors.Append(writer);
}

int32_t CPDE_ContentRewriter::WrittenCount()
{
    WriteElement::Result result;
    m_Processors.QueryResult(result, m_WriterIndex);
    return result.count;
}

void CPDE_ContentRewriter::ProcessElement(CPDE_Element& element)
{
    m_Processors.Process(element);
}

int32_t CPDE_ContentRewriter::InstallWriter(const CPDE_ElementProcessorBase& processor)
{
    const int32_t count = WrittenCount();
    m_Processors.ReplaceFrom(processor, m_Processors.Count() - 1);
    AppendWriter(count);
    return m_WriterIndex - 1;
}

void CPDE_ContentRewriter::RemoveProcessors()
{
    const int32_t count = WrittenCount();
    m_Processors.Clear();
    AppendWriter(count);
}

void CPDE_ContentRewriter::WriteGraphicsState(const CPDF_GraphicsState& state, int32_t flags)
{
    if (!m_Writer->IsOpen())
        return;
    state.WriteChanges(*m_Writer, m_Resources, m_WrittenStates, flags);
}

// A page whose resources name a blend mode is drawn by some renderers inside
// a transparency group, used or not, which changes how its colours round:
// new resources keep the page's ExtGState entries that name one.
void CPDE_ContentRewriter::KeepBlendModes()
{
    if (m_Page.GetDict().IsEmpty())
        return;
    const CPDF_ResourcesDict source = m_Page.GetResources();
    if (source.GetDictionary().IsEmpty() || source.GetDictionary() == m_Resources.GetDictionary())
        return;
    const GLOB_Object states = source.GetExtGStateDictionary();
    if (states.IsEmpty() || states.GetType() != GLOB_TypeDict)
        return;
    GLOB_KeyValueList entries;
    states.GetImpl()->DictGetKeyValues(states, entries, true);
    for (const auto& entry : entries) {
        const GLOB_Object& state = entry.second;
        if (state.GetType() != GLOB_TypeDict || !state.GetImpl()->DictKnown(state, "BM"))
            continue;
        const GLOB_Object mode = state.Get("BM");
        if (mode.GetType() == GLOB_TypeName && mode.GetNameValue() == "Normal")
            continue;
        m_Resources.AddExtGState(state, "GS");
    }
}

void CPDE_ContentRewriter::Finish()
{
    if (!m_Writer->IsOpen())
        return;
    m_Processors.NotifyEnd();
    CPDE_ElementBase::CloseText(*m_Writer, m_Resources, m_WrittenStates);
    CPDF_MarkList().WriteChanges(*m_Writer, m_Resources, m_WrittenMarks);
    CPDF_GraphicsState().WriteChanges(*m_Writer, m_Resources, m_WrittenStates, CPDF_GSW_All);

    WriteElement::Result result;
    m_Processors.QueryResult(result, m_WriterIndex);
    m_Resources.AddProcSets(result.procSets);
    KeepBlendModes();

    m_Writer->Close();
    if (!m_Page.GetDict().IsEmpty())
    {
        if (!m_Page.GetDict().GetImpl()->DictKnown(m_Page.GetDict(), CPDF_PdfKeyResources) ||
            !(m_Page.GetDict().Get(CPDF_PdfKeyResources) == m_Resources.GetDictionary()))
            m_Page.SetResources(m_Resources.GetDictionary());
    }
}
