#include "CPDF/gstate/CPDF_TextState.h"

#include <cmath>
#include <ostream>

#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/content/iCPDF_PreciseReal.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"

namespace {

void WriteTextMatrix(GLOB_ObjectWriterBase& writer, const GRPH_Matrix& m)
{
    iCPDF_WritePreciseMatrix(writer, m.a, m.b, m.c, m.d, m.e, m.f);
}

bool Identical(const GRPH_Matrix& p, const GRPH_Matrix& q)
{
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.e == q.e && p.f == q.f;
}

// Writes the source's own line move when it is still the one that puts the
// text where `s` has it and, for the relative moves, starts from the written
// line matrix: a reader then computes exactly the source's line matrix.
bool RepeatLineMove(GLOB_ObjectWriterBase& writer, const iCPDF_TextStateCore& s, const GRPH_Matrix& writtenLine)
{
    if (s.lineMove == iCPDF_TextStateCore::kNoMove || !Identical(s.textMatrix, s.lineMatrix))
        return false;
    const double* v = s.lineMoveOperands;
    if (s.lineMove == iCPDF_TextStateCore::kMoveTm) {
        if (!Identical(GRPH_Matrix(v[0], v[1], v[2], v[3], v[4], v[5]), s.lineMatrix))
            return false;
        WriteTextMatrix(writer, s.lineMatrix);
        writer.WriteOperator("Tm");
        return true;
    }
    if (!Identical(s.lineBeforeMove, writtenLine))
        return false;
    const double tx = s.lineMove == iCPDF_TextStateCore::kMoveTd ? v[0] : 0.0;
    const double ty = s.lineMove == iCPDF_TextStateCore::kMoveTd ? v[1] : -s.leading;
    GRPH_Matrix moved = s.lineBeforeMove;
    moved.Concatenate(GRPH_Matrix(1, 0, 0, 1, tx, ty));
    if (!Identical(moved, s.lineMatrix) || !std::isfinite(tx) || !std::isfinite(ty))
        return false;
    if (s.lineMove == iCPDF_TextStateCore::kMoveNextLine) {
        writer.WriteOperator("T*");
    } else {
        iCPDF_WritePreciseReal(writer, tx);
        iCPDF_WritePreciseReal(writer, ty);
        writer.WriteOperator("Td");
    }
    return true;
}

bool LinearPartDiffers(const GRPH_Matrix& p, const GRPH_Matrix& q)
{
    return !GRPH_IsClose(p.a, q.a) || !GRPH_IsClose(p.b, q.b) || !GRPH_IsClose(p.c, q.c) ||
           !GRPH_IsClose(p.d, q.d);
}

}  // namespace

bool CPDF_TextState::operator==(const CPDF_TextState& other) const
{
    const iCPDF_TextStateCore& a = GetCore();
    const iCPDF_TextStateCore& b = other.GetCore();
    if (&a == &b)
        return true;
    return a.renderMode == b.renderMode && a.charSpacing == b.charSpacing && a.wordSpacing == b.wordSpacing &&
           a.horizontalScaling == b.horizontalScaling && a.fontSize == b.fontSize && a.font.IsSameFont(b.font) &&
           a.leading == b.leading && a.rise == b.rise && a.textMatrix.IsEqual(b.textMatrix) &&
           a.lineMatrix.IsEqual(b.lineMatrix);
}

void CPDF_TextState::Reset() { GetMutableCore() = iCPDF_TextStateCore(); }
void CPDF_TextState::SetFont(const CPDF_Font& font) { GetMutableCore().font = font; }
void CPDF_TextState::SetFontSize(double size) { GetMutableCore().fontSize = size; }
void CPDF_TextState::SetCharSpacing(double spacing) { GetMutableCore().charSpacing = spacing; }
void CPDF_TextState::SetWordSpacing(double spacing) { GetMutableCore().wordSpacing = spacing; }
void CPDF_TextState::SetHorizontalScaling(double scaling) { GetMutableCore().horizontalScaling = scaling; }
void CPDF_TextState::SetLeading(double leading) { GetMutableCore().leading = leading; }
void CPDF_TextState::SetRise(double rise) { GetMutableCore().rise = rise; }
void CPDF_TextState::SetRenderMode(int32_t mode) { GetMutableCore().renderMode = mode; }
void CPDF_TextState::SetTextMatrix(const GRPH_Matrix& m) { GetMutableCore().textMatrix = m; }
void CPDF_TextState::SetLineMatrix(const GRPH_Matrix& m) { GetMutableCore().lineMatrix = m; }
void CPDF_TextState::ConcatTextMatrix(const GRPH_Matrix& m) { GetMutableCore().textMatrix.Concatenate(m); }
void CPDF_TextState::ConcatLineMatrix(const GRPH_Matrix& m) { GetMutableCore().lineMatrix.Concatenate(m); }

void CPDF_TextState::TranslateTextMatrix(const GRPH_Point& offset)
{
    GRPH_Matrix& m = GetMutableCore().textMatrix;
    m.e += offset.x;
    m.f += offset.y;
}

void CPDF_TextState::ResetMatrices()
{
    iCPDF_TextStateCore& core = GetMutableCore();
    core.textMatrix = GRPH_Matrix();
    core.lineMatrix = GRPH_Matrix();
    core.lineMove = iCPDF_TextStateCore::kNoMove;
}

