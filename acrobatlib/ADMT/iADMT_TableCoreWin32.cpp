#include "ADMT/iADMT_TableCoreWin32.h"

#include "ADMW/ADMW_StringEntryDialog.h"
#include "GLIB/GLIB_Log.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "tree/TREE_EditControl.h"
#include "win/WIN_Api.h"
#include "win/WIN_Input.h"

#include <algorithm>
#include <map>

namespace
{
constexpr std::uint32_t kGridStyle = 0x50830024;
constexpr std::uint32_t kGridStyleHorizontalScroll = 0x50930064;
constexpr std::uint32_t kGridStyleVerticalScroll = 0x00200040;
constexpr std::uint32_t kButtonShadowColor = 0x80000010;
constexpr UINT kCheckOnBitmap = 20000;
constexpr UINT kCheckOffBitmap = 20001;
constexpr unsigned kSetAllString = 20100;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
// The system brush answered for the title editor's colour message.
constexpr LRESULT kTitleEditorBrush = 1;

// Process-wide state of the tables.
std::map<HWND, iADMT_TableCoreWin32*>& Registry()
{
    static std::map<HWND, iADMT_TableCoreWin32*> registry;
    return registry;
}
std::string gStartText;
std::int32_t gPressedColumn = -1;
bool gPressedInside = false;
WNDPROC gTitleEditorPrevious = nullptr;

void Log(unsigned level, const std::string& text)
{
    GLIB_LogMessage(level, text.c_str(), "iADMT_TableCoreWin32", __LINE__);
}

std::string WindowsErrorText() { return "Windows error " + std::to_string(GetLastError()); }

std::string SetAllText()
{
    char buffer[256];
    XCHG_LoadResourceString(kSetAllString, buffer, sizeof buffer);
    return buffer;
}

// The title-button test: strictly inside (press, move) or inclusive (release).
bool InTitle(const TREE_Rect& r, int x, int y, bool inclusive)
{
    if (inclusive)
        return r.left - 2 <= x && x <= r.right - 2 && r.top - 2 <= y && y <= r.bottom - 2;
    return r.left - 2 < x && x < r.right - 2 && r.top - 2 < y && y < r.bottom - 2;
}

void Release(HBITMAP& bitmap)
{
    if (bitmap)
        DeleteObject(bitmap);
    bitmap = nullptr;
}
}  // namespace

iADMT_TableCoreWin32::iADMT_TableCoreWin32(HWND parent, std::int32_t left, std::int32_t top, std::int32_t right,
                                           std::int32_t bottom, std::int32_t gridID, std::int32_t editorID,
                                           ADMT_TableCallbacks* callbacks)
    : iADMT_TableCore(callbacks), m_Parent(parent), m_Rect{left, top, right, bottom}, m_GridID(gridID),
      m_EditorID(editorID)
{
}

iADMT_TableCoreWin32::~iADMT_TableCoreWin32()
{
    Registry().erase(m_Grid);
    if (m_Listener)
    {
        m_Listener->Detach();
        m_Listener.reset();
    }
    Detach();
    if (m_PicturesLoaded)
    {
        for (HBITMAP& picture : m_ItemPictures)
            Release(picture);
        Release(m_DefaultPicture);
        Release(m_CheckOff);
        Release(m_CheckOn);
    }
    for (auto& column : m_Swatches)
        for (HBITMAP& swatch : column)
            Release(swatch);
    m_Columns.clear();
}

iADMT_TableCoreWin32* iADMT_TableCoreWin32::FromGridWindow(HWND grid)
{
    auto found = Registry().find(grid);
    return found == Registry().end() ? nullptr : found->second;
}

