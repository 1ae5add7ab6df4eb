#pragma once
// CPDF_TextState: the PDF text state parameters with the text matrix and the
// text line matrix; the second half of every graphics state. A value handle
// over a counted copy-on-write body. Setters store what they are given;
// values are checked where content is read.

#include <cstdint>
#include <iosfwd>

#include "CPDF/gstate/iCPDF_TextStateCore.h"
#include "TMPL/TMPL_RefCountPrivateBase.h"

class CPDF_ResourcesDict;
class GLOB_ObjectWriterBase;

class CPDF_TextState : public TMPL_RefCountPrivateBase<iCPDF_TextStateCore> {
public:
    CPDF_TextState() = default;

    // Shared body, or bodies equal field by field (matrices within 1/65535,
    // fonts by CPDF_Font::IsSameFont, the rest exactly).
    bool operator==(const CPDF_TextState& other) const;
    bool operator!=(const CPDF_TextState& other) const { return !(*this == other); }

    int32_t GetRenderMode() const { return GetCore().renderMode; }
    double GetCharSpacing() const { return GetCore().charSpacing; }
    double GetWordSpacing() const { return GetCore().wordSpacing; }
    double GetHorizontalScaling() const { return GetCore().horizontalScaling; }
    double GetFontSize() const { return GetCore().fontSize; }
    const CPDF_Font& GetFont() const { return GetCore().font; }
    double GetLeading() const { return GetCore().leading; }
    double GetRise() const { return GetCore().rise; }
    const GRPH_Matrix& GetTextMatrix() const { return GetCore().textMatrix; }
    const GRPH_Matrix& GetLineMatrix() const { return GetCore().lineMatrix; }
    // [size × scaling / 100, 0, 0, size, 0, rise] × the text matrix: text
    // space to user space, without the current transformation.
    GRPH_Matrix GetTextRenderingMatrix() const
    {
        const iCPDF_TextStateCore& core = GetCore();
        return GRPH_Matrix::Multiply(
            GRPH_Matrix(core.fontSize * core.horizontalScaling * 0.01, 0, 0, core.fontSize, 0, core.rise),
            core.textMatrix);
    }

    void Reset();
    void SetFont(const CPDF_Font& font);
    void SetFontSize(double size);
    void SetCharSpacing(double spacing);
    void SetWordSpacing(double spacing);
    void SetHorizontalScaling(double scaling);
    void SetLeading(double leading);
    void SetRise(double rise);
    void SetRenderMode(int32_t mode);
    void SetTextMatrix(const GRPH_Matrix& m);
    void SetLineMatrix(const GRPH_Matrix& m);
    // m × the matrix: m applies first.
    void ConcatTextMatrix(const GRPH_Matrix& m);
    void ConcatLineMatrix(const GRPH_Matrix& m);
    // Moves the text matrix's translation, leaving its linear part.
    void TranslateTextMatrix(const GRPH_Point& offset);
    void ResetMatrices();
    // Records the line move just made (see iCPDF_TextStateCore); `before`
    // is the line matrix it started from.
    void NoteLineMove(int32_t move, const double* operands, int32_t count, const GRPH_Matrix& before);
    void ClearLineMove();
    int32_t GetLineMove() const { return GetCore().lineMove; }

    // Writes the operators that turn the written text state into this one
    // (Tc Tw Tz TL Ts Tr, Tf with the font added under an "F" name, then Tm,
    // T* or Td, or no positioning when the text matrix is already in place).
    // A line move of the source that starts where the written line matrix
    // stands is written as the source wrote it;
    // the written state then shares this body with its own line matrix.
    void WriteChanges(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources, CPDF_TextState& written) const;
};

// "***** Text State *****" and one labelled line per field.
std::ostream& CPDF_WriteTextState(std::ostream& out, const CPDF_TextState& state);
