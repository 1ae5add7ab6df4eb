#include "TRPR/core/TRPR_UndoHistory.h"

#include "TINF/TINF_ResultKeys.h"

#include <algorithm>

TRPR_UndoHistory::TRPR_UndoHistory(std::int32_t limit) : m_Capacity(std::max(limit, 0) + 1) { Clear(); }

void TRPR_UndoHistory::Clear()
{
    m_Entries.clear();
    m_Entries.emplace_back();
    m_Current = 0;
}

void TRPR_UndoHistory::Record(const TINF_OperationResults& operation, const TINF_OperationResults& state)
{
    if (static_cast<std::int32_t>(m_Entries.size()) >= m_Capacity)
    {
        m_Entries.erase(m_Entries.begin());
        if (m_Current > 0)
            --m_Current;
    }
    m_Entries.erase(m_Entries.begin() + m_Current, m_Entries.end());
    m_Entries.push_back(operation);
    m_Entries.push_back(state);
    m_Current = static_cast<std::int32_t>(m_Entries.size()) - 1;
}

TINF_OperationResults TRPR_UndoHistory::Undo()
{
    if (m_Current > 0)
        --m_Current;
    return m_Entries[static_cast<std::size_t>(m_Current)];
}

TINF_OperationResults TRPR_UndoHistory::Redo()
{
    if (m_Current + 1 < static_cast<std::int32_t>(m_Entries.size()))
        ++m_Current;
    return m_Entries[static_cast<std::size_t>(m_Current)];
}

TINF_OperationResults TRPR_UndoHistory::GetCurrent() const { return m_Entries[static_cast<std::size_t>(m_Current)]; }

std::int32_t TRPR_UndoHistory::GetUndoOpType() const
{
    if (m_Current <= 0)
        return -1;
    return m_Entries[static_cast<std::size_t>(m_Current) - 1].GetInteger(TINF_KeyOpType, -1);
}

std::int32_t TRPR_UndoHistory::GetRedoOpType() const
{
    return m_Entries[static_cast<std::size_t>(m_Current)].GetInteger(TINF_KeyOpType, -1);
}
