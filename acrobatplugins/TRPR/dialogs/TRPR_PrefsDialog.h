#pragma once
// TRPR_PrefsDialog: the trapping plug-in's modal preferences dialog. The
// operator sets the selection and highlight colours of the trap editor, the
// units of number fields, the default trap-set file and whether all warning
// dialogs show again. The dialog edits its own deep copy of a user
// dictionary; the preferences command stores the result (GetResult) only
// after OK, so Cancel leaves the store untouched. It keeps no placement.

#include "ADMW/ADMW_ADMDialog.h"
#include "ADMW/ADMW_SwatchButton.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/GLOB_Object.h"

#include <cstdint>
#include <memory>
#include <string>

class TRPR_PrefsDialog : public ADMW_ADMDialog
{
public:
    static constexpr std::int32_t kDialogID = 2600;
    static constexpr std::int32_t kOKItem = 2630;
    static constexpr std::int32_t kCancelItem = 2631;
    static constexpr std::int32_t kTrapSelectionLabel = 2632;
    static constexpr std::int32_t kBorderSelectionLabel = 2633;
    static constexpr std::int32_t kHighlightsLabel = 2634;
    static constexpr std::int32_t kHighlightsSwatch = 2635;
    static constexpr std::int32_t kTrapSelectionSwatch = 2636;
    static constexpr std::int32_t kBorderSelectionSwatch = 2637;
    static constexpr std::int32_t kUnitsList = 2638;
    static constexpr std::int32_t kUnitsLabel = 2639;
    static constexpr std::int32_t kEnableWarningsBox = 2640;
    static constexpr std::int32_t kColorsGroup = 2641;
    static constexpr std::int32_t kDefaultsButton = 2642;
    static constexpr std::int32_t kObjectSelectionLabel = 2643;
    static constexpr std::int32_t kObjectSelectionSwatch = 2644;
    static constexpr std::int32_t kTrapSetLabel = 2648;
    static constexpr std::int32_t kTrapSetText = 2649;
    static constexpr std::int32_t kBrowseButton = 2650;

    // The open-file dialog through which Browse chooses a trap-set file; it
    // answers the chosen path, empty when cancelled. Set by the trap set
    // dialogs, which own that file dialog; without one Browse chooses nothing.
    using TrapSetFileChooser = std::string (*)();
    static void SetTrapSetFileChooser(TrapSetFileChooser chooser);

    TRPR_PrefsDialog();
    ~TRPR_PrefsDialog() override;

    // Copies the dictionary into the dialog and runs it; true when closed with OK.
    bool Run(const GLOB_Object& user);
    // A new deep copy of the edited dictionary; the dialog keeps its own.
    GLOB_Object GetResult() const;

    // The colour picker for the swatch of that number.
    void ChooseColor(std::int32_t swatch);
    // The file exists and reads as a trap set.
    bool IsValidTrapSetFile(const GFIL_FileSpec& file);

    std::int32_t Init() override;
    void Notify(ADMNotifierRef notifier) override;
    void Destroy() override {}
    std::int32_t GetStyle() const override { return kADMModalDialogStyle; }

    static void RegisterResource();

private:
    ADMW_SwatchButton* SwatchOf(std::int32_t swatch);
    void ShowColor(std::int32_t swatch, const ADM_RGBColor& color);
    void TrapSetTextEdited();
    void Browse();
    void ShowInvalidPath(const std::string& path);

    GLOB_Object m_User;
    std::unique_ptr<ADMW_SwatchButton> m_ObjectSwatch;
    std::unique_ptr<ADMW_SwatchButton> m_TrapSwatch;
    std::unique_ptr<ADMW_SwatchButton> m_BorderSwatch;
    std::unique_ptr<ADMW_SwatchButton> m_HighlightsSwatch;
    std::string m_FileError;
};
