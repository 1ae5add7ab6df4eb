#include "adm/ADM_Model.h"

#include "adm/ADM_ListEntries.h"
#include "adm/ADM_Operator.h"
#include "adm/ADM_Painter.h"
#include "adm/ADM_Suites.h"
#include "win/WIN_Api.h"
#include "win/WIN_Script.h"
#include "win/WIN_ControlLook.h"
#include "win/WIN_WindowPicture.h"
#include "win/iWIN_Objects.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
ADM_Model& ModelInstance()
{
    static ADM_Model model;
    return model;
}

std::u16string FromNarrow(const char* text)
{
    std::u16string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : ""); *p; ++p)
        out.push_back(*p);
    return out;
}

std::string ToNarrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out.push_back(c < 256 ? static_cast<char>(c) : '?');
    return out;
}

void CopyOut(const std::string& text, char* buffer, std::int32_t size)
{
    if (!buffer || size <= 0)
        return;
    std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
}

void CopyOutW(const std::u16string& text, char16_t* buffer, std::int32_t units)
{
    if (!buffer || units <= 0)
        return;
    std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(units - 1));
    std::copy_n(text.data(), n, buffer);
    buffer[n] = 0;
}

constexpr const char* kCheckStateProperty = "ADM_CheckState";

// Item and dialog windows; a check box answers for its check state.
LRESULT ADMWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    if (message == ADM_kSetCheckMessage)
        SetPropA(window, kCheckStateProperty, reinterpret_cast<HANDLE>(wParam));
    else if (message == ADM_kGetCheckMessage)
        return reinterpret_cast<LRESULT>(GetPropA(window, kCheckStateProperty));
    return 0;
}

// What the windows show where nothing has drawn: the dialog's background.
COLORREF BackgroundColour()
{
    const ADM_RGBColor c = ADM_StandardColor(kADMBackgroundColor);
    return RGB(c.red >> 8, c.green >> 8, c.blue >> 8);
}

// The windows stand where the dialog manager places the dialog and its items
// (screen pixels), shown as the items are, so that the window system draws
// into each item's own area and composes them at their places.
void PlaceItemWindow(ADMItemRef item)
{
    if (!item->window)
        return;
    const ADM_Rect origin = item->dialog ? item->dialog->bounds : ADM_Rect{};
    const ADM_Rect& b = item->bounds;
    item->window->rect = RECT{origin.left + b.left, origin.top + b.top, origin.left + b.right, origin.top + b.bottom};
    item->window->visible = item->visible;
}

void PlaceWindows(ADMDialogRef dialog)
{
    if (dialog->window)
    {
        const ADM_Rect& b = dialog->bounds;
        dialog->window->rect = RECT{b.left, b.top, b.right, b.bottom};
    }
    for (auto& item : dialog->items)
        PlaceItemWindow(item.get());
}

ADMDialogRef MakeDialog(ADMPluginRef plugin, const char* name, std::int32_t resourceID, std::int32_t style,
                        bool modal, void* userData)
{
    ADM_Model& model = ModelInstance();
    auto dialog = std::make_unique<ADM_DialogRec>();
    dialog->plugin = plugin;
    dialog->name = name ? name : "";
    dialog->resourceID = resourceID;
    dialog->style = style;
    dialog->modal = modal;
    dialog->userData = userData;
    dialog->window = WIN_CreateWindow(&ADMWindowProc);
    WIN_SetWindowBackground(dialog->window, BackgroundColour());
    auto found = model.resources.find(resourceID);
    if (found != model.resources.end())
    {
        const ADM_DialogTemplate& t = found->second;
        dialog->bounds = {0, 0, t.width, t.height};
        dialog->minWidth = t.minWidth;
        dialog->minHeight = t.minHeight;
        for (const ADM_ItemTemplate& it : t.items)
        {
            ADMItemRef item = ADM_ItemCreate(dialog.get(), it.id, it.type.c_str(), it.bounds);
            item->text = FromNarrow(it.text.c_str());
            item->style = it.style;
        }
    }
    PlaceWindows(dialog.get());
    model.dialogs.push_back(std::move(dialog));
    ADM_OfferDialogsToOperator();
    return model.dialogs.back().get();
}

void FreeDialog(ADMDialogRef dialog)
{
    ADM_Model& model = ModelInstance();
    for (auto& item : dialog->items)
    {
        if (item->destroyProc)
            item->destroyProc(item.get());
        if (item->window)
            DestroyWindow(item->window);
    }
    if (dialog->window)
        DestroyWindow(dialog->window);
    std::erase_if(model.dialogs, [dialog](const auto& d) { return d.get() == dialog; });
}

void DestroyDialogNow(ADMDialogRef dialog)
{
    if (dialog->destroyProc)
        dialog->destroyProc(dialog);
    FreeDialog(dialog);
}

void Record(ADMDrawerRef drawer, ADM_DrawOp::Kind kind, const ADM_Rect& r, ADMIconRef icon = nullptr)
{
    if (!drawer)
        return;
    ADM_DrawOp op;
    op.kind = kind;
    op.rect = r;
    op.color = drawer->color;
    op.icon = icon;
    ADM_PaintOp(*drawer, op);
    if (drawer->ops)
        drawer->ops->push_back(std::move(op));
}

// What a number item's field shows when no text was typed into it: its value
// with its places and its unit.
std::string FieldText(ADMItemRef item)
{
    if (!item->text.empty() || item->maxValue <= item->minValue)
        return ADM_PaintText(item->text);
    char number[64];
    std::snprintf(number, sizeof number, "%.*f", std::clamp(item->precision, 0, 6), static_cast<double>(item->floatValue));
    std::int32_t units = item->units == kADMAppUnits1 ? ModelInstance().appUnits : item->units;
    switch (units)
    {
    case kADMPointUnits: return std::string(number) + " pt";
    case kADMInchUnits: return std::string(number) + " in";
    case kADMMillimeterUnits: return std::string(number) + " mm";
    case kADMCentimeterUnits: return std::string(number) + " cm";
    case kADMPicaUnits: return std::string(number) + " pc";
    case kADMPercentUnits: return std::string(number) + "%";
    default: return number;
    }
}

