#include "tree/TREE_Grid.h"

#include "win/WIN_Api.h"
#include "win/WIN_Input.h"

#include <algorithm>

namespace
{
constexpr const char* kGridProperty = "TREE_Grid";
constexpr DWORD kErrorClassNotFound = 1407;

struct Registration
{
    int classes = 0;
    int apps = 0;
    bool failNext = false;
};

Registration& Reg()
{
    static Registration registration;
    return registration;
}

const std::string kNoText;
}  // namespace

// --- class registration ---
bool TREE_Grid::RegisterClasses()
{
    if (Reg().failNext)
    {
        Reg().failNext = false;
        return false;
    }
    ++Reg().classes;
    return true;
}
void TREE_Grid::UnregisterClasses()
{
    if (Reg().classes > 0)
        --Reg().classes;
}
bool TREE_Grid::RegisterApp()
{
    ++Reg().apps;
    return true;
}
void TREE_Grid::UnregisterApp()
{
    if (Reg().apps > 0)
        --Reg().apps;
}
bool TREE_Grid::ClassesRegistered() { return Reg().classes > 0; }
bool TREE_Grid::AppRegistered() { return Reg().apps > 0; }
void TREE_Grid::FailNextRegistration() { Reg().failNext = true; }

// --- window ---
HWND TREE_Grid::Create(HWND parent, std::int32_t id, const TREE_Rect& rect, std::uint32_t style)
{
    if (!ClassesRegistered())
    {
        SetLastError(kErrorClassNotFound);
        return nullptr;
    }
    auto* grid = new TREE_Grid;
    grid->m_Window = WIN_CreateWindow(&GridProc, parent);
    grid->m_Parent = parent;
    grid->m_ID = id;
    grid->m_Rect = rect;
    grid->m_Style = style;
    SetPropA(grid->m_Window, kGridProperty, grid);
    return grid->m_Window;
}

TREE_Grid* TREE_Grid::FromWindow(HWND window) { return static_cast<TREE_Grid*>(GetPropA(window, kGridProperty)); }

LRESULT TREE_Grid::GridProc(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    TREE_Grid* grid = FromWindow(window);
    if (!grid)
        return 0;
    switch (message)
    {
    case WM_DESTROY:
        RemovePropA(window, kGridProperty);
        delete grid;
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        grid->HandleMouse(message, lParam);
        return 0;
    default:
        return 0;
    }
}

void TREE_Grid::HandleMouse(UINT message, LPARAM lParam)
{
    if (message != WM_LBUTTONDOWN)
        return;
    int x = WIN_PointX(lParam);
    int y = WIN_PointY(lParam);
    for (std::int32_t c = 0; c < GetColumnCount(); ++c)
    {
        TREE_Rect r = GetTitleRect(c);
        if (x >= r.left && x < r.right)
        {
            std::int32_t row = m_CaretRow;
            if (y >= kTitleHeight)
                row = (y - kTitleHeight) / kRowHeight;
            SetCaret(row < GetCount() ? row : m_CaretRow, c);
            return;
        }
    }
}

// --- columns ---
void TREE_Grid::SetColumns(std::vector<TREE_Column> columns)
{
    m_Columns = std::move(columns);
    for (TREE_Item& item : m_Items)
        item.cells.resize(m_Columns.size());
    m_TitleRedraws.resize(m_Columns.size());
}

void TREE_Grid::SetColumnTitle(std::int32_t column, const std::string& title)
{
    if (column >= 0 && column < GetColumnCount())
        m_Columns[column].title = title;
}

const std::string& TREE_Grid::GetColumnTitle(std::int32_t column) const
{
    return column >= 0 && column < GetColumnCount() ? m_Columns[column].title : kNoText;
}

// --- items ---
std::int32_t TREE_Grid::InsertItem(std::int32_t before)
{
    TREE_Item item;
    item.cells.resize(m_Columns.size());
    if (before < 0 || before >= GetCount())
    {
        m_Items.push_back(std::move(item));
        return GetCount() - 1;
    }
    m_Items.insert(m_Items.begin() + before, std::move(item));
    return before;
}

void TREE_Grid::DeleteItem(std::int32_t row)
{
    if (row < 0 || row >= GetCount())
        return;
    m_Items.erase(m_Items.begin() + row);
    if (m_Selected >= GetCount())
        m_Selected = -1;
    if (m_CaretRow >= GetCount())
        m_CaretRow = GetCount() - 1;
}

void TREE_Grid::DeleteAll()
{
    m_Items.clear();
    m_Selected = -1;
    m_CaretRow = -1;
}

void TREE_Grid::SetRowTitle(std::int32_t row, const std::string& title)
{
    if (row >= 0 && row < GetCount())
        m_Items[row].rowTitle = title;
}

const std::string& TREE_Grid::GetRowTitle(std::int32_t row) const
{
    return row >= 0 && row < GetCount() ? m_Items[row].rowTitle : kNoText;
}

std::int32_t TREE_Grid::GetOptimalRowTitleWidth() const
{
    std::size_t widest = 0;
    for (const TREE_Item& item : m_Items)
        widest = std::max(widest, item.rowTitle.size());
    return static_cast<std::int32_t>(widest) * 6 + 8;
}

