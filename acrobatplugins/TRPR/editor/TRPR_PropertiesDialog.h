#pragma once
// TRPR_PropertiesDialog: the floating "Properties Editor" of the trap viewer
// and the two trap editors (resource 2100). It shows the current selection as
// a list of groups and, for the group picked, its colours with their neutral
// densities and, for trap groups, the trap size and shape. In the editor tool
// modes the operator edits them in place, in the editor's own copy of the
// selection; nothing reaches the page until Apply, which, like Revert and
// closing, is a message to the plug-in on the dialog's dispatcher.

#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/mark/TPDF_TrapMark.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "TRPR/editor/TSHR_PropertiesDialog.h"

#include <memory>
#include <string>
#include <vector>

class ADMW_3StateCheckBox;
class ADMW_SwatchButton;
class TRPR_ObjectColorsTable;
class TRPR_TrapColorsTable;
class TRPR_TrapDirSwatchButton;

// The trap tints of a trap group as its trap swatch and trap column show
// them, colorant by colorant from the side-1 entry A, the side-2 entry B and
// the record's trap entry T. A symbolic T ("#", "~") takes the set entry of
// that kind from the sides (the one side of a one-sided group; else the
// larger tint, A on a tie; tint 0 without one), flagged symbolic. A T with
// a value stays. An unset T takes A for a one-sided group (symbolic unless
// its tint is 0, then unset), else the set side entry with the larger tint
// (A unless B is larger). A symbolic T of another kind is a FATAL error.
TPDF_TintList TRPR_EffectiveTrapTints(const TPDF_TintList& side1, const TPDF_TintList& side2,
                                      const TPDF_TintList& trap, bool oneSided);

class TRPR_PropertiesDialog : public TSHR_PropertiesDialog
{
public:
    static constexpr std::int32_t kResourceID = 2100;
    static constexpr std::int32_t kApplyItem = 2110;
    static constexpr std::int32_t kRevertItem = 2111;
    static constexpr std::int32_t kEditDefaultItem = 2112;
    static constexpr std::int32_t kEditCancelItem = 2113;
    static constexpr std::int32_t kGroupListItem = 2114;
    static constexpr std::int32_t kCaptionItem = 2115;
    static constexpr std::int32_t kSwatch1Item = 2117;
    static constexpr std::int32_t kTrapSwatchItem = 2118;
    static constexpr std::int32_t kSwatch2Item = 2119;
    static constexpr std::int32_t kDensity1Item = 2121;
    static constexpr std::int32_t kTrapDensityItem = 2122;
    static constexpr std::int32_t kDensity2Item = 2123;
    static constexpr std::int32_t kTrapTableItem = 2124;
    static constexpr std::int32_t kOverprintItem = 2126;
    static constexpr std::int32_t kWidthItem = 2128;
    static constexpr std::int32_t kHeightItem = 2130;
    static constexpr std::int32_t kTrimmingItem = 2133;
    static constexpr std::int32_t kLineJoinItem = 2135;
    static constexpr std::int32_t kMiterLimitItem = 2137;
    static constexpr std::int32_t kMiteredCornersItem = 2138;
    static constexpr std::int32_t kClippedChokesItem = 2139;
    static constexpr std::int32_t kGroupFrame = 2142;
    static constexpr std::int32_t kObjectTableItem = 2143;
    static constexpr std::int32_t kSummaryItem = 2141;

    // The tool mode word: bit 2 (2) the editor, bit 3 (4) the advanced editor.
    explicit TRPR_PropertiesDialog(std::uint32_t toolMode);
    ~TRPR_PropertiesDialog() override;

