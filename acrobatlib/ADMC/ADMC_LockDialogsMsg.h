#pragma once
// ADMC_LockDialogsMsg: tells every registered modeless dialog to stop (lock
// true) or to resume (lock false) reacting to the operator, sent by the lock
// registry around application-modal message boxes.

#include "GLIB/GLIB_Message.h"

class ADMC_LockDialogsMsg : public GLIB_Message
{
public:
    explicit ADMC_LockDialogsMsg(bool lockDialogs) : lock(lockDialogs) {}
    std::string Describe() const override;

    bool lock;
};
