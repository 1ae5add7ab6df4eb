#pragma once
// IADMDialog: a dialog reference with the dialog suite's operations as member
// functions. A value: copying it copies the reference, never the dialog.

#include "adm/ADM_Suites.h"

class IADMDialog
{
public:
    IADMDialog(ADMDialogRef dialog = nullptr) : fDialog(dialog) {}

    ADMDialogRef GetDialogRef() const { return fDialog; }
    explicit operator bool() const { return fDialog != nullptr; }

    ADM_Rect GetBoundsRect() const { return ADM_DialogGetBoundsRect(fDialog); }
    void SetBoundsRect(const ADM_Rect& r) const { ADM_DialogSetBoundsRect(fDialog, r); }
    void Move(std::int32_t h, std::int32_t v) const { ADM_DialogMove(fDialog, h, v); }
    std::int32_t GetMinWidth() const { return ADM_DialogGetMinWidth(fDialog); }
    std::int32_t GetMinHeight() const { return ADM_DialogGetMinHeight(fDialog); }
    std::int32_t GetDialogStyle() const { return ADM_DialogGetDialogStyle(fDialog); }
    ADMItemRef GetItem(std::int32_t itemID) const { return ADM_DialogGetItem(fDialog, itemID); }
    void EndModal(std::int32_t itemID, bool cancelled) const { ADM_DialogEndModal(fDialog, itemID, cancelled); }
    void SetDefaultItemID(std::int32_t itemID) const { ADM_DialogSetDefaultItemID(fDialog, itemID); }
    void SetCancelItemID(std::int32_t itemID) const { ADM_DialogSetCancelItemID(fDialog, itemID); }
    HWND GetWindowRef() const { return ADM_DialogGetWindowRef(fDialog); }

protected:
    ADMDialogRef fDialog;
};