TREE_Column iADMT_TableCoreWin32::MakeColumn(const ADMT_ColumnDesc& desc, std::int32_t index) const
{
    TREE_Column column;
    column.width = desc.width;
    std::int32_t cell = desc.cellJustification;
    if (cell < 0 || cell > 2)
    {
        Log(GLIB_LOG_ERROR, "Invalid cell justification style: " + std::to_string(cell) + " for column " +
                                std::to_string(index));
        cell = 0;
    }
    std::int32_t title = desc.titleJustification;
    if (title < 0 || title > 2)
    {
        Log(GLIB_LOG_ERROR, "Invalid title justification style: " + std::to_string(title) + " for column " +
                                std::to_string(index));
        title = 0;
    }
    column.cellAlign = cell | TREE_kCellAlignFlag;
    column.titleAlign = title | TREE_kTitleAlignFlag;
    column.title = desc.title;
    if (desc.cellStyle == ADMT_ColumnDesc::kCheckBox && (cell == 1 || cell == 2))
        column.pictureAlign = cell;
    column.index = index;
    column.resizeStyle = desc.resizable ? 2 : 3;
    column.secondWidth = static_cast<std::uint16_t>(desc.secondWidth);
    return column;
}

void iADMT_TableCoreWin32::CreateControl(const ADMT_TableSettings& settings,
                                         const std::vector<ADMT_ColumnDesc>& columns)
{
    std::uint32_t style = settings.horizontalScrollBar ? kGridStyleHorizontalScroll : kGridStyle;
    if (settings.verticalScrollBar)
        style |= kGridStyleVerticalScroll;
    m_Grid = TREE_Grid::Create(m_Parent, m_GridID, m_Rect, style);
    if (!m_Grid)
        Log(GLIB_LOG_FATAL, "Failed to create SftTree window: " + WindowsErrorText());
    Registry()[m_Grid] = this;
    TREE_Grid& grid = *Grid();

    std::vector<TREE_Column> controlColumns;
    bool picturesNeeded = false;
    for (std::size_t i = 0; i < columns.size(); ++i)
    {
        controlColumns.push_back(MakeColumn(columns[i], static_cast<std::int32_t>(i)));
        picturesNeeded |= columns[i].cellStyle == ADMT_ColumnDesc::kCheckBox ||
                          columns[i].cellStyle == ADMT_ColumnDesc::kColor;
    }
    grid.SetColumns(std::move(controlColumns));

    TREE_Config& config = grid.Config();
    config.treeLines = false;
    config.expandButtons = false;
    config.showTruncated = true;
    if (settings.gridLines)
    {
        config.gridShown = true;
        config.gridStyle = 2;
    }
    config.titlesShown = settings.header > 0;
    config.multiLineTitles = settings.header > 0;
    config.rowTitleStyle = settings.rowHeaderWidth > 0 ? 2 : 0;
    config.rowTitleWidth = settings.rowHeaderWidth > 0 ? settings.rowHeaderWidth : 0;
    config.noFocusStyle = settings.keepFocusLook ? 0 : 2;
    config.scrollTips = false;
    config.openEnded = false;
    if (columns.size() > 1)
    {
        config.reorderColumns = true;
        config.optimalColumnWidths = true;
    }
    config.charSearchMode = 2;
    config.charSearchColumn = -1;

    std::vector<std::uint32_t> colors = grid.GetColors();
    if (colors.size() >= 29)
        colors[27] = colors[28] = kButtonShadowColor;
    grid.SetColors(colors);

    m_Swatches.assign(columns.size(), {});
    if (picturesNeeded)
        LoadPictures(!columns.empty() && (columns[0].cellStyle == ADMT_ColumnDesc::kCheckBox ||
                                          columns[0].cellStyle == ADMT_ColumnDesc::kColor));

    m_Listener = std::make_unique<ADMT_TableWinEventHelper>();
    m_Listener->Attach(m_Parent, reinterpret_cast<LONG_PTR>(this));
    Attach(m_Grid, 0);
}

