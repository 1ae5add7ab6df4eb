#include "TINF/TINF_CommandRun.h"

#include <cstdio>
#include <cwchar>

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_UserMessageCallbackRegistration.h"
#include "GNRC/GNRC_AtomDict.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "TINF/TINF_Exception.h"
#include "TINF/TINF_ResultKeys.h"

namespace {

constexpr int32_t kSkippedBitmapsText = 10005;
constexpr int32_t kFailedEditsText = 10006;
constexpr int32_t kTilingPatternText = 10008;
constexpr int32_t kUnexpectedScreensText = 12034;
constexpr int32_t kInternalErrorText = 14027;

// The engine's user messages that the run records into its results.
constexpr int kComplexBitmapsMessage = 1227003;
constexpr int kSkippedBitmapsMessage = 1227004;

void SetFlag(GNRC_AtomDict& results, const char* key)
{
    GNRC_Atom flag;
    flag.SetBoolean(true);
    results.SetAtom(key, flag);
}

} // namespace

TINF_CommandRun::TINF_CommandRun(const TINF_DisplayList& list, GNRC_CancelCallback* cancel, double interval)
    : m_List(list), m_Cancel(cancel), m_Interval(interval)
{
}

TINF_CommandRun::~TINF_CommandRun() = default;

std::string TINF_CommandRun::MessageText(int32_t id, int32_t count)
{
    const char* format = nullptr;
    switch (id) {
    case kSkippedBitmapsText:
        format = "%d complex bitmaps were ignored during processing.  To select and trap these bitmaps you may "
                 "retrap the page with the 'Trap All' image bitmap option.";
        break;
    case kFailedEditsText:
        format = "%d trap(s) failed to be generated, and were deleted from the page.";
        break;
    case kTilingPatternText:
        return "Encountred tiling pattern objects in the page. Tiling pattern were set to be ignore in the Process "
               "Plan Trap parameters. They will not be trapped nor be selectable.";
    case kUnexpectedScreensText:
        return "Tessela encountered some unexpected screens on this page and converted them to the default page "
               "screen. Please ensure that all screening on this page is set as expected.";
    case kInternalErrorText:
        return "The requested operation failed with an internal error.  Some display options may be reset.";
    default:
        return std::string();
    }
    char text[256];
    std::snprintf(text, sizeof text, format, static_cast<int>(count));
    return text;
}

TINF_RunStatus TINF_CommandRun::Run(const std::vector<GNRC_Operation>& operations)
{
    m_Results = TINF_OperationResults();
    return RunInto(operations, &m_Results);
}

TINF_RunStatus TINF_CommandRun::Run(const std::vector<GNRC_Operation>& operations, GNRC_AtomDict& results)
{
    m_Results = TINF_OperationResults();
    return RunInto(operations, &results);
}

void TINF_CommandRun::HandleUserMessage(const char*, int, int, int code, const GLIB_WStringArray& parameters)
{
    if (!m_Current)
        return;
    switch (code) {
    case TINF_ErrTilingPatternIgnored:
        SetFlag(*m_Current, TINF_KeyTilingPatternIgnored);
        break;
    case kComplexBitmapsMessage:
        SetFlag(*m_Current, TINF_KeyComplexBitmaps);
        break;
    case kSkippedBitmapsMessage: {
        // A missing or malformed count reads as 0.
        const long skipped = parameters.empty() ? 0 : std::wcstol(parameters.front().c_str(), nullptr, 10);
        SetFlag(*m_Current, TINF_KeyComplexBitmaps);
        GNRC_Atom count;
        count.SetInteger(static_cast<int32_t>(skipped));
        m_Current->SetAtom(TINF_KeyNumSkippedBitmaps, count);
        break;
    }
    default:
        break;
    }
}

void TINF_CommandRun::AddMessage(int32_t id, int32_t count)
{
    m_Messages.push_back({id, MessageText(id, count)});
}

void TINF_CommandRun::RollBack(GNRC_AtomDict* results)
{
    const auto* run = dynamic_cast<const TINF_OperationResults*>(results);
    if (!run)
        return;
    if (!run->GetTrapperMemento().IsUnchanged())
        m_List.RestoreTrapperMemento(run->GetTrapperMemento());
    else if (!run->GetTesselaMemento().IsUnchanged())
        m_List.RestoreTesselaMemento(run->GetTesselaMemento());
}

void TINF_CommandRun::Failed(std::size_t at, GNRC_AtomDict* results)
{
    m_Current = nullptr;
    m_StoppedAt = static_cast<int32_t>(at);
    try {
        RollBack(results);
    } catch (...) {
        // The caller learns of the first failure, not of the rollback's.
    }
    AddMessage(kInternalErrorText);
}

TINF_RunStatus TINF_CommandRun::RunInto(const std::vector<GNRC_Operation>& operations, GNRC_AtomDict* results)
{
    m_Messages.clear();
    m_StoppedAt = -1;
    m_Current = results;
    bool cancelled = false;
    std::size_t at = 0;
    try {
        GLIB_UserMessageCallbackRegistration registration(this);
        for (; at < operations.size(); ++at) {
            if (m_StartHook)
                m_StartHook(at, operations[at]);
            operations[at].SetCancelCallback(m_Cancel, m_Interval);
            // An operation's progress monitor follows the document's stream
            // reads while the list lives: once the operation is done it is
            // detached from the callback, so that the reads of the next one
            // (the trap step reads the page again) do not report its end.
            struct Detach {
                const GNRC_Operation& operation;
                double interval;
                ~Detach() { operation.SetCancelCallback(nullptr, interval); }
            } detach{operations[at], m_Interval};
            if (!operations[at].Execute(results)) {
                m_StoppedAt = static_cast<int32_t>(at);
                break;
            }
        }
    } catch (const GLIB_Exception& e) {
        // An operation that lets the cancel pass stops the run as a cancel.
        if (e.GetCode() != GNRC_kCancelCode) {
            Failed(at, results);
            throw;
        }
        cancelled = true;
        m_StoppedAt = static_cast<int32_t>(at);
    } catch (...) {
        Failed(at, results);
        throw;
    }
    m_Current = nullptr;

    if (m_StoppedAt < 0 && !cancelled) {
        const int32_t skipped = results ? results->GetInteger(TINF_KeyNumSkippedBitmaps, 0) : 0;
        if (skipped > 0)
            AddMessage(kSkippedBitmapsText, skipped);
        if (results && results->GetBoolean(TINF_KeyTilingPatternIgnored, false))
            AddMessage(kTilingPatternText);
        if (results && results->GetBoolean(TINF_KeyUnexpectedDefaultHTs, false))
            AddMessage(kUnexpectedScreensText);
        return TINF_RunStatus::Done;
    }
    // The failed traps are already deleted from the page, as the message
    // says: the page stays as the run left it.
    const int32_t failedEdits = results ? results->GetInteger(TINF_KeyNumFailedTrapEdits, 0) : 0;
    if (failedEdits > 0) {
        AddMessage(kFailedEditsText, failedEdits);
        return TINF_RunStatus::FailedEdits;
    }
    // Rolled back after every cancel, not only after one that followed
    // objects set to overprint: an operation that completed before the
    // cancel (old traps deleted ahead of trapping) may have changed the page.
    RollBack(results);
    if (cancelled || (m_Cancel && m_Cancel->IsCancelled()))
        return TINF_RunStatus::Cancelled;
    AddMessage(kInternalErrorText);
    return TINF_RunStatus::Stopped;
}
