#pragma once
// CPDE_AppendElement: the last processor of an element parser's chain. Every
// element that reaches it is appended to the parser's element buffer and
// goes no further.

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementProcessorBase.h"

class CPDE_AppendElement : public CPDE_ElementProcessorBase {
public:
    // Over a buffer the caller owns and keeps alive as long as the processor.
    explicit CPDE_AppendElement(CPDE_ElementList* elements) : m_Elements(elements) {}

    void ProcessElement(CPDE_Element& element) override;
    CPDE_ElementProcessorBase* Clone() const override;

private:
    CPDE_ElementList* m_Elements;
};
