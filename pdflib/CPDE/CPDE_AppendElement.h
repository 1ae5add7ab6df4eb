#pragma once
// CPDE_AppendElement: the last processor of an element parser's chain. Every
// element that reaches it is appended to the parser's element buffer and
// goes no further.

#include <cstdint>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementProcessorBase.h"

class CPDE_AppendElement : public CPDE_ElementProcessorBase {
public:
    // Over a buffer the caller owns and keeps alive as long as the processor.
    explicit CPDE_AppendElement(CPDE_ElementList* elements) : m_Elements(elements) {}

    // Every kind is taken at once, without the hop through ProcessElement.
    void ProcessFormXObject(CPDE_Element& element) final { Take(element); }
    void ProcessImageXObject(CPDE_Element& element) final { Take(element); }
    void ProcessInlineImage(CPDE_Element& element) final { Take(element); }
    void ProcessPath(CPDE_Element& element) final { Take(element); }
    void ProcessPSXObject(CPDE_Element& element) final { Take(element); }
    void ProcessMarkPoint(CPDE_Element& element) final { Take(element); }
    void ProcessRaw(CPDE_Element& element) final { Take(element); }
    void ProcessShading(CPDE_Element& element) final { Take(element); }
    void ProcessTextObject(CPDE_Element& element) final { Take(element); }
    void ProcessElement(CPDE_Element& element) final { Take(element); }
    CPDE_ElementProcessorBase* Clone() const override;

    // While a counter is set (not null) the elements that arrive are only
    // counted in it, not appended: for a reader that drops each one anyway.
    void SetCounter(uint64_t* counter) { m_Counter = counter; }
    CPDE_ElementList* GetBuffer() const { return m_Elements; }

private:
    void Take(CPDE_Element& element)
    {
        if (m_Counter)
            ++*m_Counter;
        else if (m_Elements)
            m_Elements->push_back(element);
    }

    CPDE_ElementList* m_Elements;
    uint64_t* m_Counter = nullptr;
};