bool IsPopup(const std::string& type)
{
    return type == kADMPopupListType || type == kADMScrollingPopupListType || type == kADMTextEditPopupType ||
           type == kADMTextEditScrollingPopupType;
}

// The text a closed popup shows: an editable one its field, else its chosen entry.
std::string PopupText(ADMItemRef item)
{
    const bool editable = item->type == kADMTextEditPopupType || item->type == kADMTextEditScrollingPopupType;
    if (editable || !item->list)
        return ADM_PaintText(item->text);
    ADMEntryRef chosen = item->list->active;
    for (const auto& entry : item->list->entries)
        if (!chosen && entry->selected)
            chosen = entry.get();
    return chosen ? ADM_PaintText(chosen->text) : ADM_PaintText(item->text);
}

// A list box: its field, then each entry in view through the list's entry
// draw procedure (or the default look) into the entry's drawing record.
void DrawListBox(ADMItemRef item, HDC dc, const RECT& area)
{
    WIN_LookListFrame(dc, area);
    ADMListRef list = item->list.get();
    if (!list)
        return;
    for (std::size_t i = 0; i < list->entries.size(); ++i)
    {
        ADMEntryRef entry = list->entries[i].get();
        if (ADM_EntryGetLocalRect(entry).top >= area.bottom)
            break;
        entry->drawing.clear();
        ADM_DrawerRec drawer;
        drawer.window = item->window;
        drawer.ops = &entry->drawing;
        drawer.item = item;
        if (list->entryDrawProc)
            list->entryDrawProc(entry, &drawer);
        else
            ADM_EntryDefaultDraw(entry, &drawer);
    }
}

// The entries of a hierarchical list, depth first, indented by depth.
void DrawHierarchy(HDC dc, const ADM_HierListRec* list, const RECT& inside, int depth, int& row, bool enabled)
{
    constexpr int kRowHeight = 15;
    for (std::size_t i = 0; list && depth < 32 && i < list->entries.size(); ++i)
    {
        const ADM_ListEntryRec& entry = *list->entries[i];
        const std::int32_t top = inside.top + row * kRowHeight;
        if (top >= inside.bottom)
            return;
        ++row;
        WIN_LookListRow(dc, RECT{inside.left, top, inside.right, std::min<std::int32_t>(top + kRowHeight, inside.bottom)},
                        WIN_LookEntry{ADM_PaintText(entry.text), entry.selected, false}, enabled, 12 * depth);
        DrawHierarchy(dc, entry.child.get(), inside, depth + 1, row, enabled);
    }
}
}  // namespace

ADM_Model& ADM_GetModel() { return ModelInstance(); }

void ADM_ResetModel()
{
    ADM_Model& model = ModelInstance();
    while (!model.dialogs.empty())
        FreeDialog(model.dialogs.back().get());
    model = ADM_Model();
}

// --- operator actions ---
ADMDialogRef ADM_FindDialog(std::int32_t resourceID)
{
    auto& dialogs = ModelInstance().dialogs;
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
        if ((*it)->resourceID == resourceID)
            return it->get();
    return nullptr;
}

void ADM_SendNotification(ADMDialogRef dialog, ADMItemRef item, const char* type)
{
    ADM_NotifierRec notifier{dialog, item, type ? type : ""};
    ModelInstance().notifications.push_back(notifier.type);
    if (item)
    {
        if (item->notifyProc)
            item->notifyProc(item, &notifier);
        else
            ADM_ItemDefaultNotify(item, &notifier);
    }
    else if (dialog)
    {
        if (dialog->notifyProc)
            dialog->notifyProc(dialog, &notifier);
        else
            ADM_DialogDefaultNotify(dialog, &notifier);
    }
}

bool ADM_TrackAction(ADMItemRef item, std::int32_t action, ADM_Point point, std::uint32_t modifiers)
{
    ADM_TrackerRec tracker{action, point, modifiers, 0, 0};
    bool clicked = item->trackProc ? item->trackProc(item, &tracker) : ADM_ItemDefaultTrack(item, &tracker);
    if (clicked)
        ADM_SendNotification(item->dialog, item, kADMUserChangedNotifier);
    return clicked;
}

void ADM_ClickItem(ADMItemRef item)
{
    if (!item->enabled)
        return;
    if (item->type == kADMCheckBoxType)
        item->boolValue = !item->boolValue;
    ADM_SendNotification(item->dialog, item, kADMUserChangedNotifier);
}

void ADM_DrawItem(ADMItemRef item)
{
    item->drawing.clear();
    PlaceItemWindow(item);
    ADM_DrawerRec drawer;
    drawer.window = item->window;
    drawer.ops = &item->drawing;
    drawer.item = item;
    if (item->drawProc)
        item->drawProc(item, &drawer);
    else
        ADM_ItemDefaultDraw(item, &drawer);
}

bool ADM_TrackDialog(ADMDialogRef dialog, std::int32_t action, ADM_Point point)
{
    ADM_TrackerRec tracker{action, point, 0, 0, 0};
    return dialog->trackProc ? dialog->trackProc(dialog, &tracker) : ADM_DialogDefaultTrack(dialog, &tracker);
}

void ADM_DrawDialog(ADMDialogRef dialog)
{
    dialog->drawing.clear();
    ADM_DrawerRec drawer;
    drawer.window = dialog->window;
    drawer.ops = &dialog->drawing;
    if (dialog->drawProc)
        dialog->drawProc(dialog, &drawer);
    else
        ADM_DialogDefaultDraw(dialog, &drawer);
}

