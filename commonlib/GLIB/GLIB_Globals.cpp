#include "GLIB/GLIB_Globals.h"

#include "GLIB/GLIB_Assert.h"
#include "GLIB/GLIB_GlobalsMessage.h"

#include <algorithm>

namespace {

GLIB_Globals* g_Instance = nullptr;

// Creates the instance during static initialisation, so it exists before any
// plug-in code runs, and deletes it at process exit.
struct InstanceLifetime
{
    InstanceLifetime() { GLIB_Globals::Instance(); }
    ~InstanceLifetime()
    {
        delete g_Instance;
        g_Instance = nullptr;
    }
} g_InstanceLifetime;

} // namespace

GLIB_Globals* GLIB_Globals::Instance()
{
    if (!g_Instance)
        g_Instance = new (90, "GLIB_Globals") GLIB_Globals;
    return g_Instance;
}

void GLIB_Globals::ResetForTests()
{
    GLIB_Globals* globals = Instance();
    globals->SetDefaults();
    globals->m_UserMessageCallbacks.clear();
    GLIB_SetAssertHandler(nullptr);
    globals->Announce();
}

GLIB_Globals::GLIB_Globals()
{
    SetDefaults();
}

GLIB_Globals::~GLIB_Globals() = default;

void GLIB_Globals::SetDefaults()
{
    m_TempVariableName = "TEMP";
    m_UserMessageFormatter = &GLIB_DefaultUserMessageFormatter;
    m_OutOfMemoryHandler = &GLIB_DefaultOutOfMemoryHandler;
    m_LogHandler = &GLIB_DefaultLogHandler;
}

void GLIB_Globals::SetLogHandler(GLIB_LogHandler handler)
{
    m_LogHandler = handler;
    Announce();
}

void GLIB_Globals::SetOutOfMemoryHandler(GLIB_OutOfMemoryHandler handler)
{
    m_OutOfMemoryHandler = handler;
    Announce();
}

void GLIB_Globals::SetUserMessageFormatter(GLIB_UserMessageFormatter formatter)
{
    m_UserMessageFormatter = formatter;
    Announce();
}

void GLIB_Globals::SetTempVariableName(const std::string& name)
{
    m_TempVariableName = name;
    Announce();
}

void GLIB_Globals::AddUserMessageCallback(GLIB_UserMessageCallback* callback)
{
    if (!callback)
        return;
    m_UserMessageCallbacks.push_back(callback);
    Announce();
}

void GLIB_Globals::RemoveUserMessageCallback(GLIB_UserMessageCallback* callback)
{
    if (!callback)
        return;
    auto it = std::find(m_UserMessageCallbacks.begin(), m_UserMessageCallbacks.end(), callback);
    if (it == m_UserMessageCallbacks.end())
        return;
    m_UserMessageCallbacks.erase(it);
    Announce();
}

void GLIB_Globals::ApplySnapshot(const GLIB_GlobalsMessage& message)
{
    // A snapshot without a handler (never one that Announce built) keeps the
    // default rather than leaving a null handler to be called.
    m_UserMessageFormatter = message.m_UserMessageFormatter ? message.m_UserMessageFormatter
                                                            : &GLIB_DefaultUserMessageFormatter;
    m_LogHandler = message.m_LogHandler ? message.m_LogHandler : &GLIB_DefaultLogHandler;
    m_OutOfMemoryHandler = message.m_OutOfMemoryHandler ? message.m_OutOfMemoryHandler
                                                        : &GLIB_DefaultOutOfMemoryHandler;
    m_UserMessageCallbacks = message.m_UserMessageCallbacks;
    m_TempVariableName = message.m_TempVariableName;
    Announce();
}

void GLIB_Globals::Announce()
{
    GLIB_GlobalsMessage message;
    message.m_TempVariableName = m_TempVariableName;
    message.m_UserMessageFormatter = m_UserMessageFormatter;
    message.m_OutOfMemoryHandler = m_OutOfMemoryHandler;
    message.m_LogHandler = m_LogHandler;
    message.m_UserMessageCallbacks = m_UserMessageCallbacks;
    GetDispatcher().Send(message);
}
