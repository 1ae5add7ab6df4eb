#include "GLIB/GLIB_UserMessageCallback.h"

GLIB_UserMessageCallback::~GLIB_UserMessageCallback() = default;

void GLIB_UserMessageCallback::HandleUserMessage(const char*, int, int, int, const GLIB_WStringArray&)
{
}
