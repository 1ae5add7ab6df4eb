#include "GNRC/GNRC_GrowOnlyMemoryStack.h"

#include <cstring>
#include <utility>

#include "GLIB/GLIB_Assert.h"
#include "GLIB/GLIB_New.h"

char* GNRC_GrowOnlyMemoryStack::NewBlock(int32_t blockSize)
{
    return GLIB_NEW char[static_cast<size_t>(blockSize)];
}

GNRC_GrowOnlyMemoryStack::GNRC_GrowOnlyMemoryStack(int32_t itemSize, int32_t itemsPerBlock)
{
    GLIB_ASSERT(itemSize > 0 && itemsPerBlock > 0);
    const int64_t blockSize = int64_t(itemSize) * itemsPerBlock;
    GLIB_ASSERT(blockSize <= INT32_MAX);
    m_itemSize = itemSize;
    m_blockSize = static_cast<int32_t>(blockSize);
    m_blocks.reserve(1);
    m_blocks.push_back(NewBlock(m_blockSize));
}

GNRC_GrowOnlyMemoryStack::GNRC_GrowOnlyMemoryStack(const GNRC_GrowOnlyMemoryStack& other)
    : m_itemCount(other.m_itemCount),
      m_itemSize(other.m_itemSize),
      m_blockSize(other.m_blockSize),
      m_offset(other.m_offset),
      m_lastBlock(other.m_lastBlock)
{
    m_blocks.reserve(other.m_blocks.size());
    try {
        for (const char* source : other.m_blocks) {
            char* block = NewBlock(m_blockSize);
            std::memcpy(block, source, static_cast<size_t>(m_blockSize));
            m_blocks.push_back(block);
        }
    } catch (...) {
        Clear();
        throw;
    }
}

GNRC_GrowOnlyMemoryStack& GNRC_GrowOnlyMemoryStack::operator=(const GNRC_GrowOnlyMemoryStack& other)
{
    if (this != &other) {
        GNRC_GrowOnlyMemoryStack copy(other);
        Swap(copy);
    }
    return *this;
}

GNRC_GrowOnlyMemoryStack::~GNRC_GrowOnlyMemoryStack()
{
    Clear();
}

void GNRC_GrowOnlyMemoryStack::Swap(GNRC_GrowOnlyMemoryStack& other) noexcept
{
    std::swap(m_itemCount, other.m_itemCount);
    std::swap(m_itemSize, other.m_itemSize);
    std::swap(m_blockSize, other.m_blockSize);
    std::swap(m_offset, other.m_offset);
    std::swap(m_lastBlock, other.m_lastBlock);
    m_blocks.swap(other.m_blocks);
}

int32_t GNRC_GrowOnlyMemoryStack::Push()
{
    GLIB_ASSERT(m_blockSize > 0);
    if (m_offset + m_itemSize >= m_blockSize) {
        // This item fills the last block: make the next one ready first, so a
        // failed allocation leaves the stack as it was.
        if (m_blocks.size() == m_blocks.capacity())
            m_blocks.reserve(m_blocks.size() * 2);
        m_blocks.push_back(NewBlock(m_blockSize));
        ++m_lastBlock;
        m_offset = 0;
    } else {
        m_offset += m_itemSize;
    }
    return ++m_itemCount;
}

void* GNRC_GrowOnlyMemoryStack::GetItem(int32_t index) const
{
    GLIB_ASSERT(m_blockSize > 0 && index >= 0);
    const int64_t position = int64_t(index) * m_itemSize;
    const size_t block = static_cast<size_t>(position / m_blockSize);
    GLIB_ASSERT(block < m_blocks.size());
    return m_blocks[block] + position % m_blockSize;
}

void GNRC_GrowOnlyMemoryStack::Clear()
{
    for (char* block : m_blocks)
        delete[] block;
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_itemCount = 0;
    m_itemSize = 0;
    m_blockSize = 0;
    m_offset = 0;
    m_lastBlock = 0;
}
