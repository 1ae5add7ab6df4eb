#pragma once
// Body of an in-memory Array: element slots in order.

#include <cstdint>
#include <vector>

#include "GLOB/memory/iGLOB_MemoryObject.h"

class iGLOB_MemArray : public iGLOB_MemBody {
public:
    // The size hint is only a hint (it may come from a file): at most
    // kMaxReservedSlots are reserved, and the slots grow as they arrive.
    explicit iGLOB_MemArray(int32_t sizeHint);
    static constexpr int32_t kMaxReservedSlots = 256;

    uint32_t Length() const { return static_cast<uint32_t>(m_Slots.size()); }
    // Before the slot at the index; at or past the end appends.
    void Insert(uint32_t index, const GLOB_NativeId& value);
    // Replaces the element; past the end the gap is filled with direct Nulls.
    void Put(uint32_t index, const GLOB_NativeId& value);
    // Removes the element; an index past the end does nothing.
    void Remove(uint32_t index);
    const GLOB_NativeId& Get(uint32_t index) const { return m_Slots[index].Id(); }

    // Forgets every element without releasing it.
    void ForgetAll();
    // Slots the storage holds room for.
    size_t Reserved() const { return m_Slots.capacity(); }

private:
    std::vector<iGLOB_MemoryObject> m_Slots;
};
