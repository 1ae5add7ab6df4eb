#pragma once
// iADMT_TableCoreWin32: the core over the grid control window. It creates and
// configures the control, maps the table's operations onto it, makes the
// check-box and colour-swatch pictures, runs in-place editing with an edit or
// a drop-down list over the cell, turns column titles with the header button
// flag into buttons that set the whole column through the string-entry
// dialog, and routes the control's notifications to the owner.
//
// At most one in-place editor runs at a time; while none runs the edited row
// and column are -999. The core owns every picture it made and releases each
// when it is replaced, when its row goes, and at the end.

#include "ADMT/ADMT_TableWinEventHelper.h"
#include "ADMT/iADMT_TableCore.h"
#include "XCHG/XCHG_WinWindowSubclass.h"
#include "tree/TREE_Grid.h"

#include <memory>

class iADMT_TableCoreWin32 : public iADMT_TableCore, public XCHG_WinWindowSubclass
{
public:
    static constexpr std::int32_t kNoEdit = -999;

    iADMT_TableCoreWin32(HWND parent, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                         std::int32_t gridID, std::int32_t editorID, ADMT_TableCallbacks* callbacks);
    ~iADMT_TableCoreWin32() override;

    void SetColumnWidth(std::int32_t column, std::int32_t width) override;
    std::int32_t GetColumnWidth(std::int32_t column) override;
    void SetColumnTitle(std::int32_t column, const std::string& text) override;
    std::int32_t GetColumnCount() override;
    void AddColumns(const std::vector<ADMT_ColumnDesc>& columns) override;
    void RemoveColumns(std::int32_t count) override;
    void RemoveAllRows() override;
    void SetRowCount(std::int32_t count) override;
    std::int32_t GetRowCount() override;
    void InsertRows(const char* title, std::int32_t before, std::int32_t count) override;
    void DeleteRows(std::int32_t row, std::int32_t count) override;
    void SetRowTitle(std::int32_t row, const std::string& text) override;
    void SetCellText(std::int32_t row, std::int32_t column, const std::string& text) override;
    std::string GetCellText(std::int32_t row, std::int32_t column) override;
    void SetCheckState(std::int32_t row, std::int32_t column, bool on) override;
    bool GetCheckState(std::int32_t row, std::int32_t column) override;
    void SetCellChoice(std::int32_t row, std::int32_t column, std::int32_t index) override;
    std::int32_t GetCellChoice(std::int32_t row, std::int32_t column) override;
    void SetCellColor(std::int32_t row, std::int32_t column, int red, int green, int blue, const char* text) override;
    void ClearCellColor(std::int32_t row, std::int32_t column) override;
    void SetCellBackground(std::int32_t row, std::int32_t column, std::int32_t kind) override;
    void SetSelectedRow(std::int32_t row) override;
    std::int32_t GetSelectedRow() override;
    void SetSelectedCell(std::int32_t row, std::int32_t column) override;
    void GetSelectedCell(std::int32_t* row, std::int32_t* column) override;
    void ShowControl() override;
    void HideControl() override;
    void Resize(std::int32_t width, std::int32_t height) override;
    void Update() override;
    void Enable(bool enable) override;
    bool IsEditSettled() override { return m_EditSettled; }
    void CreateControl(const ADMT_TableSettings& settings, const std::vector<ADMT_ColumnDesc>& columns) override;

    // The command handler for every message of the parent window; true when not handled.
    bool OnCommand(UINT message, WPARAM wParam, LPARAM lParam);
    // The grid window's messages: header buttons, then the control.
    LRESULT CallPreviousWndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND GetGridWindow() const { return m_Grid; }
    TREE_Grid* Grid() const { return TREE_Grid::FromWindow(m_Grid); }
    HWND GetEditor() const { return m_Editor; }
    // The core of a grid window (null for another window).
    static iADMT_TableCoreWin32* FromGridWindow(HWND grid);

    void BeginEdit(std::int32_t row, std::int32_t column);
    void EndEdit(std::int32_t row, std::int32_t column, bool accept);

private:
    TREE_Column MakeColumn(const ADMT_ColumnDesc& desc, std::int32_t index) const;
    void LoadPictures(bool itemPictures);
    HBITMAP MakeSwatch(int red, int green, int blue, bool framed) const;
    std::int32_t CellStyle(std::int32_t column) const;
    void RunColumnEdit(std::int32_t column);
    static LRESULT TitleEditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_Parent = nullptr;
    HWND m_Grid = nullptr;
    TREE_Rect m_Rect;
    std::int32_t m_GridID = 0;
    HWND m_Editor = nullptr;
    std::int32_t m_EditorID = 0;
    std::int32_t m_EditRow = kNoEdit;
    std::int32_t m_EditColumn = kNoEdit;
    std::int32_t m_SavedNoFocus = 2;
    bool m_PicturesLoaded = false;
    HBITMAP m_ItemPictures[3] = {nullptr, nullptr, nullptr};
    HBITMAP m_DefaultPicture = nullptr;
    HBITMAP m_CheckOff = nullptr;
    HBITMAP m_CheckOn = nullptr;
    std::vector<std::vector<HBITMAP>> m_Swatches;  // per column, by row
    bool m_EditSettled = true;
    std::unique_ptr<ADMT_TableWinEventHelper> m_Listener;
    HWND m_TitleEditorHost = nullptr;
};
