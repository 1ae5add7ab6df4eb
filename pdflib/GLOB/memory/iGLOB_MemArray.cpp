#include "GLOB/memory/iGLOB_MemArray.h"

#include <algorithm>

iGLOB_MemArray::iGLOB_MemArray(int32_t sizeHint)
{
    if (sizeHint > 0)
        m_Slots.reserve(static_cast<size_t>(std::min(sizeHint, kMaxReservedSlots)));
}

void iGLOB_MemArray::Insert(uint32_t index, const GLOB_NativeId& value)
{
    if (index >= m_Slots.size())
        m_Slots.emplace_back(value);
    else
        m_Slots.emplace(m_Slots.begin() + index, value);
}

void iGLOB_MemArray::Put(uint32_t index, const GLOB_NativeId& value)
{
    if (index < m_Slots.size()) {
        m_Slots[index].Set(value);
        return;
    }
    // Grow to index + 1 slots; the new slots before the index are direct Nulls.
    // No exact reservation: appending one slot at a time stays linear.
    m_Slots.resize(index);
    m_Slots.emplace_back(value);
}

void iGLOB_MemArray::Remove(uint32_t index)
{
    if (index < m_Slots.size())
        m_Slots.erase(m_Slots.begin() + index);
}

void iGLOB_MemArray::ForgetAll()
{
    for (iGLOB_MemoryObject& slot : m_Slots)
        slot.Forget();
}
