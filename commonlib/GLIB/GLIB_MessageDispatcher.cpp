#include "GLIB/GLIB_MessageDispatcher.h"

#include "GLIB/GLIB_CallbackBase.h"
#include "GLIB/GLIB_MessageTarget.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/iGLIB_MessageDispatcherCore.h"

GLIB_MessageDispatcher::GLIB_MessageDispatcher()
    : m_Core(new (47, "GLIB_MessageDispatcher") iGLIB_MessageDispatcherCore)
{
}

GLIB_MessageDispatcher::GLIB_MessageDispatcher(const GLIB_MessageDispatcher& other)
    : m_Core(other.m_Core)
{
    ++m_Core->m_References;
}

GLIB_MessageDispatcher& GLIB_MessageDispatcher::operator=(const GLIB_MessageDispatcher& other)
{
    if (m_Core != other.m_Core)
    {
        iGLIB_MessageDispatcherCore* core = other.m_Core;
        ++core->m_References;
        Release();
        m_Core = core;
    }
    return *this;
}

GLIB_MessageDispatcher::~GLIB_MessageDispatcher()
{
    Release();
}

void GLIB_MessageDispatcher::Release()
{
    if (--m_Core->m_References == 0)
    {
        DetachAll();
        delete m_Core;
    }
    m_Core = nullptr;
}

int GLIB_MessageDispatcher::AddCallback(GLIB_CallbackBase* callback)
{
    if (!callback)
        return m_Core->Count();
    try
    {
        callback->Attach(*this);
    }
    catch (...)
    {
        delete callback;
        throw;
    }
    return m_Core->Append(callback);
}

void GLIB_MessageDispatcher::Send(const GLIB_Message& message) const
{
    if (m_Core->Count() == 0)
        return;
    // A callback may destroy the sender, and with it this handle: the local
    // copy keeps the core alive until the walk is over.
    GLIB_MessageDispatcher keepAlive(*this);
    keepAlive.m_Core->Send(message);
}

bool GLIB_MessageDispatcher::HasTarget(const GLIB_MessageTarget* target) const
{
    for (auto* entry = m_Core->First(); entry; entry = entry->next)
        if (entry->callback->BelongsTo(target))
            return true;
    return false;
}

bool GLIB_MessageDispatcher::RemoveCallback(const GLIB_Message& message, GLIB_MessageTarget* target)
{
    GLIB_MessageDispatcher keepAlive(*this);
    for (auto* entry = m_Core->First(); entry;)
    {
        auto* next = entry->next;
        if (entry->callback->BelongsTo(target) && entry->callback->Accepts(message))
            m_Core->Remove(entry);
        entry = next;
    }
    if (HasTarget(target))
        return true;
    return target ? target->RemoveDispatcher(*this) : false;
}

bool GLIB_MessageDispatcher::RemoveTarget(GLIB_MessageTarget* target)
{
    GLIB_MessageDispatcher keepAlive(*this);
    for (auto* entry = m_Core->First(); entry;)
    {
        auto* next = entry->next;
        if (entry->callback->BelongsTo(target))
            m_Core->Remove(entry);
        entry = next;
    }
    return target ? target->RemoveDispatcher(*this) : false;
}

void GLIB_MessageDispatcher::DetachAll()
{
    while (m_Core->Count() != 0 && m_Core->First()->callback)
    {
        m_Core->First()->callback->Detach(*this);
        m_Core->Remove(m_Core->First());
    }
}

int GLIB_MessageDispatcher::GetCount() const
{
    return m_Core->Count();
}