bool ADM_ComposeDialog(ADMDialogRef dialog, WIN_Picture* picture)
{
    if (!dialog || !dialog->window)
        return false;
    PlaceWindows(dialog);
    ADM_DrawDialog(dialog);
    // A handler may take items away while it draws: index, not iterators.
    for (std::size_t i = 0; i < dialog->items.size(); ++i)
        if (dialog->items[i]->visible)
            ADM_DrawItem(dialog->items[i].get());
    return WIN_ComposeWindow(dialog->window, picture);
}

bool ADM_WriteDialogPng(ADMDialogRef dialog, const std::string& path, std::string* reason)
{
    WIN_Picture picture;
    if (!ADM_ComposeDialog(dialog, &picture))
    {
        if (reason)
            *reason = "the dialog shows nothing (its window is empty)";
        return false;
    }
    return WIN_WritePng(picture, path, reason);
}

void ADM_OperatorMoveDialog(ADMDialogRef dialog, const ADM_Rect& bounds, bool byDrag)
{
    dialog->bounds = bounds;
    PlaceWindows(dialog);
    ADM_SendNotification(dialog, nullptr, byDrag ? kADMWindowDragMovedNotifier : kADMBoundsChangedNotifier);
}

// --- Basic ---
std::int32_t ADM_BasicGetIndexString(ADMPluginRef, std::int32_t id, std::int32_t, char* buffer, std::int32_t size)
{
    if (!buffer || size <= 0)
        return 1;
    buffer[0] = 0;
    HMODULE module = ModelInstance().resourceModule;
    // String numbers are 16 bits: a larger number names no string (never the
    // string of its low 16 bits).
    if (id < 0 || id > 0xFFFF)
        return 2;
    if (!module || LoadStringA(module, static_cast<UINT>(id), buffer, size) == 0)
        return 1;
    return 0;
}

void ADM_BasicSetAppUnits(std::int32_t, std::int32_t actualUnits) { ModelInstance().appUnits = actualUnits; }
std::int32_t ADM_BasicGetAppUnits(std::int32_t) { return ModelInstance().appUnits; }

ADM_Rect ADM_BasicGetScreenArea(ADM_Point p)
{
    const auto& screens = ModelInstance().screens;
    for (const ADM_Rect& s : screens)
        if (p.h >= s.left && p.h < s.right && p.v >= s.top && p.v < s.bottom)
            return s;
    return screens.empty() ? ADM_Rect{} : screens.front();
}

bool ADM_BasicChooseColor(const char* title, const ADM_RGBColor& in, ADM_RGBColor& out)
{
    ADM_Model& model = ModelInstance();
    model.colorPickerTitles.push_back(title ? title : "");
    std::optional<ADM_RGBColor> picked = model.nextPickedColor;
    model.nextPickedColor.reset();
    const HOST_OperatorTable* op = WIN_Operator();
    if (!picked && op && op->chooseColor)
    {
        std::uint16_t rgb[3] = {in.red, in.green, in.blue};
        if (op->chooseColor(title ? title : "", rgb))
            picked = ADM_RGBColor{rgb[0], rgb[1], rgb[2]};
    }
    out = picked ? *picked : in;
    return picked.has_value();
}

namespace
{
bool RunFileDialog(bool save, const char* title, const char* filter, const char* pattern, const char* folder,
                   char* path, std::int32_t size)
{
    ADM_Model& model = ModelInstance();
    model.fileDialogs.push_back({save, title ? title : "", filter ? filter : "", pattern ? pattern : "",
                                 folder ? folder : ""});
    std::optional<std::string> answer;
    if (!model.fileDialogAnswers.empty())
    {
        answer = std::move(model.fileDialogAnswers.front());
        model.fileDialogAnswers.erase(model.fileDialogAnswers.begin());
    }
    else if (const HOST_OperatorTable* op = WIN_Operator(); op && op->fileDialog && path && size > 0)
    {
        // The buffer brings the start folder (never a cut one) and takes the chosen path back.
        std::string chosen(4096, '\0');
        const std::string start = folder ? folder : "";
        if (start.size() < chosen.size())
            CopyOut(start, chosen.data(), static_cast<std::int32_t>(chosen.size()));
        if (op->fileDialog(save, title ? title : "", chosen.data(), static_cast<std::int32_t>(chosen.size())))
            answer = chosen.c_str();
    }
    if (!answer)
        return false;
    CopyOut(*answer, path, size);
    return true;
}
}  // namespace

bool ADM_BasicStandardGetFileDialog(const char* title, const char* filter, const char* pattern,
                                    const char* startFolder, char* path, std::int32_t size)
{
    return RunFileDialog(false, title, filter, pattern, startFolder, path, size);
}

bool ADM_BasicStandardPutFileDialog(const char* title, const char* filter, const char* pattern,
                                    const char* startFolder, char* path, std::int32_t size)
{
    return RunFileDialog(true, title, filter, pattern, startFolder, path, size);
}

// --- Dialog ---
ADMDialogRef ADM_DialogCreate(ADMPluginRef plugin, const char* name, std::int32_t resourceID, std::int32_t style,
                              ADMDialogInitProc initProc, void* userData)
{
    ADMDialogRef dialog = MakeDialog(plugin, name, resourceID, style, false, userData);
    if (initProc)
        initProc(dialog);
    for (auto& item : dialog->items)
        if (item->initProc)
            item->initProc(item.get());
    return dialog;
}

std::int32_t ADM_DialogModal(ADMPluginRef plugin, const char* name, std::int32_t resourceID, std::int32_t style,
                             ADMDialogInitProc initProc, void* userData)
{
    ADM_Model& model = ModelInstance();
    ADMDialogRef dialog = MakeDialog(plugin, name, resourceID, style, true, userData);
    if (initProc)
        initProc(dialog);
    model.shownModalBounds.push_back(dialog->bounds);
    if (!model.modalScripts.empty())
    {
        auto script = std::move(model.modalScripts.front());
        model.modalScripts.erase(model.modalScripts.begin());
        script(dialog);
    }
    else if (const HOST_OperatorTable* op = WIN_Operator(); op && op->modalDialog)
    {
        // The host's operator answers; left unanswered, the dialog is cancelled.
        const HOST_OperatorDialog record = ADM_OperatorDialogOf(dialog);
        op->modalDialog(&record);
    }
    std::int32_t result = dialog->ended ? dialog->endItemID : dialog->cancelItemID;
    DestroyDialogNow(dialog);
    return result;
}

