#include "CPDE/CPDE_PathElement.h"

#include <cmath>
#include <ostream>

#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"
#include "GRPH/GRPH_Matrix.h"

namespace {

// The written-state stack never opens a level for a clip beyond this depth,
// the nesting that every consumer of page content is sure to accept.
constexpr size_t kMaxClipDepth = 9;

}  // namespace

const char* CPDE_BlendKindName(int32_t kind)
{
    switch (kind)
    {
    case CPDE_BK_NonBlend: return "Non-Blend";
    case CPDE_BK_BlendPath: return "Blend Path";
    case CPDE_BK_LastBlendPath: return "Last Blend Path";
    default: return "";
    }
}

CPDE_PathElement::CPDE_PathElement() = default;

CPDE_PathElement::CPDE_PathElement(int32_t paintOperator, int32_t clipOperator, const CPDF_Path& path,
                                   const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                   const CPDF_ResourcesDict& resources)
    : CPDE_ElementBase(state, marks, resources), m_Path(path), m_PaintOperator(paintOperator),
      m_ClipOperator(clipOperator)
{
    SyncFillRule();
}

void CPDE_PathElement::SetPath(const CPDF_Path& path)
{
    m_Path = path;
    m_GlyphSource.reset();
    SyncFillRule();
}

void CPDE_PathElement::SetPaintOperator(int32_t code)
{
    m_PaintOperator = code;
    m_GlyphSource.reset();
    SyncFillRule();
}

void CPDE_PathElement::SyncFillRule()
{
    // SetFillRule unshares the body first: other holders keep their rule.
    const int32_t rule = GetFillRule();
    if (m_Path.GetFillRule() != rule)
        m_Path.SetFillRule(rule);
}

bool CPDE_PathElement::IsFillOperator(int32_t code)
{
    switch (code)
    {
    case kCloseFillStroke: case kFillStroke: case kCloseEvenOddFillStroke: case kEvenOddFillStroke:
    case kFill: case kEvenOddFill:
        return true;
    default:
        return false;
    }
}

bool CPDE_PathElement::IsStrokeOperator(int32_t code)
{
    switch (code)
    {
    case kCloseFillStroke: case kFillStroke: case kCloseEvenOddFillStroke: case kEvenOddFillStroke:
    case kCloseStroke: case kStroke:
        return true;
    default:
        return false;
    }
}

bool CPDE_PathElement::ClosesPath(int32_t code)
{
    return code == kCloseFillStroke || code == kCloseEvenOddFillStroke || code == kCloseStroke;
}

int32_t CPDE_PathElement::ClipRuleOf(int32_t code)
{
    if (code == kClip)
        return GRPH_Path::kNonZero;
    if (code == kEvenOddClip)
        return GRPH_Path::kEvenOdd;
    return GRPH_Path::kNoFill;
}

void CPDE_PathElement::SetLastBlend(int32_t n)
{
    // -INT32_MIN does not exist; the magnitude then stays at INT32_MAX.
    m_Blend = n == INT32_MIN ? -INT32_MAX : -n;
}

int32_t CPDE_PathElement::GetBlendIndex() const
{
    return m_Blend == INT32_MIN ? INT32_MAX : std::abs(m_Blend);
}

int32_t CPDE_PathElement::GetBlendKind() const
{
    return m_Blend > 0 ? CPDE_BK_BlendPath : m_Blend < 0 ? CPDE_BK_LastBlendPath : CPDE_BK_NonBlend;
}

GRPH_Rect CPDE_PathElement::GetBBox(bool transformed) const
{
    GRPH_Rect r;
    if (transformed)
    {
        CPDF_Path copy = m_Path;
        copy.Transform(GetGraphicsState().GetCTM());
        r = copy.GetBoundingBox();
    }
    else
    {
        r = m_Path.GetBoundingBox();
    }
    if (IsStrokeOperator())
    {
        // A negative width (kept as the content gives it) covers its size.
        double dx = std::fabs(GetGraphicsState().GetLineWidth()) / 2;
        double dy = dx;
        if (transformed)
        {
            GetGraphicsState().GetCTM().TransformVector(dx, dy);
            dx = std::fabs(dx);
            dy = std::fabs(dy);
        }
        r.x0 -= dx;
        r.x1 += dx;
        r.y0 -= dy;
        r.y1 += dy;
    }
    return r;
}

void CPDE_PathElement::Dump(std::ostream& out) const
{
    out << "\n****CPDE Path Element***\n";
    out << "Paint Operator     : " << OperatorName(m_PaintOperator) << "\n";
    if (HasClipOperator())
        out << "Clipping Operator  : " << OperatorName(m_ClipOperator) << "\n";
    if (m_Blend != 0)
        out << "Blend Element Type : " << CPDE_BlendKindName(GetBlendKind()) << "\n";
    out << "Path               : \n";
    m_Path.Dump(out);
}

void CPDE_PathElement::Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                             CPDF_GraphicsStateStack& written, CPDF_MarkList& open) const
{
    if (m_Path.IsEmpty())
        return;
    if (m_GlyphSource) [[unlikely]] {
        if (m_GlyphSource->Write(GetGraphicsState(), m_Marks, writer, resources, written, open))
            return;
        CloseText(writer, resources, written);
    }

    int32_t groups = 0;
    if (IsStrokeOperator())
        groups |= CPDF_GSW_Stroke;
    if (IsFillOperator())
        groups |= CPDF_GSW_Fill;
    // A pattern's cells are drawn with the line style in force where the
    // pattern paints (poppler strokes them so), not only where lines are.
    if (IsFillOperator() && GetGraphicsState().GetFillColorSpace().GetFamily() == CPDF_CST_Pattern)
        groups |= CPDF_GSW_Stroke;

    m_Marks.WriteEndMarks(writer, resources, open);

    const size_t depthBefore = written.GetDepth();
    const bool flagBefore = written.GetFlag();
    GetGraphicsState().WriteChanges(writer, resources, written, groups);

    if (HasClipOperator())
    {
        // A level that was opened for clipping and is still on top takes
        // further clips, unless it holds clip paths of its own already (see
        // CPDF_GraphicsStateStack); otherwise a new level is opened while the
        // stack has room, and past that the clip goes into the top level as
        // it is.
        bool fresh = written.GetFlag() || (flagBefore && written.GetDepth() == depthBefore);
        if (written.GetDepth() < 2 || ((!fresh || written.TopHoldsOwnClip()) && written.GetDepth() < kMaxClipDepth))
        {
            writer.WriteOperator("q");
            written.Push();
            fresh = true;
        }
        written.SetFlag(fresh);
        CPDF_Path clip = m_Path;
        clip.SetFillRule(GetClipRule());
        clip.Transform(written.Top().GetCTM());
        written.Top().IntersectClipPath(clip);
    }

    m_Marks.WriteChanges(writer, resources, open);

    m_Path.Write(writer, !ClosesPath());
    if (HasClipOperator())
    {
        const char* clipName = OperatorName(m_ClipOperator);
        if (*clipName)
            writer.WriteOperator(clipName);
    }
    const char* paintName = OperatorName(m_PaintOperator);
    if (*paintName)
        writer.WriteOperator(paintName);
}

CPDE_ElementBase* CPDE_PathElement::Clone() const
{
    return GLIB_NEW CPDE_PathElement(*this);
}
