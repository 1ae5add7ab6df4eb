#pragma once
// iCPDF_CPNullTextState: a text object that records text-show operators without tracking positions.

#include "CPDF/content/iCPDF_CPTextStateBase.h"

class iCPDF_CPNullTextState : public iCPDF_CPTextStateBase {
public:
    using iCPDF_CPTextStateBase::iCPDF_CPTextStateBase;

    const char* GetStateName() const override;
    void OnEndText() override;
    void OnShowText() override;
    void OnShowTextArray() override;
    void OnNextLineShowText() override;
    void OnNextLineShowTextSpacing() override;
    void OnMoveText() override;
    void OnMoveTextSetLeading() override;
    void OnSetTextMatrix() override;
    void OnNextLine() override;
};
