#include "GLIB/iGLIB_MessageDispatcherCore.h"

#include "GLIB/GLIB_CallbackBase.h"
#include "GLIB/GLIB_New.h"

iGLIB_MessageDispatcherCore::~iGLIB_MessageDispatcherCore()
{
    while (m_Head)
        Remove(m_Head);
}

int iGLIB_MessageDispatcherCore::Append(GLIB_CallbackBase* callback)
{
    Entry* entry = GLIB_NEW Entry{callback, m_Pass, m_Tail, nullptr};
    if (m_Tail)
        m_Tail->next = entry;
    else
        m_Head = entry;
    m_Tail = entry;
    ++m_Changes;
    return ++m_Count;
}

void iGLIB_MessageDispatcherCore::Remove(Entry* entry)
{
    if (entry->previous)
        entry->previous->next = entry->next;
    else
        m_Head = entry->next;
    if (entry->next)
        entry->next->previous = entry->previous;
    else
        m_Tail = entry->previous;
    --m_Count;
    ++m_Changes;
    GLIB_CallbackBase* callback = entry->callback;
    delete entry;
    delete callback;
}

void iGLIB_MessageDispatcherCore::Send(const GLIB_Message& message)
{
    const unsigned char visited = static_cast<unsigned char>(!m_Pass);
    Entry* current = m_Head;
    ++m_Depth;
    try
    {
        while (current)
        {
            current->mark = visited;
            const std::uint32_t changes = m_Changes;
            if (current->callback->Accepts(message))
                current->callback->Invoke(message);
            if (m_Changes != changes)
            {
                // The list changed under us (the current entry may be gone):
                // go on with the first entry that this send has not visited.
                current = m_Head;
                while (current && current->mark == visited)
                    current = current->next;
            }
            else
            {
                current = current->next;
            }
        }
    }
    catch (...)
    {
        // Only the outermost send forgets what was visited: an outer send
        // whose callback catches the failure of a nested one goes on with its
        // own marks intact, so it still delivers at most once per entry.
        if (--m_Depth == 0)
            for (Entry* entry = m_Head; entry; entry = entry->next)
                entry->mark = m_Pass;
        throw;
    }
    --m_Depth;
    m_Pass = visited;
}