HBITMAP iADMT_TableCoreWin32::MakeSwatch(int red, int green, int blue, bool framed) const
{
    BITMAPINFO info;
    info.bmiHeader.biWidth = 16;
    info.bmiHeader.biHeight = -16;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits)
        return bitmap;
    auto* pixels = static_cast<std::uint32_t*>(bits);
    auto pixel = [](int r, int g, int b) {
        return (static_cast<std::uint32_t>(r & 0xFF) << 16) | (static_cast<std::uint32_t>(g & 0xFF) << 8) |
               static_cast<std::uint32_t>(b & 0xFF);
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            std::uint32_t value = pixel(red, green, blue);
            if (x == 0 || y == 0 || x == 15 || y == 15)
                value = pixel(255, 255, 255);
            else if (framed && (x == 1 || y == 1 || x == 14 || y == 14))
                value = pixel(0, 0, 0);
            pixels[y * 16 + x] = value;
        }
    return bitmap;
}

void iADMT_TableCoreWin32::LoadPictures(bool itemPictures)
{
    TREE_Grid& grid = *Grid();
    if (itemPictures)
    {
        for (HBITMAP& picture : m_ItemPictures)
            picture = MakeSwatch(255, 255, 255, true);
        grid.SetItemPictures(m_ItemPictures);
        grid.Config().itemPictureAlign = 1;
    }
    if (!m_DefaultPicture)
    {
        m_DefaultPicture = MakeSwatch(255, 255, 255, true);
        grid.SetDefaultCellPicture(m_DefaultPicture);
    }
    m_CheckOff = LoadBitmapA(XCHG_GetPluginModule(), kCheckOffBitmap);
    if (!m_CheckOff)
        Log(GLIB_LOG_ERROR, "Failed to load checkbox off bitmap: " + WindowsErrorText());
    m_CheckOn = LoadBitmapA(XCHG_GetPluginModule(), kCheckOnBitmap);
    if (!m_CheckOn)
        Log(GLIB_LOG_ERROR, "Failed to load checkbox on bitmap: " + WindowsErrorText());
    m_PicturesLoaded = true;
}

// --- columns ---
void iADMT_TableCoreWin32::SetColumnWidth(std::int32_t column, std::int32_t width)
{
    std::vector<TREE_Column> columns = Grid()->GetColumns();
    if (column >= 0 && column < static_cast<std::int32_t>(columns.size()))
    {
        columns[column].width = width;
        Grid()->SetColumns(std::move(columns));
    }
}

std::int32_t iADMT_TableCoreWin32::GetColumnWidth(std::int32_t column)
{
    const std::vector<TREE_Column>& columns = Grid()->GetColumns();
    return column >= 0 && column < static_cast<std::int32_t>(columns.size()) ? columns[column].width : 0;
}

void iADMT_TableCoreWin32::SetColumnTitle(std::int32_t column, const std::string& text)
{
    Grid()->SetColumnTitle(column, text);
}

std::int32_t iADMT_TableCoreWin32::GetColumnCount() { return Grid()->GetColumnCount(); }

void iADMT_TableCoreWin32::AddColumns(const std::vector<ADMT_ColumnDesc>& columns)
{
    std::vector<TREE_Column> all = Grid()->GetColumns();
    bool pictures = false;
    for (std::size_t i = 0; i < columns.size(); ++i)
    {
        all.push_back(MakeColumn(columns[i], static_cast<std::int32_t>(m_Columns.size() + i)));
        pictures |= columns[i].cellStyle == ADMT_ColumnDesc::kCheckBox ||
                    columns[i].cellStyle == ADMT_ColumnDesc::kColor;
    }
    Grid()->SetColumns(std::move(all));
    m_Swatches.resize(m_Swatches.size() + columns.size());
    iADMT_TableCore::AddColumns(columns);
    if (pictures && !m_PicturesLoaded)
        LoadPictures(false);
}

void iADMT_TableCoreWin32::RemoveColumns(std::int32_t count)
{
    std::vector<TREE_Column> all = Grid()->GetColumns();
    std::size_t keep = all.size() > static_cast<std::size_t>(std::max(count, 0)) ? all.size() - count : 0;
    all.resize(keep);
    Grid()->SetColumns(std::move(all));
    while (m_Swatches.size() > keep)
    {
        for (HBITMAP& swatch : m_Swatches.back())
            Release(swatch);
        m_Swatches.pop_back();
    }
    iADMT_TableCore::RemoveColumns(count);
}

