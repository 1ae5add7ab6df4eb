#pragma once

#include "GLIB/GLIB_New.h"

#include <cstdint>

// Count block shared by the TMPL_ReferenceCountPointer handles of one object.
// The count is 32 bits wide: a narrower one wraps with many sharers and frees
// an object that is still in use.
template <class T>
struct TMPL_ReferenceCountBlock
{
    std::uint32_t count;
    T* object;
};

// A shared owning pointer for objects that are shared but never copied. The
// count lives in a separate small block; no locks.
template <class T>
class TMPL_ReferenceCountPointer
{
public:
    using Block = TMPL_ReferenceCountBlock<T>;

    TMPL_ReferenceCountPointer() = default;

    // Takes ownership; null gives an empty pointer without a block.
    explicit TMPL_ReferenceCountPointer(T* object)
    {
        if (object)
        {
            try
            {
                m_Block = new (364, "TMPL_ReferenceCountPointer") Block{1, object};
            }
            catch (...)
            {
                delete object;
                throw;
            }
        }
    }

    TMPL_ReferenceCountPointer(const TMPL_ReferenceCountPointer& other) : m_Block(other.m_Block)
    {
        if (m_Block)
            ++m_Block->count;
    }

    TMPL_ReferenceCountPointer& operator=(const TMPL_ReferenceCountPointer& other)
    {
        if (this != &other)
        {
            Block* block = other.m_Block;
            if (block)
                ++block->count;
            Release();
            m_Block = block;
        }
        return *this;
    }

    ~TMPL_ReferenceCountPointer() { Release(); }

    T* get() const { return m_Block ? m_Block->object : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // True when both are empty or both refer to the same object.
    bool operator==(const TMPL_ReferenceCountPointer& other) const { return get() == other.get(); }
    bool operator!=(const TMPL_ReferenceCountPointer& other) const { return !(*this == other); }

    // Shares a block between handle types of one family; null changes nothing.
    void ShareBlock(Block* block)
    {
        if (!block || block == m_Block)
            return;
        ++block->count;
        Release();
        m_Block = block;
    }

    Block* GetBlock() const { return m_Block; }
    std::uint32_t GetCount() const { return m_Block ? m_Block->count : 0; }

private:
    void Release()
    {
        Block* block = m_Block;
        m_Block = nullptr;
        if (block && --block->count == 0)
            Destroy(block);
    }

    // Out of line: inlined, the release of one pointer followed by that of a
    // sharer makes g++ 12 report a use after free that cannot happen.
    [[gnu::noinline]] static void Destroy(Block* block)
    {
        delete block->object;
        delete block;
    }

    Block* m_Block = nullptr;
};
