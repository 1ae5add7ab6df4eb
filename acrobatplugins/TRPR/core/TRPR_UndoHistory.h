#pragma once
// TRPR_UndoHistory: the bounded list of operation results through which the
// operator undoes and redoes the operations that changed the bound page.
//
// Recording an operation appends two entries: the operation's own results
// (its "OpType" and the mementos of the page before it) and a state entry
// (no "OpType"; a memento of the page after it). With operations 1..n the
// list reads [op 1, ..., op n, state after n] and the current index points
// at the state entry; undo steps back to op n (the page before it), redo
// forward again. A new operation drops every redo step. The list holds at
// most limit + 1 entries, so at most limit operations can be undone; the
// oldest entry goes first.
//
// Entries are held by value; page content inside their mementos stays
// shared through counted handles.

#include "TINF/TINF_OperationResults.h"

#include <cstdint>
#include <vector>

class TRPR_UndoHistory
{
public:
    // One empty entry, current 0.
    explicit TRPR_UndoHistory(std::int32_t limit);

    // Back to one empty entry, current 0.
    void Clear();
    void Record(const TINF_OperationResults& operation, const TINF_OperationResults& state);

    // The entry before the current one, which becomes current. At the start
    // of the history nothing moves and the current entry is answered.
    TINF_OperationResults Undo();
    // The entry after the current one, which becomes current. At the end of
    // the history nothing moves and the current entry is answered.
    TINF_OperationResults Redo();
    TINF_OperationResults GetCurrent() const;

    // "OpType" of the entry before the current one; -1 when there is none or
    // it has no type (nothing to undo).
    std::int32_t GetUndoOpType() const;
    // "OpType" of the current entry; -1 when it has none (nothing to redo).
    std::int32_t GetRedoOpType() const;

    std::size_t GetCount() const { return m_Entries.size(); }
    std::int32_t GetCurrentIndex() const { return m_Current; }

private:
    std::vector<TINF_OperationResults> m_Entries;
    std::int32_t m_Current = 0;
    std::int32_t m_Capacity = 1;
};
