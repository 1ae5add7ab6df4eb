// The floating dialogs of the stand-in window system as the host's operator
// sees them: a dialog made from a template (CreateDialogParamA), shown and not
// modal, is named by its resource number ("128"). Typing into an edit,
// choosing in a combo or list box, checking a check box, pushing a button and
// clicking a list box's row send the dialog the WM_COMMAND an operator's input
// would.
#include "host/HOST_Operator.h"
#include "host/HOST_OperatorText.h"
#include "win/WIN_Api.h"
#include "win/WIN_Script.h"
#include "win/WIN_WindowPicture.h"
#include "win/iWIN_Objects.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Notification codes in WM_COMMAND.
constexpr WORD kClicked = 0;    // a button
constexpr WORD kSelChange = 1;  // a combo or list box
constexpr WORD kEditChange = 0x300;
// The height of a list box's row in pixels (8 dialog units).
constexpr int kRowHeight = 13;

void Notify(HWND dialog, HWND control, WORD code)
{
    SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(control->controlId) | (static_cast<WPARAM>(code) << 16),
                 reinterpret_cast<LPARAM>(control));
}

bool IsDialogOpen(HWND dialog) { return iWIN_IsWindow(dialog) && dialog->visible && !dialog->ended; }

HOST_OperatorResult Reach(void* context, std::int32_t item, HWND& control)
{
    HWND dialog = static_cast<HWND>(context);
    if (!IsDialogOpen(dialog))
        return HOST_kOperatorNoSuchItem;
    control = GetDlgItem(dialog, item);
    if (!control)
        return HOST_kOperatorNoSuchItem;
    if (!control->enabled || !control->visible)
        return HOST_kOperatorDisabled;
    return HOST_kOperatorDone;
}

// An entry by its text or by "#N" (from 0); -1: none.
int FindEntry(HWND control, const std::string& value)
{
    if (value.size() > 1 && value[0] == '#')
    {
        char* end = nullptr;
        const long index = std::strtol(value.c_str() + 1, &end, 10);
        if (*end || index < 0 || index >= static_cast<long>(control->entries.size()))
            return -1;
        return static_cast<int>(index);
    }
    for (std::size_t i = 0; i < control->entries.size(); ++i)
        if (control->entries[i].text == value)
            return static_cast<int>(i);
    return -1;
}

HOST_OperatorResult SetItem(void* context, std::int32_t item, const char* text)
{
    HWND control = nullptr;
    if (HOST_OperatorResult reach = Reach(context, item, control))
        return reach;
    HWND dialog = static_cast<HWND>(context);
    const std::string value = text ? text : "";
    if (control->className == "EDIT")
    {
        control->text = value;
        Notify(dialog, control, kEditChange);
        return HOST_kOperatorDone;
    }
    if (control->className == "COMBOBOX" || control->className == "LISTBOX")
    {
        const int index = FindEntry(control, value);
        if (index < 0)
            return HOST_kOperatorRefused;
        for (std::size_t i = 0; i < control->entries.size(); ++i)
            control->entries[i].selected = static_cast<int>(i) == index;
        control->current = index;
        Notify(dialog, control, kSelChange);
        return HOST_kOperatorDone;
    }
    if (control->className == "BUTTON")
    {
        int check = -1;
        if (value == "on" || value == "1" || value == "true")
            check = 1;
        else if (value == "off" || value == "0" || value == "false")
            check = 0;
        if (check < 0)
            return HOST_kOperatorRefused;
        if (control->check != check)
        {
            control->check = check;
            Notify(dialog, control, kClicked);
        }
        return HOST_kOperatorDone;
    }
    return HOST_kOperatorRefused;
}

HOST_OperatorResult SetCell(void*, std::int32_t, std::int32_t, std::int32_t, const char*)
{
    return HOST_kOperatorNoSuchItem;
}

HOST_OperatorResult Press(void* context, std::int32_t item, std::uint32_t)
{
    HWND control = nullptr;
    HWND dialog = static_cast<HWND>(context);
    // OK and Cancel without a button of their own: Enter and Escape send them.
    if ((item == IDOK || item == IDCANCEL) && IsDialogOpen(dialog) && !GetDlgItem(dialog, item))
    {
        SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(item), 0);
        return HOST_kOperatorDone;
    }
    if (HOST_OperatorResult reach = Reach(context, item, control))
        return reach;
    if (control->className != "BUTTON")
        return HOST_kOperatorRefused;
    Notify(static_cast<HWND>(context), control, kClicked);
    return HOST_kOperatorDone;
}

// A click on a list box's row: alone it selects only that row, with Ctrl it
// toggles the row, with Shift it selects from the current row to it.
HOST_OperatorResult Click(void* context, std::int32_t item, std::int32_t, std::int32_t y, std::uint32_t modifiers)
{
    HWND control = nullptr;
    if (HOST_OperatorResult reach = Reach(context, item, control))
        return reach;
    if (control->className != "LISTBOX" || y < 0)
        return HOST_kOperatorRefused;
    const int row = y / kRowHeight;
    if (row >= static_cast<int>(control->entries.size()))
        return HOST_kOperatorRefused;
    if (modifiers & HOST_kOperatorCtrl)
        control->entries[static_cast<std::size_t>(row)].selected = !control->entries[static_cast<std::size_t>(row)].selected;
    else
    {
        const int anchor = (modifiers & HOST_kOperatorShift) && control->current >= 0 ? control->current : row;
        const int low = anchor < row ? anchor : row;
        const int high = anchor < row ? row : anchor;
        for (std::size_t i = 0; i < control->entries.size(); ++i)
            control->entries[i].selected = static_cast<int>(i) >= low && static_cast<int>(i) <= high;
    }
    control->current = row;
    Notify(static_cast<HWND>(context), control, kSelChange);
    return HOST_kOperatorDone;
}

