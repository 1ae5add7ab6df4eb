#include "GLOB/progress/GLOB_DocProgressMonitor.h"

#include <algorithm>

#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/message/GLOB_DocStreamOpenMessage.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/progress/GLOB_ProcessClock.h"
#include "GLOB/message/GLOB_StreamCloseMessage.h"
#include "GLOB/message/GLOB_StreamReadMessage.h"

namespace {

uint32_t ToMilliseconds(double seconds)
{
    return seconds > 0.0 ? static_cast<uint32_t>(seconds * 1000.0) : 0;
}

bool SameBody(const GLOB_StreamData& a, const GLOB_StreamData& b)
{
    return a.GetCore() == b.GetCore();
}

}  // namespace

GLOB_DocProgressMonitor::GLOB_DocProgressMonitor(GNRC_CancelCallback* target, double intervalSeconds,
                                                 double rangeStart, double rangeEnd)
    : m_Target(target),
      m_LastReport(GLOB_GetProcessMilliseconds()),
      m_IntervalMs(ToMilliseconds(intervalSeconds)),
      m_RangeStart(rangeStart),
      m_RangeWidth(rangeEnd - rangeStart)
{
}

GLOB_DocProgressMonitor::~GLOB_DocProgressMonitor()
{
    RemoveFromAllDispatchers();
}

void GLOB_DocProgressMonitor::Reset()
{
    Reset(0.0, 1.0);
}

void GLOB_DocProgressMonitor::Reset(double rangeStart, double rangeEnd)
{
    GNRC_CancelCallback::Reset();
    if (m_Target)
        m_Target->Reset();
    RemoveFromAllDispatchers();
    m_LastReport = GLOB_GetProcessMilliseconds();
    m_RangeStart = rangeStart;
    m_RangeWidth = rangeEnd - rangeStart;
    m_Docs.clear();
    m_ToWatch.clear();
    m_Reading.clear();
    m_ClosedBytes = 0;
    m_TotalBytes = 0;
    SetProgress(m_RangeStart);
}

bool GLOB_DocProgressMonitor::IsCancelled() const
{
    return m_Target ? m_Target->IsCancelled() : false;
}

void GLOB_DocProgressMonitor::SetTarget(GNRC_CancelCallback* target, double intervalSeconds)
{
    m_Target = target;
    if (m_Target)
        m_Target->Reset();
    m_LastReport = GLOB_GetProcessMilliseconds();
    m_IntervalMs = ToMilliseconds(intervalSeconds);
}

void GLOB_DocProgressMonitor::MonitorStreams(const GLOB_Object& streams)
{
    if (streams.IsEmpty())
        return;
    std::vector<GLOB_Object> named;
    if (streams.GetType() == GLOB_TypeStream) {
        named.push_back(streams);
    } else if (streams.GetType() == GLOB_TypeArray) {
        const int32_t count = streams.GetImpl()->ArrayLength(streams);
        for (int32_t i = 0; i < count; ++i) {
            GLOB_Object element = streams.GetAt(i);
            if (element.GetType() == GLOB_TypeStream)
                named.push_back(std::move(element));
        }
    }
    for (const GLOB_Object& stream : named) {
        GLOB_StreamData data = stream.GetStreamData();
        m_TotalBytes += data.GetRawLength();
        m_ToWatch.push_back(std::move(data));
    }
    MonitorDoc(streams.GetDoc());
}

void GLOB_DocProgressMonitor::MonitorDoc(const GLOB_Doc& doc)
{
    if (!doc.IsValid())
        return;
    for (const GLOB_Doc& followed : m_Docs) {
        if (followed.GetImpl() == doc.GetImpl())
            return;
    }
    m_Docs.push_back(doc);
    doc.AddObserver(GLIB_NEW GLIB_Callback<GLOB_DocProgressMonitor, GLOB_DocStreamOpenMessage>(
        this, &GLOB_DocProgressMonitor::OnDocStreamOpen));
}

void GLOB_DocProgressMonitor::LetNextReportPass()
{
    m_LastReport = GLOB_GetProcessMilliseconds() - 2 * m_IntervalMs;
}

void GLOB_DocProgressMonitor::ReportNow(double value)
{
    LetNextReportPass();
    SetProgress(value);
}