// --- rows ---
void iADMT_TableCoreWin32::RemoveAllRows()
{
    Grid()->DeleteAll();
    for (auto& column : m_Swatches)
    {
        for (HBITMAP& swatch : column)
            Release(swatch);
        column.clear();
    }
}

void iADMT_TableCoreWin32::SetRowCount(std::int32_t count)
{
    RemoveAllRows();
    for (std::int32_t i = 0; i < count; ++i)
        InsertRows("", -1, 1);
}

std::int32_t iADMT_TableCoreWin32::GetRowCount() { return Grid()->GetCount(); }

void iADMT_TableCoreWin32::InsertRows(const char* title, std::int32_t before, std::int32_t count)
{
    TREE_Grid& grid = *Grid();
    for (std::int32_t i = 0; i < count; ++i)
    {
        std::int32_t row = grid.InsertItem(before);
        // The swatch lists follow the rows, so a picture stays with its row.
        for (auto& column : m_Swatches)
            if (row < static_cast<std::int32_t>(column.size()))
                column.insert(column.begin() + row, nullptr);
    }
    if (title && *title)
        grid.SetRowTitle(before, title);
}

void iADMT_TableCoreWin32::DeleteRows(std::int32_t row, std::int32_t count)
{
    TREE_Grid& grid = *Grid();
    for (std::int32_t i = 0; i < count && row >= 0 && row < grid.GetCount(); ++i)
    {
        grid.DeleteItem(row);
        for (auto& column : m_Swatches)
            if (row < static_cast<std::int32_t>(column.size()))
            {
                Release(column[row]);
                column.erase(column.begin() + row);
            }
    }
}

void iADMT_TableCoreWin32::SetRowTitle(std::int32_t row, const std::string& text)
{
    Grid()->SetRowTitle(row, text);
    Grid()->Config().rowTitleWidth = Grid()->GetOptimalRowTitleWidth();
}

// --- cells ---
void iADMT_TableCoreWin32::SetCellText(std::int32_t row, std::int32_t column, const std::string& text)
{
    if (row == -1)
        Grid()->SetColumnTitle(column, text);
    else
        Grid()->SetCellText(row, column, text);
}

std::string iADMT_TableCoreWin32::GetCellText(std::int32_t row, std::int32_t column)
{
    const std::string& text = row == -1 ? Grid()->GetColumnTitle(column) : Grid()->GetCellText(row, column);
    return text.substr(0, 255);
}

void iADMT_TableCoreWin32::SetCheckState(std::int32_t row, std::int32_t column, bool on)
{
    HBITMAP picture = on ? m_CheckOn : m_CheckOff;
    if (column == 0)
    {
        Grid()->SetItemPicture(row, picture);
        Grid()->SetItemData(row, on);
    }
    else
    {
        Grid()->SetCellPicture(row, column, picture);
        Grid()->SetCellData(row, column, on);
    }
}

bool iADMT_TableCoreWin32::GetCheckState(std::int32_t row, std::int32_t column)
{
    return column == 0 ? Grid()->GetItemData(row) != 0 : Grid()->GetCellData(row, column) != 0;
}

void iADMT_TableCoreWin32::SetCellChoice(std::int32_t row, std::int32_t column, std::int32_t index)
{
    if (column < 0 || column >= static_cast<std::int32_t>(m_Columns.size()))
        return;
    const auto& choices = m_Columns[column].choices;
    if (index >= 0 && index < static_cast<std::int32_t>(choices.size()))
        SetCellText(row, column, choices[index]);
}

std::int32_t iADMT_TableCoreWin32::GetCellChoice(std::int32_t row, std::int32_t column)
{
    if (column < 0 || column >= static_cast<std::int32_t>(m_Columns.size()))
        return 0;
    const auto& choices = m_Columns[column].choices;
    std::string text = GetCellText(row, column);
    auto found = std::find(choices.begin(), choices.end(), text);
    return static_cast<std::int32_t>(found - choices.begin());
}

