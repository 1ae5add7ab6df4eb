#pragma once
// iCPDF_CPPageState: the page description (top level) of content.

#include "CPDF/content/iCPDF_CPTextStateBase.h"

class iCPDF_CPPageState : public iCPDF_CPTextStateBase {
public:
    using iCPDF_CPTextStateBase::iCPDF_CPTextStateBase;

    const char* GetStateName() const override;
    void OnSaveState() override;
    void OnRestoreState() override;
    void OnBeginText() override;
    void OnClosePath() override;
    void OnMoveTo() override;
    void OnLineTo() override;
    void OnCurveTo() override;
    void OnCurveToV() override;
    void OnCurveToY() override;
    void OnRectangle() override;
    void OnCloseFillStroke() override;
    void OnFillStroke() override;
    void OnCloseEOFillStroke() override;
    void OnEOFillStroke() override;
    void OnFill() override;
    void OnEOFill() override;
    void OnEndPath() override;
    void OnCloseStroke() override;
    void OnStroke() override;
    void OnClip() override;
    void OnEOClip() override;
    void OnPaintShading() override;
    void OnBeginInlineImage() override;
    void OnSetGlyphWidth() override;
    void OnSetGlyphWidthAndBBox() override;
    void OnPostScript() override;
};
