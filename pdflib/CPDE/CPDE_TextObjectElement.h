#pragma once
// CPDE_TextObjectElement: everything between "BT" and "ET": its text strings
// and the mark points and kept operators that stood among them, in order.
// Sub-element marks count from inside the text object. Written back, the
// object opens a "q" level when a string clips (render modes 4 to 7), and
// adds the glyph outlines to the written clip at "ET", where that clip takes
// effect.
//
// The text objects that Type 3 text split, and the glyphs read from that
// text, know the source text object they come from: written one after the
// other, they go on in one text object as the source did, so that readers
// place every glyph as they placed it there (a text object begun again would
// place the glyphs after it from written numbers, a rounding apart).

#include <cstdint>
#include <memory>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementBase.h"
#include "CPDF/content/CPDF_TextString.h"

class CPDE_TextObjectElement : public CPDE_ElementBase {
public:
    // A cursor over the sub-elements.
    class Iterator {
    public:
        Iterator() = default;
        explicit Iterator(const CPDE_TextObjectElement& object) : m_Object(&object) {}
        void Clear() { m_Object = nullptr; m_Position = 0; }
        bool IsDone() const;
        // False when done already; otherwise moves on and tells whether a
        // sub-element remains.
        bool Next();
        CPDE_Element Current() const;
        bool AtTextString() const;

    private:
        const CPDE_TextObjectElement* m_Object = nullptr;
        size_t m_Position = 0;
    };

    // A cursor over every glyph of every text string, in content order.
    class GlyphIterator {
    public:
        // Done at once.
        GlyphIterator() = default;
        explicit GlyphIterator(const CPDE_TextObjectElement& object);
        bool IsDone() const { return m_Index == m_Count; }
        bool Next();
        bool IsFilled() const;
        bool IsStroked() const;
        bool IsClipping() const;
        bool HasOutline() const;
        // The outline under the glyph and text matrices (no CTM); false,
        // adding nothing, without a font.
        bool AppendOutline(GRPH_Path& path) const;
        // The font box placed at the glyph, CTM included.
        GRPH_Rect GetGlyphBBox() const;
        // The given text state with the glyph's matrices and size.
        CPDF_TextState GetGlyphTextState(const CPDF_TextState& state) const;
        // Begins the parser on the current glyph as content (outline and
        // paint operators, or a Type 3 glyph procedure) under the graphics
        // state of the glyph's text string, its text state placed at the
        // glyph; the parse starts with the given text state. Nothing when
        // done or without a font.
        void GlyphToContent(const GLOB_Object& resources, const CPDF_TextState& textState,
                            CPDF_ContentParser& parser, std::shared_ptr<FONT_ResourceContext> context) const;

    private:
        // From the current sub-element on, the first text string with a glyph.
        void SeekString();

        const CPDE_TextObjectElement* m_Object = nullptr;
        CPDF_TextString::GlyphIterator m_Glyphs;
        Iterator m_Sub;
        int32_t m_Count = 0;
        int32_t m_Index = 0;
    };

    CPDE_TextObjectElement() = default;
    CPDE_TextObjectElement(const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                           const CPDF_ResourcesDict& resources)
        : CPDE_ElementBase(state, marks, resources)
    {
    }
    CPDE_TextObjectElement(const CPDE_ElementList& subElements, const CPDF_GraphicsState& state,
                           const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources)
        : CPDE_ElementBase(state, marks, resources), m_SubElements(subElements)
    {
    }

    // Makes this body what the constructor with the same arguments makes,
    // reusing it in place.
    void Reset(const CPDF_GraphicsState& state, const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources)
    {
        ResetCommon(state, marks, resources);
        m_SubElements.clear();
        m_Source.reset();
    }
    void Reset(const CPDE_ElementList& subElements, const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
               const CPDF_ResourcesDict& resources)
    {
        ResetCommon(state, marks, resources);
        m_SubElements = subElements;
        m_Source.reset();
    }
    // Drops the sub-elements and takes the state of the blank (a default
    // body); the marks and resources stay.
    void Unshare(const CPDE_TextObjectElement& blank)
    {
        UnshareCommon(blank);
        m_SubElements.clear();
        m_Source.reset();
    }

    // The source text object this one is part of; null when it is all of it.
    const std::shared_ptr<const int>& GetSource() const { return m_Source; }
    void SetSource(std::shared_ptr<const int> source) { m_Source = std::move(source); }
    const void* GetTextSource() const override { return m_Source.get(); }

    void AddSubElement(const CPDE_Element& element) { m_SubElements.push_back(element); }
    void ClearSubElements() { m_SubElements.clear(); }
    int32_t GetCount() const { return static_cast<int32_t>(m_SubElements.size()); }
    const CPDE_ElementList& GetSubElements() const { return m_SubElements; }

    // The text state after the last text string; the element's own without one.
    CPDF_TextState GetEndTextState() const;

    // The union of the sub-element boxes that are not all zero.
    GRPH_Rect GetBBox(bool transformed) const override;
    void Dump(std::ostream& out) const override;
    void Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources, CPDF_GraphicsStateStack& written,
               CPDF_MarkList& open) const override;
    CPDE_ElementBase* Clone() const override;

private:
    CPDE_ElementList m_SubElements;
    std::shared_ptr<const int> m_Source;
};
