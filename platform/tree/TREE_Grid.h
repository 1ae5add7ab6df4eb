#pragma once
// TREE_Grid: the grid control of the table widget, headless. A grid is a
// window ("SftTreeControl32") whose procedure is the control's; the model
// behind it holds columns, rows (items) with a row title, item data and an
// item picture, and per cell a text, a picture, data and a background colour.
// It reports to its parent window with WM_COMMAND, the grid's identifier in
// the low word of the first parameter and a TREE_Notification in the high
// word. Geometry is simple and fixed: a title row of kTitleHeight pixels,
// rows of kRowHeight, columns side by side after the row titles.
//
// The operations are those the table widget needs of the control and no
// more; tests drive it through the operator actions at the end.

#include "win/WIN_Types.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TREE_Notification : std::uint16_t
{
    kCaretChanged = 5,     // the caret row changed
    kColumnsResized = 12,  // a column width changed: the horizontal extent is stale
    kEditCancelled = 14,   // the in-place editor lost the focus
    kEditConfirmed = 15,   // the operator confirmed the in-place editor (Enter)
    kCellClicked = 35,     // a click on a cell (the caret moved there first)
    kCellDoubleClicked = 45
};

struct TREE_Rect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const TREE_Rect&) const = default;
};

// Alignment flags of columns; the low two bits are 0 left, 1 centre, 2 right.
constexpr std::int32_t TREE_kCellAlignFlag = 0x08;
constexpr std::int32_t TREE_kTitleAlignFlag = 0x40;

struct TREE_Column
{
    std::int32_t width = 0;
    std::int32_t cellAlign = 0;
    std::int32_t titleAlign = 0;
    std::string title;
    std::int32_t pictureAlign = 0;
    std::int32_t defaults[4] = {-1, -1, -1, -1};
    std::int32_t index = 0;
    std::int32_t resizeStyle = 2;  // 2 resizable, 3 fixed
    std::uint16_t secondWidth = 0;
};

struct TREE_Cell
{
    std::string text;
    HBITMAP picture = nullptr;
    std::intptr_t data = 0;
    COLORREF background = RGB(255, 255, 255);
};

struct TREE_Item
{
    std::string rowTitle;
    std::intptr_t data = 0;
    HBITMAP picture = nullptr;
    std::vector<TREE_Cell> cells;
};

// Display settings of the control.
struct TREE_Config
{
    bool treeLines = true;
    bool expandButtons = true;
    bool showTruncated = false;
    bool gridShown = false;
    std::int32_t gridStyle = 0;
    bool titlesShown = true;
    bool multiLineTitles = false;
    std::int32_t rowTitleStyle = 0;  // 0 hidden
    std::int32_t rowTitleWidth = 0;
    std::int32_t noFocusStyle = 0;
    bool scrollTips = true;
    bool openEnded = true;
    bool reorderColumns = false;
    bool optimalColumnWidths = false;
    std::int32_t charSearchMode = 0;
    std::int32_t charSearchColumn = 0;
    std::int32_t itemPictureAlign = 0;
};

class TREE_Grid
{
public:
    static constexpr std::int32_t kTitleHeight = 20;
    static constexpr std::int32_t kRowHeight = 16;
    static constexpr std::size_t kColorCount = 40;
    static constexpr const char* kClassName = "SftTreeControl32";

    // Creates the grid window as a child of the parent at the rectangle.
    // Null when the class is not registered (GetLastError 1407).
    static HWND Create(HWND parent, std::int32_t id, const TREE_Rect& rect, std::uint32_t style);
    // The grid behind a grid window; null for any other window.
    static TREE_Grid* FromWindow(HWND window);
    // The control's window procedure.
    static LRESULT GridProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // --- class registration (counted per application) ---
    static bool RegisterClasses();
    static void UnregisterClasses();
    static bool RegisterApp();
    static void UnregisterApp();
    static bool ClassesRegistered();
    static bool AppRegistered();
    // Makes the next RegisterClasses fail (tests).
    static void FailNextRegistration();

    HWND Window() const { return m_Window; }
    std::uint32_t Style() const { return m_Style; }

    // --- columns ---
    const std::vector<TREE_Column>& GetColumns() const { return m_Columns; }
    void SetColumns(std::vector<TREE_Column> columns);
    std::int32_t GetColumnCount() const { return static_cast<std::int32_t>(m_Columns.size()); }
    void SetColumnTitle(std::int32_t column, const std::string& title);
    const std::string& GetColumnTitle(std::int32_t column) const;

    // --- items ---
    std::int32_t GetCount() const { return static_cast<std::int32_t>(m_Items.size()); }
    // Inserts an empty item before the row (-1 appends); its index.
    std::int32_t InsertItem(std::int32_t before);
    void DeleteItem(std::int32_t row);
    void DeleteAll();
    void SetRowTitle(std::int32_t row, const std::string& title);
    const std::string& GetRowTitle(std::int32_t row) const;
    // The width that the widest row title needs.
    std::int32_t GetOptimalRowTitleWidth() const;
    void SetItemData(std::int32_t row, std::intptr_t data);
    std::intptr_t GetItemData(std::int32_t row) const;
    void SetItemPicture(std::int32_t row, HBITMAP picture);
    HBITMAP GetItemPicture(std::int32_t row) const;
    void SetItemPictures(HBITMAP pictures[3]);
    HBITMAP GetItemPictureSet(int index) const { return m_ItemPictures[index]; }
    void SetDefaultCellPicture(HBITMAP picture) { m_DefaultCellPicture = picture; }
    HBITMAP GetDefaultCellPicture() const { return m_DefaultCellPicture; }

