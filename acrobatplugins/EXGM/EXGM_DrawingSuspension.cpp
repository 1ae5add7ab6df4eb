#include "EXGM/EXGM_DrawingSuspension.h"

#include "XCHG/XCHG_AVCalls5.h"

EXGM_DrawingSuspension::EXGM_DrawingSuspension(HOST_Word pageView)
{
    if (!pageView)
        return;
    XCHG_AVCall115(pageView);
    m_PageView = pageView;
}

EXGM_DrawingSuspension::~EXGM_DrawingSuspension()
{
    if (!m_PageView)
        return;
    try
    {
        XCHG_AVCall116(m_PageView);
    }
    catch (...)
    {
        // The page view went while its drawing was suspended: nothing to resume.
    }
}
