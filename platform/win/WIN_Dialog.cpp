// Dialogs of the stand-in window system: windows made from the templates of a
// module's resource bundle, with static, button, edit, combo-box and list-box
// controls that answer the messages the suite sends them. Modal dialogs run
// the operator's scripted action inside DialogBoxParamA.
#include "win/WIN_Api.h"
#include "win/WIN_ResourceBundle.h"
#include "win/WIN_Script.h"
#include "win/iWIN_Objects.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace
{
constexpr int kBaseX = 6;
constexpr int kBaseY = 13;

struct DialogScript
{
    std::deque<std::function<void(HWND)>> actions;
    std::vector<UINT> run;
};

DialogScript& Script()
{
    static DialogScript script;
    return script;
}

int UnitsToX(int units) { return units * kBaseX / 4; }
int UnitsToY(int units) { return units * kBaseY / 8; }

std::vector<iWIN_ListEntry>& Entries(HWND control) { return control->entries; }

bool IsCombo(HWND control) { return control->className == "COMBOBOX"; }

// Copies the text and a zero; the length copied.
LRESULT CopyText(const std::string& text, char* buffer)
{
    if (!buffer)
        return 0;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

LRESULT InsertEntry(HWND control, LPARAM index, const char* text, LRESULT error)
{
    auto& entries = Entries(control);
    if (index < -1 || index > static_cast<LPARAM>(entries.size()))
        return error;
    std::size_t at = index == -1 ? entries.size() : static_cast<std::size_t>(index);
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), iWIN_ListEntry{text ? text : "", 0, false});
    if (control->current >= static_cast<int>(at))
        ++control->current;
    return static_cast<LRESULT>(at);
}

LRESULT ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& entries = Entries(control);
    const LRESULT error = IsCombo(control) ? CB_ERR : LB_ERR;
    auto valid = [&](WPARAM index) { return index < entries.size(); };
    switch (message)
    {
    case WM_SETTEXT: control->text = lParam ? reinterpret_cast<const char*>(lParam) : ""; return 1;
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(control->text.size());
    case WM_GETTEXT:
    {
        char* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        std::size_t length = std::min<std::size_t>(control->text.size(), wParam - 1);
        std::memcpy(buffer, control->text.data(), length);
        buffer[length] = '\0';
        return static_cast<LRESULT>(length);
    }
    case BM_GETCHECK: return control->check;
    case BM_SETCHECK: control->check = static_cast<int>(wParam); return 0;
    case BM_SETIMAGE:
    case STM_SETIMAGE:
    {
        HANDLE previous = control->image;
        control->image = reinterpret_cast<HANDLE>(lParam);
        control->imageType = static_cast<UINT>(wParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETIMAGE: return reinterpret_cast<LRESULT>(control->image);
    case EM_SETSEL:
        control->selectionStart = static_cast<int>(wParam);
        control->selectionEnd = static_cast<int>(lParam);
        return 0;
    case CB_ADDSTRING:
    case LB_ADDSTRING: return InsertEntry(control, -1, reinterpret_cast<const char*>(lParam), error);
    case CB_INSERTSTRING:
    case LB_INSERTSTRING:
        return InsertEntry(control, static_cast<LPARAM>(wParam), reinterpret_cast<const char*>(lParam), error);
    case CB_DELETESTRING:
    case LB_DELETESTRING:
        if (!valid(wParam))
            return error;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(wParam));
        if (control->current == static_cast<int>(wParam))
            control->current = -1;
        else if (control->current > static_cast<int>(wParam))
            --control->current;
        return static_cast<LRESULT>(entries.size());
    case CB_RESETCONTENT:
    case LB_RESETCONTENT:
        entries.clear();
        control->current = -1;
        return 0;
    case CB_GETCOUNT:
    case LB_GETCOUNT: return static_cast<LRESULT>(entries.size());
    case CB_GETCURSEL:
    case LB_GETCURSEL: return control->current;
    case CB_SETCURSEL:
        if (!valid(wParam))
        {
            control->current = -1;
            return CB_ERR;
        }
        control->current = static_cast<int>(wParam);
        return control->current;
    case CB_GETLBTEXTLEN: return valid(wParam) ? static_cast<LRESULT>(entries[wParam].text.size()) : CB_ERR;
    case CB_GETLBTEXT:
        return valid(wParam) ? CopyText(entries[wParam].text, reinterpret_cast<char*>(lParam)) : CB_ERR;
    case CB_GETITEMDATA: return valid(wParam) ? entries[wParam].data : CB_ERR;
    case CB_SETITEMDATA:
        if (!valid(wParam))
            return CB_ERR;
        entries[wParam].data = lParam;
        return 0;
    case LB_SETSEL:
    {
        // wParam: select or not; lParam: the entry, -1 for all.
        if (lParam == -1)
        {
            for (iWIN_ListEntry& entry : entries)
                entry.selected = wParam != 0;
            return 0;
        }
        if (lParam < 0 || !valid(static_cast<WPARAM>(lParam)))
            return LB_ERR;
        entries[static_cast<std::size_t>(lParam)].selected = wParam != 0;
        if (wParam)
            control->current = static_cast<int>(lParam);
        return 0;
    }
    case LB_GETSEL: return valid(wParam) ? (entries[wParam].selected ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT:
        return static_cast<LRESULT>(std::count_if(entries.begin(), entries.end(), [](const iWIN_ListEntry& e) {
            return e.selected;
        }));
    case LB_GETSELITEMS:
    {
        auto* out = reinterpret_cast<int*>(lParam);
        LRESULT written = 0;
        for (std::size_t i = 0; out && i < entries.size() && written < static_cast<LRESULT>(wParam); ++i)
            if (entries[i].selected)
                out[written++] = static_cast<int>(i);
        return written;
    }
    default: return DefWindowProcA(control, message, wParam, lParam);
    }
}

// The window procedure of every dialog: the dialog procedure first; what it
// leaves is handled as a dialog does by default.
LRESULT DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (dialog->dialogProc)
    {
        INT_PTR handled = dialog->dialogProc(dialog, message, wParam, lParam);
        if (handled || !iWIN_IsWindow(dialog))
            return handled;
    }
    switch (message)
    {
    case WM_CLOSE: SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); return 0;
    case WM_PAINT: ValidateRect(dialog, nullptr); return 0;
    default: return 0;
    }
}

