#include "GNRC/iGNRC_GenCacheList.h"

iGNRC_GenCacheList::~iGNRC_GenCacheList()
{
    DeleteAll();
}

void iGNRC_GenCacheList::PushFront(iGNRC_GenCacheEntry* entry) noexcept
{
    entry->prev = nullptr;
    entry->next = m_front;
    if (m_front)
        m_front->prev = entry;
    else
        m_back = entry;
    m_front = entry;
}

void iGNRC_GenCacheList::Remove(iGNRC_GenCacheEntry* entry) noexcept
{
    if (entry->prev)
        entry->prev->next = entry->next;
    else
        m_front = entry->next;
    if (entry->next)
        entry->next->prev = entry->prev;
    else
        m_back = entry->prev;
    entry->prev = entry->next = nullptr;
}

void iGNRC_GenCacheList::MoveToFront(iGNRC_GenCacheEntry* entry) noexcept
{
    if (entry == m_front)
        return;
    Remove(entry);
    PushFront(entry);
}

void iGNRC_GenCacheList::DeleteAll() noexcept
{
    while (m_front) {
        iGNRC_GenCacheEntry* entry = m_front;
        m_front = entry->next;
        delete entry;
    }
    m_back = nullptr;
}
