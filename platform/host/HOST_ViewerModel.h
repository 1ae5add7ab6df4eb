#pragma once
// The host's headless viewer: the state behind the viewer table ("AcroView")
// and the Windows table ("Win") that a front end or a test drives in place of
// an operator. Alerts are answered by a script and recorded; the version and
// the language are settable (5.0 and "ENU" by default); notification handlers
// are kept in registration order and called under a frame of the host's own.
//
// Only the entries that the suite calls so far are served; every other entry
// raises "Operation not supported" (HOST_kErrUnsupported).

#include "host/HOST_DocTypes.h"
#include "host/HOST_FunctionTable.h"
#include "host/HOST_MenuBar.h"
#include "host/HOST_PageViewModel.h"
#include "host/HOST_ToolBarSet.h"
#include "host/HOST_ViewerTypes.h"
#include "host/HOST_WindowSet.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class HOST_ViewerModel
{
public:
    // One alert as the host showed it (entry 4; entry 5 is recorded as kind 3
    // with "OK" and no beep).
    struct Alert
    {
        std::int32_t kind = 0;
        std::string text;
        std::string buttons[3];
        bool beep = false;
    };
    struct Notification
    {
        std::int32_t number;
        HOST_ExtensionID extension;
        HOST_Callback procedure;
        void* clientData;
    };

    HOST_ViewerModel() = default;
    HOST_ViewerModel(const HOST_ViewerModel&) = delete;
    HOST_ViewerModel& operator=(const HOST_ViewerModel&) = delete;

    // Serves the entries of both tables (the rest raise "unsupported").
    void Install(HOST_FunctionTable& acroView, HOST_FunctionTable& win);

    // --- version and language (entries 7 and 8) ---
    void SetVersion(std::uint16_t major, std::uint16_t minor)
    {
        m_Major = major;
        m_Minor = minor;
    }
    std::uint16_t Major() const { return m_Major; }
    std::uint16_t Minor() const { return m_Minor; }
    // At most three characters are kept.
    void SetLanguage(const std::string& code) { m_Language = code.substr(0, 3); }
    const std::string& Language() const { return m_Language; }

    // --- alerts (entries 4 and 5) ---
    // The button number the next alert answers with; without a scripted
    // answer an alert answers 1 (its first button).
    void ScriptAlertAnswer(std::int32_t button) { m_AlertAnswers.push_back(button); }
    const std::vector<Alert>& Alerts() const { return m_Alerts; }
    void ClearAlerts() { m_Alerts.clear(); }
    // Called with every alert as it is shown (a front end prints it).
    void SetAlertSink(std::function<void(const Alert&)> sink) { m_AlertSink = std::move(sink); }
    std::int32_t ShowAlert(Alert alert);

    // --- notifications (entries 41 and 42) ---
    void Register(const Notification& notification);
    // Removes the registration with the same four values; false when there is none.
    bool Unregister(const Notification& notification);
    const std::vector<Notification>& Notifications() const { return m_Notifications; }
    // Calls every handler of the number, each under a frame of the host's own;
    // returns the number of handlers that raised.
    int Send(std::int32_t number);
    // The same for notifications whose procedures take arguments before the
    // client data: each handler is called as proc(args..., clientData).
    template <class... A>
    int SendWith(std::int32_t number, A... args)
    {
        return SendEach(number, [&](HOST_Callback procedure, void* clientData) {
            reinterpret_cast<void (*)(A..., void*)>(procedure)(args..., clientData);
        });
    }

    // --- modal windows, busy state and cursors (entries 36, 38, 159-161, 386) ---
    void BeginModal() { ++m_ModalDepth; }
    void EndModal() { --m_ModalDepth; }
    int ModalDepth() const { return m_ModalDepth; }
    void SetBusy(bool busy) { m_Busy = busy; }
    bool Busy() const { return m_Busy; }
    HOST_Word Cursor() const { return m_Cursor; }
    void SetCursor(HOST_Word cursor) { m_Cursor = cursor; }

    // --- the document progress monitor (entry 15) ---
    // What plug-ins reported through it, in order: operations begun and
    // ended, each duration and value set.
    struct Progress
    {
        int begun = 0;
        int ended = 0;
        std::vector<HOST_Word> durations;
        std::vector<HOST_Word> values;
    };
    const Progress& ProgressRecord() const { return m_Progress; }
    // An operation begun and not yet ended.
    bool ProgressRunning() const { return m_Progress.begun > m_Progress.ended; }
    void ClearProgress() { m_Progress = Progress(); }
    Progress& MutableProgress() { return m_Progress; }
    // Each value set, as a whole per cent of the operation's last duration
    // (100 when none was set), goes to the sink (a front end tells the operator).
    void SetProgressSink(std::function<void(std::int32_t percent)> sink) { m_ProgressSink = std::move(sink); }
    void ReportProgressValue(HOST_Word value);

    // --- idle procedures (entries 39 and 40) ---
    struct Idle
    {
        HOST_Callback procedure;
        void* clientData;
        std::int32_t period;
    };
    const std::vector<Idle>& IdleProcs() const { return m_Idle; }
    // One turn of the event loop with nothing else to do: each registered
    // procedure once, inside a host error frame. A procedure unregistered
    // by an earlier one in the same turn is not called. The number of
    // procedures that raised.
    int RunIdleProcs();

    // --- the debugger-window table ("ADBE_DebuggerWindow", version 1) ---
    // Publishes the table; every text handed to its entry 3 goes to the sink.
    void EnableDebugWindow(std::function<void(const char*)> sink);
    bool HasDebugWindow() const { return static_cast<bool>(m_DebugSink); }
    void DebugPrint(const char* text)
    {
        if (m_DebugSink)
            m_DebugSink(text ? text : "");
    }

    // --- the menu bar (entries 16, 71-102) ---
    HOST_MenuBar& Menus() { return m_MenuBar; }

    // --- tool bars and tool buttons (entries 17, 156, 163-181, 214, 275, 276, 348, 349, 383) ---
    HOST_ToolBarSet& ToolBars() { return m_ToolBars; }

    // --- the front document's page view, document enumeration and host
    // preferences (entries 14, 31, 32, 49, 50, 107-157, 244, 245, 397-537) ---
    HOST_PageViewModel& PageView() { return m_PageView; }

    // --- host windows (entries 182-203) ---
    HOST_WindowSet& Windows() { return m_Windows; }

    // --- tools (entries 18-21, 24) ---
    // The host's own tool (the hand), active at the start and the fallback.
    HOST_ToolRecord* DefaultTool() { return &m_HandTool; }
    HOST_ToolRecord* ActiveTool() const { return m_ActiveTool; }
    HOST_ToolRecord* PreviousTool() const { return m_PreviousTool; }
    const std::vector<HOST_ToolRecord*>& Tools() const { return m_Tools; }
    void RegisterTool(HOST_ToolRecord* tool);
    // Deactivates the active tool (its procedure), then activates this one.
    void SetActiveTool(HOST_ToolRecord* tool, bool persistent);

    // --- the front document (entries 12, 13, 48) ---
    // The document that the viewer shows in front; null: none.
    void SetFrontDocument(HOST_PDDoc doc) { m_FrontDocument = doc; }
    HOST_PDDoc FrontDocument() const { return m_FrontDocument; }
    // The viewer document's handle for the front document.
    static constexpr HOST_Word kFrontViewerDocument = 1;

    // Internal: the idle list for entries 39 and 40.
    std::vector<Idle>& MutableIdleProcs() { return m_Idle; }

private:
    int SendEach(std::int32_t number, const std::function<void(HOST_Callback, void*)>& call);

    std::uint16_t m_Major = 5;
    std::uint16_t m_Minor = 0;
    std::string m_Language = "ENU";
    std::deque<std::int32_t> m_AlertAnswers;
    std::vector<Alert> m_Alerts;
    std::function<void(const Alert&)> m_AlertSink;
    std::function<void(std::int32_t)> m_ProgressSink;
    std::vector<Notification> m_Notifications;
    int m_ModalDepth = 0;
    bool m_Busy = false;
    HOST_Word m_Cursor = 0;
    std::vector<Idle> m_Idle;
    Progress m_Progress;
    std::function<void(const char*)> m_DebugSink;
    HOST_MenuBar m_MenuBar;
    HOST_ToolBarSet m_ToolBars;
    HOST_WindowSet m_Windows;
    HOST_PageViewModel m_PageView;
    HOST_ToolRecord m_HandTool;
    std::vector<HOST_ToolRecord*> m_Tools;
    HOST_ToolRecord* m_ActiveTool = &m_HandTool;
    HOST_ToolRecord* m_PreviousTool = &m_HandTool;
    HOST_PDDoc m_FrontDocument = nullptr;
};
