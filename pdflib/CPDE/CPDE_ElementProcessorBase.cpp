#include "CPDE/CPDE_ElementProcessorBase.h"

#include "CPDE/CPDE_Element.h"

CPDE_ElementProcessorBase::CPDE_ElementProcessorBase(const CPDE_ElementProcessorBase&)
{
}

CPDE_ElementProcessorBase& CPDE_ElementProcessorBase::operator=(const CPDE_ElementProcessorBase& other)
{
    if (this != &other)
        SetNext(nullptr);
    return *this;
}

CPDE_ElementProcessorBase::~CPDE_ElementProcessorBase()
{
    // The successors are released one after the other, so that a long chain
    // does not nest one destructor call per processor.
    CPDE_ElementProcessorBase* next = m_Next;
    m_Next = nullptr;
    while (next)
    {
        CPDE_ElementProcessorBase* after = next->m_Next;
        next->m_Next = nullptr;
        delete next;
        next = after;
    }
}

void CPDE_ElementProcessorBase::ProcessFormXObject(CPDE_Element& element) { ProcessElement(element); }
void CPDE_ElementProcessorBase::ProcessImageXObject(CPDE_Element& element) { ProcessElement(element); }
void CPDE_ElementProcessorBase::ProcessInlineImage(CPDE_Element& element) { ProcessElement(element); }
void CPDE_ElementProcessorBase::ProcessPath(CPDE_Element& element) { ProcessElement(element); }
void CPDE_ElementProcessorBase::ProcessPSXObject(CPDE_Element& element) { ProcessElement(element); }
void CPDE_ElementProcessorBase::ProcessMarkPoint(CPDE_Element& element) { ProcessElement(element); }
void CPDE_ElementProcessorBase::ProcessRaw(CPDE_Element& element) { ProcessElement(element); }
void CPDE_ElementProcessorBase::ProcessShading(CPDE_Element& element) { ProcessElement(element); }
void CPDE_ElementProcessorBase::ProcessTextObject(CPDE_Element& element) { ProcessElement(element); }

void CPDE_ElementProcessorBase::ProcessElement(CPDE_Element& element)
{
    PassToNext(element);
}

void CPDE_ElementProcessorBase::EndOfContent()
{
}

void CPDE_ElementProcessorBase::ReceiveParameter(const ParameterBase&)
{
}

void CPDE_ElementProcessorBase::FillResult(ResultBase&)
{
}

void CPDE_ElementProcessorBase::PassToNext(CPDE_Element& element)
{
    if (m_Next)
        element.Accept(*m_Next);
}

void CPDE_ElementProcessorBase::SetNext(const CPDE_ElementProcessorBase* next)
{
    // The clone is made first: when it throws the chain stays as it was.
    CPDE_ElementProcessorBase* clone = next ? next->Clone() : nullptr;
    CPDE_ElementProcessorBase* old = m_Next;
    m_Next = clone;
    delete old;
}
