#include "TRPR/iTRPR_RunHooks.h"

#include "GLIB/GLIB_Log.h"
#include "win/WIN_Api.h"

namespace
{
constexpr DWORD kInvalidHookHandle = 1404;  // ERROR_INVALID_HOOK_HANDLE
}

iTRPR_RunHooks::iTRPR_RunHooks(const char* owner, HOOKPROC mouse, HOOKPROC keyboard)
    : m_Owner(owner), m_Mouse{WH_MOUSE, mouse}, m_Key{WH_KEYBOARD, keyboard}
{
}

bool iTRPR_RunHooks::Remove(Hook& hook)
{
    if (!hook.handle)
        return true;
    if (UnhookWindowsHookEx(hook.handle))
    {
        hook.handle = nullptr;
        hook.failureLogged = false;
        return true;
    }
    const DWORD error = GetLastError();
    if (!hook.failureLogged)
    {
        const std::string text = std::string("Cannot unhook windows ") +
                                 (hook.kind == WH_MOUSE ? "mouse" : "keyboard") +
                                 " hook! Error: " + std::to_string(error);
        GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), m_Owner.c_str(), __LINE__);
        hook.failureLogged = true;
    }
    // A handle the system no longer knows names no hook: nothing is left to retry.
    if (error == kInvalidHookHandle)
    {
        hook.handle = nullptr;
        hook.failureLogged = false;
        return true;
    }
    return false;
}

void iTRPR_RunHooks::Install(Hook& hook, const char* installName)
{
    // A hook left from an earlier run goes first; one that still stays keeps serving.
    if (!Remove(hook))
        return;
    hook.handle = SetWindowsHookExA(hook.kind, hook.proc, nullptr, GetCurrentThreadId());
    if (!hook.handle)
    {
        const std::string text = m_Owner + ": Windows " + installName + " hook cannot be installed.";
        GLIB_LogMessage(GLIB_LOG_WARNING, text.c_str(), m_Owner.c_str(), __LINE__);
    }
}

void iTRPR_RunHooks::Start()
{
    Install(m_Mouse, "mouse");
    Install(m_Key, "key");
    m_Active = true;
}

void iTRPR_RunHooks::End()
{
    m_Active = false;
    Remove(m_Mouse);
    Remove(m_Key);
}
