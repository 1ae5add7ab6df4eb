#include "XCHG/XCHG_Dialog.h"

#include "GLIB/GLIB_Exception.h"
#include "PDFL/PDFL_HostCallbackGuard.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_DebugOutput.h"
#include "XCHG/XCHG_HostCallbackGuard.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_PluginKit.h"
#include "XCHG/XCHG_WinCalls5.h"
#include "host/HOST_Raise.h"
#include "win/WIN_Api.h"

#include <cstring>
#include <new>

namespace
{
constexpr HOST_ErrorCode kUnknownFailure = 0x40000001;

int ItemId(int item) { return static_cast<std::uint16_t>(item); }
}  // namespace

XCHG_Dialog::~XCHG_Dialog() { m_Values.clear(); }

LRESULT XCHG_Dialog::CallPreviousWndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_DESTROY:
    case WM_MOVE:
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_CLOSE:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_TIMER:
    case WM_SIZING:
    case WM_MOVING: return XCHG_AVWindowObj::CallPreviousWndProc(message, wParam, lParam);
    default: return XCHG_WinWindowSubclass::CallPreviousWndProc(message, wParam, lParam);
    }
}

HMODULE XCHG_Dialog::GetResourceModule() { return m_Module; }

void XCHG_Dialog::OnDidActivate() { XCHG_AVCall203(GetHostWindow()); }

UINT XCHG_Dialog::GetItemText(int item, char* buffer, int size)
{
    return GetDlgItemTextA(GetWindow(), ItemId(item), buffer, size);
}

void XCHG_Dialog::SetItemInt(int item, int value)
{
    SetDlgItemInt(GetWindow(), ItemId(item), static_cast<UINT>(value), true);
}

void XCHG_Dialog::MoveItem(int item, int x, int y, int width, int height)
{
    MoveWindow(GetItem(item), x, y, width, height, true);
}

void XCHG_Dialog::SetItemImage(int item, HANDLE handle, bool isBitmap)
{
    ItemMessage(item, BM_SETIMAGE, isBitmap ? IMAGE_BITMAP : IMAGE_ICON, reinterpret_cast<LPARAM>(handle));
}

void XCHG_Dialog::SetItemText(int item, const char* text) { SetDlgItemTextA(GetWindow(), ItemId(item), text); }

void XCHG_Dialog::OnCommand(int, int) {}

INT_PTR XCHG_Dialog::DialogMessage(UINT message, WPARAM wParam, LPARAM)
{
    if (message != WM_COMMAND)
        return 0;
    if (HIWORD(wParam) <= 1)
        OnCommand(LOWORD(wParam), 0);
    return 1;
}

void XCHG_Dialog::Create(unsigned resourceId, HOST_Word, bool deferred, HOST_Word)
{
    m_Deferred = deferred ? 1 : 0;
    if (deferred)
        return;
    m_Module = XCHG_GetResourceModule();
    auto self = reinterpret_cast<LPARAM>(this);
    HWND window = CreateDialogParamA(m_Module, resourceId, gXCHG_Kit.appWindow, &DlgProc, self);
    if (!window)
    {
        m_Module = XCHG_GetPluginModule();
        window = CreateDialogParamA(m_Module, resourceId, gXCHG_Kit.appWindow, &DlgProc, self);
    }
    XCHG_WinCall1(reinterpret_cast<HOST_Word>(window));
}

INT_PTR XCHG_Dialog::DlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    HOST_ErrorCode code = kUnknownFailure;
    try
    {
        if (message == WM_INITDIALOG)
        {
            reinterpret_cast<XCHG_Dialog*>(lParam)->CreateFromPlatformWindow(window, 0, 0);
            return 1;
        }
        auto* bound = static_cast<XCHG_WinWindowSubclass*>(GetPropA(window, kPropertyName));
        auto* dialog = dynamic_cast<XCHG_Dialog*>(bound);
        return dialog ? dialog->DialogMessage(message, wParam, lParam) : 0;
    }
    catch (const GLIB_Exception& exception)
    {
        code = exception.GetCode();
    }
    catch (const std::bad_alloc&)
    {
        code = kUnknownFailure;
    }
    catch (...)
    {
        if (HOST_IsRaiseInFlight())
            throw;
        XCHG_DebugPrintf("%s::%s caught an unknown exception\n", "XCHG_Dialog", "DlgProc");
    }
    PDFL_RaiseHostError(code);
}

void XCHG_Dialog::DoIdle(void* clientData)
{
    XCHG_HostCallbackGuard("XCHG_Dialog", "DoIdle", [&] {
        if (auto* dialog = static_cast<XCHG_Dialog*>(clientData))
            dialog->OnIdle();
    });
}

// --- plain helpers ---
LRESULT XCHG_Dialog::ItemMessage(int item, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return SendDlgItemMessageA(GetWindow(), ItemId(item), message, wParam, lParam);
}