void iADMT_TableCoreWin32::SetCellColor(std::int32_t row, std::int32_t column, int red, int green, int blue,
                                        const char* text)
{
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= static_cast<std::int32_t>(m_Swatches.size()))
        return;
    HBITMAP swatch = MakeSwatch(red, green, blue, true);
    if (column == 0)
        Grid()->SetItemPicture(row, swatch);
    else
        Grid()->SetCellPicture(row, column, swatch);
    auto& list = m_Swatches[column];
    if (static_cast<std::int32_t>(list.size()) <= row)
        list.resize(row + 1, nullptr);
    Release(list[row]);
    list[row] = swatch;
    if (text)
        SetCellText(row, column, text);
}

void iADMT_TableCoreWin32::ClearCellColor(std::int32_t row, std::int32_t column)
{
    if (column < 0 || column >= static_cast<std::int32_t>(m_Swatches.size()))
        return;
    if (column == 0)
        Grid()->SetItemPicture(row, nullptr);
    else
        Grid()->SetCellPicture(row, column, nullptr);
    auto& list = m_Swatches[column];
    if (row >= 0 && row < static_cast<std::int32_t>(list.size()))
        Release(list[row]);
}

void iADMT_TableCoreWin32::SetCellBackground(std::int32_t row, std::int32_t column, std::int32_t kind)
{
    COLORREF color = kWhite;
    if (kind == 1)
        color = kLightGrey;
    else if (kind != 0)
        Log(GLIB_LOG_ERROR, "Invalid cell background color: " + std::to_string(kind));
    Grid()->SetCellBackground(row, column, color);
}

// --- selection and display ---
void iADMT_TableCoreWin32::SetSelectedRow(std::int32_t row) { Grid()->SetSelectedRow(row); }
std::int32_t iADMT_TableCoreWin32::GetSelectedRow() { return Grid()->GetSelectedRow(); }
void iADMT_TableCoreWin32::SetSelectedCell(std::int32_t row, std::int32_t) { SetSelectedRow(row); }
void iADMT_TableCoreWin32::GetSelectedCell(std::int32_t* row, std::int32_t* column)
{
    if (row)
        *row = GetSelectedRow();
    if (column)
        *column = -1;
}
void iADMT_TableCoreWin32::ShowControl() { Grid()->SetVisible(true); }
void iADMT_TableCoreWin32::HideControl() { Grid()->SetVisible(false); }
void iADMT_TableCoreWin32::Resize(std::int32_t width, std::int32_t height)
{
    m_Rect.right = m_Rect.left + width;
    m_Rect.bottom = m_Rect.top + height;
    Grid()->SetRect(m_Rect);
}
void iADMT_TableCoreWin32::Update()
{
    if (TREE_Grid* grid = Grid())
        grid->Update();
}
void iADMT_TableCoreWin32::Enable(bool enable) { Grid()->SetEnabled(enable); }

std::int32_t iADMT_TableCoreWin32::CellStyle(std::int32_t column) const
{
    return column >= 0 && column < static_cast<std::int32_t>(m_Columns.size()) ? m_Columns[column].cellStyle : -1;
}

// --- in-place editing ---
LRESULT iADMT_TableCoreWin32::TitleEditorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLOREDIT)
        return kTitleEditorBrush;  // text background 0x808080
    return CallWindowProcA(gTitleEditorPrevious, window, message, wParam, lParam);
}

