#include "TENG/core/TENG_ProgressScope.h"

#include "GNRC/GNRC_CancelCallback.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_WorkCounter.h"

TENG_ProgressScope::TENG_ProgressScope(GNRC_CancelCallback* callback)
{
    TENG_EngineGlobals::Instance().cancelCallback = callback;
}

TENG_ProgressScope::~TENG_ProgressScope()
{
    TENG_EngineGlobals::Instance().cancelCallback = nullptr;
}

GNRC_CancelCallback* TENG_GetCancelCallback()
{
    return TENG_EngineGlobals::Instance().cancelCallback;
}

void TENG_PollCancel()
{
    if (GNRC_CancelCallback* callback = TENG_EngineGlobals::Instance().cancelCallback)
        callback->SetProgress(callback->GetProgress());
}

void TENG_ReportProgress(double fraction)
{
    if (GNRC_CancelCallback* callback = TENG_EngineGlobals::Instance().cancelCallback)
        callback->SetProgress(fraction);
}

void TENG_ReportItemsDone(uint64_t items)
{
    GNRC_CancelCallback* callback = TENG_EngineGlobals::Instance().cancelCallback;
    if (!callback)
        return;
    if (TENG_WorkCounter* counter = dynamic_cast<TENG_WorkCounter*>(callback))
        counter->ItemsDone(items);
    else
        callback->SetProgress(callback->GetProgress());
}
