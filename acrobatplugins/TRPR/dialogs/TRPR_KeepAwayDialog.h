#pragma once
// TRPR_KeepAwayDialog: asks for the size and corner style of the keep-away
// traps before the keep-away-all-objects command runs. It edits the caller's
// trapping parameters in place (the width as soon as it changes, the rest on
// confirmation) and, on confirmation, switches keep-away on in them. While
// the width is typed the height field mirrors it; the height can then be
// changed on its own. The dialog stores nothing in the preferences.

#include "ADMW/ADMW_ADMDialog.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

#include <cstdint>

class TRPR_KeepAwayDialog : public ADMW_ADMDialog
{
public:
    static constexpr std::int32_t kDialogID = 3000;
    static constexpr std::int32_t kConfirmItem = 3020;
    static constexpr std::int32_t kCancelItem = 3021;
    static constexpr std::int32_t kWidthLabel = 3022;
    static constexpr std::int32_t kHeightLabel = 3023;
    static constexpr std::int32_t kWidthField = 3024;
    static constexpr std::int32_t kHeightField = 3025;
    static constexpr std::int32_t kSizeGroup = 3026;
    static constexpr std::int32_t kLineJoinLabel = 3027;
    static constexpr std::int32_t kMiterLimitLabel = 3028;
    static constexpr std::int32_t kLineJoinChoice = 3029;
    static constexpr std::int32_t kMiterLimitField = 3030;

    // Edits a new direct parameter set with every default until Run.
    TRPR_KeepAwayDialog();

    // Edits the given set (not a copy); true when confirmed with 3020.
    bool Run(const TPDF_TrappingParameters& parameters);
    // The edited set (a handle on the same dictionary).
    TPDF_TrappingParameters GetParameters() const { return m_Parameters; }

    std::int32_t Init() override;
    void Notify(ADMNotifierRef notifier) override;
    void Destroy() override {}
    std::int32_t GetStyle() const override { return kADMModalDialogStyle; }

    static void RegisterResource();

private:
    // The width field's own notifications: the height follows the width.
    static void WidthFollower(ADMItemRef item, ADMNotifierRef notifier);

    TPDF_TrappingParameters m_Parameters;
};
