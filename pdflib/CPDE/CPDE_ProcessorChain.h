#pragma once
// CPDE_ProcessorChain: an ordered chain of element processors addressed by a
// 0-based index. It holds clones of the processors handed in; the caller keeps
// its own. Processors are destroyed with the chain, first to last. An index
// at or past the end is never an error: the operation does nothing.

#include <cstdint>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementProcessorBase.h"

class CPDE_ProcessorChain {
public:
    CPDE_ProcessorChain() = default;
    CPDE_ProcessorChain(const CPDE_ProcessorChain&) = delete;
    CPDE_ProcessorChain& operator=(const CPDE_ProcessorChain&) = delete;
    ~CPDE_ProcessorChain() { Clear(); }

    // Links a clone after the last processor; returns its index.
    int32_t Append(const CPDE_ElementProcessorBase& processor);
    // Releases the processor at the index with all after it and puts a clone
    // of the given one there as the last; nothing when the index is past the end.
    void ReplaceFrom(const CPDE_ElementProcessorBase& processor, int32_t index);
    int32_t Count() const;
    void Clear();

    // Hands the element to the first processor.
    void Process(CPDE_Element& element)
    {
        if (m_First)
            element.Accept(*m_First);
    }
    // EndOfContent of every processor, first to last.
    void NotifyEnd();
    void SendParameter(const CPDE_ElementProcessorBase::ParameterBase& parameter, int32_t index);
    void QueryResult(CPDE_ElementProcessorBase::ResultBase& result, int32_t index);
    // The processor at the index, still owned by the chain; null past the end.
    CPDE_ElementProcessorBase* GetAt(int32_t index) const;

private:
    CPDE_ElementProcessorBase* m_First = nullptr;
};
