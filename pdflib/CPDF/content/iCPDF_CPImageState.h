#pragma once
// iCPDF_CPImageState: an inline image between BI and EI.

#include "CPDF/content/iCPDF_CPStateBase.h"

class iCPDF_CPImageState : public iCPDF_CPStateBase {
public:
    using iCPDF_CPStateBase::iCPDF_CPStateBase;

    const char* GetStateName() const override;
    void OnEndInlineImage() override;
    void OnInlineImageData() override;
};
