#pragma once

#include "GLIB/GLIB_MessageDispatcher.h"

class GLIB_CallbackBase;
class GLIB_MessageTarget;

// Base of every sender of messages: owns a dispatcher with a new empty core.
// Derived classes send with GetDispatcher().Send(message).
class GLIB_Observable
{
public:
    GLIB_Observable() = default;
    // A copy gets a dispatcher of its own, with no callbacks.
    GLIB_Observable(const GLIB_Observable&) : GLIB_Observable() {}
    GLIB_Observable& operator=(const GLIB_Observable&) { return *this; }
    virtual ~GLIB_Observable();

    // Takes ownership of the callback; returns the new number of entries.
    int AddCallback(GLIB_CallbackBase* callback);
    bool RemoveTarget(GLIB_MessageTarget* target);

    const GLIB_MessageDispatcher& GetDispatcher() const { return m_Dispatcher; }
    GLIB_MessageDispatcher& GetDispatcher() { return m_Dispatcher; }

private:
    GLIB_MessageDispatcher m_Dispatcher;
};