void iADMT_TableCoreWin32::BeginEdit(std::int32_t row, std::int32_t column)
{
    m_EditRow = row;
    m_EditColumn = column;
    if (m_Callbacks)
        m_Callbacks->OnEditBegin(row, column);
    TREE_Grid& grid = *Grid();
    m_SavedNoFocus = grid.Config().noFocusStyle;
    grid.Config().noFocusStyle = 2;
    TREE_Rect rect;
    if (row == -1)
        rect = grid.GetTitleRect(column);
    else
    {
        grid.EnsureVisible(row, column);
        rect = grid.GetCellRect(row, column);
    }
    HWND host = grid.GetCellEditWindow(row == -1 ? 0 : row, column);
    grid.Update();

    const std::int32_t style = CellStyle(column);
    if (style == ADMT_ColumnDesc::kText)
    {
        HWND edit = TREE_EditControl::Create(host, m_EditorID, rect.left, rect.top, rect.right, rect.bottom);
        if (!edit)
        {
            Log(GLIB_LOG_ERROR, "Failed to create edit control for text editing: " + WindowsErrorText());
            return;
        }
        if (row == -1)
        {
            m_TitleEditorHost = host;
            gTitleEditorPrevious = reinterpret_cast<WNDPROC>(
                SetWindowLongA(host, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&TitleEditorProc)));
        }
        TREE_EditControl* control = TREE_EditControl::FromWindow(edit);
        control->SetFont(grid.GetFont());
        control->SetText(row == -1 ? SetAllText() : grid.GetCellText(row, column));
        control->SelectAll();
        SetFocus(edit);
        m_Editor = edit;
    }
    else if (style == ADMT_ColumnDesc::kDropDown)
    {
        const auto& choices = m_Columns[column].choices;
        const std::string text = grid.GetCellText(row, column);
        int found = -1;
        std::size_t longest = 0;
        for (std::size_t i = 0; i < choices.size(); ++i)
        {
            if (choices[i] == text)
                found = static_cast<int>(i);
            longest = std::max(longest, choices[i].size());
        }
        const auto units = static_cast<std::int32_t>(GetDialogBaseUnits());
        HWND combo = TREE_ComboControl::Create(host, m_EditorID, rect.left, rect.top,
                                               static_cast<std::int32_t>(longest) * (units & 0xFFFF),
                                               static_cast<std::int32_t>(choices.size()) * 4 * (units >> 16));
        if (!combo)
        {
            Log(GLIB_LOG_ERROR, "Failed to create edit control for dropdown list editing: " + WindowsErrorText());
            return;
        }
        TREE_ComboControl* control = TREE_ComboControl::FromWindow(combo);
        for (const std::string& choice : choices)
            control->AddString(choice);
        control->SetFont(grid.GetFont());
        control->ShowDropDown(true);
        control->SetCurSel(found);
        m_Editor = combo;
    }
    else
        Log(GLIB_LOG_ERROR, "Invalid cell style " + std::to_string(style) + " for column " + std::to_string(column));
}

void iADMT_TableCoreWin32::EndEdit(std::int32_t row, std::int32_t column, bool accept)
{
    m_EditSettled = true;
    const std::int32_t style = CellStyle(column);
    if (style == ADMT_ColumnDesc::kText)
    {
        if (accept)
        {
            TREE_EditControl* edit = TREE_EditControl::FromWindow(m_Editor);
            // The whole text up to the cell's 255 characters.
            std::string text = edit ? edit->GetText(256) : std::string();
            std::string before = GetCellText(row, column);
            SetCellText(row, column, text);
            if (text != before && m_Callbacks)
            {
                m_Callbacks->OnCellChanged(row, column);
                m_Callbacks->OnTableChanged();
            }
        }
        if (m_TitleEditorHost)
        {
            SetWindowLongA(m_TitleEditorHost, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(gTitleEditorPrevious));
            m_TitleEditorHost = nullptr;
        }
    }
    else if (style == ADMT_ColumnDesc::kDropDown)
    {
        TREE_ComboControl* combo = TREE_ComboControl::FromWindow(m_Editor);
        if (accept && combo)
        {
            int selected = combo->GetCurSel();
            if (selected < 0)
                SetCellText(row, column, GetCellText(row, column));
            else
                SetCellText(row, column, combo->Entries()[selected]);
        }
        if (m_Callbacks)
            m_Callbacks->OnTableChanged();
        if (combo)
        {
            combo->ShowDropDown(false);
            combo->ResetContent();
        }
    }
    else
        Log(GLIB_LOG_ERROR, "Invalid cell style " + std::to_string(style) + " for column " + std::to_string(column));
    if (m_Editor)
        DestroyWindow(m_Editor);
    m_Editor = nullptr;
    if (TREE_Grid* grid = Grid())
        grid->Config().noFocusStyle = m_SavedNoFocus;
    if (m_Callbacks)
        m_Callbacks->OnEditEnd(row, column);
}