void ADM_DialogDestroy(ADMDialogRef dialog)
{
    if (dialog)
        DestroyDialogNow(dialog);
}

void ADM_DialogEndModal(ADMDialogRef dialog, std::int32_t itemID, bool)
{
    dialog->ended = true;
    dialog->endItemID = itemID;
}

void* ADM_DialogGetUserData(ADMDialogRef dialog) { return dialog ? dialog->userData : nullptr; }
void ADM_DialogSetNotifyProc(ADMDialogRef dialog, ADMDialogNotifyProc proc) { dialog->notifyProc = proc; }
void ADM_DialogSetDestroyProc(ADMDialogRef dialog, ADMDialogDestroyProc proc) { dialog->destroyProc = proc; }
void ADM_DialogSetTrackProc(ADMDialogRef dialog, ADMDialogTrackProc proc) { dialog->trackProc = proc; }
void ADM_DialogSetDrawProc(ADMDialogRef dialog, ADMDialogDrawProc proc) { dialog->drawProc = proc; }
// A dialog's own area takes no clicks and draws its background.
bool ADM_DialogDefaultTrack(ADMDialogRef, ADMTrackerRef) { return false; }
void ADM_DialogDefaultDraw(ADMDialogRef dialog, ADMDrawerRef drawer)
{
    if (!dialog || !drawer)
        return;
    ADM_Rect area{0, 0, dialog->bounds.Width(), dialog->bounds.Height()};
    ADM_DrawerSetADMColor(drawer, kADMBackgroundColor);
    ADM_DrawerFillRect(drawer, area);
}
void ADM_DialogDefaultNotify(ADMDialogRef dialog, ADMNotifierRef notifier)
{
    // The default and the cancel item end a modal dialog.
    ADMItemRef item = notifier->item;
    if (dialog && dialog->modal && item && item->id != 0 && notifier->type == kADMUserChangedNotifier &&
        (item->id == dialog->defaultItemID || item->id == dialog->cancelItemID))
        ADM_DialogEndModal(dialog, item->id, item->id == dialog->cancelItemID);
}
HWND ADM_DialogGetWindowRef(ADMDialogRef dialog) { return dialog ? dialog->window : nullptr; }
void ADM_DialogSetBoundsRect(ADMDialogRef dialog, const ADM_Rect& r)
{
    dialog->bounds = r;
    PlaceWindows(dialog);
}
ADM_Rect ADM_DialogGetBoundsRect(ADMDialogRef dialog) { return dialog->bounds; }
void ADM_DialogMove(ADMDialogRef dialog, std::int32_t h, std::int32_t v)
{
    ADM_Rect& b = dialog->bounds;
    b = {h, v, h + b.Width(), v + b.Height()};
    PlaceWindows(dialog);
}
std::int32_t ADM_DialogGetMinWidth(ADMDialogRef dialog) { return dialog->minWidth; }
std::int32_t ADM_DialogGetMinHeight(ADMDialogRef dialog) { return dialog->minHeight; }
std::int32_t ADM_DialogGetDialogStyle(ADMDialogRef dialog) { return dialog->style; }
void ADM_DialogSetText(ADMDialogRef dialog, const char* text) { dialog->title = FromNarrow(text); }
void ADM_DialogSetTextW(ADMDialogRef dialog, const char16_t* text) { dialog->title = text ? text : u""; }
void ADM_DialogShow(ADMDialogRef dialog, bool show) { dialog->visible = show; }
bool ADM_DialogIsVisible(ADMDialogRef dialog) { return dialog->visible; }
void ADM_DialogUpdate(ADMDialogRef dialog) { ++dialog->updates; }

ADMItemRef ADM_DialogGetItem(ADMDialogRef dialog, std::int32_t itemID)
{
    if (!dialog)
        return nullptr;
    for (auto& item : dialog->items)
        if (item->id == itemID)
            return item.get();
    return nullptr;
}

ADMItemRef ADM_DialogCreateItem(ADMDialogRef dialog, std::int32_t itemID, const char* type, const ADM_Rect& bounds,
                                ADMItemInitProc initProc, void* userData)
{
    ADMItemRef item = ADM_ItemCreate(dialog, itemID, type, bounds);
    item->userData = userData;
    item->initProc = initProc;
    if (initProc)
        initProc(item);
    return item;
}

void ADM_DialogDestroyItem(ADMDialogRef dialog, ADMItemRef item)
{
    if (!dialog || !item)
        return;
    if (item->destroyProc)
        item->destroyProc(item);
    if (item->window)
        DestroyWindow(item->window);
    std::erase_if(dialog->items, [item](const auto& i) { return i.get() == item; });
}

ADMItemRef ADM_DialogGetNextItem(ADMDialogRef dialog, std::int32_t)
{
    return dialog && !dialog->items.empty() ? dialog->items.front().get() : nullptr;
}

ADMItemRef ADM_DialogGetNextItemRef(ADMDialogRef dialog, ADMItemRef item)
{
    auto& items = dialog->items;
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
        if (items[i].get() == item)
            return items[i + 1].get();
    return nullptr;
}

void ADM_DialogSetUpdateEnabled(ADMDialogRef dialog, bool enabled) { dialog->updateEnabled = enabled; }
void ADM_DialogSetDefaultItemID(ADMDialogRef dialog, std::int32_t itemID) { dialog->defaultItemID = itemID; }
void ADM_DialogSetCancelItemID(ADMDialogRef dialog, std::int32_t itemID) { dialog->cancelItemID = itemID; }

