#pragma once
// iCPDF_CPStateBase: one context of the content parser's state machine (page
// description, text object, path object, inline image). Every operator has
// one operation; the default rejects the operator with the kinds of context
// it is allowed in. BX, EX, DumpGS, Print and unknown operators are handled
// here for every context.

#include <cstddef>
#include <cstdint>

class iCPDF_ContentParserState;

enum iCPDF_CPStateKind : int32_t {
    iCPDF_CPS_Page = 1,
    iCPDF_CPS_Text = 2,
    iCPDF_CPS_Path = 4,
    iCPDF_CPS_Image = 8
};

// The operations with their default allowed-kind masks, in table order.
#define iCPDF_CP_OPERATIONS(X)                                                                                        \
    X(OnSetLineDash, 7) X(OnSetExtGState, 7) X(OnSetFlatness, 7) X(OnSetLineJoin, 7) X(OnSetLineCap, 7)              \
    X(OnSetMiterLimit, 7) X(OnSetRenderingIntent, 7) X(OnSetLineWidth, 7) X(OnConcatMatrix, 7) X(OnSaveState, 5)      \
    X(OnRestoreState, 5) X(OnSetFillColorSpace, 7) X(OnSetStrokeColorSpace, 7) X(OnSetFillGray, 7)                   \
    X(OnSetStrokeGray, 7) X(OnSetFillCMYK, 7) X(OnSetStrokeCMYK, 7) X(OnSetFillRGB, 7) X(OnSetStrokeRGB, 7)           \
    X(OnSetFillColor, 7) X(OnSetStrokeColor, 7) X(OnSetFillColorN, 7) X(OnSetStrokeColorN, 7)                        \
    X(OnSetCharSpacing, 7) X(OnSetFont, 7) X(OnSetLeading, 7) X(OnSetTextRenderMode, 7) X(OnSetTextRise, 7)           \
    X(OnSetWordSpacing, 7) X(OnSetHorizontalScaling, 7) X(OnBeginText, 1) X(OnEndText, 2) X(OnShowText, 2)            \
    X(OnShowTextArray, 2) X(OnNextLineShowText, 2) X(OnNextLineShowTextSpacing, 2) X(OnMoveText, 2)                  \
    X(OnMoveTextSetLeading, 2) X(OnSetTextMatrix, 2) X(OnNextLine, 2) X(OnCurveTo, 4) X(OnClosePath, 5)              \
    X(OnLineTo, 4) X(OnMoveTo, 5) X(OnRectangle, 5) X(OnCurveToV, 4) X(OnCurveToY, 4) X(OnCloseFillStroke, 5)        \
    X(OnFillStroke, 5) X(OnCloseEOFillStroke, 5) X(OnEOFillStroke, 5) X(OnFill, 5) X(OnEOFill, 5) X(OnEndPath, 5)     \
    X(OnCloseStroke, 5) X(OnStroke, 5) X(OnClip, 5) X(OnEOClip, 5) X(OnBeginMarkedContentWithProperties, 7)          \
    X(OnBeginMarkedContent, 7) X(OnMarkPointWithProperties, 7) X(OnEndMarkedContent, 7) X(OnMarkPoint, 7)            \
    X(OnPaintShading, 1) X(OnBeginInlineImage, 1) X(OnEndInlineImage, 8) X(OnInlineImageData, 8)                     \
    X(OnSetGlyphWidth, 1) X(OnPaintXObject, 1) X(OnSetGlyphWidthAndBBox, 1) X(OnPostScript, 1)

class iCPDF_CPStateBase {
public:
    explicit iCPDF_CPStateBase(iCPDF_ContentParserState* parse) : m_Parse(parse) {}
    virtual ~iCPDF_CPStateBase() = default;
    iCPDF_CPStateBase(const iCPDF_CPStateBase&) = delete;
    iCPDF_CPStateBase& operator=(const iCPDF_CPStateBase&) = delete;

    virtual const char* GetStateName() const = 0;

#define iCPDF_CP_DECLARE(name, mask) virtual void name();
    iCPDF_CP_OPERATIONS(iCPDF_CP_DECLARE)
#undef iCPDF_CP_DECLARE

    virtual void OnBeginCompatibility();
    virtual void OnEndCompatibility();
    virtual void OnDumpGraphicsState();
    virtual void OnPrintOperands();
    virtual void OnUnknownOperator();

    // Runs the operation of an operator code; codes outside the table go to
    // OnUnknownOperator.
    void Dispatch(int32_t code);

    static const char* GetStateKindName(int32_t kind);

    [[noreturn]] void RaiseOperandCountError(int32_t expected) const;
    [[noreturn]] void RaiseStateError(int32_t allowed) const;

protected:
    // Raises the operand-count error unless the stack holds n operands.
    void RequireOperands(size_t n) const;

    iCPDF_ContentParserState* m_Parse;
};
