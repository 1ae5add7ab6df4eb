#pragma once
// EXCS_ProgressMonitor: the progress of one page separation, shown through the
// host's document progress monitor (0 to 100) and asking the control dialog
// whether the operator pressed Stop. A host without a progress monitor
// leaves only the cancel question.

#include "GNRC/GNRC_CancelCallback.h"
#include "host/HOST_Types.h"

class CSEP_SepJobContext;
class EXCS_ColorDialog;

class EXCS_ProgressMonitor : public GNRC_CancelCallback
{
public:
    explicit EXCS_ProgressMonitor(EXCS_ColorDialog* dialog);
    // Ends the host operation when Finish did not.
    ~EXCS_ProgressMonitor() override;
    bool ReportProgress(double fraction) override;
    // Value 100, the host operation ended.
    void Finish();
    // The monitor becomes the job's progress callback.
    void AttachToJob(CSEP_SepJobContext& job);

private:
    struct HostMonitor;
    void Call(int entry, HOST_Word value);

    EXCS_ColorDialog* m_Dialog;
    const HostMonitor* m_Monitor = nullptr;
    void* m_ClientData = nullptr;
};