    // --- cells ---
    void SetCellText(std::int32_t row, std::int32_t column, const std::string& text);
    const std::string& GetCellText(std::int32_t row, std::int32_t column) const;
    void SetCellPicture(std::int32_t row, std::int32_t column, HBITMAP picture);
    HBITMAP GetCellPicture(std::int32_t row, std::int32_t column) const;
    void SetCellData(std::int32_t row, std::int32_t column, std::intptr_t data);
    std::intptr_t GetCellData(std::int32_t row, std::int32_t column) const;
    void SetCellBackground(std::int32_t row, std::int32_t column, COLORREF color);
    COLORREF GetCellBackground(std::int32_t row, std::int32_t column) const;

    // --- selection and caret ---
    void SetSelectedRow(std::int32_t row) { m_Selected = row; }
    std::int32_t GetSelectedRow() const { return m_Selected; }
    std::int32_t GetCaretRow() const { return m_CaretRow; }
    std::int32_t GetCaretColumn() const { return m_CaretColumn; }
    // The control number it was made with.
    std::int32_t GetID() const { return m_ID; }
    void SetCaret(std::int32_t row, std::int32_t column);

    // --- geometry ---
    TREE_Rect GetTitleRect(std::int32_t column) const;
    TREE_Rect GetCellRect(std::int32_t row, std::int32_t column) const;
    void EnsureVisible(std::int32_t row, std::int32_t column);
    std::int32_t GetEnsuredRow() const { return m_EnsuredRow; }
    // The window over which an in-place editor of the cell is made.
    HWND GetCellEditWindow(std::int32_t row, std::int32_t column) const;
    void RecalcHorizontalExtent() { ++m_ExtentRecalcs; }
    int ExtentRecalcs() const { return m_ExtentRecalcs; }

    // --- display ---
    TREE_Config& Config() { return m_Config; }
    std::vector<std::uint32_t> GetColors() const { return m_Colors; }
    void SetColors(const std::vector<std::uint32_t>& colors) { m_Colors = colors; }
    void SetFont(HFONT font) { m_Font = font; }
    HFONT GetFont() const { return m_Font; }
    HFONT GetTitleFont() const { return m_Font; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool IsEnabled() const { return m_Enabled; }
    void SetVisible(bool visible) { m_Visible = visible; }
    bool IsVisible() const { return m_Visible; }
    void SetRect(const TREE_Rect& rect) { m_Rect = rect; }
    const TREE_Rect& GetRect() const { return m_Rect; }
    void Update() { ++m_Updates; }
    int Updates() const { return m_Updates; }
    // Redraws the column's title (counted per column).
    void InvalidateTitle(std::int32_t column);
    int TitleRedraws(std::int32_t column) const;

    // --- operator actions ---
    // The caret moves to the cell, the parent hears kCaretChanged and kCellClicked.
    void Click(std::int32_t row, std::int32_t column);
    void DoubleClick(std::int32_t row, std::int32_t column);
    // Sends one notification to the parent.
    void Notify(TREE_Notification code);
    // The centre of a column's title, for mouse messages (WIN_MakePointParam).
    LPARAM TitlePoint(std::int32_t column) const;

private:
    TREE_Grid() = default;
    TREE_Cell& Cell(std::int32_t row, std::int32_t column);
    const TREE_Cell* FindCell(std::int32_t row, std::int32_t column) const;
    void HandleMouse(UINT message, LPARAM lParam);

    HWND m_Window = nullptr;
    HWND m_Parent = nullptr;
    std::int32_t m_ID = 0;
    std::uint32_t m_Style = 0;
    TREE_Rect m_Rect;
    std::vector<TREE_Column> m_Columns;
    std::vector<TREE_Item> m_Items;
    HBITMAP m_ItemPictures[3] = {nullptr, nullptr, nullptr};
    HBITMAP m_DefaultCellPicture = nullptr;
    std::int32_t m_Selected = -1;
    std::int32_t m_CaretRow = -1;
    std::int32_t m_CaretColumn = -1;
    std::int32_t m_EnsuredRow = -1;
    TREE_Config m_Config;
    std::vector<std::uint32_t> m_Colors = std::vector<std::uint32_t>(kColorCount, 0);
    HFONT m_Font = nullptr;
    bool m_Enabled = true;
    bool m_Visible = true;
    int m_Updates = 0;
    int m_ExtentRecalcs = 0;
    std::vector<int> m_TitleRedraws;
};

// The kit's application registration, by the names of the kit's entry points.
inline bool SftTree_RegisterApp2(HMODULE) { return TREE_Grid::RegisterApp(); }
inline void SftTree_UnregisterApp2(HMODULE) { TREE_Grid::UnregisterApp(); }
