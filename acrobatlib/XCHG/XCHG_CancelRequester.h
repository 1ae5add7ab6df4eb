#pragma once
// XCHG_CancelRequester: lets a long host operation that takes a cancel
// procedure (page drawing) ask a GNRC_CancelCallback whether the operator has
// asked to stop. The owner passes ShouldCancel with the requester's address as
// client data; the answer is non-zero to stop.

#include "host/HOST_Types.h"

class GNRC_CancelCallback;

class XCHG_CancelRequester
{
public:
    XCHG_CancelRequester() = default;
    virtual ~XCHG_CancelRequester() = default;

    // Not owned; null allowed.
    void SetCancelCallback(GNRC_CancelCallback* callback) { m_Callback = callback; }
    GNRC_CancelCallback* GetCancelCallback() const { return m_Callback; }

    // Reports the callback's progress again; true when that raised the cancel
    // request (1206003) or the callback was cancelled before. Other failures
    // propagate.
    bool Check();

    // The host's cancel procedure: Check under the host-callback guard.
    static HOST_Bool ShouldCancel(void* requester);

private:
    GNRC_CancelCallback* m_Callback = nullptr;
};