// --- Item ---
ADMItemRef ADM_ItemCreate(ADMDialogRef dialog, std::int32_t itemID, const char* type, const ADM_Rect& bounds)
{
    auto item = std::make_unique<ADM_ItemRec>();
    item->dialog = dialog;
    item->id = itemID;
    item->type = type ? type : "";
    item->bounds = bounds;
    item->window = WIN_CreateWindow(&ADMWindowProc, dialog ? dialog->window : nullptr);
    WIN_SetWindowBackground(item->window, BackgroundColour());
    // A frame, a group and a popup (whose rectangle reaches as far down as it
    // opens) paint only part of their area: elsewhere the items under them show.
    if (item->type == kADMFrameType || item->type == kADMItemGroupType || IsPopup(item->type))
        WIN_SetWindowTransparent(item->window, true);
    PlaceItemWindow(item.get());
    if (item->type == kADMPopupListType || item->type == kADMScrollingPopupListType ||
        item->type == kADMListBoxType || item->type == kADMTextEditPopupType ||
        item->type == kADMTextEditScrollingPopupType)
    {
        item->list = std::make_unique<ADM_ListRec>();
        item->list->item = item.get();
    }
    if (item->type == kADMHierarchyListBoxType)
    {
        item->hierList = std::make_unique<ADM_HierListRec>();
        item->hierList->item = item.get();
    }
    dialog->items.push_back(std::move(item));
    return dialog->items.back().get();
}

void ADM_ItemSetInitProc(ADMItemRef item, ADMItemInitProc proc) { item->initProc = proc; }
void ADM_ItemSetDrawProc(ADMItemRef item, ADMItemDrawProc proc) { item->drawProc = proc; }
void ADM_ItemSetTrackProc(ADMItemRef item, ADMItemTrackProc proc) { item->trackProc = proc; }
void ADM_ItemSetNotifyProc(ADMItemRef item, ADMItemNotifyProc proc) { item->notifyProc = proc; }
void ADM_ItemSetDestroyProc(ADMItemRef item, ADMItemDestroyProc proc) { item->destroyProc = proc; }
void ADM_ItemSetUserData(ADMItemRef item, void* data) { item->userData = data; }
void* ADM_ItemGetUserData(ADMItemRef item) { return item ? item->userData : nullptr; }
void ADM_ItemDefaultDraw(ADMItemRef item, ADMDrawerRef)
{
    if (!item || !item->window)
        return;
    const RECT area{0, 0, item->bounds.Width(), item->bounds.Height()};
    if (area.right <= 0 || area.bottom <= 0)
        return;
    HDC dc = GetDC(item->window);
    const std::string text = ADM_PaintText(item->text);
    const std::string& type = item->type;
    const bool enabled = item->enabled;
    if (type == kADMTextStaticType)
        WIN_LookStatic(dc, area, text, enabled);
    else if (type == kADMTextEditType)
        WIN_LookEdit(dc, area, FieldText(item), enabled);
    else if (type == kADMButtonType)
        WIN_LookButton(dc, area, text, enabled, item->id != 0 && item->dialog && item->id == item->dialog->defaultItemID);
    else if (type == kADMCheckBoxType)
    {
        // A three-state box holds its state in its window.
        int state = item->boolValue ? 1 : 0;
        if (item->maxBooleanValue == 2)
            state = static_cast<int>(SendMessageA(item->window, ADM_kGetCheckMessage, 0, 0));
        WIN_LookCheck(dc, area, text, state, false, enabled);
    }
    else if (type == kADMFrameType && text.empty())
        WIN_LookFrame(dc, area);
    else if (type == kADMFrameType || type == kADMItemGroupType)
        WIN_LookGroup(dc, area, text, enabled);
    else if (IsPopup(type))
        WIN_LookPopup(dc, area, PopupText(item), enabled);
    else if (type == kADMListBoxType)
        DrawListBox(item, dc, area);
    else if (type == kADMHierarchyListBoxType)
    {
        WIN_LookListFrame(dc, area);
        int row = 0;
        DrawHierarchy(dc, item->hierList.get(), WIN_LookListInside(area), 0, row, enabled);
    }
    else if (type == kADMSliderType)
    {
        const double range = item->maxValue - item->minValue;
        WIN_LookSlider(dc, area, range > 0 ? (item->floatValue - item->minValue) / range : 0, enabled);
    }
    else if (type == kADMPicturePushButtonType)
        WIN_LookPictureTitle(dc, area, ADM_ItemTitle(item), item->boolValue, enabled);
    // A user item shows what its own handler draws.
    ReleaseDC(item->window, dc);
}
bool ADM_ItemDefaultTrack(ADMItemRef item, ADMTrackerRef tracker)
{
    // A standard item completes a click when the button goes up over it.
    return item->type != kADMUserType && tracker->action == kADMButtonUpAction;
}
void ADM_ItemDefaultNotify(ADMItemRef item, ADMNotifierRef notifier)
{
    ADMDialogRef dialog = item->dialog;
    if (!dialog)
        return;
    if (dialog->notifyProc)
        dialog->notifyProc(dialog, notifier);
    else
        ADM_DialogDefaultNotify(dialog, notifier);
}
std::int32_t ADM_ItemGetID(ADMItemRef item) { return item->id; }
ADMDialogRef ADM_ItemGetDialog(ADMItemRef item) { return item->dialog; }
HWND ADM_ItemGetWindowRef(ADMItemRef item) { return item->window; }
ADMListRef ADM_ItemGetList(ADMItemRef item) { return item ? item->list.get() : nullptr; }
ADMHierarchyListRef ADM_ItemGetHierarchyList(ADMItemRef item) { return item ? item->hierList.get() : nullptr; }
const char* ADM_ItemGetItemType(ADMItemRef item) { return item->type.c_str(); }
std::int32_t ADM_ItemGetItemStyle(ADMItemRef item) { return item->style; }
void ADM_ItemSetItemStyle(ADMItemRef item, std::int32_t style) { item->style = style; }
void ADM_ItemSetWantsLayout(ADMItemRef item, bool flag) { item->wantsLayout = flag; }
void ADM_ItemShow(ADMItemRef item, bool show)
{
    item->visible = show;
    PlaceItemWindow(item);
}
bool ADM_ItemIsVisible(ADMItemRef item) { return item->visible; }
void ADM_ItemEnable(ADMItemRef item, bool enable) { item->enabled = enable; }
bool ADM_ItemIsEnabled(ADMItemRef item) { return item->enabled; }
void ADM_ItemActivate(ADMItemRef item, bool activate)
{
    if (activate && item->dialog)
        for (auto& other : item->dialog->items)
            other->focused = false;
    item->focused = activate;
}
void ADM_ItemSetBoundsRect(ADMItemRef item, const ADM_Rect& r)
{
    item->bounds = r;
    PlaceItemWindow(item);
}
ADM_Rect ADM_ItemGetBoundsRect(ADMItemRef item) { return item->bounds; }
ADM_Rect ADM_ItemGetLocalRect(ADMItemRef item) { return {0, 0, item->bounds.Width(), item->bounds.Height()}; }
void ADM_ItemMove(ADMItemRef item, std::int32_t h, std::int32_t v)
{
    ADM_Rect& b = item->bounds;
    b = {h, v, h + b.Width(), v + b.Height()};
    PlaceItemWindow(item);
}
void ADM_ItemInvalidate(ADMItemRef item) { ++item->invalidations; }
void ADM_ItemUpdate(ADMItemRef item)
{
    ++item->updates;
    ADM_DrawItem(item);
}
std::int32_t ADM_ItemGetFont(ADMItemRef item) { return item->font; }
void ADM_ItemSetText(ADMItemRef item, const char* text) { item->text = FromNarrow(text); }
void ADM_ItemSetTextW(ADMItemRef item, const char16_t* text) { item->text = text ? text : u""; }
void ADM_ItemGetText(ADMItemRef item, char* buffer, std::int32_t size) { CopyOut(ToNarrow(item->text), buffer, size); }
void ADM_ItemGetTextW(ADMItemRef item, char16_t* buffer, std::int32_t units) { CopyOutW(item->text, buffer, units); }
std::int32_t ADM_ItemGetTextLength(ADMItemRef item) { return static_cast<std::int32_t>(item->text.size()); }
std::int32_t ADM_ItemGetTextLengthW(ADMItemRef item) { return static_cast<std::int32_t>(item->text.size()); }
void ADM_ItemSetSelectionRange(ADMItemRef item, std::int32_t start, std::int32_t end)
{
    item->selectionStart = start;
    item->selectionEnd = end;
}
void ADM_ItemSetBooleanValue(ADMItemRef item, bool value) { item->boolValue = value; }
bool ADM_ItemGetBooleanValue(ADMItemRef item) { return item->boolValue; }
void ADM_ItemSetMaxBooleanValue(ADMItemRef item, std::int32_t value) { item->maxBooleanValue = value; }
void ADM_ItemSetIntValue(ADMItemRef item, std::int32_t value) { item->floatValue = static_cast<float>(value); }
std::int32_t ADM_ItemGetIntValue(ADMItemRef item) { return static_cast<std::int32_t>(item->floatValue); }
void ADM_ItemSetFloatValue(ADMItemRef item, float value) { item->floatValue = value; }
float ADM_ItemGetFloatValue(ADMItemRef item) { return item->floatValue; }
void ADM_ItemSetMinFloatValue(ADMItemRef item, float value) { item->minValue = value; }
void ADM_ItemSetMaxFloatValue(ADMItemRef item, float value) { item->maxValue = value; }
void ADM_ItemSetPrecision(ADMItemRef item, std::int32_t places) { item->precision = places; }
void ADM_ItemSetUnits(ADMItemRef item, std::int32_t units) { item->units = units; }
std::int32_t ADM_ItemGetUnits(ADMItemRef item) { return item->units; }
void ADM_ItemSetTipString(ADMItemRef item, const char* text) { item->tip = FromNarrow(text); }
void ADM_ItemEnableTip(ADMItemRef item, bool enable) { item->tipEnabled = enable; }
void ADM_ItemSetMask(ADMItemRef item, std::uint32_t mask) { item->actionMask = mask; }

