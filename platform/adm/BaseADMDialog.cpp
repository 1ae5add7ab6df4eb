#include "adm/BaseADMDialog.h"

BaseADMDialog::~BaseADMDialog()
{
    if (fDialog)
    {
        ADM_DialogSetDestroyProc(fDialog, nullptr);
        ADM_DialogDestroy(fDialog);
        fDialog = nullptr;
    }
}

ADMDialogRef BaseADMDialog::Create(ADMPluginRef plugin, const char* name, std::int32_t resourceID,
                                   std::int32_t style)
{
    DestroyDialog();
    return ADM_DialogCreate(plugin, name, resourceID, style, &InitProc, this);
}

std::int32_t BaseADMDialog::Modal(ADMPluginRef plugin, const char* name, std::int32_t resourceID, std::int32_t style)
{
    return ADM_DialogModal(plugin, name, resourceID, style, &InitProc, this);
}

void BaseADMDialog::DestroyDialog()
{
    if (fDialog)
        ADM_DialogDestroy(fDialog);
}

void BaseADMDialog::Notify(ADMNotifierRef notifier) { ADM_DialogDefaultNotify(fDialog, notifier); }

std::int32_t BaseADMDialog::InitProc(ADMDialogRef dialog)
{
    auto* self = static_cast<BaseADMDialog*>(ADM_DialogGetUserData(dialog));
    self->fDialog = dialog;
    ADM_DialogSetNotifyProc(dialog, &NotifyProc);
    ADM_DialogSetDestroyProc(dialog, &DestroyProc);
    return self->Init();
}

void BaseADMDialog::NotifyProc(ADMDialogRef dialog, ADMNotifierRef notifier)
{
    static_cast<BaseADMDialog*>(ADM_DialogGetUserData(dialog))->Notify(notifier);
}

void BaseADMDialog::DestroyProc(ADMDialogRef dialog)
{
    auto* self = static_cast<BaseADMDialog*>(ADM_DialogGetUserData(dialog));
    self->Destroy();
    self->fDialog = nullptr;
}
