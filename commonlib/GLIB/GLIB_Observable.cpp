#include "GLIB/GLIB_Observable.h"

GLIB_Observable::~GLIB_Observable() = default;

int GLIB_Observable::AddCallback(GLIB_CallbackBase* callback)
{
    return m_Dispatcher.AddCallback(callback);
}

bool GLIB_Observable::RemoveTarget(GLIB_MessageTarget* target)
{
    return m_Dispatcher.RemoveTarget(target);
}