HOST_OperatorResult Drag(void*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint32_t)
{
    return HOST_kOperatorRefused;
}

bool WritePicture(void* context, const char* path, char* reason, std::int32_t size)
{
    HWND dialog = static_cast<HWND>(context);
    std::string why = "the dialog is closed";
    const bool open = IsDialogOpen(dialog);
    if (open)
        iWIN_PaintDialog(dialog);
    const bool written = open && WIN_WriteWindowPng(dialog, path ? path : "", &why);
    if (!written && reason && size > 0)
    {
        const std::size_t n = std::min<std::size_t>(why.size(), static_cast<std::size_t>(size) - 1);
        std::memcpy(reason, why.data(), n);
        reason[n] = 0;
    }
    return written;
}

// The narrow texts of controls are Windows-1252.
std::string Utf8(const std::string& text)
{
    static const char16_t kHigh[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                       0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string out;
    for (unsigned char c : text)
        HOST_OperatorAppendUtf8(out, c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : c);
    return out;
}

const char* KindOf(HWND control)
{
    if (control->className == "STATIC")
        return "text";
    if (control->className == "EDIT")
        return "edit";
    if (control->className == "BUTTON")
        return control->checkBox ? "check" : "button";
    if (control->className == "COMBOBOX" || control->className == "LISTBOX")
        return "list";
    return "user";
}

std::int32_t Describe(void* context, char* buffer, std::int32_t size)
{
    HWND dialog = static_cast<HWND>(context);
    std::string out;
    if (IsDialogOpen(dialog))
        for (HWND control : iWIN_Windows())
        {
            if (control->parent != dialog || !control->visible)
                continue;
            out += HOST_OperatorItemHead(control->controlId, KindOf(control),
                                         control->checkBox ? (control->check ? "on" : "off") : "", !control->enabled);
            HOST_OperatorAppendText(out, Utf8(control->text));
            out += '\n';
            for (std::size_t i = 0; i < control->entries.size(); ++i)
            {
                out += HOST_OperatorEntryHead(control->controlId, static_cast<std::int32_t>(i),
                                              control->entries[i].selected);
                HOST_OperatorAppendText(out, Utf8(control->entries[i].text));
                out += '\n';
            }
        }
    return HOST_OperatorCopyText(out, buffer, size);
}

bool IsOpenProc(void* context) { return IsDialogOpen(static_cast<HWND>(context)); }

// The record of a dialog, named by its template number.
void FillRecord(HWND dialog, const char* name, HOST_OperatorDialog* record)
{
    record->context = dialog;
    record->name = name;
    record->defaultItem = 0;
    record->cancelItem = 0;
    record->setItem = &SetItem;
    record->setCell = &SetCell;
    record->press = &Press;
    record->click = &Click;
    record->drag = &Drag;
    record->writePicture = &WritePicture;
    record->describe = &Describe;
    record->isOpen = &IsOpenProc;
}

bool FindFloating(void*, const char* name, HOST_OperatorDialog* record)
{
    if (!name || !record || record->size < sizeof(HOST_OperatorDialog))
        return false;
    static std::string shownName;
    const std::vector<HWND> windows = iWIN_Windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    {
        HWND dialog = *it;
        if (!dialog->dialogProc || dialog->modal || !IsDialogOpen(dialog) ||
            std::to_string(dialog->templateId) != name)
            continue;
        shownName = name;
        FillRecord(dialog, shownName.c_str(), record);
        return true;
    }
    return false;
}

std::int32_t OpenNames(void*, char* buffer, std::int32_t size)
{
    std::string out;
    for (HWND dialog : iWIN_Windows())
        if (dialog->dialogProc && !dialog->modal && IsDialogOpen(dialog))
            out += std::to_string(dialog->templateId) + "\n";
    return HOST_OperatorCopyText(out, buffer, size);
}

struct Offer
{
    HOST_OperatorDialogSource source{sizeof(HOST_OperatorDialogSource), nullptr, &FindFloating, &OpenNames};
    const HOST_OperatorTable* table = nullptr;
    // The library ends: its dialogs go from the host with it.
    ~Offer() { iWIN_OfferDialogsToOperator(nullptr); }
};

Offer& TheOffer()
{
    static Offer offer;
    return offer;
}
}  // namespace

bool iWIN_AskOperatorModal(HWND dialog)
{
    const HOST_OperatorTable* op = WIN_Operator();
    if (!op || !op->modalDialog)
        return false;
    const std::string name = std::to_string(dialog->templateId);
    HOST_OperatorDialog record;
    FillRecord(dialog, name.c_str(), &record);
    record.defaultItem = IDOK;
    record.cancelItem = IDCANCEL;
    op->modalDialog(&record);
    return true;
}

void iWIN_OfferDialogsToOperator(const HOST_OperatorTable* table)
{
    Offer& offer = TheOffer();
    if (offer.table == table)
        return;
    if (offer.table && offer.table->removeDialogSource)
        offer.table->removeDialogSource(&offer.source);
    offer.table = nullptr;
    if (table && table->addDialogSource)
    {
        table->addDialogSource(&offer.source);
        offer.table = table;
    }
}
