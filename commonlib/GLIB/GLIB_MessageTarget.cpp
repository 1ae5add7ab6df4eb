#include "GLIB/GLIB_MessageTarget.h"

#include <algorithm>
#include <functional>

GLIB_MessageTarget::~GLIB_MessageTarget()
{
    RemoveFromAllDispatchers();
}

std::vector<GLIB_MessageDispatcher>::iterator
GLIB_MessageTarget::LowerBound(const GLIB_MessageDispatcher& dispatcher)
{
    return std::lower_bound(m_Dispatchers.begin(), m_Dispatchers.end(), dispatcher,
                            [](const GLIB_MessageDispatcher& a, const GLIB_MessageDispatcher& b) {
                                return std::less<const void*>()(a.GetCore(), b.GetCore());
                            });
}

bool GLIB_MessageTarget::AddDispatcher(const GLIB_MessageDispatcher& dispatcher)
{
    auto it = LowerBound(dispatcher);
    if (it != m_Dispatchers.end() && it->GetCore() == dispatcher.GetCore())
        return false;
    m_Dispatchers.insert(it, dispatcher);
    return true;
}

bool GLIB_MessageTarget::RemoveDispatcher(const GLIB_MessageDispatcher& dispatcher)
{
    auto it = LowerBound(dispatcher);
    if (it == m_Dispatchers.end() || it->GetCore() != dispatcher.GetCore())
        return false;
    // Move the handle out before erasing: dropping it may free the core, and
    // the caller's handle may be this very element.
    GLIB_MessageDispatcher dropped(*it);
    m_Dispatchers.erase(it);
    return true;
}

void GLIB_MessageTarget::RemoveFromAllDispatchers()
{
    while (!m_Dispatchers.empty())
    {
        GLIB_MessageDispatcher first(m_Dispatchers.front());
        const std::size_t before = m_Dispatchers.size();
        first.RemoveTarget(this);
        // A callback that never attached leaves the handle in place; drop it
        // here so that the loop ends.
        if (m_Dispatchers.size() == before && !m_Dispatchers.empty() &&
            m_Dispatchers.front().GetCore() == first.GetCore())
            m_Dispatchers.erase(m_Dispatchers.begin());
    }
}