bool iADMT_TableCoreWin32::OnCommand(UINT message, WPARAM wParam, LPARAM)
{
    if (message != WM_COMMAND || LOWORD(wParam) != static_cast<WORD>(m_GridID))
        return true;
    TREE_Grid& grid = *Grid();
    auto accept = [this](std::int32_t row, std::int32_t column, const std::string& text) {
        return !m_Callbacks || m_Callbacks->AcceptValue(row, column, text);
    };
    switch (static_cast<TREE_Notification>(HIWORD(wParam)))
    {
    case TREE_Notification::kCaretChanged:
        if (m_Callbacks)
            m_Callbacks->OnCaretRow(grid.GetCaretRow());
        return true;
    case TREE_Notification::kColumnsResized:
        grid.RecalcHorizontalExtent();
        return false;
    case TREE_Notification::kEditCancelled:
        if (m_Editor)
        {
            EndEdit(m_EditRow, m_EditColumn, false);
            gStartText.clear();
            m_EditRow = m_EditColumn = kNoEdit;
        }
        return false;
    case TREE_Notification::kEditConfirmed:
    {
        if (!m_Editor)
            return false;
        m_EditSettled = true;
        const std::int32_t row = m_EditRow, column = m_EditColumn;
        const std::int32_t style = CellStyle(column);
        if (style == ADMT_ColumnDesc::kDropDown)
            EndEdit(row, column, true);
        else if (style == ADMT_ColumnDesc::kText)
        {
            TREE_EditControl* edit = TREE_EditControl::FromWindow(m_Editor);
            const std::string text = edit->GetText(256);
            if (row == -1)
            {
                const std::string setAll = SetAllText();
                if (text == setAll)
                    EndEdit(row, column, false);
                else
                {
                    m_EditSettled = false;
                    if (!accept(-1, column, text))
                    {
                        edit->SetText(setAll);
                        edit->SelectAll();
                        SetFocus(m_Editor);
                        return false;
                    }
                    m_EditSettled = true;
                    for (std::int32_t r = 0; r < grid.GetCount(); ++r)
                        SetCellText(r, column, text);
                    EndEdit(row, column, false);
                }
            }
            else if (text == gStartText)
            {
                EndEdit(row, column, false);
                grid.EnsureVisible(row, column);
            }
            else
            {
                m_EditSettled = false;
                if (!accept(row, column, text))
                {
                    edit->SetText(gStartText);
                    edit->SelectAll();
                    SetFocus(m_Editor);
                    return false;
                }
                m_EditSettled = true;
                EndEdit(row, column, true);
                grid.EnsureVisible(row, column);
            }
        }
        m_EditRow = m_EditColumn = kNoEdit;
        return false;
    }
    case TREE_Notification::kCellClicked:
    {
        m_EditRow = grid.GetCaretRow();
        m_EditColumn = grid.GetCaretColumn();
        if (m_EditColumn < 0 || m_EditColumn >= static_cast<std::int32_t>(m_Columns.size()) ||
            !m_Columns[m_EditColumn].editable)
            return false;
        const std::int32_t style = CellStyle(m_EditColumn);
        if (style == ADMT_ColumnDesc::kCheckBox)
        {
            SetCheckState(m_EditRow, m_EditColumn, !GetCheckState(m_EditRow, m_EditColumn));
            if (m_Callbacks)
                m_Callbacks->OnTableChanged();
            return true;
        }
        if (style == ADMT_ColumnDesc::kDropDown)
        {
            gStartText = grid.GetCellText(m_EditRow, m_EditColumn);
            BeginEdit(m_EditRow, m_EditColumn);
            return false;
        }
        return true;
    }
    case TREE_Notification::kCellDoubleClicked:
        m_EditRow = grid.GetCaretRow();
        m_EditColumn = grid.GetCaretColumn();
        if (m_EditColumn >= 0 && m_EditColumn < static_cast<std::int32_t>(m_Columns.size()) &&
            m_Columns[m_EditColumn].editable && CellStyle(m_EditColumn) == ADMT_ColumnDesc::kText)
        {
            gStartText = grid.GetCellText(m_EditRow, m_EditColumn);
            BeginEdit(m_EditRow, m_EditColumn);
        }
        return false;
    default:
        return true;
    }
}

