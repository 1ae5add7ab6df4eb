#pragma once

#include <cstdint>

class GLIB_CallbackBase;
class GLIB_Message;

// The shared body of GLIB_MessageDispatcher: a doubly linked list of entries in
// registration order, each with a visit mark.
class iGLIB_MessageDispatcherCore
{
public:
    struct Entry
    {
        GLIB_CallbackBase* callback;
        unsigned char mark;
        Entry* previous;
        Entry* next;
    };

    iGLIB_MessageDispatcherCore() = default;
    iGLIB_MessageDispatcherCore(const iGLIB_MessageDispatcherCore&) = delete;
    iGLIB_MessageDispatcherCore& operator=(const iGLIB_MessageDispatcherCore&) = delete;
    ~iGLIB_MessageDispatcherCore();

    int Append(GLIB_CallbackBase* callback);
    // Unlinks the entry, deletes its callback and the entry.
    void Remove(Entry* entry);
    void Send(const GLIB_Message& message);

    Entry* First() const { return m_Head; }
    int Count() const { return m_Count; }

    std::int32_t m_References = 1;

private:
    Entry* m_Head = nullptr;
    Entry* m_Tail = nullptr;
    std::int32_t m_Count = 0;
    // Advanced by every insertion and removal; a send compares it before and
    // after each delivery, which also sees changes made by nested sends.
    std::uint32_t m_Changes = 0;
    unsigned char m_Pass = 1;
    // Sends in progress on this core (a callback may send again).
    int m_Depth = 0;
};
