#pragma once

#include "GLIB/GLIB_CallbackBase.h"
#include "GLIB/GLIB_Message.h"
#include "GLIB/GLIB_MessageTarget.h"

#include <typeinfo>

// Binds one member function of one receiver to one exact message class: a
// message whose dynamic type is a class derived from Msg is not accepted.
// Create it with GLIB_NEW and hand it to GLIB_Observable::AddCallback, which
// takes ownership:
//   sender.AddCallback(GLIB_NEW GLIB_Callback<Receiver, SomeMsg>(this, &Receiver::OnSome));
template <class Target, class Msg>
class GLIB_Callback : public GLIB_CallbackBase
{
public:
    using ConstMember = void (Target::*)(const Msg&);
    using Member = void (Target::*)(Msg&);

    GLIB_Callback(Target* target, ConstMember member)
        : m_Target(target), m_ConstMember(member), m_Type(&typeid(Msg))
    {
    }

    // For receivers that answer through the message (the sender's object is
    // never const).
    GLIB_Callback(Target* target, Member member)
        : m_Target(target), m_Member(member), m_Type(&typeid(Msg))
    {
    }

    void Attach(const GLIB_MessageDispatcher& dispatcher) override
    {
        if (m_Target)
            AsTarget()->AddDispatcher(dispatcher);
    }

    void Detach(const GLIB_MessageDispatcher& dispatcher) override
    {
        if (m_Target)
            AsTarget()->RemoveDispatcher(dispatcher);
    }

    bool Accepts(const GLIB_Message& message) const override
    {
        return typeid(message) == *m_Type;
    }

    void Invoke(const GLIB_Message& message) override
    {
        Msg& typed = const_cast<Msg&>(static_cast<const Msg&>(message));
        if (m_Member)
            (m_Target->*m_Member)(typed);
        else
            (m_Target->*m_ConstMember)(typed);
    }

    bool BelongsTo(const GLIB_MessageTarget* target) const override
    {
        return AsTarget() == target;
    }

private:
    GLIB_MessageTarget* AsTarget() const
    {
        return m_Target ? static_cast<GLIB_MessageTarget*>(m_Target) : nullptr;
    }

    Target* m_Target;
    ConstMember m_ConstMember = nullptr;
    Member m_Member = nullptr;
    const std::type_info* m_Type;
};