    bool IsEditable() const;
    // Before Apply, leaving a changed trap group and applying on the
    // operator's answer: a changed trap group's record must be complete
    // (mixed values allowed unless the group has untrapped borders); an
    // error box lists what is missing.
    bool ValidateTrapGroup(std::uint32_t group);
    bool IsVisible() const { return m_Visible; }
    // The shown trap group has a one-sided first boundary (its sides are
    // then shown exchanged when only side 2 qualified).
    bool IsShownGroupOneSided() const { return m_OneSided; }
    // The trap colour table while the dialog window exists (null otherwise).
    TRPR_TrapColorsTable* GetTrapTable() const { return m_TrapTable.get(); }

    // The page's colorant details and colours, in the page's colorant order.
    void SetPageColorants(const TPDF_ColorantDetails& details, const std::vector<std::string>& names,
                          const std::vector<CPDF_Color>& colors);
    virtual void SetColorants(const std::vector<std::string>& trapOrder, const std::vector<std::string>& names,
                              const std::vector<CPDF_Color>& colors);

    // A copy of the default trapping parameters, from which reset trap
    // groups take their geometry.
    void SetDefaultTrapping(const TPDF_TrappingParameters& defaults);
    const TPDF_TrappingParameters& GetDefaultTrapping() const { return m_Defaults; }
    // Empties the width and height fields while they are disabled.
    void ClearDisabledSizeFields();

    // --- toolkit and base hooks ---
    // Typing a width types the same height; a width out of its range gives
    // the height its value and counts as changed.
    void Notify(ADMNotifierRef notifier) override;
    std::int32_t Init() override;
    void Destroy() override;
    std::string GetSettingsName() override;
    void WritePlacement(const GLOB_Object& dict) override;
    void ReadPlacement(const GLOB_Object& dict) override;
    void SetSelection(const TPDF_SelectionList& selection, bool askFirst, std::int32_t group) override;
    void UpdateControls() override;
    void OnItemChanged(std::int32_t item) override;
    void OnClose() override;
    std::int32_t GetGroupListId() override;
    void DrawGroupEntry(std::int32_t group, const ADM_Rect& rect, ADMDrawerRef drawer, bool selected) override;
    bool CanChangeGroup() override;
    bool AskApplyChanges() override;

    // --- trap colour table ---
    bool AcceptValue(std::int32_t row, std::int32_t column, const std::string& text) override;
    void OnEditBegin(std::int32_t row, std::int32_t column) override;
    void OnEditEnd(std::int32_t row, std::int32_t column) override;
    // The accepted cell shows the entry it became ("50" as "50.0").
    void OnCellChanged(std::int32_t row, std::int32_t column) override;

private:
    void HideGroupItems();
    void ShowObjectGroup(std::uint32_t group);
    void ShowTrapGroup(std::uint32_t group);
    void EnableApplyRevert(bool apply, bool revert);
    void ApplyTrapRecord(const TPDF_TrapMark& mark);
    std::string DensityText(const TPDF_TintList& tints, bool forced) const;

    std::unique_ptr<ADMW_SwatchButton> m_Swatch1;
    std::unique_ptr<TRPR_TrapDirSwatchButton> m_TrapSwatch;
    std::unique_ptr<ADMW_SwatchButton> m_Swatch2;
    std::unique_ptr<ADMW_3StateCheckBox> m_Overprint;
    std::unique_ptr<ADMW_3StateCheckBox> m_MiteredCorners;
    std::unique_ptr<ADMW_3StateCheckBox> m_ClippedChokes;
    std::unique_ptr<TRPR_ObjectColorsTable> m_ObjectTable;
    std::unique_ptr<TRPR_TrapColorsTable> m_TrapTable;
    TPDF_ColorantDetails m_Details;
    TPDF_TrappingParameters m_Defaults;
    std::vector<std::string> m_ColorantNames;
    std::vector<std::string> m_TrapOrder;
    void TrapDirectionChanged();
    void ShowTrapTints();

    TPDF_TrapMark m_Record;  // the shown trap group's record
    TPDF_TintList m_Side1;   // the shown trap group's sides, as shown
    TPDF_TintList m_Side2;
    bool m_OneSided = false;
    bool m_Exchanged = false;
    bool m_Visible = true;
};
