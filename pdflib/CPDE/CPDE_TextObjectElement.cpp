#include "CPDE/CPDE_TextObjectElement.h"

#include <cmath>
#include <ostream>

#include "CPDE/CPDE_TextStringElement.h"
#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"

namespace {

bool IsZeroRect(const GRPH_Rect& r)
{
    constexpr double e = GRPH_Rect::kEmptyExtent;
    return std::fabs(r.x0) <= e && std::fabs(r.y0) <= e && std::fabs(r.x1) <= e && std::fabs(r.y1) <= e;
}

const CPDE_TextStringElement* TextStringOf(const CPDE_Element& e)
{
    return e.GetKind() == CPDE_EK_TextString ? e.AsTextStringElement() : nullptr;
}

}  // namespace

bool CPDE_TextObjectElement::Iterator::IsDone() const
{
    return !m_Object || m_Position >= m_Object->m_SubElements.size();
}

bool CPDE_TextObjectElement::Iterator::Next()
{
    if (IsDone())
        return false;
    ++m_Position;
    return !IsDone();
}

CPDE_Element CPDE_TextObjectElement::Iterator::Current() const
{
    return IsDone() ? CPDE_Element() : m_Object->m_SubElements[m_Position];
}

bool CPDE_TextObjectElement::Iterator::AtTextString() const
{
    return !IsDone() && m_Object->m_SubElements[m_Position].GetKind() == CPDE_EK_TextString;
}

CPDE_TextObjectElement::GlyphIterator::GlyphIterator(const CPDE_TextObjectElement& object)
    : m_Object(&object), m_Sub(object)
{
    for (const CPDE_Element& e : object.m_SubElements)
        if (TextStringOf(e))
            ++m_Count;
    SeekString();
}

void CPDE_TextObjectElement::GlyphIterator::SeekString()
{
    for (; !m_Sub.IsDone(); m_Sub.Next())
    {
        const CPDE_TextStringElement* text = TextStringOf(m_Sub.Current());
        if (!text)
            continue;
        m_Glyphs = text->GetGlyphIterator();
        if (m_Glyphs.HasGlyph())
            return;
        ++m_Index;
    }
    m_Index = m_Count;
}

bool CPDE_TextObjectElement::GlyphIterator::Next()
{
    if (IsDone())
        return false;
    if (m_Glyphs.Next() && m_Glyphs.HasGlyph())
        return true;
    ++m_Index;
    m_Sub.Next();
    SeekString();
    return !IsDone();
}

namespace {

int32_t RenderModeAt(const CPDE_TextObjectElement::Iterator& sub)
{
    const CPDE_TextStringElement* text = TextStringOf(sub.Current());
    return text ? text->GetTextString().GetGraphicsStateRef().GetTextState().GetRenderMode() : -1;
}

}  // namespace

bool CPDE_TextObjectElement::GlyphIterator::IsFilled() const
{
    const int32_t mode = RenderModeAt(m_Sub);
    return mode == 0 || mode == 2 || mode == 4 || mode == 6;
}

bool CPDE_TextObjectElement::GlyphIterator::IsStroked() const
{
    const int32_t mode = RenderModeAt(m_Sub);
    return mode == 1 || mode == 2 || mode == 5 || mode == 6;
}

bool CPDE_TextObjectElement::GlyphIterator::IsClipping() const
{
    const int32_t mode = RenderModeAt(m_Sub);
    return mode >= 4 && mode <= 7;
}

bool CPDE_TextObjectElement::GlyphIterator::HasOutline() const
{
    const CPDE_TextStringElement* text = IsDone() ? nullptr : TextStringOf(m_Sub.Current());
    return text && !text->GetTextString().GetGraphicsStateRef().GetTextState().GetFont().IsEmpty();
}

bool CPDE_TextObjectElement::GlyphIterator::AppendOutline(GRPH_Path& path) const
{
    return HasOutline() && m_Glyphs.GetGlyphOutline(path, false);
}

