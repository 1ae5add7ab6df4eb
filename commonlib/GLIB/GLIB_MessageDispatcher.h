#pragma once

class GLIB_CallbackBase;
class GLIB_Message;
class GLIB_MessageTarget;
class iGLIB_MessageDispatcherCore;

// Value handle over a shared list of callbacks. Copies share one core; the
// core lives as long as any handle refers to it (the observable's own and one
// in the set of every registered target).
class GLIB_MessageDispatcher
{
public:
    GLIB_MessageDispatcher();
    GLIB_MessageDispatcher(const GLIB_MessageDispatcher& other);
    GLIB_MessageDispatcher& operator=(const GLIB_MessageDispatcher& other);
    ~GLIB_MessageDispatcher();

    // Takes ownership of the callback, attaches its target and appends it.
    // Returns the new number of entries.
    int AddCallback(GLIB_CallbackBase* callback);

    // Delivers the message at once, in registration order, to every callback
    // that accepts it. Callbacks may add or remove callbacks and send again;
    // each entry receives a send at most once. An exception thrown by a
    // callback propagates unchanged and later callbacks miss the message.
    void Send(const GLIB_Message& message) const;

    bool HasTarget(const GLIB_MessageTarget* target) const;

    // Removes the target's callbacks that accept the message's class.
    bool RemoveCallback(const GLIB_Message& message, GLIB_MessageTarget* target);

    // Removes all of the target's callbacks.
    bool RemoveTarget(GLIB_MessageTarget* target);

    // Detaches and deletes every callback.
    void DetachAll();

    int GetCount() const;

    // Identity of the shared core (targets keep their dispatchers ordered by it).
    const iGLIB_MessageDispatcherCore* GetCore() const { return m_Core; }

private:
    void Release();

    iGLIB_MessageDispatcherCore* m_Core;
};
