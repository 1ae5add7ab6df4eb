#pragma once
// XCHG_MenuItem<Owner>: a menu item whose three callbacks are member functions
// of the plug-in object that owns it, so that a plug-in with many commands
// needs no item class per command. Any of the three may be left empty: an
// empty one behaves as the base item does (enabled, not marked, and a
// diagnostic note when chosen). The framework's guarded host callbacks reach
// these operations, so a member function may throw.

#include "XCHG/XCHG_AVMenuItemObj.h"

template <class Owner>
class XCHG_MenuItem : public XCHG_AVMenuItemObj
{
public:
    using ExecuteProc = void (Owner::*)();
    using QueryProc = bool (Owner::*)();

    XCHG_MenuItem() = default;
    XCHG_MenuItem(Owner* owner, ExecuteProc execute, QueryProc enabled, QueryProc marked)
        : m_Owner(owner), m_Execute(execute), m_Enabled(enabled), m_Marked(marked)
    {
    }

    void Bind(Owner* owner, ExecuteProc execute, QueryProc enabled, QueryProc marked)
    {
        m_Owner = owner;
        m_Execute = execute;
        m_Enabled = enabled;
        m_Marked = marked;
    }

    bool OnComputeEnabled() override
    {
        return m_Owner && m_Enabled ? (m_Owner->*m_Enabled)() : XCHG_AVMenuItemObj::OnComputeEnabled();
    }
    bool OnComputeMarked() override
    {
        return m_Owner && m_Marked ? (m_Owner->*m_Marked)() : XCHG_AVMenuItemObj::OnComputeMarked();
    }
    void OnExecute() override
    {
        if (m_Owner && m_Execute)
            (m_Owner->*m_Execute)();
        else
            XCHG_AVMenuItemObj::OnExecute();
    }

    Owner* GetOwner() const { return m_Owner; }

private:
    Owner* m_Owner = nullptr;
    ExecuteProc m_Execute = nullptr;
    QueryProc m_Enabled = nullptr;
    QueryProc m_Marked = nullptr;
};
