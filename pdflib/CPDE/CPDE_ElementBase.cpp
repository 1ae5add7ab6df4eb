#include "CPDE/CPDE_ElementBase.h"

#include <ostream>

#include "CPDF/content/CPDF_ContentOperators.h"
#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"
#include "GRPH/GRPH_Matrix.h"

CPDE_ElementBase::CPDE_ElementBase() = default;

CPDE_ElementBase::CPDE_ElementBase(const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                   const CPDF_ResourcesDict& resources)
    : m_GraphicsState(state), m_Marks(marks), m_Resources(resources)
{
}

CPDE_ElementBase::CPDE_ElementBase(const CPDE_ElementBase& other)
    : m_GraphicsState(other.GetGraphicsState()), m_Marks(other.m_Marks), m_Resources(other.m_Resources)
{
}

CPDE_ElementBase& CPDE_ElementBase::operator=(const CPDE_ElementBase& other)
{
    if (this != &other) {
        m_GraphicsState = other.GetGraphicsState();
        m_LentState = nullptr;
        m_Marks = other.m_Marks;
        m_Resources = other.m_Resources;
    }
    return *this;
}

CPDE_ElementBase::~CPDE_ElementBase() = default;

void CPDE_ElementBase::KeepLentStateOutOfLine()
{
    m_GraphicsState = *m_LentState;
    m_LentState = nullptr;
}

void CPDE_ElementBase::ResetCommon(const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                   const CPDF_ResourcesDict& resources)
{
    m_GraphicsState = state;
    m_LentState = nullptr;
    m_Marks = marks;
    ResetResources(resources);
}

void CPDE_ElementBase::UnshareCommon(const CPDE_ElementBase& blank)
{
    m_GraphicsState = blank.m_GraphicsState;
    m_LentState = nullptr;
}

void CPDE_ElementBase::SetGraphicsState(const CPDF_GraphicsState& state)
{
    m_GraphicsState = state;
    m_LentState = nullptr;
}

void CPDE_ElementBase::SetMarks(const CPDF_MarkList& marks)
{
    m_Marks = marks;
}

void CPDE_ElementBase::PrependMarks(const CPDF_MarkList& marks)
{
    m_Marks.Prepend(marks);
}

void CPDE_ElementBase::AppendMarks(const CPDF_MarkList& marks)
{
    m_Marks.Append(marks);
}

void CPDE_ElementBase::SetResources(const CPDF_ResourcesDict& resources)
{
    m_Resources = resources;
}

GRPH_Point CPDE_ElementBase::GetCentre(bool transformed) const
{
    const GRPH_Rect r = GetBBox(transformed);
    return GRPH_Point((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
}

void CPDE_ElementBase::Dump(std::ostream& out) const
{
    out << "***** Element *****\n";
    GetGraphicsState().Dump(out);
    out << "\n";
    m_Marks.Dump(out);
    out << "\n";
}

void CPDE_ElementBase::WriteCommonState(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                                        CPDF_GraphicsStateStack& written, CPDF_MarkList& open,
                                        int32_t groups) const
{
    // Marks are closed before the state changes so that a "Q" never ends a
    // level opened inside a marked-content sequence that stays open.
    m_Marks.WriteEndMarks(writer, resources, open);
    GetGraphicsState().WriteChanges(writer, resources, written, groups);
    m_Marks.WriteChanges(writer, resources, open);
}

GRPH_Rect CPDE_ElementBase::TransformByCTM(const GRPH_Rect& rect) const
{
    GRPH_Rect r = rect;
    r.Transform(GetGraphicsState().GetCTM());
    return r;
}

const char* CPDE_ElementBase::OperatorName(int32_t code)
{
    return CPDF_GetContentOperatorName(code);
}

void CPDE_ElementBase::CloseText(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                                 CPDF_GraphicsStateStack& written)
{
    CPDF_GraphicsStateStack::OpenText& text = written.GetOpenText();
    if (text.source == nullptr)
        return;
    written.Top().GetTextState().ResetMatrices();
    CPDF_MarkList().WriteChanges(writer, resources, text.inner);
    writer.WriteOperator("ET");
    text.source.reset();
    text.inner = CPDF_MarkList();
}

namespace {

// The stack depth below which a text object opens a level for its clip.
constexpr size_t kMaxClipDepth = 9;

} // namespace

void CPDE_ElementBase::BeginText(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                                 CPDF_GraphicsStateStack& written, CPDF_MarkList& open, const CPDF_MarkList& marks,
                                 const CPDF_GraphicsState& state, bool clips)
{
    CloseText(writer, resources, written);
    written.Top().GetTextState().ResetMatrices();
    marks.WriteEndMarks(writer, resources, open);
    state.WriteChanges(writer, resources, written, 0);
    if (clips && written.GetDepth() < kMaxClipDepth) {
        writer.WriteOperator("q");
        written.Push();
    }
    written.SetFlag(false);
    marks.WriteChanges(writer, resources, open);
    writer.WriteOperator("BT");
}