// --- List ---
ADMItemRef ADM_ListGetItem(ADMListRef list) { return list ? list->item : nullptr; }
ADMEntryRef ADM_ListInsertEntry(ADMListRef list, std::int32_t index)
{
    auto entry = std::make_unique<ADM_EntryRec>();
    entry->list = list;
    ADMEntryRef ref = entry.get();
    if (index < 0 || index >= static_cast<std::int32_t>(list->entries.size()))
        list->entries.push_back(std::move(entry));
    else
        list->entries.insert(list->entries.begin() + index, std::move(entry));
    return ref;
}
void ADM_ListRemoveEntry(ADMListRef list, std::int32_t index)
{
    if (index < 0 || index >= static_cast<std::int32_t>(list->entries.size()))
        return;
    if (list->active == list->entries[index].get())
        list->active = nullptr;
    list->entries.erase(list->entries.begin() + index);
}
ADMEntryRef ADM_ListIndexEntry(ADMListRef list, std::int32_t index)
{
    if (!list || index < 0 || index >= static_cast<std::int32_t>(list->entries.size()))
        return nullptr;
    return list->entries[index].get();
}
ADMEntryRef ADM_ListGetActiveEntry(ADMListRef list) { return list ? list->active : nullptr; }
ADMEntryRef ADM_ListGetSelectedEntry(ADMListRef list, std::int32_t n)
{
    for (auto& e : list->entries)
        if (e->selected && n-- == 0)
            return e.get();
    return nullptr;
}
std::int32_t ADM_ListNumberOfEntries(ADMListRef list)
{
    return list ? static_cast<std::int32_t>(list->entries.size()) : 0;
}
std::int32_t ADM_ListNumberOfSelectedEntries(ADMListRef list)
{
    return static_cast<std::int32_t>(
        std::count_if(list->entries.begin(), list->entries.end(), [](const auto& e) { return e->selected; }));
}

