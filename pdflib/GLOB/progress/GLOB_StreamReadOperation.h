#pragma once
// GLOB_StreamReadOperation: base of long operations whose work is reading
// page content. It owns a progress monitor: the operation reports and polls
// for cancel through it, and the monitor reports to the caller's progress
// target at most once per interval.

#include <memory>
#include <string>

#include "GLOB/progress/GLOB_DocProgressMonitor.h"
#include "GNRC/GNRC_OperationCore.h"

class GLOB_StreamReadOperation : public GNRC_OperationCore {
public:
    GLOB_StreamReadOperation();
    GLOB_StreamReadOperation(const std::string& name, const std::wstring& description, GNRC_CancelCallback* target,
                             double intervalSeconds);
    ~GLOB_StreamReadOperation() override;

    // The monitor becomes the operation's callback; the target is the monitor's.
    void SetCancelCallback(GNRC_CancelCallback* target, double intervalSeconds) override;

    void SetProgressRange(double start, double end) { m_Monitor->Reset(start, end); }
    void MonitorStreams(const GLOB_Object& streams) { m_Monitor->MonitorStreams(streams); }
    void MonitorDoc(const GLOB_Doc& doc) { m_Monitor->MonitorDoc(doc); }
    void ReportProgressNow(double value) { m_Monitor->ReportNow(value); }
    GLOB_DocProgressMonitor& GetMonitor() { return *m_Monitor; }

private:
    std::unique_ptr<GLOB_DocProgressMonitor> m_Monitor;
};