void GLOB_DocProgressMonitor::OnDocStreamOpen(const GLOB_DocStreamOpenMessage& message)
{
    GLOB_StreamData stream = message.GetStreamData();
    auto watched = std::find_if(m_ToWatch.begin(), m_ToWatch.end(),
                                [&](const GLOB_StreamData& candidate) { return candidate.IsSameStream(stream); });
    if (watched == m_ToWatch.end()) {
        stream.AddCallback(GLIB_NEW GLIB_Callback<GLOB_DocProgressMonitor, GLOB_StreamReadMessage>(
            this, &GLOB_DocProgressMonitor::OnOtherStreamRead));
        stream.AddCallback(GLIB_NEW GLIB_Callback<GLOB_DocProgressMonitor, GLOB_StreamCloseMessage>(
            this, &GLOB_DocProgressMonitor::OnOtherStreamClose));
        SetProgress(GetProgress());
        return;
    }
    const bool reading = std::any_of(m_Reading.begin(), m_Reading.end(),
                                     [&](const Record& record) { return SameBody(record.m_Stream, stream); });
    if (!reading) {
        m_ToWatch.erase(watched);
        m_Reading.push_front(Record{stream, 0, stream.GetRawLength()});
        stream.AddCallback(GLIB_NEW GLIB_Callback<GLOB_DocProgressMonitor, GLOB_StreamReadMessage>(
            this, &GLOB_DocProgressMonitor::OnStreamRead));
        stream.AddCallback(GLIB_NEW GLIB_Callback<GLOB_DocProgressMonitor, GLOB_StreamCloseMessage>(
            this, &GLOB_DocProgressMonitor::OnStreamClose));
    }
    UpdateProgress();
}

void GLOB_DocProgressMonitor::OnStreamRead(const GLOB_StreamReadMessage& message)
{
    for (Record& record : m_Reading) {
        if (SameBody(record.m_Stream, message.GetStreamData())) {
            record.m_Consumed = std::max(record.m_Consumed, message.GetRawConsumed());
            UpdateProgress();
            return;
        }
    }
    GLIB_LogMessage(3, "Received stream read message from unmonitored stream.", __FILE__, __LINE__);
    UpdateProgress();
}

void GLOB_DocProgressMonitor::OnStreamClose(const GLOB_StreamCloseMessage& message)
{
    for (auto it = m_Reading.begin(); it != m_Reading.end(); ++it) {
        if (SameBody(it->m_Stream, message.GetStreamData())) {
            m_ClosedBytes += it->m_RawLength;
            GLOB_StreamData stream = it->m_Stream;
            m_Reading.erase(it);
            stream.RemoveTarget(this);
            break;
        }
    }
    if (m_ToWatch.empty() && m_Reading.empty())
        LetNextReportPass();
    UpdateProgress();
}

void GLOB_DocProgressMonitor::OnOtherStreamRead(const GLOB_StreamReadMessage&)
{
    SetProgress(GetProgress());
}

void GLOB_DocProgressMonitor::OnOtherStreamClose(const GLOB_StreamCloseMessage& message)
{
    GLOB_StreamData stream = message.GetStreamData();
    stream.RemoveTarget(this);
    SetProgress(GetProgress());
}

void GLOB_DocProgressMonitor::UpdateProgress()
{
    double done = m_ClosedBytes;
    for (const Record& record : m_Reading)
        done += std::min(record.m_Consumed, record.m_RawLength);
    const double fraction = m_TotalBytes > 0 ? done / m_TotalBytes : 0.0;
    const double value = fraction * m_RangeWidth + m_RangeStart;
    SetProgress(std::max(value, GetProgress()));
}

bool GLOB_DocProgressMonitor::ReportProgress(double value)
{
    if (!m_Target)
        return false;
    const uint32_t now = GLOB_GetProcessMilliseconds();
    if (now - m_LastReport < m_IntervalMs)
        return false;
    m_LastReport = now;
    try {
        m_Target->SetProgress(value);
    } catch (const GLIB_Exception& e) {
        if (e.GetCode() == GNRC_kCancelCode)
            return true;
        throw;
    }
    return false;
}
