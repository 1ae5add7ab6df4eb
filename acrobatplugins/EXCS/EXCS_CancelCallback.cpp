#include "EXCS/EXCS_CancelCallback.h"

#include "EXCS/EXCS_ColorDialog.h"

bool EXCS_CancelCallback::ReportProgress(double) { return m_Dialog ? m_Dialog->PollCancel() : false; }
