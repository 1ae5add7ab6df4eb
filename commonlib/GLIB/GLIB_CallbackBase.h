#pragma once

class GLIB_Message;
class GLIB_MessageDispatcher;
class GLIB_MessageTarget;

// One registration of a receiver for one message class, owned by the
// dispatcher it is registered with.
class GLIB_CallbackBase
{
public:
    virtual ~GLIB_CallbackBase();

    // Tells the target that it is registered with the dispatcher.
    virtual void Attach(const GLIB_MessageDispatcher& dispatcher) = 0;
    // Tells the target to forget the dispatcher.
    virtual void Detach(const GLIB_MessageDispatcher& dispatcher) = 0;
    // Whether the callback wants this message.
    virtual bool Accepts(const GLIB_Message& message) const = 0;
    // Delivers the message.
    virtual void Invoke(const GLIB_Message& message) = 0;
    // Whether the callback's target is the given one.
    virtual bool BelongsTo(const GLIB_MessageTarget* target) const = 0;

protected:
    GLIB_CallbackBase() = default;
    GLIB_CallbackBase(const GLIB_CallbackBase&) = delete;
    GLIB_CallbackBase& operator=(const GLIB_CallbackBase&) = delete;
};
