#pragma once
// ADMC_WinLockDialogs: the process-wide registry of modeless dialogs that a
// message box locks while it is open. Lock requests nest: the first one
// announces the lock to every registered dialog, further ones only count,
// and the unlock that brings the count back to 0 announces the unlock.
// Announcements are ADMC_LockDialogsMsg messages delivered synchronously, in
// registration order, to each dialog's OnLockDialogs.
//
// The registry is created on first use and deleted when the last dialog
// unregisters while no lock is pending; the next use creates a new one.

#include "GLIB/GLIB_Observable.h"

#include <cstdint>

class ADMC_ModelessDialogBase;

class ADMC_WinLockDialogs : public GLIB_Observable
{
public:
    static ADMC_WinLockDialogs& Instance();
    // Whether a registry exists now (tests).
    static bool Exists();

    void Register(ADMC_ModelessDialogBase* dialog);
    // May delete the registry: the reference from Instance is then gone.
    void Unregister(ADMC_ModelessDialogBase* dialog);
    void SetLock(bool lock);

    std::int32_t GetLockCount() const { return m_LockCount; }
    std::int32_t GetRegisteredDialogs() const { return m_RegisteredDialogs; }
    bool IsLocked() const { return m_Locked; }

private:
    ADMC_WinLockDialogs() = default;
    ~ADMC_WinLockDialogs() override = default;

    std::int32_t m_LockCount = 0;
    std::int32_t m_RegisteredDialogs = 0;
    bool m_Locked = false;
};