GRPH_Rect CPDE_TextObjectElement::GlyphIterator::GetGlyphBBox() const
{
    if (!HasOutline())
        return GRPH_Rect();
    const CPDF_Font& font = TextStringOf(m_Sub.Current())->GetTextString().GetGraphicsStateRef().GetTextState().GetFont();
    return font.GetFontBBoxInSpace(m_Glyphs.GetGlyphMatrix(true));
}

void CPDE_TextObjectElement::GlyphIterator::GlyphToContent(const GLOB_Object& resources,
                                                           const CPDF_TextState& textState,
                                                           CPDF_ContentParser& parser,
                                                           std::shared_ptr<FONT_ResourceContext> context) const
{
    if (!HasOutline())
        return;
    const CPDF_GraphicsState& state = TextStringOf(m_Sub.Current())->GetTextString().GetGraphicsStateRef();
    m_Glyphs.GlyphToContent(state, resources, textState, parser, std::move(context));
}

CPDF_TextState CPDE_TextObjectElement::GlyphIterator::GetGlyphTextState(const CPDF_TextState& state) const
{
    return IsDone() ? state : m_Glyphs.MakeTextState(state);
}

CPDF_TextState CPDE_TextObjectElement::GetEndTextState() const
{
    for (auto it = m_SubElements.rbegin(); it != m_SubElements.rend(); ++it)
        if (const CPDE_TextStringElement* text = TextStringOf(*it))
            return text->GetTextStateAfter();
    return m_GraphicsState.GetTextState();
}

GRPH_Rect CPDE_TextObjectElement::GetBBox(bool transformed) const
{
    GRPH_Rect box;
    for (const CPDE_Element& e : m_SubElements)
    {
        if (!e.GetBody())
            continue;
        const GRPH_Rect r = e.GetBBox(transformed);
        if (!IsZeroRect(r))
            box.Union(r);
    }
    return box;
}

void CPDE_TextObjectElement::Dump(std::ostream& out) const
{
    out << "\n***** Text Object Element *****\n";
    out << "Subelements: \n";
    for (const CPDE_Element& e : m_SubElements)
        if (e.GetBody())
            e.Dump(out);
}

void CPDE_TextObjectElement::Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                                   CPDF_GraphicsStateStack& written, CPDF_MarkList& open) const
{
    // Render modes 4 to 7 clip to the glyphs, in effect from "ET" on.
    GRPH_Path glyphs;
    for (const CPDE_Element& e : m_SubElements)
        if (const CPDE_TextStringElement* text = TextStringOf(e))
            if (text->GetTextString().IsClipping())
                text->GetTextString().ForEachGlyph(glyphs, true);
    // Part of a source text object: goes on in the one the part before it
    // left open, where it stands as that part did, and stays open itself.
    const bool staysOpen = m_Source && glyphs.IsEmpty();
    const bool goesOn = staysOpen && written.GetOpenText().source.get() == m_Source.get() && m_Marks == open &&
                        m_GraphicsState.IsPlacedAs(written.Top());
    CPDF_MarkList inner;
    if (!goesOn) {
        BeginText(writer, resources, written, open, m_Marks, m_GraphicsState, !glyphs.IsEmpty());
        if (staysOpen)
            written.GetOpenText().source = m_Source;
    }
    CPDF_MarkList& within = staysOpen ? written.GetOpenText().inner : inner;
    for (const CPDE_Element& e : m_SubElements)
        if (e.GetBody())
            e.GetBody()->Write(writer, resources, written, within);
    if (staysOpen)
        return;
    written.Top().GetTextState().ResetMatrices();
    if (!glyphs.IsEmpty())
    {
        glyphs.SetFillRule(GRPH_Path::kNonZero);
        written.Top().IntersectClipPath(CPDF_Path(glyphs));
    }
    CPDF_MarkList().WriteChanges(writer, resources, inner);
    writer.WriteOperator("ET");
}

CPDE_ElementBase* CPDE_TextObjectElement::Clone() const
{
    return GLIB_NEW CPDE_TextObjectElement(*this);
}