// --- Entry ---
std::int32_t ADM_EntryGetID(ADMEntryRef entry) { return entry ? entry->id : 0; }
ADMListRef ADM_EntryGetList(ADMEntryRef entry) { return entry->list; }
void ADM_EntrySelect(ADMEntryRef entry, bool select) { entry->selected = select; }
bool ADM_EntryIsSelected(ADMEntryRef entry) { return entry->selected; }
void ADM_EntrySetID(ADMEntryRef entry, std::int32_t id) { entry->id = id; }
void ADM_EntryActivate(ADMEntryRef entry, bool activate)
{
    if (activate)
        entry->list->active = entry;
    else if (entry->list->active == entry)
        entry->list->active = nullptr;
}
bool ADM_EntryMakeSeparator(ADMEntryRef entry, bool flag)
{
    entry->separator = flag;
    return flag;
}
void ADM_EntrySetText(ADMEntryRef entry, const char* text) { entry->text = FromNarrow(text); }
void ADM_EntrySetTextW(ADMEntryRef entry, const char16_t* text) { entry->text = text ? text : u""; }
void ADM_EntryGetText(ADMEntryRef entry, char* buffer, std::int32_t size)
{
    CopyOut(entry ? ToNarrow(entry->text) : std::string(), buffer, size);
}
void ADM_EntryGetTextW(ADMEntryRef entry, char16_t* buffer, std::int32_t units) { CopyOutW(entry->text, buffer, units); }
std::int32_t ADM_EntryGetTextLengthW(ADMEntryRef entry) { return static_cast<std::int32_t>(entry->text.size()); }

// --- Hierarchy List ---
ADMItemRef ADM_HierListGetItem(ADMHierarchyListRef list) { return list->item; }
ADMListEntryRef ADM_HierListInsertEntry(ADMHierarchyListRef list, std::int32_t index)
{
    auto entry = std::make_unique<ADM_ListEntryRec>();
    entry->list = list;
    ADMListEntryRef ref = entry.get();
    if (index < 0 || index >= static_cast<std::int32_t>(list->entries.size()))
        list->entries.push_back(std::move(entry));
    else
        list->entries.insert(list->entries.begin() + index, std::move(entry));
    return ref;
}
namespace
{
// Selected entries of the list and of every child list below it, in order.
void CollectSelected(ADMHierarchyListRef list, std::vector<ADMListEntryRef>& out)
{
    for (auto& e : list->entries)
    {
        if (e->selected)
            out.push_back(e.get());
        if (e->child)
            CollectSelected(e->child.get(), out);
    }
}
}  // namespace
ADMListEntryRef ADM_HierListGetSelectedEntry(ADMHierarchyListRef list, std::int32_t n)
{
    std::vector<ADMListEntryRef> selected;
    CollectSelected(list, selected);
    return n >= 0 && n < static_cast<std::int32_t>(selected.size()) ? selected[n] : nullptr;
}
std::int32_t ADM_HierListNumberOfSelectedEntries(ADMHierarchyListRef list)
{
    std::vector<ADMListEntryRef> selected;
    CollectSelected(list, selected);
    return static_cast<std::int32_t>(selected.size());
}
ADMListEntryRef ADM_HierListGetParentEntry(ADMHierarchyListRef list) { return list->parent; }
ADMListEntryRef ADM_HierListIndexEntry(ADMHierarchyListRef list, std::int32_t index)
{
    if (index < 0 || index >= static_cast<std::int32_t>(list->entries.size()))
        return nullptr;
    return list->entries[index].get();
}

// --- List Entry ---
ADMHierarchyListRef ADM_ListEntryGetList(ADMListEntryRef entry) { return entry->list; }
void ADM_ListEntrySelect(ADMListEntryRef entry, bool select) { entry->selected = select; }
bool ADM_ListEntryIsSelected(ADMListEntryRef entry) { return entry->selected; }
void ADM_ListEntrySetID(ADMListEntryRef entry, std::int32_t id) { entry->id = id; }
std::int32_t ADM_ListEntryGetID(ADMListEntryRef entry) { return entry->id; }
void ADM_ListEntrySetText(ADMListEntryRef entry, const char* text) { entry->text = FromNarrow(text); }
void ADM_ListEntrySetTextW(ADMListEntryRef entry, const char16_t* text) { entry->text = text ? text : u""; }
void ADM_ListEntryGetTextW(ADMListEntryRef entry, char16_t* buffer, std::int32_t units)
{
    CopyOutW(entry->text, buffer, units);
}
std::int32_t ADM_ListEntryGetTextLengthW(ADMListEntryRef entry) { return static_cast<std::int32_t>(entry->text.size()); }
ADMHierarchyListRef ADM_ListEntryCreateChildList(ADMListEntryRef entry)
{
    if (!entry->child)
    {
        entry->child = std::make_unique<ADM_HierListRec>();
        entry->child->item = entry->list->item;
        entry->child->parent = entry;
    }
    return entry->child.get();
}

// --- Notifier ---
ADMItemRef ADM_NotifierGetItem(ADMNotifierRef notifier) { return notifier->item; }
ADMDialogRef ADM_NotifierGetDialog(ADMNotifierRef notifier) { return notifier->dialog; }
bool ADM_NotifierIsNotifierType(ADMNotifierRef notifier, const char* type)
{
    return type && notifier->type == type;
}

// --- Tracker ---
std::int32_t ADM_TrackerGetAction(ADMTrackerRef tracker) { return tracker->action; }
ADM_Point ADM_TrackerGetPoint(ADMTrackerRef tracker) { return tracker->point; }
std::uint32_t ADM_TrackerGetModifiers(ADMTrackerRef tracker) { return tracker->modifiers; }
char ADM_TrackerGetCharacter(ADMTrackerRef tracker) { return tracker->character; }
std::uint16_t ADM_TrackerGetVirtualKey(ADMTrackerRef tracker) { return tracker->virtualKey; }

