#pragma once
// TRPR_WarningDialog: asks the operator a yes-or-no question before a costly
// or destructive step (deleting another trapper's traps, processing complex
// bitmaps or CT/LW data, screening a page trapped elsewhere). With "Don't
// show me this warning again" ticked, the answer given is remembered in the
// process-wide dictionary of switched-off warnings, and later requests for
// the same warning return it without showing anything. That dictionary is
// the "DisabledWarnings" preference: a counted handle, so what is written
// here lands in the preference store it came from.
//
// Remembered answers are keyed by the letter label of the id + 1 ("A" for
// warning 0) and hold true for the OK answer.

#include "ADMW/ADMW_ADMDialog.h"
#include "GLOB/GLOB_Object.h"

#include <cstdint>

// The process-wide switched-off warnings become the dictionary (shared, not copied).
void TRPR_SetWarningPrefs(const GLOB_Object& warnings);
// The process-wide switched-off warnings (a handle on the same dictionary).
GLOB_Object TRPR_GetWarningPrefs();

class TRPR_WarningDialog : public ADMW_ADMDialog
{
public:
    static constexpr std::int32_t kDialogID = 2500;
    static constexpr std::int32_t kOKItem = 2502;
    static constexpr std::int32_t kCancelItem = 2503;
    static constexpr std::int32_t kDontShowItem = 2504;
    static constexpr std::int32_t kMessageItem = 2505;

    // The warnings.
    static constexpr std::int32_t kIncompatibleTraps = 0;
    static constexpr std::int32_t kComplexBitmaps = 1;
    static constexpr std::int32_t kCTLWData = 2;
    static constexpr std::int32_t kScreeningTrappedPage = 3;

    // True for the OK answer, remembered or given now.
    bool ShowWarning(std::int32_t id);

    std::int32_t Init() override;
    void Notify(ADMNotifierRef notifier) override;
    void Destroy() override {}
    std::int32_t GetStyle() const override { return kADMModalDialogStyle; }

    static void RegisterResource();

private:
    std::int32_t m_WarningID = -1;
    bool m_DontShowAgain = false;
};
