#pragma once
// PFLC_ADMDialog: the small floating window of the report locator. It shows
// the problem that a report link named (level, message, page), steps through
// the problem's occurrences one by one or shows them all, jumps to an
// occurrence by number, and goes back to the report. It moves the locator
// tool's outlines and the page view.

#include <cstdint>
#include <string>

#include "ADMC/ADMC_LockDialogsMsg.h"
#include "ADMC/ADMC_ModelessDialogBase.h"

class PFLC_LocatorTool;
class PFLC_ReportItem;

class PFLC_ADMDialog : public ADMC_ModelessDialogBase {
public:
    static constexpr const char* kDialogName = "VAXO:PFLC_ADMDialog";
    static constexpr std::int32_t kResourceID = 2621;
    // Items.
    static constexpr std::int32_t kPrevious = 1001;
    static constexpr std::int32_t kNext = 1002;
    static constexpr std::int32_t kShowAll = 1003;
    static constexpr std::int32_t kGoToReport = 1004;
    static constexpr std::int32_t kNumberList = 1005;
    static constexpr std::int32_t kLevel = 1006;
    static constexpr std::int32_t kMessage = 1007;
    static constexpr std::int32_t kPage = 1008;
    // "Go to report" steps back through at most this many views.
    static constexpr int kMaxStepsBack = 66;

    explicit PFLC_ADMDialog(PFLC_LocatorTool& tool);
    ~PFLC_ADMDialog() override;

    // Puts the dialog's resource into the dialog manager (once).
    static void RegisterResource();

    // Hides the dialog; 0.
    std::int32_t Init() override;
    void Notify(ADMNotifierRef notifier) override;
    void OnDestroy() override {}
    std::string GetSettingsName() override { return "FlawscoutDialog"; }
    void OnLockDialogs(const ADMC_LockDialogsMsg& message) override { SetLocked(message.lock); }

    // Shows a problem (not owned; the parser keeps it).
    void SetItems(PFLC_ReportItem* item);
    // Buttons enabled as the item allows; the number list rebuilt when asked,
    // and its selection set to the current occurrence.
    void FillNumberList(bool rebuild);

    void Show(bool show);
    bool IsVisible() const;
    PFLC_ReportItem* GetReportItem() const { return m_Item; }

private:
    void ShowCurrentRect();

    PFLC_LocatorTool& m_Tool;
    PFLC_ReportItem* m_Item = nullptr;
};
