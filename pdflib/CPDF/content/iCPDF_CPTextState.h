#pragma once
// iCPDF_CPTextState: a text object that tracks text positions and text clipping.

#include "CPDF/content/iCPDF_CPTextStateBase.h"
#include "GLOB/syntax/GLOB_OperandStack.h"

class iCPDF_CPTextState : public iCPDF_CPTextStateBase {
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

// Whether the operands fit a text-showing operator code (Tj, TJ, ', ").
bool CPDF_IsValidTextShowOperands(int32_t code, const GLOB_OperandStack& operands);
