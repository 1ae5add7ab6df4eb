#pragma once
// CPDE_TextStringElement: one text-showing operator (Tj, TJ, ', ") inside a
// text object, held as a text-show record. The record carries the graphics
// state in force at the operator, which is the element's state too: setting
// one sets the other.

#include "CPDE/CPDE_ElementBase.h"
#include "CPDF/content/CPDF_TextString.h"

class CPDE_TextStringElement : public CPDE_ElementBase {
public:
    CPDE_TextStringElement() = default;
    // The element's state is the record's.
    CPDE_TextStringElement(const CPDF_TextString& record, const CPDF_MarkList& marks,
                           const CPDF_ResourcesDict& resources);
    CPDE_TextStringElement(int32_t op, const GLOB_OperandStack& operands, const CPDF_GraphicsState& state,
                           const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources);

    // Makes this body what the constructor with the same arguments makes,
    // reusing it in place.
    void Reset(const CPDF_TextString& record, const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources)
    {
        ResetCommon(record.GetGraphicsStateRef(), marks, resources);
        m_Record = record;
    }
    // Takes the record and state of the blank (a default body), letting go
    // of those shared with the content read; the marks and resources stay.
    void Unshare(const CPDE_TextStringElement& blank)
    {
        UnshareCommon(blank);
        m_Record = blank.m_Record;
    }

    const CPDF_TextString& GetTextString() const { return m_Record; }
    void SetGraphicsState(const CPDF_GraphicsState& state) override;

    // The text state after the operator: glyph displacements, TJ numbers and
    // the line moves of ' and ".
    CPDF_TextState GetTextStateAfter() const;
    CPDF_TextString::GlyphIterator GetGlyphIterator() const { return CPDF_TextString::GlyphIterator(m_Record); }

    // The bounds of the glyph outlines (the record's own box when a glyph has
    // none), grown by half the line width when the render mode strokes.
    GRPH_Rect GetBBox(bool transformed) const override;
    void Dump(std::ostream& out) const override;
    // The text state and the groups the render mode paints with, then the
    // operator; the written top then holds the text state after it. Operands
    // that do not fit the operator throw 1128005 after the state is written.
    void Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources, CPDF_GraphicsStateStack& written,
               CPDF_MarkList& open) const override;
    CPDE_ElementBase* Clone() const override;

private:
    CPDF_TextString m_Record;
};
