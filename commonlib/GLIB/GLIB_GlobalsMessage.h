#pragma once

#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_LogUserMessage.h"
#include "GLIB/GLIB_Message.h"
#include "GLIB/GLIB_New.h"

#include <string>
#include <vector>

class GLIB_UserMessageCallback;

// A snapshot of the process settings, sent by GLIB_Globals after every change.
class GLIB_GlobalsMessage : public GLIB_Message
{
public:
    std::string Describe() const override;

    std::string m_TempVariableName;
    GLIB_UserMessageFormatter m_UserMessageFormatter = nullptr;
    GLIB_OutOfMemoryHandler m_OutOfMemoryHandler = nullptr;
    GLIB_LogHandler m_LogHandler = nullptr;
    std::vector<GLIB_UserMessageCallback*> m_UserMessageCallbacks;
};
