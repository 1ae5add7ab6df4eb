#include "CPDF/content/iCPDF_CPStateBase.h"

#include "CPDF/content/iCPDF_ContentParserState.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"

#define iCPDF_CP_DEFINE(name, mask)                                                                                   \
    void iCPDF_CPStateBase::name() { RaiseStateError(mask); }
iCPDF_CP_OPERATIONS(iCPDF_CP_DEFINE)
#undef iCPDF_CP_DEFINE

void iCPDF_CPStateBase::Dispatch(int32_t code)
{
    switch (code) {
    case 0: OnCloseFillStroke(); break;
    case 1: OnFillStroke(); break;
    case 2: OnCloseEOFillStroke(); break;
    case 3: OnEOFillStroke(); break;
    case 4: OnBeginMarkedContentWithProperties(); break;
    case 5: OnBeginInlineImage(); break;
    case 6: OnBeginMarkedContent(); break;
    case 7: OnBeginText(); break;
    case 8: OnBeginCompatibility(); break;
    case 9: OnCurveTo(); break;
    case 10: OnConcatMatrix(); break;
    case 11: OnSetFillColorSpace(); break;
    case 12: OnSetStrokeColorSpace(); break;
    case 13: OnSetLineDash(); break;
    case 14: OnSetGlyphWidth(); break;
    case 15: OnSetGlyphWidthAndBBox(); break;
    case 16: OnPaintXObject(); break;
    case 17: OnMarkPointWithProperties(); break;
    case 18: OnEndInlineImage(); break;
    case 19: OnEndMarkedContent(); break;
    case 20: OnEndText(); break;
    case 21: OnEndCompatibility(); break;
    case 22:
    case 23: OnFill(); break;
    case 24: OnEOFill(); break;
    case 25: OnSetFillGray(); break;
    case 26: OnSetStrokeGray(); break;
    case 27: OnSetExtGState(); break;
    case 28: OnClosePath(); break;
    case 29: OnSetFlatness(); break;
    case 30: OnInlineImageData(); break;
    case 31: OnSetLineJoin(); break;
    case 32: OnSetLineCap(); break;
    case 33: OnSetFillCMYK(); break;
    case 34: OnSetStrokeCMYK(); break;
    case 35: OnLineTo(); break;
    case 36: OnMoveTo(); break;
    case 37: OnSetMiterLimit(); break;
    case 38: OnMarkPoint(); break;
    case 39: OnEndPath(); break;
    case 40: OnPostScript(); break;
    case 41: OnSaveState(); break;
    case 42: OnRestoreState(); break;
    case 43: OnRectangle(); break;
    case 44: OnSetFillRGB(); break;
    case 45: OnSetStrokeRGB(); break;
    case 46: OnSetRenderingIntent(); break;
    case 47: OnCloseStroke(); break;
    case 48: OnStroke(); break;
    case 49: OnSetFillColor(); break;
    case 50: OnSetStrokeColor(); break;
    case 51: OnSetFillColorN(); break;
    case 52: OnSetStrokeColorN(); break;
    case 53: OnPaintShading(); break;
    case 54: OnSetCharSpacing(); break;
    case 55: OnMoveText(); break;
    case 56: OnMoveTextSetLeading(); break;
    case 57: OnSetFont(); break;
    case 58: OnShowText(); break;
    case 59: OnShowTextArray(); break;
    case 60: OnSetLeading(); break;
    case 61: OnSetTextMatrix(); break;
    case 62: OnSetTextRenderMode(); break;
    case 63: OnSetTextRise(); break;
    case 64: OnSetWordSpacing(); break;
    case 65: OnSetHorizontalScaling(); break;
    case 66: OnNextLine(); break;
    case 67: OnCurveToV(); break;
    case 68: OnSetLineWidth(); break;
    case 69: OnClip(); break;
    case 70: OnEOClip(); break;
    case 71: OnCurveToY(); break;
    case 72: OnNextLineShowText(); break;
    case 73: OnNextLineShowTextSpacing(); break;
    case 74: OnDumpGraphicsState(); break;
    case 75: OnPrintOperands(); break;
    default: OnUnknownOperator(); break;
    }
}

const char* iCPDF_CPStateBase::GetStateKindName(int32_t kind)
{
    switch (kind) {
    case iCPDF_CPS_Page: return "Page Description";
    case iCPDF_CPS_Text: return "Text Object";
    case iCPDF_CPS_Path: return "Path Object";
    case iCPDF_CPS_Image: return "Inline Image Object";
    default: return "?";
    }
}

void iCPDF_CPStateBase::RaiseOperandCountError(int32_t expected) const
{
    GLIB_OStringStream text;
    text << m_Parse->m_OperatorName << " is expecting " << expected << " operands, but found "
         << m_Parse->m_Operands.GetCount() << ": ";
    m_Parse->m_Operands.Print(text);
    m_Parse->RaiseError(text.str());
}

void iCPDF_CPStateBase::RaiseStateError(int32_t allowed) const
{
    GLIB_OStringStream text;
    text << m_Parse->m_OperatorName << " is illegal within a " << GetStateName();
    if (allowed != 0) {
        text << ", operator must occur within: ";
        bool first = true;
        for (int32_t kind = 1; kind <= 8; kind <<= 1) {
            if ((allowed & kind) == 0)
                continue;
            if (!first)
                text << ", ";
            text << GetStateKindName(kind);
            first = false;
        }
    }
    text << ".";
    m_Parse->RaiseError(text.str());
}

void iCPDF_CPStateBase::RequireOperands(size_t n) const
{
    if (m_Parse->m_Operands.GetCount() < n)
        RaiseOperandCountError(static_cast<int32_t>(n));
}

void iCPDF_CPStateBase::OnBeginCompatibility() { ++m_Parse->m_CompatibilityDepth; }

void iCPDF_CPStateBase::OnEndCompatibility()
{
    if (m_Parse->m_CompatibilityDepth == 0)
        m_Parse->RaiseError("EX encountered with no corrsponding BX");
    --m_Parse->m_CompatibilityDepth;
}

void iCPDF_CPStateBase::OnDumpGraphicsState()
{
    GLIB_OStringStream text;
    m_Parse->m_GraphicsState.Dump(text);
    GLIB_LogMessage(GLIB_LOG_INFO, text.str().c_str(), __FILE__, __LINE__);
}

void iCPDF_CPStateBase::OnPrintOperands()
{
    const GLOB_OperandStack& operands = m_Parse->m_Operands;
    if (operands.IsEmpty())
        RaiseOperandCountError(1);
    GLIB_OStringStream text;
    operands.Get(operands.GetCount() - 1).Print(text);
    GLIB_LogMessage(GLIB_LOG_INFO, text.str().c_str(), __FILE__, __LINE__);
}

void iCPDF_CPStateBase::OnUnknownOperator()
{
    if (m_Parse->m_CompatibilityDepth == 0)
        m_Parse->RaiseError("Unknown operator encountered");
}