HWND XCHG_Dialog::GetItem(int item) const { return GetDlgItem(GetWindow(), ItemId(item)); }
void XCHG_Dialog::EnableItem(int item) { EnableWindow(GetItem(item), true); }
void XCHG_Dialog::DisableItem(int item) { EnableWindow(GetItem(item), false); }
void XCHG_Dialog::ShowItem(int item) { ShowWindow(GetItem(item), SW_SHOW); }
void XCHG_Dialog::HideItem(int item) { ShowWindow(GetItem(item), SW_HIDE); }

int XCHG_Dialog::GetItemInt(int item) const
{
    return static_cast<int>(GetDlgItemInt(GetWindow(), ItemId(item), nullptr, true));
}

void XCHG_Dialog::SetCheck(int item, int on) { ItemMessage(item, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
bool XCHG_Dialog::IsChecked(int item) const { return ItemMessage(item, BM_GETCHECK, 0, 0) != 0; }

bool XCHG_Dialog::ToggleCheck(int item)
{
    bool on = !IsChecked(item);
    SetCheck(item, on);
    return on;
}

void XCHG_Dialog::SetEditSelection(int item, int start, int end)
{
    ItemMessage(item, EM_SETSEL, static_cast<WPARAM>(start), end);
}

int XCHG_Dialog::GetComboSelection(int item) const { return static_cast<int>(ItemMessage(item, CB_GETCURSEL, 0, 0)); }
void XCHG_Dialog::SetComboSelection(int item, int index) { ItemMessage(item, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

int XCHG_Dialog::GetComboEntryText(int item, int index, char* buffer, int size) const
{
    int length = static_cast<int>(ItemMessage(item, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
    if (length >= size)
        return length;
    return static_cast<int>(ItemMessage(item, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

int XCHG_Dialog::AddComboString(int item, const char* text)
{
    LRESULT count = ItemMessage(item, CB_GETCOUNT, 0, 0);
    return static_cast<int>(ItemMessage(item, CB_INSERTSTRING, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(text)));
}

void XCHG_Dialog::DeleteComboString(int item, int index)
{
    ItemMessage(item, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
}
void XCHG_Dialog::ResetCombo(int item) { ItemMessage(item, CB_RESETCONTENT, 0, 0); }

LONG_PTR XCHG_Dialog::GetComboItemData(int item, int index) const
{
    return ItemMessage(item, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
}

void XCHG_Dialog::SetComboItemData(int item, int index, LONG_PTR data)
{
    ItemMessage(item, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
}

int XCHG_Dialog::GetListCount(int item) const { return static_cast<int>(ItemMessage(item, LB_GETCOUNT, 0, 0)); }
int XCHG_Dialog::GetListSelection(int item) const { return static_cast<int>(ItemMessage(item, LB_GETCURSEL, 0, 0)); }
int XCHG_Dialog::GetListSelCount(int item) const { return static_cast<int>(ItemMessage(item, LB_GETSELCOUNT, 0, 0)); }

int XCHG_Dialog::GetListSelItems(int item, int count, int* buffer) const
{
    return static_cast<int>(ItemMessage(item, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buffer)));
}

void XCHG_Dialog::SelectListEntry(int item, int index) { ItemMessage(item, LB_SETSEL, 1, index); }

bool XCHG_Dialog::IsListEntrySelected(int item, int index) const
{
    return ItemMessage(item, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

std::vector<std::int32_t>& XCHG_Dialog::Row(int item)
{
    auto id = static_cast<std::size_t>(ItemId(item));
    if (m_Values.size() <= id)
        m_Values.resize(id + 1);
    return m_Values[id];
}

int XCHG_Dialog::AddListString(int item, const char* text)
{
    int index = static_cast<int>(ItemMessage(item, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    if (index >= 0)
        SetListValue(item, index, 0);
    return index;
}

int XCHG_Dialog::InsertListString(int item, int index, const char* text)
{
    int at = static_cast<int>(ItemMessage(item, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    if (at >= 0)
    {
        std::vector<std::int32_t>& row = Row(item);
        if (row.size() < static_cast<std::size_t>(at))
            row.resize(static_cast<std::size_t>(at), 0);
        row.insert(row.begin() + at, 0);
    }
    return at;
}

void XCHG_Dialog::DeleteListString(int item, int index)
{
    std::vector<std::int32_t>& row = Row(item);
    if (index >= 0 && static_cast<std::size_t>(index) < row.size())
        row.erase(row.begin() + index);
    ItemMessage(item, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void XCHG_Dialog::ResetList(int item)
{
    Row(item).clear();
    ItemMessage(item, LB_RESETCONTENT, 0, 0);
}

std::int32_t XCHG_Dialog::GetListValue(int item, int index) const
{
    auto id = static_cast<std::size_t>(ItemId(item));
    if (id >= m_Values.size() || index < 0 || static_cast<std::size_t>(index) >= m_Values[id].size())
        return 0;
    return m_Values[id][static_cast<std::size_t>(index)];
}

void XCHG_Dialog::SetListValue(int item, int index, std::int32_t value)
{
    if (index < 0)
        return;
    std::vector<std::int32_t>& row = Row(item);
    if (row.size() <= static_cast<std::size_t>(index))
        row.resize(static_cast<std::size_t>(index) + 1, 0);
    row[static_cast<std::size_t>(index)] = value;
}
