#include "ADMC/ADMC_ModelessDialogBase.h"

#include "ADMC/ADMC_WinLockDialogs.h"
#include "XCHG/XCHG_LocaleLibrary.h"

ADMC_ModelessDialogBase::ADMC_ModelessDialogBase(std::int32_t style) : ADMC_DialogBase(style, nullptr)
{
    ADMC_WinLockDialogs::Instance().Register(this);
}

ADMC_ModelessDialogBase::~ADMC_ModelessDialogBase()
{
    if (fDialog)
    {
        ADM_DialogDestroy(fDialog);
        fDialog = nullptr;
    }
    ADMC_WinLockDialogs::Instance().Unregister(this);
}

ADMDialogRef ADMC_ModelessDialogBase::Create(const std::string& name, std::int32_t resourceID,
                                             std::uint32_t procFlags, std::int32_t /*options*/)
{
    SetProcFlags(procFlags);
    return ADM_DialogCreate(XCHG_GetPluginModule(), name.c_str(), resourceID, GetStyle(), &InitProc,
                            static_cast<ADMC_DialogBase*>(this));
}
