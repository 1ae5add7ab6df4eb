#include "adm/ADM_Operator.h"

#include "adm/ADM_Suites.h"
#include "host/HOST_OperatorText.h"
#include "tree/TREE_EditControl.h"
#include "tree/TREE_Grid.h"
#include "win/WIN_Input.h"
#include "win/WIN_Script.h"
#include "win/iWIN_Objects.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Tracker actions of a mouse moved with the button down, and of the right button.
constexpr std::int32_t kMouseDragAction = 1;
constexpr std::int32_t kRightButtonDownAction = 4;
constexpr std::int32_t kRightButtonUpAction = -4;
// Modifier bits of a tracker, and the keys held for a press.
constexpr std::uint32_t kTrackerShift = 0x20;
constexpr std::uint32_t kTrackerControl = 0x40;
constexpr std::uint32_t kTrackerAlt = 0x80;

ADMDialogRef DialogOf(void* context) { return static_cast<ADMDialogRef>(context); }

bool IsListType(const std::string& type)
{
    return type == kADMPopupListType || type == kADMScrollingPopupListType || type == kADMListBoxType ||
           type == kADMTextEditPopupType || type == kADMTextEditScrollingPopupType;
}

bool IsEditable(const std::string& type)
{
    return type == kADMTextEditPopupType || type == kADMTextEditScrollingPopupType;
}

// The item the operator can reach, or why not.
HOST_OperatorResult Reach(void* context, std::int32_t id, ADMItemRef& item)
{
    item = ADM_DialogGetItem(DialogOf(context), id);
    if (!item)
        return HOST_kOperatorNoSuchItem;
    if (!item->enabled || !item->visible)
        return HOST_kOperatorDisabled;
    return HOST_kOperatorDone;
}

// Holds the keys down while the operator acts, as the person's hand does.
class HeldKeys
{
public:
    explicit HeldKeys(std::uint32_t modifiers) : m_Modifiers(modifiers) { Set(true); }
    ~HeldKeys() { Set(false); }
    std::uint32_t TrackerBits() const
    {
        return ((m_Modifiers & HOST_kOperatorShift) ? kTrackerShift : 0) |
               ((m_Modifiers & HOST_kOperatorCtrl) ? kTrackerControl : 0) |
               ((m_Modifiers & HOST_kOperatorAlt) ? kTrackerAlt : 0);
    }

private:
    void Set(bool down) const
    {
        if (m_Modifiers & HOST_kOperatorShift)
            WIN_ScriptKeyDown(VK_SHIFT, down);
        if (m_Modifiers & HOST_kOperatorCtrl)
            WIN_ScriptKeyDown(VK_CONTROL, down);
        if (m_Modifiers & HOST_kOperatorAlt)
            WIN_ScriptKeyDown(VK_MENU, down);
    }
    std::uint32_t m_Modifiers;
};

bool ParseSwitch(const std::string& text, bool& on)
{
    if (text == "on" || text == "1" || text == "true")
        on = true;
    else if (text == "off" || text == "0" || text == "false")
        on = false;
    else
        return false;
    return true;
}

bool ParseNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(value);
}

// The entry of a list by its text, or by "#N".
ADMEntryRef FindEntry(ADMListRef list, const std::string& value)
{
    const std::int32_t count = ADM_ListNumberOfEntries(list);
    if (value.size() > 1 && value[0] == '#')
    {
        double index = 0;
        if (!ParseNumber(value.substr(1), index) || index != std::floor(index) || index < 0 || index >= count)
            return nullptr;
        return ADM_ListIndexEntry(list, static_cast<std::int32_t>(index));
    }
    for (std::int32_t i = 0; i < count; ++i)
    {
        ADMEntryRef entry = ADM_ListIndexEntry(list, i);
        char text[512];
        ADM_EntryGetText(entry, text, sizeof text);
        if (value == text)
            return entry;
    }
    return nullptr;
}

