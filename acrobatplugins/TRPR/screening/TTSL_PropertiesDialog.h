#pragma once
// TTSL_PropertiesDialog: the floating properties editor of the screening tool
// (resource 3500). For each group of selected objects, or for the page when
// nothing is selected, the operator picks the screen system, the calibration
// curve and, per colorant, the entry of the screen system's template that
// colorant is screened with. The editor works on its own copies (the edited
// selection of the base, an edited and an applied page screening) and tells
// the plug-in by messages when to apply, revert, apply the page screening or
// close; the plug-in answers through SetSelection and SetPageScreen.

#include "TPDF/screen/TPDF_PageScreenInfo.h"
#include "TPDF/TSIF_ObjectSpec.h"
#include "TRPR/editor/TSHR_PropertiesDialog.h"

#include <memory>
#include <string>
#include <vector>

class ADMW_SwatchButton;
class TTSL_ObjectColorAnglesTable;

class TTSL_PropertiesDialog : public TSHR_PropertiesDialog
{
public:
    static constexpr std::int32_t kResourceID = 3500;
    static constexpr std::int32_t kApplyItem = 3510;
    static constexpr std::int32_t kRevertItem = 3511;
    static constexpr std::int32_t kApplyToAllItem = 3512;
    static constexpr std::int32_t kHiddenButtonItem = 3513;
    static constexpr std::int32_t kCancelItem = 3514;
    static constexpr std::int32_t kGroupListItem = 3515;
    static constexpr std::int32_t kGroupLabelItem = 3516;
    static constexpr std::int32_t kObjectCountItem = 3517;
    static constexpr std::int32_t kAnglesTableItem = 3518;
    static constexpr std::int32_t kScreenItem = 3519;
    static constexpr std::int32_t kCalibrationItem = 3520;
    static constexpr std::int32_t kScreenLabelItem = 3521;
    static constexpr std::int32_t kCalibrationLabelItem = 3522;
    static constexpr std::int32_t kAnglesTableEditItem = 3526;
    static constexpr std::int32_t kSwatchItem = 3527;
    static constexpr std::int32_t kPageLabelItem = 3528;

    explicit TTSL_PropertiesDialog(std::uint32_t mode);
    ~TTSL_PropertiesDialog() override;

    // Registers resource 3500 with the dialog manager (done by the constructor).
    static void RegisterResource();

    // The page's colorants: the names in the order the table shows them, all
    // names (the order of tints and assignments) and one colour per colorant.
    virtual void SetColorants(const std::vector<std::string>& displayed, const std::vector<std::string>& names,
                              const std::vector<CPDF_Color>& colors);
    // The page's screening, both as edited and as applied.
    void SetPageScreen(const TPDF_PageScreenInfo& screen);
    void SetPageScreenInfo(const TPDF_PageScreenInfo& screen) { SetPageScreen(screen); }
    const TPDF_PageScreenInfo& GetEditedPageScreen() const { return m_EditedPage; }
    const TPDF_PageScreenInfo& GetAppliedPageScreen() const { return m_AppliedPage; }
    const std::vector<std::string>& GetColorantNames() const { return m_ColorantNames; }
    // The angles table while the window exists (null otherwise).
    TTSL_ObjectColorAnglesTable* GetAnglesTable() const { return m_AnglesTable.get(); }

    // The current screening (the current group's, else the edited page's).
    TPDF_PageScreenInfo GetCurrentScreening() const;
    // Sets the screen of the current group or of the page; a screen system
    // also brings its calibration curve and its colorant assignment.
    void SetScreen(std::int32_t screen);
    // The current group's screening goes to every group of screenable kind.
    void ApplyToAllGroups();
    void UpdateApplyToAll();

    // --- dialog and base hooks ---
    std::int32_t Init() override;
    void Destroy() override;
    std::string GetSettingsName() override;
    void SetSelection(const TPDF_SelectionList& selection, bool askFirst, std::int32_t group) override;
    bool HasChanges() const override;
    void MarkCurrentGroupModified() override;
    void UpdateControls() override;
    void OnItemChanged(std::int32_t item) override;
    void OnClose() override;
    std::int32_t GetGroupListId() override;
    void DrawGroupEntry(std::int32_t group, const ADM_Rect& rect, ADMDrawerRef drawer, bool selected) override;
    bool AskApplyChanges() override;

    // --- angles table ---
    void OnTableChanged() override;

private:
    void ApplyChanges();
    void RevertChanges();
    void SetCalibration(std::int32_t calibration);
    void StoreCurrentScreening(const TPDF_PageScreenInfo& screening);
    void ShowScreening(bool enable, const TPDF_PageScreenInfo& screening, const TPDF_TintList* tints);
    void SelectScreenEntry(std::int32_t screen);
    std::int32_t ScreenOfEntry(std::int32_t entry) const;
    void MarkChanged();
    void EnableApplyRevert(bool enable);

    std::unique_ptr<ADMW_SwatchButton> m_Swatch;
    std::unique_ptr<TTSL_ObjectColorAnglesTable> m_AnglesTable;
    std::int32_t m_UnknownEntry = -1;
    std::vector<std::string> m_ColorantNames;
    TPDF_PageScreenInfo m_EditedPage;
    TPDF_PageScreenInfo m_AppliedPage;
};

// The label of a group of count objects of a kind: "%d Path Object",
// "%d Images", ... (the plural above one).
std::string TTSL_FormatGroupLabel(std::int32_t count, std::int32_t kind);
