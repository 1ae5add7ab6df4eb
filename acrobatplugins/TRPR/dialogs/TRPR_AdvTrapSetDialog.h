#pragma once
// TRPR_AdvTrapSetDialog: the detailed form of the trap set dialog (resource
// 1701). Every trapping parameter an operator may set, on seven panels that a
// list on the left selects; the "Inks" panel holds the inks table, for which
// the dialog is also the callback object that checks every typed cell.
// While a refused cell is pending on the Inks panel, the dialog neither
// leaves the panel nor acts on its buttons.
//
// iTRPR_AdvTrapSetPanelList: the panel list item (1902), made at each init in
// place of the placeholder 1900; it hands the operator's pick to the dialog.

#include "ADMT/ADMT_TableCallbacks.h"
#include "TRPR/dialogs/TRPR_AdvTrapSetInksTable.h"
#include "TRPR/dialogs/TRPR_ModalTrapSetDialog.h"
#include "TRPR/dialogs/TRPR_TrapSetDefs.h"
#include "adm/BaseADMItem.h"

#include <memory>

class TRPR_AdvTrapSetDialog;

class iTRPR_AdvTrapSetPanelList : public BaseADMItem
{
public:
    iTRPR_AdvTrapSetPanelList(ADMItemRef item, TRPR_AdvTrapSetDialog& dialog) : BaseADMItem(item), m_Dialog(dialog) {}
    void Notify(ADMNotifierRef notifier) override;

private:
    TRPR_AdvTrapSetDialog& m_Dialog;
};

class TRPR_AdvTrapSetDialog : public TRPR_ModalTrapSetDialog, public ADMT_TableCallbacks
{
public:
    static constexpr std::int32_t kResourceID = 1701;
    static constexpr std::int32_t kListPlaceholder = 1900;
    static constexpr std::int32_t kPanelPlaceholder = 1901;
    static constexpr std::int32_t kPanelList = 1902;
    static constexpr std::int32_t kInksTablePlaceholder = 1961;
    static constexpr std::int32_t kColorantOrderLabel = 1965;
    static constexpr std::int32_t kUpItem = 1966;
    static constexpr std::int32_t kDownItem = 1967;

    explicit TRPR_AdvTrapSetDialog(const std::string& settingsName);
    ~TRPR_AdvTrapSetDialog() override;

    std::int32_t GetCurrentPanel() const { return m_Panel; }
    void ShowPanel(std::int32_t panel, bool show);
    void SelectPanel(std::int32_t panel);
    bool IsInksEditValid();
    // Reads one item into its parameter; true when the parameter changed.
    bool ApplyItem(std::int32_t item);
    // The inks table while the dialog window exists (null otherwise).
    TRPR_AdvTrapSetInksTable* GetInksTable() const { return m_InksTable.get(); }
    // The operator picked entry index of the panel list.
    void OnPanelPicked(std::int32_t index);
    // The width field's notifications: the height mirrors the width while it
    // is typed and takes it when the width is committed out of bounds.
    void OnWidthNotify(ADMItemRef item, ADMNotifierRef notifier);

    // --- trap set dialog hooks ---
    std::string GetDialogName() override;
    std::int32_t GetResourceID() override;
    void InitItems() override;
    void OnClose() override;
    void UpdateItems() override;
    bool OnItemChanged(std::int32_t item) override;

    // --- the inks table's callbacks ---
    bool AcceptValue(std::int32_t row, std::int32_t column, const std::string& text) override;
    void OnCaretRow(std::int32_t row) override;
    void OnCellChanged(std::int32_t row, std::int32_t column) override;
    void OnEditBegin(std::int32_t row, std::int32_t column) override;
    void OnEditEnd(std::int32_t row, std::int32_t column) override;
    void OnTableChanged() override;

private:
    void StepInk(std::int32_t step);
    void UpdateArrows(std::int32_t row);
    void UpdateMiterLimit();

    ADM_Rect m_PanelArea;
    std::int32_t m_Panel = TRPR_kPanelGeneral;
    bool m_Initialised = false;
    std::unique_ptr<iTRPR_AdvTrapSetPanelList> m_PanelList;
    std::unique_ptr<TRPR_AdvTrapSetInksTable> m_InksTable;
    // The text an accepted cell edit is shown with (its column's format).
    std::string m_AcceptedText;
};
