#pragma once

#include "GLIB/GLIB_MessageDispatcher.h"

#include <vector>

// Base of every receiver of messages. It keeps a handle to each dispatcher it
// has callbacks in and removes those callbacks when it is destroyed, so no
// dispatcher ever refers to a destroyed target.
class GLIB_MessageTarget
{
public:
    GLIB_MessageTarget() = default;
    // A copy is registered nowhere.
    GLIB_MessageTarget(const GLIB_MessageTarget&) : GLIB_MessageTarget() {}
    GLIB_MessageTarget& operator=(const GLIB_MessageTarget&) { return *this; }
    virtual ~GLIB_MessageTarget();

    // Adds a handle to the dispatcher; false when its core is already held.
    bool AddDispatcher(const GLIB_MessageDispatcher& dispatcher);
    // Drops the handle with the same core; false when absent.
    bool RemoveDispatcher(const GLIB_MessageDispatcher& dispatcher);
    // Removes this target's callbacks from every dispatcher it is registered with.
    void RemoveFromAllDispatchers();

    std::size_t GetDispatcherCount() const { return m_Dispatchers.size(); }

private:
    std::vector<GLIB_MessageDispatcher>::iterator LowerBound(const GLIB_MessageDispatcher& dispatcher);

    // Ordered by core address, each core at most once.
    std::vector<GLIB_MessageDispatcher> m_Dispatchers;
};
