#pragma once

#include "GLIB/GLIB_New.h"

#include <cstdint>
#include <utility>

// Base of value handles over a counted body with copy-on-write: copies share
// one body until one of them is about to change it. Every operation of a
// derived class that changes the core calls MakeUnique first. No locks.
template <class Core>
class TMPL_RefCountPrivateBase
{
public:
    TMPL_RefCountPrivateBase() : m_Body(new (148, "TMPL_RefCountPrivateBase") Body()) {}

    TMPL_RefCountPrivateBase(const TMPL_RefCountPrivateBase& other) : m_Body(other.m_Body)
    {
        ++m_Body->count;
    }

    TMPL_RefCountPrivateBase& operator=(const TMPL_RefCountPrivateBase& other)
    {
        if (m_Body != other.m_Body)
        {
            Body* body = other.m_Body;
            ++body->count;
            Release();
            m_Body = body;
        }
        return *this;
    }

    ~TMPL_RefCountPrivateBase() { Release(); }

    // Read access: the shared core, unchanged.
    const Core& GetCore() const { return m_Body->core; }

    // The number of handles sharing the body.
    std::int32_t GetShareCount() const { return m_Body->count; }

    // Exchanges the bodies of two handles; no count changes.
    void SwapBody(TMPL_RefCountPrivateBase& other) noexcept { std::swap(m_Body, other.m_Body); }

    // Gives this handle a body of its own when the body is shared.
    void MakeUnique()
    {
        if (m_Body->count == 1)
            return;
        Body* clone = new (279, "TMPL_RefCountPrivateBase") Body(m_Body->core);
        Release();
        m_Body = clone;
    }

protected:
    // Builds the body from the derived class's own arguments, count 1.
    template <class... Args>
    explicit TMPL_RefCountPrivateBase(std::in_place_t, Args&&... args)
        : m_Body(new (148, "TMPL_RefCountPrivateBase") Body(std::forward<Args>(args)...))
    {
    }

    // Write access: unshares first.
    Core& GetMutableCore()
    {
        MakeUnique();
        return m_Body->core;
    }

private:
    struct Body
    {
        template <class... Args>
        explicit Body(Args&&... args) : core(std::forward<Args>(args)...)
        {
        }
        Core core;
        std::int32_t count = 1;
    };

    void Release()
    {
        if (--m_Body->count == 0)
            Destroy(m_Body);
    }

    // Out of line: inlined, the release of one handle followed by that of a
    // sharer makes g++ 12 report a use after free that cannot happen.
    [[gnu::noinline]] static void Destroy(Body* body) { delete body; }

    Body* m_Body;
};