HOST_OperatorResult SetItem(void* context, std::int32_t id, const char* text)
{
    ADMItemRef item = nullptr;
    if (HOST_OperatorResult reach = Reach(context, id, item))
        return reach;
    const std::string value = text ? text : "";
    if (item->type == kADMCheckBoxType)
    {
        bool on = false;
        if (!ParseSwitch(value, on))
            return HOST_kOperatorRefused;
        item->boolValue = on;
    }
    else if (IsListType(item->type) && item->list && ADM_ListNumberOfEntries(item->list.get()) > 0 &&
             (!IsEditable(item->type) || FindEntry(item->list.get(), value)))
    {
        // An editable list takes one of its entries, else the text typed.
        ADMEntryRef entry = FindEntry(item->list.get(), value);
        if (!entry)
            return HOST_kOperatorRefused;
        ADM_EntryActivate(entry, true);
        for (auto& other : item->list->entries)
            other->selected = other.get() == entry;
        // An editable list's field then shows the entry chosen.
        if (IsEditable(item->type))
            item->text = entry->text;
    }
    else if (item->type == kADMTextEditType || IsEditable(item->type))
    {
        // A number item (one with a range) takes a number within it, as its
        // field shows it (percent fields in per cent).
        const bool numeric = item->maxValue > item->minValue;
        double number = 0;
        const bool isNumber = ParseNumber(value, number);
        if (numeric && (!isNumber || number < item->minValue || number > item->maxValue))
            return HOST_kOperatorRefused;
        ADM_ItemSetText(item, value.c_str());
        if (isNumber)
            item->floatValue = static_cast<float>(number);
    }
    else
        return HOST_kOperatorRefused;
    ADM_SendNotification(item->dialog, item, kADMUserChangedNotifier);
    return HOST_kOperatorDone;
}

// The grid of a table item, and the in-place editor it opens.
TREE_Grid* GridOf(ADMItemRef item)
{
    for (HWND window : iWIN_Windows())
        if (TREE_Grid* grid = TREE_Grid::FromWindow(window))
            if (window->parent == item->window || window->parent == item->dialog->window)
                return grid;
    return nullptr;
}

// A table whose item the dialog numbers itself is named by its grid's
// control number: the grid inside the dialog, or why it cannot be reached.
HOST_OperatorResult ReachGrid(ADMDialogRef dialog, std::int32_t id, TREE_Grid*& grid)
{
    for (HWND window : iWIN_Windows())
    {
        TREE_Grid* found = TREE_Grid::FromWindow(window);
        if (!found || found->GetID() != id)
            continue;
        // The grid sits in an item of the dialog, which shows it or not.
        for (auto& item : dialog->items)
            if (item->window && item->window == window->parent)
            {
                grid = found;
                return item->visible && item->enabled ? HOST_kOperatorDone : HOST_kOperatorDisabled;
            }
    }
    return HOST_kOperatorNoSuchItem;
}

HOST_OperatorResult SetCell(void* context, std::int32_t id, std::int32_t row, std::int32_t column, const char* text)
{
    ADMItemRef item = nullptr;
    TREE_Grid* grid = nullptr;
    if (HOST_OperatorResult reach = Reach(context, id, item))
    {
        if (reach != HOST_kOperatorNoSuchItem)
            return reach;
        if (HOST_OperatorResult byGrid = ReachGrid(DialogOf(context), id, grid))
            return byGrid;
    }
    else
        grid = GridOf(item);
    if (!grid || column < 0 || column >= grid->GetColumnCount() || row < 0 || row > grid->GetCount())
        return HOST_kOperatorNoSuchItem;
    if (row == 0)
    {
        // The header: its title is clicked.
        SendMessageA(grid->Window(), WM_LBUTTONDOWN, 0, grid->TitlePoint(column));
        SendMessageA(grid->Window(), WM_LBUTTONUP, 0, grid->TitlePoint(column));
        return HOST_kOperatorDone;
    }
    const std::string value = text ? text : "";
    // A refused cell still in edit takes the next value typed into it; the
    // table holds every other cell until then.
    bool editing = false;
    for (HWND window : iWIN_Windows())
        editing = editing || TREE_EditControl::FromWindow(window) || TREE_ComboControl::FromWindow(window);
    if (!editing)
        grid->DoubleClick(row - 1, column);
    else if (grid->GetCaretRow() != row - 1 || grid->GetCaretColumn() != column)
        return HOST_kOperatorRefused;
    HWND editor = nullptr;
    for (HWND window : iWIN_Windows())
    {
        if (TREE_EditControl* edit = TREE_EditControl::FromWindow(window))
        {
            edit->SetText(value);
            editor = window;
            break;
        }
        if (TREE_ComboControl* combo = TREE_ComboControl::FromWindow(window))
        {
            const auto& entries = combo->Entries();
            int index = -1;
            for (std::size_t i = 0; i < entries.size(); ++i)
                if (entries[i] == value)
                    index = static_cast<int>(i);
            if (index < 0)
            {
                grid->Notify(TREE_Notification::kEditCancelled);
                return HOST_kOperatorRefused;
            }
            combo->SetCurSel(index);
            editor = window;
            break;
        }
    }
    // A cell that opens no editor does not take a value.
    if (!editor)
        return HOST_kOperatorRefused;
    grid->Notify(TREE_Notification::kEditConfirmed);
    // The table kept its editor open: the value was not taken, and the cell
    // stays in edit with it until the operator types another.
    if (iWIN_IsWindow(editor))
        return HOST_kOperatorRefused;
    return HOST_kOperatorDone;
}