void CPDF_TextState::NoteLineMove(int32_t move, const double* operands, int32_t count, const GRPH_Matrix& before)
{
    iCPDF_TextStateCore& core = GetMutableCore();
    core.lineMove = move;
    for (int32_t i = 0; i < 6; ++i)
        core.lineMoveOperands[i] = i < count ? operands[i] : 0.0;
    core.lineBeforeMove = before;
}

void CPDF_TextState::ClearLineMove()
{
    if (GetCore().lineMove != iCPDF_TextStateCore::kNoMove)
        GetMutableCore().lineMove = iCPDF_TextStateCore::kNoMove;
}

void CPDF_TextState::WriteChanges(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                                  CPDF_TextState& written) const
{
    const iCPDF_TextStateCore& s = GetCore();
    const iCPDF_TextStateCore& w = written.GetCore();
    if (&s == &w)
        return;

    auto real = [&](double wanted, double current, const char* op) {
        if (wanted != current) {
            iCPDF_WritePreciseReal(writer, wanted);
            writer.WriteOperator(op);
        }
    };
    real(s.charSpacing, w.charSpacing, "Tc");
    real(s.wordSpacing, w.wordSpacing, "Tw");
    real(s.horizontalScaling, w.horizontalScaling, "Tz");
    real(s.leading, w.leading, "TL");
    real(s.rise, w.rise, "Ts");
    if (s.renderMode != w.renderMode) {
        writer.WriteInteger(s.renderMode);
        writer.WriteOperator("Tr");
    }
    if ((s.fontSize != w.fontSize || !s.font.IsSameFont(w.font)) && s.font.GetFontType() != CPDF_FT_None) {
        writer.WriteName(resources.AddFont(s.font.GetCore()->GetDict(), "F"));
        iCPDF_WritePreciseReal(writer, s.fontSize);
        writer.WriteOperator("Tf");
    }

    const GRPH_Matrix wt = w.textMatrix, wl = w.lineMatrix, st = s.textMatrix;
    written = *this;

    GRPH_Matrix lineMatrix = st;
    if (RepeatLineMove(writer, s, wl)) {
        lineMatrix = s.lineMatrix;
    } else if (LinearPartDiffers(st, wt)) {
        WriteTextMatrix(writer, st);
        writer.WriteOperator("Tm");
    } else if (GRPH_IsClose(st.e, wt.e) && GRPH_IsClose(st.f, wt.f)) {
        lineMatrix = wl;
    } else {
        // Solve St's translation as a Td against the written line matrix.
        const double dx = st.e - wl.e, dy = st.f - wl.f;
        const double det = wl.a * wl.d - wl.b * wl.c;
        double tx = 0.0, ty = 0.0;
        if (det != 0.0) {
            ty = (dy * wl.a - dx * wl.b) / det;
            if (std::abs(wl.a) > GRPH_kTolerance || wl.b == 0.0)
                tx = (dx - wl.c * ty) / wl.a;  // with b = 0, det = a d: a is not 0
            else
                tx = (dy - wl.d * ty) / wl.b;
        }
        if (det == 0.0 || !std::isfinite(tx) || !std::isfinite(ty)) {
            // A line matrix without inverse gives no Td: set the whole matrix.
            WriteTextMatrix(writer, st);
            writer.WriteOperator("Tm");
        } else if (std::abs(tx) <= GRPH_kTolerance && std::abs(ty + s.leading) <= GRPH_kTolerance) {
            writer.WriteOperator("T*");
        } else {
            iCPDF_WritePreciseReal(writer, tx);
            iCPDF_WritePreciseReal(writer, ty);
            writer.WriteOperator("Td");
        }
    }
    written.SetLineMatrix(lineMatrix);
}

std::ostream& CPDF_WriteTextState(std::ostream& out, const CPDF_TextState& state)
{
    static const char* const kModes[] = {"Fill",        "Stroke",        "FillAndStroke",     "Nothing",
                                         "FillAndClip", "StrokeAndClip", "FillStrokeAndClip", "Clip"};
    const CPDF_Font& font = state.GetFont();
    out << "\n***** Text State *****\n";
    out << "Font               : ";
    if (font.GetFontType() != CPDF_FT_None)
        font.GetCore()->Dump(out);
    else
        out << "<null font>";
    out << "\n";
    out << "Font Size          : " << state.GetFontSize() << "\n";
    out << "Character Spacing  : " << state.GetCharSpacing() << "\n";
    out << "Word Spacing       : " << state.GetWordSpacing() << "\n";
    out << "Horizontal Scaling : " << state.GetHorizontalScaling() << "\n";
    out << "Text Leading       : " << state.GetLeading() << "\n";
    const int32_t mode = state.GetRenderMode();
    out << "Rendering Mode     : " << (mode >= 0 && mode < 8 ? kModes[mode] : "") << "\n";
    out << "Text Rise          : " << state.GetRise() << "\n";
    out << "Text Matrix        : ";
    GRPH_WriteMatrix(out, state.GetTextMatrix()) << "\n";
    out << "Line Matrix        : ";
    GRPH_WriteMatrix(out, state.GetLineMatrix()) << "\n";
    return out;
}
