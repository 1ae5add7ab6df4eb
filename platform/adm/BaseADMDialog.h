#pragma once
// BaseADMDialog: the object behind one dialog of the dialog manager. It
// creates a floating dialog or runs a modal one from a dialog resource, and
// receives the dialog's initialisation, notifications and destruction as
// virtual calls. The object outlives its dialog: the reference is null while
// no dialog exists.

#include "adm/IADMDialog.h"

class BaseADMDialog : public IADMDialog
{
public:
    BaseADMDialog() = default;
    BaseADMDialog(const BaseADMDialog&) = delete;
    BaseADMDialog& operator=(const BaseADMDialog&) = delete;
    virtual ~BaseADMDialog();

    // A floating dialog from the resource; the existing one is destroyed first.
    virtual ADMDialogRef Create(ADMPluginRef plugin, const char* name, std::int32_t resourceID, std::int32_t style);
    // Runs the dialog modally; the number of the item that ended it.
    virtual std::int32_t Modal(ADMPluginRef plugin, const char* name, std::int32_t resourceID, std::int32_t style);
    // Destroys the dialog when it exists.
    virtual void DestroyDialog();

    // Sets up the items once the dialog exists.
    virtual std::int32_t Init() = 0;
    // The dialog's notifications; the base runs the default handling.
    virtual void Notify(ADMNotifierRef notifier);
    // Called first when the dialog manager destroys the dialog.
    virtual void Destroy() = 0;
    // The style code of the dialog (0 modal).
    virtual std::int32_t GetStyle() const = 0;

private:
    static std::int32_t InitProc(ADMDialogRef dialog);
    static void NotifyProc(ADMDialogRef dialog, ADMNotifierRef notifier);
    static void DestroyProc(ADMDialogRef dialog);
};
