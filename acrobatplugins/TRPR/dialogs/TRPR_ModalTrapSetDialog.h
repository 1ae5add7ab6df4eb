#pragma once
// TRPR_ModalTrapSetDialog: the common base of the simple and the advanced trap
// set dialog. It runs one of them modally on a working copy of a page's
// trapping info, whose "TRAPPARAMS" set the dialog edits, and owns what both
// share: the status line, "Process Plan's", loading and saving trap-set files
// (".par") with the trap-set folder behind them, the two trapping options,
// the switch to the other dialog, OK and Cancel. The derived dialogs add
// their own items through the hooks at the end of the class.
//
// The trap-set file operations and the folder are static: the preferences use
// them without a dialog, and start-up sets the folder.

#include "ADMW/ADMW_ADMDialog.h"
#include "GFIL/GFIL_FileSpec.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

#include <cstdint>
#include <string>

class TRPR_ModalTrapSetDialog : public ADMW_ADMDialog
{
public:
    // Items shared by both dialog resources.
    static constexpr std::int32_t kStatusItem = 1800;
    static constexpr std::int32_t kProcessPlanItem = 1801;
    static constexpr std::int32_t kLoadItem = 1802;
    static constexpr std::int32_t kSaveItem = 1803;
    static constexpr std::int32_t kTrapSetGroup = 1804;
    static constexpr std::int32_t kDeleteTrapsItem = 1805;
    static constexpr std::int32_t kCommonBordersItem = 1806;
    static constexpr std::int32_t kOptionsGroup = 1807;
    static constexpr std::int32_t kSwitchItem = 1808;
    static constexpr std::int32_t kOKItem = 1809;
    static constexpr std::int32_t kCancelItem = 1810;
    // Zero-size default and cancel items while a table cell is edited.
    static constexpr std::int32_t kEditDefaultItem = 1811;
    static constexpr std::int32_t kEditCancelItem = 1812;

    // Results of Run.
    static constexpr std::int32_t kResultOK = 0;
    static constexpr std::int32_t kResultCancel = 1;
    static constexpr std::int32_t kResultSwitch = 2;

    explicit TRPR_ModalTrapSetDialog(const std::string& settingsName);
    ~TRPR_ModalTrapSetDialog() override;

    // Runs the dialog on a deep copy of info (in the default in-memory
    // document). The position (x, y) places the dialog when both are above 0;
    // status and name go in and come back. 0 OK, 1 cancelled, 2 switch.
    std::int32_t Run(const TPDF_TrappingInfo& info, std::int32_t& x, std::int32_t& y, const std::string& okText,
                     const std::string& deleteText, bool commonBorders, std::int32_t& status, std::string& name);
    // The working trapping info (a handle sharing it).
    TPDF_TrappingInfo GetTrappingInfo() const { return m_Info; }

    // Item 1800 shows the status text, with the name only for a named set.
    void SetStatus(std::int32_t status, const std::string& name);
    std::int32_t GetStatus() const { return m_Status; }
    const std::string& GetTrapSetName() const { return m_Name; }
    // The two options from the working "TRAPPARAMS", then the dialog's own items.
    void UpdateCommonItems();
    // The page's process plan set becomes the working set (status 1); without
    // one an error box says so.
    void UseProcessPlanTrapSet();

    // Set by the dialog host: the dialog belongs to the advanced trap editor.
    void SetAdvancedEditor(bool on) { m_AdvancedEditor = on; }
    bool IsAdvancedEditor() const { return m_AdvancedEditor; }

    // --- trap-set files and the trap-set folder (process-wide) ---
    // The folder becomes the child "TrapParams" of the given folder.
    static void InitTrapSetFolder(const GFIL_FileSpec& folder);
    static GFIL_FileSpec GetTrapSetFolder();
    static void SetTrapSetFolder(const GFIL_FileSpec& folder);
    // Reads the file into parameters; false after a log line (and, when
    // errors are shown, a message box) when it is missing or unreadable.
    static bool LoadTrapSet(const GFIL_FileSpec& file, TPDF_TrappingParameters& parameters, bool showErrors);
    // Writes the parameters; false after a log line and a message box.
    static bool SaveTrapSet(const GFIL_FileSpec& file, const TPDF_TrappingParameters& parameters);
    // The standard open-file (save-file) dialog over the trap-set folder; the
    // chosen path ends in ".par" and its folder becomes the trap-set folder.
    // A null spec when cancelled.
    static GFIL_FileSpec ChooseTrapSetFile(bool open);
    // The open-file dialog of ChooseTrapSetFile, answering the chosen path
    // (UTF-8), empty when cancelled: the preferences dialog browses with it.
    static std::string ChooseTrapSetPathToOpen();
    // The extension rule of chosen paths (exposed for the preferences).
    static std::string FixTrapSetExtension(const std::string& path);

    // --- dialog manager and toolkit hooks ---
    void Notify(ADMNotifierRef notifier) override;
    std::int32_t Init() override;
    void Destroy() override;
    std::int32_t GetStyle() const override;
    std::string GetSettingsName() override;
    void WritePlacement(const GLOB_Object& dict) override;
    void ReadPlacement(const GLOB_Object& dict) override;

    // --- the derived dialog's part ---
    virtual std::string GetDialogName() = 0;
    virtual std::int32_t GetResourceID() = 0;
    virtual void InitItems() = 0;
    virtual void OnClose();
    // Shows the dialog's own items from the working "TRAPPARAMS".
    virtual void UpdateItems() = 0;
    // A user change of an item; for the shared buttons, true lets them act.
    virtual bool OnItemChanged(std::int32_t item) = 0;
    virtual void WriteOwnSettings(const GLOB_Object& dict);
    virtual void ReadOwnSettings(const GLOB_Object& dict);

protected:
    // The working "TRAPPARAMS" (a handle: setters write the working info).
    TPDF_TrappingParameters GetWorkingParameters() const { return m_Info.GetTrapParams(); }
    // After an accepted edit: the status becomes "Modified/unsaved" unless it is.
    void MarkModified();

private:
    void LoadFromChosenFile();
    void SaveToChosenFile();

    TPDF_TrappingInfo m_Info;
    std::int32_t m_Status = -1;
    std::string m_Name;
    std::string m_SettingsName;
    std::int32_t m_X = 0;
    std::int32_t m_Y = 0;
    std::string m_OKText;
    std::string m_DeleteText;
    bool m_CommonBorders = false;
    bool m_AdvancedEditor = false;
};
