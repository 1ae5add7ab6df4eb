#include "ADMC/ADMC_WinLockDialogs.h"

#include "ADMC/ADMC_LockDialogsMsg.h"
#include "ADMC/ADMC_ModelessDialogBase.h"
#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_New.h"

namespace
{
ADMC_WinLockDialogs*& TheRegistry()
{
    static ADMC_WinLockDialogs* registry = nullptr;
    return registry;
}
}  // namespace

ADMC_WinLockDialogs& ADMC_WinLockDialogs::Instance()
{
    if (!TheRegistry())
        TheRegistry() = new ADMC_WinLockDialogs();
    return *TheRegistry();
}

bool ADMC_WinLockDialogs::Exists() { return TheRegistry() != nullptr; }

void ADMC_WinLockDialogs::Register(ADMC_ModelessDialogBase* dialog)
{
    AddCallback(GLIB_NEW GLIB_Callback<ADMC_ModelessDialogBase, ADMC_LockDialogsMsg>(
        dialog, &ADMC_ModelessDialogBase::OnLockDialogs));
    ++m_RegisteredDialogs;
}

void ADMC_WinLockDialogs::Unregister(ADMC_ModelessDialogBase* dialog)
{
    if (m_RegisteredDialogs > 0)
    {
        RemoveTarget(dialog);
        --m_RegisteredDialogs;
    }
    if (m_LockCount <= 0 && m_RegisteredDialogs <= 0)
    {
        if (TheRegistry() == this)
            TheRegistry() = nullptr;
        delete this;
    }
}

void ADMC_WinLockDialogs::SetLock(bool lock)
{
    m_LockCount += lock ? 1 : -1;
    if (m_Locked && lock)
        return;
    if (!lock && m_LockCount > 0)
        return;
    m_Locked = lock;
    if (m_RegisteredDialogs <= 0)
        return;
    GetDispatcher().Send(ADMC_LockDialogsMsg(lock));
}