// The item is still there after a handler ran (a handler may destroy it).
bool Alive(void* context, std::int32_t id, ADMItemRef item) { return ADM_DialogGetItem(DialogOf(context), id) == item; }

// The mouse comes into the item, goes down and up at the point, and leaves.
void MouseClick(void* context, std::int32_t id, ADMItemRef item, ADM_Point point, bool right, std::uint32_t bits)
{
    ADM_TrackAction(item, kADMEnterAction, point, bits);
    if (Alive(context, id, item))
        ADM_TrackAction(item, right ? kRightButtonDownAction : kADMButtonDownAction, point, bits);
    if (Alive(context, id, item))
        ADM_TrackAction(item, right ? kRightButtonUpAction : kADMButtonUpAction, point, bits);
    if (Alive(context, id, item))
        ADM_TrackAction(item, kADMLeaveAction, point, bits);
}

HOST_OperatorResult Press(void* context, std::int32_t id, std::uint32_t modifiers)
{
    ADMItemRef item = nullptr;
    if (HOST_OperatorResult reach = Reach(context, id, item))
        return reach;
    HeldKeys keys(modifiers);
    if (item->trackProc && item->type == kADMUserType)
    {
        // A user item (a picture button) is pressed with the mouse.
        const ADM_Point centre{item->bounds.Width() / 2, item->bounds.Height() / 2};
        MouseClick(context, id, item, centre, false, keys.TrackerBits());
    }
    else
        ADM_ClickItem(item);
    return HOST_kOperatorDone;
}

// Clicks and drags go to user items and to items that track the mouse
// themselves (a list whose entries the plug-in draws and tracks); a
// standard item is pressed or set.
HOST_OperatorResult ReachUserItem(void* context, std::int32_t id, ADMItemRef& item)
{
    if (HOST_OperatorResult reach = Reach(context, id, item))
        return reach;
    return item->type == kADMUserType || item->trackProc ? HOST_kOperatorDone : HOST_kOperatorRefused;
}

HOST_OperatorResult Click(void* context, std::int32_t id, std::int32_t x, std::int32_t y, std::uint32_t modifiers)
{
    ADMItemRef item = nullptr;
    if (HOST_OperatorResult reach = ReachUserItem(context, id, item))
        return reach;
    HeldKeys keys(modifiers);
    MouseClick(context, id, item, ADM_Point{x, y}, (modifiers & HOST_kOperatorRightButton) != 0, keys.TrackerBits());
    return HOST_kOperatorDone;
}

HOST_OperatorResult Drag(void* context, std::int32_t id, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                         std::int32_t y2, std::uint32_t modifiers)
{
    ADMItemRef item = nullptr;
    if (HOST_OperatorResult reach = ReachUserItem(context, id, item))
        return reach;
    HeldKeys keys(modifiers);
    // In, down, the way in eight steps, up: enough for a tracker to see the path.
    constexpr int kSteps = 8;
    ADM_TrackAction(item, kADMEnterAction, ADM_Point{x1, y1}, keys.TrackerBits());
    if (Alive(context, id, item))
        ADM_TrackAction(item, kADMButtonDownAction, ADM_Point{x1, y1}, keys.TrackerBits());
    for (int step = 1; step <= kSteps && Alive(context, id, item); ++step)
        ADM_TrackAction(item, kMouseDragAction,
                        ADM_Point{x1 + (x2 - x1) * step / kSteps, y1 + (y2 - y1) * step / kSteps}, keys.TrackerBits());
    if (Alive(context, id, item))
        ADM_TrackAction(item, kADMButtonUpAction, ADM_Point{x2, y2}, keys.TrackerBits());
    return HOST_kOperatorDone;
}

// A modal dialog stays up until an item ends it; a floating one while it exists.
bool IsOpen(void* context) { return !DialogOf(context)->ended; }

bool WritePicture(void* context, const char* path, char* reason, std::int32_t size)
{
    std::string why = "the dialog is closed";
    bool written = false;
    for (const auto& dialog : ADM_GetModel().dialogs)
        if (dialog.get() == DialogOf(context))
            written = ADM_WriteDialogPng(DialogOf(context), path ? path : "", &why);
    if (!written && reason && size > 0)
    {
        const std::size_t n = std::min<std::size_t>(why.size(), static_cast<std::size_t>(size) - 1);
        std::memcpy(reason, why.data(), n);
        reason[n] = 0;
    }
    return written;
}

std::string Utf8(const std::u16string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        HOST_OperatorAppendUtf8(out, c);
    }
    return out;
}