void TREE_Grid::SetItemData(std::int32_t row, std::intptr_t data)
{
    if (row >= 0 && row < GetCount())
        m_Items[row].data = data;
}
std::intptr_t TREE_Grid::GetItemData(std::int32_t row) const
{
    return row >= 0 && row < GetCount() ? m_Items[row].data : 0;
}
void TREE_Grid::SetItemPicture(std::int32_t row, HBITMAP picture)
{
    if (row >= 0 && row < GetCount())
        m_Items[row].picture = picture;
}
HBITMAP TREE_Grid::GetItemPicture(std::int32_t row) const
{
    return row >= 0 && row < GetCount() ? m_Items[row].picture : nullptr;
}
void TREE_Grid::SetItemPictures(HBITMAP pictures[3]) { std::copy_n(pictures, 3, m_ItemPictures); }

// --- cells ---
TREE_Cell& TREE_Grid::Cell(std::int32_t row, std::int32_t column)
{
    static TREE_Cell nowhere;
    if (row < 0 || row >= GetCount() || column < 0 || column >= GetColumnCount())
    {
        nowhere = TREE_Cell();
        return nowhere;
    }
    return m_Items[row].cells[column];
}

const TREE_Cell* TREE_Grid::FindCell(std::int32_t row, std::int32_t column) const
{
    if (row < 0 || row >= GetCount() || column < 0 || column >= GetColumnCount())
        return nullptr;
    return &m_Items[row].cells[column];
}

void TREE_Grid::SetCellText(std::int32_t row, std::int32_t column, const std::string& text)
{
    Cell(row, column).text = text;
}
const std::string& TREE_Grid::GetCellText(std::int32_t row, std::int32_t column) const
{
    const TREE_Cell* cell = FindCell(row, column);
    return cell ? cell->text : kNoText;
}
void TREE_Grid::SetCellPicture(std::int32_t row, std::int32_t column, HBITMAP picture)
{
    Cell(row, column).picture = picture;
}
HBITMAP TREE_Grid::GetCellPicture(std::int32_t row, std::int32_t column) const
{
    const TREE_Cell* cell = FindCell(row, column);
    return cell ? cell->picture : nullptr;
}
void TREE_Grid::SetCellData(std::int32_t row, std::int32_t column, std::intptr_t data)
{
    Cell(row, column).data = data;
}
std::intptr_t TREE_Grid::GetCellData(std::int32_t row, std::int32_t column) const
{
    const TREE_Cell* cell = FindCell(row, column);
    return cell ? cell->data : 0;
}
void TREE_Grid::SetCellBackground(std::int32_t row, std::int32_t column, COLORREF color)
{
    Cell(row, column).background = color;
}
COLORREF TREE_Grid::GetCellBackground(std::int32_t row, std::int32_t column) const
{
    const TREE_Cell* cell = FindCell(row, column);
    return cell ? cell->background : RGB(255, 255, 255);
}

// --- caret and geometry ---
void TREE_Grid::SetCaret(std::int32_t row, std::int32_t column)
{
    m_CaretRow = row;
    m_CaretColumn = column;
}

TREE_Rect TREE_Grid::GetTitleRect(std::int32_t column) const
{
    std::int32_t x = m_Config.rowTitleStyle ? m_Config.rowTitleWidth : 0;
    for (std::int32_t c = 0; c < column && c < GetColumnCount(); ++c)
        x += m_Columns[c].width;
    std::int32_t width = column >= 0 && column < GetColumnCount() ? m_Columns[column].width : 0;
    return {x, 0, x + width, kTitleHeight};
}

TREE_Rect TREE_Grid::GetCellRect(std::int32_t row, std::int32_t column) const
{
    TREE_Rect r = GetTitleRect(column);
    r.top = kTitleHeight + row * kRowHeight;
    r.bottom = r.top + kRowHeight;
    return r;
}

void TREE_Grid::EnsureVisible(std::int32_t row, std::int32_t) { m_EnsuredRow = row; }

HWND TREE_Grid::GetCellEditWindow(std::int32_t, std::int32_t) const { return m_Window; }

void TREE_Grid::InvalidateTitle(std::int32_t column)
{
    if (column >= 0 && column < static_cast<std::int32_t>(m_TitleRedraws.size()))
        ++m_TitleRedraws[column];
}

int TREE_Grid::TitleRedraws(std::int32_t column) const
{
    return column >= 0 && column < static_cast<std::int32_t>(m_TitleRedraws.size()) ? m_TitleRedraws[column] : 0;
}

// --- operator actions ---
void TREE_Grid::Notify(TREE_Notification code)
{
    WPARAM wParam = static_cast<WPARAM>(static_cast<std::uint32_t>(m_ID & 0xFFFF) |
                                        (static_cast<std::uint32_t>(code) << 16));
    SendMessageA(m_Parent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(m_Window));
}

void TREE_Grid::Click(std::int32_t row, std::int32_t column)
{
    SetCaret(row, column);
    m_Selected = row;
    Notify(TREE_Notification::kCaretChanged);
    Notify(TREE_Notification::kCellClicked);
}

void TREE_Grid::DoubleClick(std::int32_t row, std::int32_t column)
{
    SetCaret(row, column);
    m_Selected = row;
    Notify(TREE_Notification::kCellDoubleClicked);
}

LPARAM TREE_Grid::TitlePoint(std::int32_t column) const
{
    TREE_Rect r = GetTitleRect(column);
    return WIN_MakePointParam((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}
