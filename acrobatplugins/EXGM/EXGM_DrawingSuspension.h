#pragma once
// EXGM_DrawingSuspension: the page view's drawing suspended for a scope (viewer
// calls 115 and 116). The drawing resumes when the scope ends, also when an
// error raised from the host unwinds it, so a failed apply or drag never
// leaves the page view frozen.

#include "host/HOST_Types.h"

class EXGM_DrawingSuspension
{
public:
    // No page view: nothing is suspended.
    explicit EXGM_DrawingSuspension(HOST_Word pageView);
    ~EXGM_DrawingSuspension();
    EXGM_DrawingSuspension(const EXGM_DrawingSuspension&) = delete;
    EXGM_DrawingSuspension& operator=(const EXGM_DrawingSuspension&) = delete;

private:
    HOST_Word m_PageView = 0;
};
