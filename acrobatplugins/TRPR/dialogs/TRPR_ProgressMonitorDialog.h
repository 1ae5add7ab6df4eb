#pragma once
// TRPR_ProgressMonitorDialog: runs a list of long operations (trapping,
// deleting traps, keep-away, screening) and shows their progress. Operations
// of the same name form one group, shown as one column with a progress bar
// and the group's name; the Cancel button carries the description of the
// running group. The dialog stays hidden for short runs: it shows once three
// seconds have passed, or earlier when the work left is estimated at more
// than ten seconds.
//
// While a run pumps host events, a mouse hook and a keyboard hook on the
// current thread keep the operator out of everything but this dialog and its
// Cancel button (and swallow Ctrl+Tab). User messages raised by the running
// operation about complex bitmaps and ignored tiling patterns are noted in
// the run's results.
//
// The tool modes create it once (Open) and reuse it for every run; between
// runs it is hidden. Its placement is kept under "Progress".

#include "ADMW/ADMW_ADMDialog.h"
#include "ADMW/ADMW_AnimatedIconItem.h"
#include "GLIB/GLIB_UserMessageCallback.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GNRC/GNRC_Operation.h"

#include <cstdint>
#include <memory>
#include <vector>

class TINF_OperationResults;

class TRPR_ProgressMonitorDialog : public ADMW_ADMDialog, public GNRC_CancelCallback, public GLIB_UserMessageCallback
{
public:
    static constexpr std::int32_t kDialogID = 2000;
    static constexpr std::int32_t kCancelItem = 2000;
    static constexpr std::int32_t kTextTemplateItem = 2001;
    static constexpr std::int32_t kBarTemplateItem = 2002;
    static constexpr std::int32_t kNoteIconItem = 2003;
    static constexpr std::int32_t kNoteTextItem = 2004;
    static constexpr std::int32_t kFirstFrameIcon = 2010;
    static constexpr std::int32_t kFrameCount = 8;
    // Floating, without a close box.
    static constexpr std::int32_t kStyle = 7;

    TRPR_ProgressMonitorDialog();
    ~TRPR_ProgressMonitorDialog() override;

    // Creates the floating dialog "VAXO:ProgressDialog" (hidden).
    void Open();

    // Runs the operations in order with the results. Answers the index (in
    // the whole list) of the first operation that did not complete, -1 when
    // all did; cancelled tells whether that stop came from a cancel request.
    // An exception from an operation passes on after the clean-up.
    std::int32_t Start(const std::vector<GNRC_Operation>& operations, TINF_OperationResults* results,
                       bool& cancelled);

    // A run that must not be cancelled hides the Cancel button.
    void SetCancelAllowed(bool allowed) { m_CancelAllowed = allowed; }
    bool IsCancelAllowed() const { return m_CancelAllowed; }

    bool ReportProgress(double fraction) override;
    // Hands the report to the host's operator (host/HOST_Operator.h), which
    // may press Cancel; the place where a front end sees a run's progress:
    // each group as it starts, its bar while the dialog shows, its full bar.
    void TellOperator(double fraction);

    std::int32_t Init() override;
    void Notify(ADMNotifierRef notifier) override;
    void Destroy() override {}
    std::int32_t GetStyle() const override { return kStyle; }
    std::string GetSettingsName() override { return "Progress"; }

    static void RegisterResource();

protected:
    void HandleUserMessage(const char* file, int line, int severity, int code,
                           const GLIB_WStringArray& parameters) override;

private:
    // Cancel, as the operator presses it (not when the run may not be cancelled).
    void PressCancel();
    void InstallHooks();
    void RemoveHooks();
    void DestroyRunItems();
    void BuildColumns();
    void EndRun();

    bool m_CancelAllowed = true;
    TINF_OperationResults* m_Results = nullptr;
    std::vector<std::vector<GNRC_Operation>> m_Groups;
    std::vector<ADMItemRef> m_Bars;
    std::vector<ADMItemRef> m_Texts;
    std::vector<ADM_Point> m_IconPositions;
    std::vector<ADMIconRef> m_Frames;
    std::unique_ptr<ADMW_AnimatedIconItem> m_Icon;
    ADM_Rect m_BarTemplate;
    ADM_Rect m_TextTemplate;
    std::uint32_t m_StartTime = 0;
    std::size_t m_CurrentGroup = 0;
    std::size_t m_IndexInGroup = 0;
    std::size_t m_Done = 0;
    std::size_t m_Total = 0;
};
