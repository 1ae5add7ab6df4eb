#pragma once

#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_LogUserMessage.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_Observable.h"

#include <string>
#include <vector>

class GLIB_GlobalsMessage;
class GLIB_UserMessageCallback;

// The process-wide settings of the foundation: log handler, out-of-memory
// handler, user-message formatter and callbacks, and the name of the
// temporary-folder variable. Every change is announced to observers as a
// GLIB_GlobalsMessage.
class GLIB_Globals : public GLIB_Observable
{
public:
    // The single instance, created on first use.
    static GLIB_Globals* Instance();

    // For tests: restores every setting (and the assertion handler) to its
    // default and forgets the user-message callbacks, announcing once.
    static void ResetForTests();

    ~GLIB_Globals() override;

    GLIB_LogHandler GetLogHandler() const { return m_LogHandler; }
    GLIB_OutOfMemoryHandler GetOutOfMemoryHandler() const { return m_OutOfMemoryHandler; }
    GLIB_UserMessageFormatter GetUserMessageFormatter() const { return m_UserMessageFormatter; }
    const std::vector<GLIB_UserMessageCallback*>& GetUserMessageCallbacks() const
    {
        return m_UserMessageCallbacks;
    }
    std::string GetTempVariableName() const { return m_TempVariableName; }

    void SetLogHandler(GLIB_LogHandler handler);
    void SetOutOfMemoryHandler(GLIB_OutOfMemoryHandler handler);
    void SetUserMessageFormatter(GLIB_UserMessageFormatter formatter);
    void SetTempVariableName(const std::string& name);

    // Null is ignored; the same callback may be added twice.
    void AddUserMessageCallback(GLIB_UserMessageCallback* callback);
    // Removes the first equal entry; announces only when one was removed.
    void RemoveUserMessageCallback(GLIB_UserMessageCallback* callback);

    void ApplySnapshot(const GLIB_GlobalsMessage& message);
    void Announce();

private:
    GLIB_Globals();
    void SetDefaults();

    std::string m_TempVariableName;
    GLIB_UserMessageFormatter m_UserMessageFormatter;
    GLIB_OutOfMemoryHandler m_OutOfMemoryHandler;
    GLIB_LogHandler m_LogHandler;
    std::vector<GLIB_UserMessageCallback*> m_UserMessageCallbacks;
};
