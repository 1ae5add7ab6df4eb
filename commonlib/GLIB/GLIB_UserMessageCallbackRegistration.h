#pragma once

class GLIB_UserMessageCallback;

// Registers a user-message callback for its own lifetime.
class GLIB_UserMessageCallbackRegistration
{
public:
    explicit GLIB_UserMessageCallbackRegistration(GLIB_UserMessageCallback* callback);
    ~GLIB_UserMessageCallbackRegistration();
    GLIB_UserMessageCallbackRegistration(const GLIB_UserMessageCallbackRegistration&) = delete;
    GLIB_UserMessageCallbackRegistration& operator=(const GLIB_UserMessageCallbackRegistration&) = delete;

private:
    GLIB_UserMessageCallback* m_Callback;
};
