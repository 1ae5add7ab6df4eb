#pragma once

#include "GLIB/GLIB_New.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

// A growable array used as a stack: a push that finds the storage full grows
// it by half its size, and never by less than the increment, so that n pushes
// copy O(n) elements in all. The live elements run from bottom (index 0) to top.
template <class T>
class TMPL_Stack
{
public:
    explicit TMPL_Stack(std::uint32_t capacity = 0, std::uint32_t increment = 32)
        : m_Increment(increment ? increment : 1)
    {
        if (capacity > 0)
            Reallocate(capacity);
    }

    TMPL_Stack(const TMPL_Stack& other) : m_Increment(other.m_Increment)
    {
        if (!other.IsEmpty())
        {
            Reserve(other.Size());
            for (const T& value : other)
                PushUnchecked(value);
        }
    }

    TMPL_Stack& operator=(const TMPL_Stack& other)
    {
        if (this != &other)
        {
            TMPL_Stack copy(other);
            Swap(copy);
        }
        return *this;
    }

    ~TMPL_Stack()
    {
        Clear();
        ::operator delete(m_Begin);
    }

    void Swap(TMPL_Stack& other) noexcept
    {
        std::swap(m_Increment, other.m_Increment);
        std::swap(m_Begin, other.m_Begin);
        std::swap(m_End, other.m_End);
        std::swap(m_Limit, other.m_Limit);
    }

    void Reserve(std::size_t n)
    {
        if (Capacity() < n)
            Reallocate(n);
    }

    // Moves the storage to a block of n elements (n must hold the live ones).
    void Reallocate(std::size_t n)
    {
        if (n < Size())
            n = Size();
        T* storage = static_cast<T*>(GLIB_New(n * sizeof(T), 555, "TMPL_Stack"));
        if (!storage)
            throw std::bad_alloc();
        std::size_t built = 0;
        try
        {
            for (T* p = m_Begin; p != m_End; ++p, ++built)
                ::new (static_cast<void*>(storage + built)) T(*p);
        }
        catch (...)
        {
            while (built > 0)
                storage[--built].~T();
            ::operator delete(storage);
            throw;
        }
        const std::size_t size = Size();
        Clear();
        ::operator delete(m_Begin);
        m_Begin = storage;
        m_End = storage + size;
        m_Limit = storage + n;
    }

    void Push(const T& value)
    {
        if (m_End != m_Limit)
        {
            PushUnchecked(value);
            return;
        }
        // The value may live in this very stack.
        T copy(value);
        Reallocate(Size() + GrowthFor(Size()));
        PushUnchecked(copy);
    }

    void Pop()
    {
        --m_End;
        m_End->~T();
    }

    void Clear()
    {
        while (m_End != m_Begin)
            Pop();
    }

    T& Top() { return m_End[-1]; }
    const T& Top() const { return m_End[-1]; }
    T& operator[](std::size_t i) { return m_Begin[i]; }
    const T& operator[](std::size_t i) const { return m_Begin[i]; }

    T* begin() { return m_Begin; }
    T* end() { return m_End; }
    const T* begin() const { return m_Begin; }
    const T* end() const { return m_End; }

    std::size_t Size() const { return static_cast<std::size_t>(m_End - m_Begin); }
    std::size_t Capacity() const { return static_cast<std::size_t>(m_Limit - m_Begin); }
    bool IsEmpty() const { return m_End == m_Begin; }
    std::uint32_t GetIncrement() const { return m_Increment; }

private:
    std::size_t GrowthFor(std::size_t size) const
    {
        const std::size_t half = size / 2;
        return half > m_Increment ? half : m_Increment;
    }

    void PushUnchecked(const T& value)
    {
        ::new (static_cast<void*>(m_End)) T(value);
        ++m_End;
    }

    std::uint32_t m_Increment;
    T* m_Begin = nullptr;
    T* m_End = nullptr;
    T* m_Limit = nullptr;
};
