#pragma once
// iCPDF_CPNullPathState: a path object that accepts what the building one accepts but keeps no path and no clip.

#include "CPDF/content/iCPDF_CPTextStateBase.h"

class iCPDF_CPNullPathState : public iCPDF_CPTextStateBase {
public:
    using iCPDF_CPTextStateBase::iCPDF_CPTextStateBase;

    const char* GetStateName() const override;
    void OnSaveState() override;
    void OnRestoreState() override;
    void OnBeginText() override;
    void OnCurveTo() override;
    void OnClosePath() override;
    void OnLineTo() override;
    void OnMoveTo() override;
    void OnRectangle() override;
    void OnCurveToV() override;
    void OnCurveToY() override;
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
};