// --- header buttons ---
LRESULT iADMT_TableCoreWin32::CallPreviousWndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    TREE_Grid* grid = Grid();
    if (!grid)
        return XCHG_WinWindowSubclass::CallPreviousWndProc(message, wParam, lParam);
    const int x = WIN_PointX(lParam), y = WIN_PointY(lParam);
    switch (message)
    {
    case WM_LBUTTONDOWN:
    {
        LRESULT result = XCHG_WinWindowSubclass::CallPreviousWndProc(message, wParam, lParam);
        gPressedColumn = grid->GetCaretColumn();
        gPressedInside = true;
        if (!InTitle(grid->GetTitleRect(gPressedColumn), x, y, false))
            gPressedColumn = -1;
        else
        {
            SetCapture(m_Grid);
            grid->InvalidateTitle(gPressedColumn);
        }
        return result;
    }
    case WM_MOUSEMOVE:
        if (GetCapture() == m_Grid && gPressedColumn != -1)
        {
            bool inside = InTitle(grid->GetTitleRect(gPressedColumn), x, y, false);
            if (inside != gPressedInside)
            {
                gPressedInside = inside;
                grid->InvalidateTitle(gPressedColumn);
            }
        }
        return XCHG_WinWindowSubclass::CallPreviousWndProc(message, wParam, lParam);
    case WM_LBUTTONUP:
    {
        LRESULT result = XCHG_WinWindowSubclass::CallPreviousWndProc(message, wParam, lParam);
        if (GetCapture() == m_Grid && gPressedColumn != -1)
        {
            ReleaseCapture();
            gPressedColumn = -1;
        }
        const std::int32_t column = grid->GetCaretColumn();
        if (column >= 0 && InTitle(grid->GetTitleRect(column), x, y, true))
        {
            grid->InvalidateTitle(column);
            if (column < static_cast<std::int32_t>(m_Columns.size()) && m_Columns[column].headerButton)
                RunColumnEdit(column);
        }
        return result;
    }
    default:
        return XCHG_WinWindowSubclass::CallPreviousWndProc(message, wParam, lParam);
    }
}

void iADMT_TableCoreWin32::RunColumnEdit(std::int32_t column)
{
    TREE_Grid& grid = *Grid();
    const std::int32_t selected = grid.GetSelectedRow();
    const std::string initial = grid.GetCellText(selected >= 0 ? selected : 0, column);
    if (m_Callbacks)
        m_Callbacks->OnEditBegin(-1, column);
    const ADMT_ColumnDesc& desc = m_Columns[column];
    const ADM_Rect over{m_Rect.left, m_Rect.top, m_Rect.right, m_Rect.bottom};
    ADMW_StringEntryDialog dialog;
    for (;;)
    {
        if (!dialog.Run(desc.dialogTitle, desc.dialogPrompt, initial, over))
        {
            if (m_Callbacks)
                m_Callbacks->OnEditEnd(-1, column);
            return;
        }
        if (!m_Callbacks || m_Callbacks->AcceptValue(-1, column, dialog.GetValue()))
            break;
    }
    bool changed = false;
    for (std::int32_t row = 0; row < grid.GetCount(); ++row)
    {
        if (grid.GetCellText(row, column) != dialog.GetValue())
            changed = true;
        grid.SetCellText(row, column, dialog.GetValue());
    }
    if (m_Callbacks)
    {
        m_Callbacks->OnEditEnd(-1, column);
        if (changed)
            m_Callbacks->OnTableChanged();
    }
}
