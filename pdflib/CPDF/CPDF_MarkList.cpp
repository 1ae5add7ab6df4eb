#include "CPDF/CPDF_MarkList.h"

CPDF_MarkList::CPDF_MarkList(uint32_t capacity) : m_Marks(std::make_shared<std::vector<CPDF_Mark>>())
{
    m_Marks->reserve(capacity);
}

uint32_t CPDF_MarkList::GetCount() const
{
    return static_cast<uint32_t>(m_Marks->size());
}

const CPDF_Mark& CPDF_MarkList::GetMarkConst(uint32_t index) const
{
    return (*m_Marks)[index];
}

CPDF_Mark& CPDF_MarkList::GetMark(uint32_t index)
{
    Detach();
    return (*m_Marks)[index];
}

void CPDF_MarkList::AddMark(const CPDF_Mark& mark)
{
    Detach();
    m_Marks->push_back(mark);
}

void CPDF_MarkList::PopMark()
{
    Detach();
    if (!m_Marks->empty())
        m_Marks->pop_back();
}

void CPDF_MarkList::Clear()
{
    Detach();
    m_Marks->clear();
}

void CPDF_MarkList::Detach()
{
    if (m_Marks.use_count() > 1)
        m_Marks = std::make_shared<std::vector<CPDF_Mark>>(*m_Marks);
}
