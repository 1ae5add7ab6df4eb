#pragma once

#include "win/WIN_Input.h"

#include <string>

// The mouse and keyboard hooks that keep the operator inside a dialog while
// its long run pumps host events. The owner's hook procedures filter only
// while the run is active (IsActive) and pass everything else on through
// GetMouseHook/GetKeyHook. A hook that cannot be removed stays installed but
// filters nothing more; its failure is logged once, and the next Start
// retries the removal before it installs a new hook (a hook that still cannot
// be removed serves that run in place of a new one).
class iTRPR_RunHooks
{
public:
    iTRPR_RunHooks(const char* owner, HOOKPROC mouse, HOOKPROC keyboard);

    void Start();
    void End();
    bool IsActive() const { return m_Active; }
    HHOOK GetMouseHook() const { return m_Mouse.handle; }
    HHOOK GetKeyHook() const { return m_Key.handle; }

private:
    struct Hook
    {
        int kind;
        HOOKPROC proc;
        HHOOK handle = nullptr;
        bool failureLogged = false;
    };

    bool Remove(Hook& hook);
    void Install(Hook& hook, const char* installName);

    std::string m_Owner;
    Hook m_Mouse;
    Hook m_Key;
    bool m_Active = false;
};
