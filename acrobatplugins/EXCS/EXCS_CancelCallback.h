#pragma once
// EXCS_CancelCallback: the separation viewer's cancel flag. Its progress
// report lets the control dialog handle pending input (so that its Stop
// button can be pressed during long work) and answers the flag.

#include "GNRC/GNRC_CancelCallback.h"

class EXCS_ColorDialog;

class EXCS_CancelCallback : public GNRC_CancelCallback
{
public:
    explicit EXCS_CancelCallback(EXCS_ColorDialog* dialog = nullptr) : m_Dialog(dialog) {}
    void SetDialog(EXCS_ColorDialog* dialog) { m_Dialog = dialog; }
    // The dialog's answer; false without a dialog.
    bool ReportProgress(double fraction) override;

private:
    EXCS_ColorDialog* m_Dialog;
};
