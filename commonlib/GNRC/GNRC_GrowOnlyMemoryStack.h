#pragma once

#include <cstdint>
#include <vector>

// Arena of fixed-size items that only grows. Memory is taken in blocks of a
// fixed number of items, so the address of an item never changes once pushed.
class GNRC_GrowOnlyMemoryStack {
public:
    // No item size and no block: must be assigned from a constructed stack
    // before use (pushing or reading it fails an assertion).
    GNRC_GrowOnlyMemoryStack() = default;
    // Allocates the first block at once. Both sizes must be above 0.
    GNRC_GrowOnlyMemoryStack(int32_t itemSize, int32_t itemsPerBlock);
    GNRC_GrowOnlyMemoryStack(const GNRC_GrowOnlyMemoryStack& other);
    GNRC_GrowOnlyMemoryStack& operator=(const GNRC_GrowOnlyMemoryStack& other);
    ~GNRC_GrowOnlyMemoryStack();

    // Reserves the next item (its bytes are left as they are) and returns the
    // new item count. When that fills the last block, the next block is
    // allocated at once, so the item after it can be written before it is pushed.
    int32_t Push();
    // Address of item index; index must be below the item count (the next,
    // not yet pushed item may be addressed too).
    void* GetItem(int32_t index) const;
    // Frees every block and returns to the default-constructed state.
    void Clear();

private:
    void Swap(GNRC_GrowOnlyMemoryStack& other) noexcept;
    static char* NewBlock(int32_t blockSize);

    int32_t m_itemCount = 0;
    int32_t m_itemSize = 0;
    int32_t m_blockSize = 0;
    int32_t m_offset = 0;
    int32_t m_lastBlock = 0;
    std::vector<char*> m_blocks;
};