// --- Drawer ---
ADMFontInfoRef ADM_DrawerGetFontInfo(ADMDrawerRef, std::int32_t, const ADM_Rect&)
{
    auto* info = new ADM_FontInfoRec;
    HDC dc = GetDC(nullptr);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics;
    if (GetTextMetricsA(dc, &metrics))
    {
        info->height = metrics.tmHeight + metrics.tmExternalLeading;
        info->ascent = metrics.tmAscent;
        info->descent = metrics.tmDescent;
    }
    ReleaseDC(nullptr, dc);
    return info;
}
void ADM_DrawerReleaseFontInfo(ADMDrawerRef, ADMFontInfoRef info) { delete info; }
ADMDrawerRef ADM_DrawerCreate(HWND window, const ADM_Rect&, std::int32_t)
{
    auto* drawer = new ADM_DrawerRec;
    drawer->window = window;
    drawer->ops = &drawer->ownOps;
    return drawer;
}
void ADM_DrawerDestroy(ADMDrawerRef drawer) { delete drawer; }

std::int32_t ADM_DrawerGetTextRectHeightW(ADMDrawerRef, ADMFontInfoRef info, std::int32_t width,
                                          const char16_t* text)
{
    std::string narrow = ToNarrow(text ? text : u"");
    std::int32_t lineHeight = info ? info->height : 0;
    if (narrow.empty() || lineHeight <= 0)
        return 0;
    HDC dc = GetDC(nullptr);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    auto measure = [dc](const std::string& s) {
        SIZE size;
        return GetTextExtentPoint32A(dc, s.data(), static_cast<int>(s.size()), &size) ? size.cx : 0;
    };
    // Greedy word wrap: a line takes words while they fit; a word wider than
    // the line stands on a line of its own.
    std::int32_t lines = 0;
    std::size_t pos = 0;
    while (pos <= narrow.size())
    {
        std::size_t newline = narrow.find('\n', pos);
        std::string paragraph = narrow.substr(pos, newline == std::string::npos ? std::string::npos : newline - pos);
        std::string line;
        std::size_t wordStart = 0;
        int paragraphLines = 1;
        while (wordStart < paragraph.size())
        {
            std::size_t wordEnd = paragraph.find(' ', wordStart);
            std::string word = paragraph.substr(wordStart, wordEnd == std::string::npos ? std::string::npos
                                                                                       : wordEnd - wordStart);
            std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && measure(candidate) > width)
            {
                ++paragraphLines;
                line = word;
            }
            else
                line = candidate;
            if (wordEnd == std::string::npos)
                break;
            wordStart = wordEnd + 1;
        }
        lines += paragraphLines;
        if (newline == std::string::npos)
            break;
        pos = newline + 1;
    }
    ReleaseDC(nullptr, dc);
    return lines * lineHeight;
}

void ADM_DrawerSetRGBColor(ADMDrawerRef drawer, const ADM_RGBColor& color) { drawer->color = color; }
void ADM_DrawerSetADMColor(ADMDrawerRef drawer, std::int32_t standardColor)
{
    drawer->color = ADM_StandardColor(standardColor);
}
ADM_RGBColor ADM_DrawerGetRGBColor(ADMDrawerRef drawer) { return drawer->color; }
void ADM_DrawerDrawLine(ADMDrawerRef drawer, ADM_Point from, ADM_Point to)
{
    Record(drawer, ADM_DrawOp::kLine, {from.h, from.v, to.h, to.v});
}
void ADM_DrawerDrawRect(ADMDrawerRef drawer, const ADM_Rect& r) { Record(drawer, ADM_DrawOp::kFrameRect, r); }
void ADM_DrawerFillRect(ADMDrawerRef drawer, const ADM_Rect& r) { Record(drawer, ADM_DrawOp::kFillRect, r); }
void ADM_DrawerDrawSunkenRect(ADMDrawerRef drawer, const ADM_Rect& r) { Record(drawer, ADM_DrawOp::kSunkenRect, r); }
void ADM_DrawerDrawRaisedRect(ADMDrawerRef drawer, const ADM_Rect& r) { Record(drawer, ADM_DrawOp::kRaisedRect, r); }
void ADM_DrawerClearRect(ADMDrawerRef drawer, const ADM_Rect& r) { Record(drawer, ADM_DrawOp::kClearRect, r); }
void ADM_DrawerDrawIcon(ADMDrawerRef drawer, ADMIconRef icon, ADM_Point p)
{
    if (icon)
        Record(drawer, ADM_DrawOp::kIcon, {p.h, p.v, p.h + icon->width, p.v + icon->height}, icon);
}

// --- Icon ---
ADMIconRef ADM_IconCreate(std::int32_t id, std::int32_t width, std::int32_t height)
{
    auto& icons = ModelInstance().icons;
    icons.push_back(std::make_unique<ADM_IconRec>(ADM_IconRec{id, width, height}));
    return icons.back().get();
}
void ADM_IconDestroy(ADMIconRef icon)
{
    std::erase_if(ModelInstance().icons, [icon](const auto& i) { return i.get() == icon; });
}
std::size_t ADM_LiveIcons() { return ModelInstance().icons.size(); }

ADM_RGBColor ADM_StandardColor(std::int32_t standardColor)
{
    switch (standardColor)
    {
    case kADMBlackColor:
        return {0, 0, 0};
    case kADMWhiteColor:
        return {0xFFFF, 0xFFFF, 0xFFFF};
    case kADMShadowColor:
        return {0x8080, 0x8080, 0x8080};
    case kADMHighlightColor:
        return {0xFFFF, 0xFFFF, 0xFFFF};
    default:
        return {0xC0C0, 0xC0C0, 0xC0C0};
    }
}
