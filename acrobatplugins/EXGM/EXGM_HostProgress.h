#pragma once
// EXGM_HostProgress: the host's document progress monitor (viewer call 15) for
// one operation: the duration set and the operation begun at construction,
// values set as the work goes, the operation ended when the scope ends, on
// every path out. A host without a monitor makes every step a no-op.

#include "host/HOST_Types.h"
#include "host/HOST_ViewerTypes.h"

class EXGM_HostProgress
{
public:
    explicit EXGM_HostProgress(HOST_Word duration);
    ~EXGM_HostProgress();
    EXGM_HostProgress(const EXGM_HostProgress&) = delete;
    EXGM_HostProgress& operator=(const EXGM_HostProgress&) = delete;

    void SetValue(HOST_Word value);

private:
    const HOST_ProgressMonitorRec* m_Monitor = nullptr;
    void* m_ClientData = nullptr;
};
