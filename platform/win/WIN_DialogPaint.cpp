// The dialog controls of the window system painted from their state, as a
// person sees them, before a picture of their dialog is composed.
#include "win/WIN_Api.h"
#include "win/WIN_ControlLook.h"
#include "win/iWIN_Objects.h"

namespace
{
// List rows are one text line high (8 dialog units).
constexpr int kListRowHeight = 13;

void PaintControl(HWND control, bool isDefault)
{
    RECT client{};
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    const std::string& cls = control->className;
    const bool enabled = control->enabled;
    if (cls == "STATIC")
        WIN_LookStatic(dc, client, control->text, enabled);
    else if (cls == "BUTTON" && control->checkBox)
        WIN_LookCheck(dc, client, control->text, control->check, false, enabled);
    else if (cls == "BUTTON")
        WIN_LookButton(dc, client, control->text, enabled, isDefault);
    else if (cls == "EDIT")
        WIN_LookEdit(dc, client, control->text, enabled);
    else if (cls == "COMBOBOX")
    {
        const int current = control->current;
        const bool chosen = current >= 0 && current < static_cast<int>(control->entries.size());
        WIN_LookPopup(dc, client, chosen ? control->entries[static_cast<std::size_t>(current)].text : control->text,
                      enabled);
    }
    else if (cls == "LISTBOX")
    {
        // A single-choice list marks its current entry; a multiple-choice one
        // its selected entries.
        bool anySelected = false;
        for (const iWIN_ListEntry& entry : control->entries)
            anySelected = anySelected || entry.selected;
        std::vector<WIN_LookEntry> rows;
        for (std::size_t i = 0; i < control->entries.size(); ++i)
            rows.push_back({control->entries[i].text,
                            anySelected ? control->entries[i].selected : static_cast<int>(i) == control->current,
                            false});
        WIN_LookListBox(dc, client, rows, kListRowHeight, enabled);
    }
    ReleaseDC(control, dc);
}
}  // namespace

void iWIN_PaintDialog(HWND dialog)
{
    if (!iWIN_IsWindow(dialog))
        return;
    // The push button numbered IDOK is the dialog's default.
    for (HWND control : iWIN_Windows())
        if (control->parent == dialog && control->visible && !control->className.empty())
            PaintControl(control, control->controlId == IDOK);
}