HWND MakeDialog(HMODULE module, UINT id, HWND owner, DLGPROC proc, LPARAM init, bool modal)
{
    const WIN_DialogTemplate* form = iWIN_FindDialog(module, id);
    if (!form)
        return nullptr;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    RECT frame{UnitsToX(form->x), UnitsToY(form->y), UnitsToX(form->x + form->cx), UnitsToY(form->y + form->cy)};
    // Controls stand in the client area, which the template places; the
    // frame with its caption grows around it.
    const POINT client{frame.left, frame.top};
    AdjustWindowRectEx(&frame, style, false, WS_EX_DLGMODALFRAME);
    HWND dialog = WIN_CreateWindowEx(&DialogProc, nullptr, style, WS_EX_DLGMODALFRAME, frame);
    dialog->parent = nullptr;
    dialog->text = form->caption;
    dialog->templateId = LOWORD(id);
    dialog->modal = modal;
    (void)owner;
    for (const WIN_ControlTemplate& item : form->controls)
    {
        RECT place{client.x + UnitsToX(item.x), client.y + UnitsToY(item.y), client.x + UnitsToX(item.x + item.cx),
                   client.y + UnitsToY(item.y + item.cy)};
        HWND control = WIN_CreateWindowEx(&ControlProc, dialog, WS_CHILD | WS_VISIBLE, 0, place);
        control->controlId = item.id;
        control->className = item.className == "CHECKBOX" ? "BUTTON" : item.className == "BITMAP" ? "STATIC"
                                                                                                   : item.className;
        control->checkBox = item.className == "CHECKBOX";
        control->text = item.text;
    }
    dialog->dialogProc = proc;
    SendMessageA(dialog, WM_INITDIALOG, 0, init);
    if (iWIN_IsWindow(dialog))
        ShowWindow(dialog, SW_SHOW);
    return iWIN_IsWindow(dialog) ? dialog : nullptr;
}
}  // namespace

void iWIN_ResetDialogs()
{
    Script().actions.clear();
    Script().run.clear();
}

HWND CreateDialogParamA(HMODULE module, UINT id, HWND owner, DLGPROC proc, LPARAM init)
{
    return MakeDialog(module, id, owner, proc, init, false);
}

INT_PTR DialogBoxParamA(HMODULE module, UINT id, HWND owner, DLGPROC proc, LPARAM init)
{
    if (!iWIN_FindDialog(module, id))
        return -1;
    Script().run.push_back(LOWORD(id));
    HWND dialog = MakeDialog(module, id, owner, proc, init, true);
    if (!dialog)
        return -1;
    std::function<void(HWND)> action;
    if (!Script().actions.empty())
    {
        action = std::move(Script().actions.front());
        Script().actions.pop_front();
    }
    if (action && !dialog->ended)
        action(dialog);
    else if (!action && !dialog->ended)
        iWIN_AskOperatorModal(dialog);
    if (!iWIN_IsWindow(dialog))
        return -1;
    if (!dialog->ended)
        EndDialog(dialog, IDCANCEL);
    INT_PTR result = dialog->result;
    DestroyWindow(dialog);
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    if (!iWIN_IsWindow(dialog))
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    dialog->ended = true;
    dialog->result = result;
    dialog->visible = false;
    return true;
}

HWND GetDlgItem(HWND dialog, int id)
{
    if (iWIN_IsWindow(dialog))
        for (HWND window : iWIN_Windows())
            if (window->parent == dialog && window->controlId == id)
                return window;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

BOOL SetDlgItemTextA(HWND dialog, int id, const char* text)
{
    HWND item = GetDlgItem(dialog, id);
    return item && SendMessageA(item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item)
    {
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(
        SendMessageA(item, WM_GETTEXT, static_cast<WPARAM>(std::max(size, 0)), reinterpret_cast<LPARAM>(buffer)));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    std::string text = isSigned ? std::to_string(static_cast<std::int32_t>(value)) : std::to_string(value);
    return SetDlgItemTextA(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    if (translated)
        *translated = false;
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return 0;
    const std::string& text = item->text;
    std::size_t pos = 0;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    bool negative = isSigned && pos < text.size() && text[pos] == '-';
    if (negative)
        ++pos;
    if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos])))
        return 0;
    std::uint64_t value = 0;
    for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos)
    {
        value = value * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    if (isSigned && value > (negative ? 0x80000000ull : 0x7FFFFFFFull))
        return 0;
    if (translated)
        *translated = true;
    return negative ? static_cast<UINT>(-static_cast<std::int64_t>(value)) : static_cast<UINT>(value);
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageA(item, message, wParam, lParam) : 0;
}

LONG_PTR GetDialogBaseUnits() { return MAKELPARAM(kBaseX, kBaseY); }

void WIN_ScriptDialog(std::function<void(HWND dialog)> action) { Script().actions.push_back(std::move(action)); }
const std::vector<UINT>& WIN_DialogsRun() { return Script().run; }
