#pragma once
// ADMC_ModelessDialogBase: a dialog that stays open while the operator works
// in the host. It is registered with the dialog lock registry for its whole
// life, window or not, and receives every lock and unlock announcement in
// OnLockDialogs; what a locked dialog refuses is the derived dialog's
// affair (the base only keeps the flag). Destroying the object destroys its
// window.

#include "ADMC/ADMC_DialogBase.h"
#include "GLIB/GLIB_MessageTarget.h"

#include <string>

class ADMC_LockDialogsMsg;

class ADMC_ModelessDialogBase : public ADMC_DialogBase, public GLIB_MessageTarget
{
public:
    explicit ADMC_ModelessDialogBase(std::int32_t style);
    ~ADMC_ModelessDialogBase() override;

    // Creates the dialog of this plug-in from the resource; the init callback
    // sets the dialog reference while the dialog manager creates it. Options
    // are the dialog manager's own.
    ADMDialogRef Create(const std::string& name, std::int32_t resourceID, std::uint32_t procFlags,
                        std::int32_t options);

    virtual void OnLockDialogs(const ADMC_LockDialogsMsg& message) = 0;

    bool IsLocked() const { return m_Locked; }
    void SetLocked(bool locked) { m_Locked = locked; }

private:
    bool m_Locked = false;
};
