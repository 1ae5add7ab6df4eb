#pragma once
// TTSL_PrefsDialog: the modal preferences dialog of the screening tool
// (resource 3700). The operator sets the three colours with which the page
// view highlights selected objects by their screening state, and may switch
// the warnings that were turned off back on. The dialog edits its own deep
// copy of the "TesselaPrefs" user dictionary; the preferences command stores
// the result only after OK, so Cancel leaves the store untouched.

#include "ADMW/ADMW_ADMDialog.h"
#include "ADMW/ADMW_SwatchButton.h"
#include "GLOB/GLOB_Object.h"
#include "TRPR/screening/TTSL_Preferences.h"

#include <cstdint>
#include <memory>

class TTSL_PrefsDialog : public ADMW_ADMDialog
{
public:
    static constexpr std::int32_t kDialogID = 3700;
    static constexpr std::int32_t kOKItem = 3705;
    static constexpr std::int32_t kCancelItem = 3706;
    static constexpr std::int32_t kColorsGroup = 3707;
    static constexpr std::int32_t kUnscreenedLabel = 3708;
    static constexpr std::int32_t kUnscreenedSwatch = 3709;
    static constexpr std::int32_t kKnownLabel = 3710;
    static constexpr std::int32_t kKnownSwatch = 3711;
    static constexpr std::int32_t kUnknownLabel = 3712;
    static constexpr std::int32_t kUnknownSwatch = 3713;
    static constexpr std::int32_t kDefaultsButton = 3714;
    static constexpr std::int32_t kEnableWarningsBox = 3718;

    TTSL_PrefsDialog();
    ~TTSL_PrefsDialog() override;

    // Copies the dictionary into the dialog and runs it; true when closed with OK.
    bool Run(const GLOB_Object& user);
    bool Run(const TTSL_Preferences& prefs) { return Run(prefs.GetDict()); }
    // A new deep copy of the edited dictionary; the dialog keeps its own.
    GLOB_Object GetResult() const;
    // The same copy as a preference set.
    TTSL_Preferences GetPreferences() const { return TTSL_Preferences(GetResult()); }

    // The colour chooser for the swatch of that number.
    void PickColor(std::int32_t swatch);

    std::int32_t Init() override;
    void Notify(ADMNotifierRef notifier) override;
    void Destroy() override {}
    // Modal.
    std::int32_t GetStyle() const override { return kADMModalDialogStyle; }

    static void RegisterResource();

private:
    ADMW_SwatchButton* SwatchOf(std::int32_t swatch);

    TTSL_Preferences m_Prefs;
    std::unique_ptr<ADMW_SwatchButton> m_UnscreenedSwatch;
    std::unique_ptr<ADMW_SwatchButton> m_KnownSwatch;
    std::unique_ptr<ADMW_SwatchButton> m_UnknownSwatch;
};
