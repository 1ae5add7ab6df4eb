#pragma once
// ADMW_TrackEvent: one mouse or key event of a user item, read from the
// dialog manager's tracker while the item's track handler runs.

#include "adm/ADM_Suites.h"

struct ADMW_TrackEvent
{
    ADMW_TrackEvent() = default;
    explicit ADMW_TrackEvent(ADMTrackerRef tracker)
        : action(ADM_TrackerGetAction(tracker)),
          point(ADM_TrackerGetPoint(tracker)),
          modifiers(ADM_TrackerGetModifiers(tracker)),
          character(ADM_TrackerGetCharacter(tracker)),
          virtualKey(ADM_TrackerGetVirtualKey(tracker)),
          tracker(tracker)
    {
    }

    std::int32_t action = 0;
    ADM_Point point;
    std::uint32_t modifiers = 0;
    char character = 0;
    std::uint16_t virtualKey = 0;
    ADMTrackerRef tracker = nullptr;
};
