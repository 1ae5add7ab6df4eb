#pragma once
// GLOB_DocProgressMonitor: turns the reading of named streams into progress
// reports and cancel checks. It adds up the raw lengths of the streams an
// operation names, follows their read and close messages, and reports the
// fraction of raw bytes read, mapped into a range, to a progress target at
// most once per interval. A cancel by the target surfaces as the exception
// 1206003 out of the stream read that reported.

#include <cstdint>
#include <list>
#include <vector>

#include "GLIB/GLIB_MessageTarget.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GNRC/GNRC_CancelCallback.h"

class GLOB_DocStreamOpenMessage;
class GLOB_StreamReadMessage;
class GLOB_StreamCloseMessage;

class GLOB_DocProgressMonitor : public GLIB_MessageTarget, public GNRC_CancelCallback {
public:
    // The target is not owned; it is not reset here.
    GLOB_DocProgressMonitor(GNRC_CancelCallback* target, double intervalSeconds, double rangeStart,
                            double rangeEnd);
    ~GLOB_DocProgressMonitor() override;

    // Reset(0.0, 1.0).
    void Reset() override;
    // Starts a new measurement over the range and reports its start.
    void Reset(double rangeStart, double rangeEnd);
    // The target's answer; false without a target.
    bool IsCancelled() const override;
    // Passes the value to the target when the interval has passed; true
    // when the target cancelled.
    bool ReportProgress(double value) override;

    // Stores and resets the target.
    void SetTarget(GNRC_CancelCallback* target, double intervalSeconds);
    // Names the streams to watch: a stream, or an array of streams; their
    // document is followed.
    void MonitorStreams(const GLOB_Object& streams);
    void MonitorDoc(const GLOB_Doc& doc);
    // Reports the value without waiting for the interval.
    void ReportNow(double value);

    GNRC_CancelCallback* GetTarget() const { return m_Target; }
    double GetInterval() const { return m_IntervalMs * 0.001; }
    uint32_t GetTotalBytes() const { return m_TotalBytes; }
    uint32_t GetClosedBytes() const { return m_ClosedBytes; }

    // Message handlers.
    void OnDocStreamOpen(const GLOB_DocStreamOpenMessage& message);
    void OnStreamRead(const GLOB_StreamReadMessage& message);
    void OnStreamClose(const GLOB_StreamCloseMessage& message);
    void OnOtherStreamRead(const GLOB_StreamReadMessage& message);
    void OnOtherStreamClose(const GLOB_StreamCloseMessage& message);

private:
    struct Record {
        GLOB_StreamData m_Stream;
        uint32_t m_Consumed;
        uint32_t m_RawLength;
    };

    void UpdateProgress();
    void LetNextReportPass();

    GNRC_CancelCallback* m_Target;
    uint32_t m_LastReport;
    uint32_t m_IntervalMs;
    double m_RangeStart;
    double m_RangeWidth;
    std::vector<GLOB_Doc> m_Docs;
    std::vector<GLOB_StreamData> m_ToWatch;
    std::list<Record> m_Reading;
    uint32_t m_ClosedBytes = 0;
    uint32_t m_TotalBytes = 0;
};
