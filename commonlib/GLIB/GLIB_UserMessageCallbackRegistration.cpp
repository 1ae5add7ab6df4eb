#include "GLIB/GLIB_UserMessageCallbackRegistration.h"

#include "GLIB/GLIB_Globals.h"

GLIB_UserMessageCallbackRegistration::GLIB_UserMessageCallbackRegistration(GLIB_UserMessageCallback* callback)
    : m_Callback(callback)
{
    GLIB_Globals::Instance()->AddUserMessageCallback(m_Callback);
}

GLIB_UserMessageCallbackRegistration::~GLIB_UserMessageCallbackRegistration()
{
    GLIB_Globals::Instance()->RemoveUserMessageCallback(m_Callback);
}
