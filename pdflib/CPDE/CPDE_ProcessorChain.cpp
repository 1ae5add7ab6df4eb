#include "CPDE/CPDE_ProcessorChain.h"

#include "CPDE/CPDE_Element.h"

int32_t CPDE_ProcessorChain::Append(const CPDE_ElementProcessorBase& processor)
{
    if (!m_First)
    {
        CPDE_ElementProcessorBase* clone = processor.Clone();
        clone->SetNext(nullptr);
        m_First = clone;
        return 0;
    }
    int32_t index = 1;
    CPDE_ElementProcessorBase* last = m_First;
    while (last->GetNext())
    {
        last = last->GetNext();
        ++index;
    }
    last->SetNext(&processor);
    return index;
}

void CPDE_ProcessorChain::ReplaceFrom(const CPDE_ElementProcessorBase& processor, int32_t index)
{
    if (!GetAt(index))
        return;
    if (index == 0)
    {
        CPDE_ElementProcessorBase* clone = processor.Clone();
        clone->SetNext(nullptr);
        Clear();
        m_First = clone;
        return;
    }
    GetAt(index - 1)->SetNext(&processor);
}

int32_t CPDE_ProcessorChain::Count() const
{
    int32_t n = 0;
    for (const CPDE_ElementProcessorBase* p = m_First; p; p = p->GetNext())
        ++n;
    return n;
}

void CPDE_ProcessorChain::Clear()
{
    CPDE_ElementProcessorBase* first = m_First;
    m_First = nullptr;
    delete first;
}

void CPDE_ProcessorChain::NotifyEnd()
{
    for (CPDE_ElementProcessorBase* p = m_First; p; p = p->GetNext())
        p->EndOfContent();
}

void CPDE_ProcessorChain::SendParameter(const CPDE_ElementProcessorBase::ParameterBase& parameter, int32_t index)
{
    if (CPDE_ElementProcessorBase* p = GetAt(index))
        p->ReceiveParameter(parameter);
}

void CPDE_ProcessorChain::QueryResult(CPDE_ElementProcessorBase::ResultBase& result, int32_t index)
{
    if (CPDE_ElementProcessorBase* p = GetAt(index))
        p->FillResult(result);
}

CPDE_ElementProcessorBase* CPDE_ProcessorChain::GetAt(int32_t index) const
{
    if (index < 0)
        return nullptr;
    CPDE_ElementProcessorBase* p = m_First;
    for (int32_t i = 0; p && i < index; ++i)
        p = p->GetNext();
    return p;
}