const char* KindOf(const std::string& type)
{
    if (type == kADMTextStaticType)
        return "text";
    if (type == kADMTextEditType)
        return "edit";
    if (type == kADMButtonType)
        return "button";
    if (type == kADMCheckBoxType)
        return "check";
    if (IsListType(type) || type == kADMHierarchyListBoxType)
        return "list";
    if (type == kADMFrameType)
        return "frame";
    if (type == kADMItemGroupType)
        return "group";
    return "user";
}

// The entries of a hierarchical list, depth first, counted as one list.
void DescribeHierarchy(std::string& out, std::int32_t id, const ADM_HierListRec* list, std::int32_t& index, int depth)
{
    if (!list || depth > 32)
        return;
    for (const auto& entry : list->entries)
    {
        out += HOST_OperatorEntryHead(id, index++, entry->selected) + std::string(2 * depth, ' ');
        HOST_OperatorAppendText(out, Utf8(entry->text));
        out += '\n';
        DescribeHierarchy(out, id, entry->child.get(), index, depth + 1);
    }
}

std::int32_t Describe(void* context, char* buffer, std::int32_t size)
{
    std::string out;
    for (const auto& item : DialogOf(context)->items)
    {
        if (!item->visible)
            continue;
        const bool check = item->type == kADMCheckBoxType;
        out += HOST_OperatorItemHead(item->id, KindOf(item->type), check ? (item->boolValue ? "on" : "off") : "",
                                     !item->enabled);
        // A picture button without a text is named by its tool tip.
        HOST_OperatorAppendText(out, Utf8(item->text.empty() && item->type == kADMUserType ? item->tip : item->text));
        out += '\n';
        if (item->list)
            for (std::size_t i = 0; i < item->list->entries.size(); ++i)
            {
                const ADM_EntryRec& entry = *item->list->entries[i];
                if (entry.separator)
                    continue;
                // A popup shows its active entry as the chosen one.
                out += HOST_OperatorEntryHead(item->id, static_cast<std::int32_t>(i),
                                              entry.selected || item->list->active == &entry);
                HOST_OperatorAppendText(out, Utf8(entry.text));
                out += '\n';
            }
        std::int32_t index = 0;
        DescribeHierarchy(out, item->id, item->hierList.get(), index, 0);
    }
    return HOST_OperatorCopyText(out, buffer, size);
}

bool FindFloating(void*, const char* name, HOST_OperatorDialog* record)
{
    if (!name || !record || record->size < sizeof(HOST_OperatorDialog))
        return false;
    auto& dialogs = ADM_GetModel().dialogs;
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
    {
        ADMDialogRef dialog = it->get();
        if (!dialog->modal && dialog->visible && dialog->name == name)
        {
            *record = ADM_OperatorDialogOf(dialog);
            return true;
        }
    }
    return false;
}

std::int32_t OpenNames(void*, char* buffer, std::int32_t size)
{
    std::string out;
    for (const auto& dialog : ADM_GetModel().dialogs)
        if (!dialog->modal && dialog->visible)
            out += dialog->name + "\n";
    return HOST_OperatorCopyText(out, buffer, size);
}

struct Offer
{
    HOST_OperatorDialogSource source;
    const HOST_OperatorTable* table = nullptr;
    // The library ends: its dialogs go from the host with it.
    ~Offer() { ADM_WithdrawDialogsFromOperator(); }
};

Offer& TheOffer()
{
    static Offer offer{HOST_OperatorDialogSource{sizeof(HOST_OperatorDialogSource), nullptr, &FindFloating, &OpenNames}};
    return offer;
}
}  // namespace

HOST_OperatorDialog ADM_OperatorDialogOf(ADMDialogRef dialog)
{
    HOST_OperatorDialog record;
    record.context = dialog;
    record.name = dialog->name.c_str();
    record.defaultItem = dialog->defaultItemID;
    record.cancelItem = dialog->cancelItemID;
    record.setItem = &SetItem;
    record.setCell = &SetCell;
    record.press = &Press;
    record.click = &Click;
    record.drag = &Drag;
    record.isOpen = &IsOpen;
    record.writePicture = &WritePicture;
    record.describe = &Describe;
    return record;
}

void ADM_OfferDialogsToOperator()
{
    Offer& offer = TheOffer();
    const HOST_OperatorTable* table = WIN_Operator();
    if (offer.table == table || !table || !table->addDialogSource)
        return;
    ADM_WithdrawDialogsFromOperator();
    table->addDialogSource(&offer.source);
    offer.table = table;
}

void ADM_WithdrawDialogsFromOperator()
{
    Offer& offer = TheOffer();
    if (offer.table && offer.table->removeDialogSource)
        offer.table->removeDialogSource(&offer.source);
    offer.table = nullptr;
}
