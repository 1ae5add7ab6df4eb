#pragma once
// The headless dialog manager's state: the records behind every reference, the
// screen areas, the dialog resources, the application unit, and what a test
// or a script does in place of an operator (run a modal dialog's script, click
// and track items, move a dialog, answer for the notifications). One model per
// process (ADM_GetModel); ADM_ResetModel forgets everything (tests).
//
// Drawing is recorded and painted: every drawer call appends an operation to
// the item's (or the window's) list, so tests read what a handler drew, and
// paints it into the drawer's window (adm/ADM_Painter.h). Standard items
// draw by default as a person sees them (their texts, titles, check marks,
// entries and the chosen ones); a frame, a group or a popup shows what lies
// under it where it draws nothing, as a frame over the items it surrounds.

#include "adm/ADM_Types.h"
#include "win/WIN_Types.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Handlers that the wrappers install on dialogs and items.
using ADMDialogInitProc = std::int32_t (*)(ADMDialogRef dialog);
using ADMDialogNotifyProc = void (*)(ADMDialogRef dialog, ADMNotifierRef notifier);
using ADMDialogDestroyProc = void (*)(ADMDialogRef dialog);
using ADMDialogTrackProc = bool (*)(ADMDialogRef dialog, ADMTrackerRef tracker);
using ADMDialogDrawProc = void (*)(ADMDialogRef dialog, ADMDrawerRef drawer);
using ADMItemInitProc = std::int32_t (*)(ADMItemRef item);
using ADMItemDrawProc = void (*)(ADMItemRef item, ADMDrawerRef drawer);
using ADMItemTrackProc = bool (*)(ADMItemRef item, ADMTrackerRef tracker);
using ADMItemNotifyProc = void (*)(ADMItemRef item, ADMNotifierRef notifier);
using ADMItemDestroyProc = void (*)(ADMItemRef item);

// One recorded drawing operation.
struct ADM_DrawOp
{
    enum Kind
    {
        kLine,
        kFrameRect,
        kFillRect,
        kSunkenRect,
        kRaisedRect,
        kClearRect,
        kIcon,
        // Shapes, text and pictures of owner-drawn list entries (ADM_ListEntries.h).
        kFillOval,
        kFrameOval,
        kFillPolygon,
        kFramePolygon,
        kText,
        kPicture
    };
    Kind kind = kLine;
    ADM_Rect rect;  // lines: (left, top) to (right, bottom)
    ADM_RGBColor color;
    ADMIconRef icon = nullptr;
    std::vector<ADM_Point> points;  // polygons
    std::string text;               // text
    std::int32_t pictureID = 0;     // pictures
};

struct ADM_IconRec
{
    std::int32_t id = 0;
    std::int32_t width = 16;
    std::int32_t height = 16;
};

struct ADM_EntryRec
{
    ADMListRef list = nullptr;
    std::u16string text;
    std::int32_t id = 0;
    bool selected = false;
    bool separator = false;
    bool marked = false;
    std::vector<ADM_DrawOp> drawing;  // of the entry's last draw (ADM_ListEntries.h)
};

using ADMEntryDrawProc = void (*)(ADMEntryRef entry, ADMDrawerRef drawer);
using ADMEntryNotifyProc = void (*)(ADMEntryRef entry, ADMNotifierRef notifier);
using ADMEntryTrackProc = bool (*)(ADMEntryRef entry, ADMTrackerRef tracker);

struct ADM_ListRec
{
    ADMItemRef item = nullptr;
    std::vector<std::unique_ptr<ADM_EntryRec>> entries;
    ADMEntryRef active = nullptr;
    // Owner-drawn entries (ADM_ListEntries.h).
    ADMEntryDrawProc entryDrawProc = nullptr;
    ADMEntryNotifyProc entryNotifyProc = nullptr;
    ADMEntryTrackProc entryTrackProc = nullptr;
    std::int32_t entryHeight = 15;
};

// A timer running on an item (ADM_ListEntries.h).
using ADMItemTimerProc = bool (*)(ADMItemRef item, std::int32_t timerID);
using ADMItemTimerAbortProc = void (*)(ADMItemRef item, std::int32_t timerID, std::int32_t abortAction);
struct ADM_TimerRec
{
    std::int32_t id = 0;
    std::int32_t remaining = 0;  // milliseconds
    std::uint32_t abortMask = 0;
    ADMItemTimerProc proc = nullptr;
    ADMItemTimerAbortProc abortProc = nullptr;
};

struct ADM_ListEntryRec
{
    ADMHierarchyListRef list = nullptr;
    std::u16string text;
    std::int32_t id = 0;
    bool selected = false;
    std::unique_ptr<ADM_HierListRec> child;
};

struct ADM_HierListRec
{
    ADMItemRef item = nullptr;
    ADMListEntryRef parent = nullptr;
    std::vector<std::unique_ptr<ADM_ListEntryRec>> entries;
};

struct ADM_ItemRec
{
    ADMDialogRef dialog = nullptr;
    std::int32_t id = 0;
    std::string type;
    ADM_Rect bounds;  // in the dialog's coordinates
    std::int32_t style = 0;
    std::u16string text;
    bool visible = true;
    bool enabled = true;
    bool boolValue = false;
    float floatValue = 0;
    float minValue = 0;
    float maxValue = 0;
    std::int32_t precision = 0;
    std::int32_t units = kADMNoUnits;
    std::int32_t maxBooleanValue = 1;  // a three-state box takes 2
    std::u16string tip;
    bool tipEnabled = false;
    std::uint32_t actionMask = 0;
    std::int32_t selectionStart = 0;
    std::int32_t selectionEnd = 0;
    std::int32_t font = 0;
    bool wantsLayout = false;
    bool focused = false;
    HWND window = nullptr;  // the item's own window (a user item or a check box)
    std::unique_ptr<ADM_ListRec> list;
    std::unique_ptr<ADM_HierListRec> hierList;
    ADMItemInitProc initProc = nullptr;
    ADMItemDrawProc drawProc = nullptr;
    ADMItemTrackProc trackProc = nullptr;
    ADMItemNotifyProc notifyProc = nullptr;
    ADMItemDestroyProc destroyProc = nullptr;
    void* userData = nullptr;
    int invalidations = 0;
    int updates = 0;
    std::vector<ADM_DrawOp> drawing;  // of the last draw
    std::vector<ADM_TimerRec> timers;  // pending timers (ADM_ListEntries.h)
};

struct ADM_DialogRec
{
    ADMPluginRef plugin = nullptr;
    std::string name;
    std::int32_t resourceID = 0;
    std::int32_t style = 0;
    bool modal = false;
    ADM_Rect bounds;  // screen coordinates
    std::int32_t minWidth = 0;
    std::int32_t minHeight = 0;
    std::u16string title;
    std::vector<std::unique_ptr<ADM_ItemRec>> items;
    HWND window = nullptr;
    std::int32_t defaultItemID = 0;
    std::int32_t cancelItemID = 0;
    bool visible = true;
    int updates = 0;
    bool updateEnabled = true;
    bool ended = false;
    std::int32_t endItemID = 0;
    ADMDialogNotifyProc notifyProc = nullptr;
    ADMDialogDestroyProc destroyProc = nullptr;
    ADMDialogTrackProc trackProc = nullptr;
    ADMDialogDrawProc drawProc = nullptr;
    void* userData = nullptr;
    std::vector<ADM_DrawOp> drawing;  // of the last draw of the dialog itself
};

struct ADM_NotifierRec
{
    ADMDialogRef dialog = nullptr;
    ADMItemRef item = nullptr;
    std::string type;
};

struct ADM_TrackerRec
{
    std::int32_t action = 0;
    ADM_Point point;
    std::uint32_t modifiers = 0;
    char character = 0;
    std::uint16_t virtualKey = 0;
};

struct ADM_FontInfoRec
{
    std::int32_t height = 0;
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
};

struct ADM_DrawerRec
{
    HWND window = nullptr;
    std::vector<ADM_DrawOp>* ops = nullptr;
    ADM_RGBColor color;
    std::vector<ADM_DrawOp> ownOps;
    ADMItemRef item = nullptr;  // the item drawn (its title goes on icons); null for a dialog
};

// One item of a dialog resource.
struct ADM_ItemTemplate
{
    std::int32_t id = 0;
    std::string type;
    ADM_Rect bounds;
    std::string text;
    std::int32_t style = 0;
};

// A dialog resource: the size of the dialog and its items, in pixels.
// One standard open-file or save-file dialog as it was shown.
struct ADM_FileDialogRecord
{
    bool save = false;
    std::string title;
    std::string filter;   // the filter description
    std::string pattern;  // the file pattern of the filter
    std::string folder;   // the start folder
};

struct ADM_DialogTemplate
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t minWidth = 0;
    std::int32_t minHeight = 0;
    std::vector<ADM_ItemTemplate> items;
};

class ADM_Model
{
public:
    // --- screens: the work areas; the first is the main one (1024 x 768 by default) ---
    std::vector<ADM_Rect> screens{ADM_Rect{0, 0, 1024, 768}};

    // --- dialog resources by number ---
    void AddDialogResource(std::int32_t number, ADM_DialogTemplate resource) { resources[number] = std::move(resource); }
    std::map<std::int32_t, ADM_DialogTemplate> resources;

    // The application unit (101) and the dialog manager unit it stands for.
    std::int32_t appUnits = kADMPointUnits;

    // The module whose string table the resource strings come from.
    HMODULE resourceModule = nullptr;

    // --- modal dialogs ---
    // The script of the next modal dialog: called once the dialog is
    // initialised; a dialog that the script does not end ends with its
    // cancel item.
    void PushModalScript(std::function<void(ADMDialogRef)> script) { modalScripts.push_back(std::move(script)); }
    std::vector<std::function<void(ADMDialogRef)>> modalScripts;

    // --- the colour picker ---
    // The colour the next colour picker hands back; none: the operator
    // cancels (the default).
    std::optional<ADM_RGBColor> nextPickedColor;
    // The title of every colour picker shown, in order.
    std::vector<std::string> colorPickerTitles;

    // Every dialog that exists, in creation order.
    std::vector<std::unique_ptr<ADM_DialogRec>> dialogs;
    std::vector<std::unique_ptr<ADM_IconRec>> icons;
    // Bounds of every modal dialog as it was shown (after its Init).
    std::vector<ADM_Rect> shownModalBounds;
    std::vector<std::string> notifications;  // every notification type sent, in order

    // --- standard file dialogs ---
    // The operator's answer to the next open-file or save-file dialog: the
    // chosen path, or std::nullopt to cancel (also when none is left).
    void PushFileDialogAnswer(std::optional<std::string> path) { fileDialogAnswers.push_back(std::move(path)); }
    std::vector<std::optional<std::string>> fileDialogAnswers;
    std::vector<ADM_FileDialogRecord> fileDialogs;  // every one shown, in order
};

ADM_Model& ADM_GetModel();
// Destroys every dialog (without calling handlers) and restores the defaults.
void ADM_ResetModel();

// --- operator actions (tests and scripts) ---
// A dialog of the model by resource number (the newest); null: none.
ADMDialogRef ADM_FindDialog(std::int32_t resourceID);
// Runs the item's tracker for one action at a point in item coordinates; when
// the item's track handler answers true, the item is notified with
// "ADM User Changed Notifier". Returns the handler's answer.
bool ADM_TrackAction(ADMItemRef item, std::int32_t action, ADM_Point point = {}, std::uint32_t modifiers = 0);
// A click on a standard item: its value flips for check boxes, and the item is
// notified with "ADM User Changed Notifier".
void ADM_ClickItem(ADMItemRef item);
// Runs the dialog's own tracker (not an item's) for one action; the handler's answer.
bool ADM_TrackDialog(ADMDialogRef dialog, std::int32_t action, ADM_Point point = {});
// Draws the dialog through its draw handler into its drawing record.
void ADM_DrawDialog(ADMDialogRef dialog);
// Draws the item through its draw handler into its drawing record.
void ADM_DrawItem(ADMItemRef item);
// What the dialog shows: it is painted as the window system paints a window
// that comes into view (the dialog's draw handler, then every visible
// item's), and its window is composed with the items' windows at their
// places (win/WIN_WindowPicture.h). False when the dialog has no window or
// an empty one.
struct WIN_Picture;
bool ADM_ComposeDialog(ADMDialogRef dialog, WIN_Picture* picture);
// The same picture written as a PNG file; false with a reason.
bool ADM_WriteDialogPng(ADMDialogRef dialog, const std::string& path, std::string* reason);
// The operator moves or sizes the dialog: new bounds, then the dialog is
// notified with the bounds-changed or the moved-by-drag type.
void ADM_OperatorMoveDialog(ADMDialogRef dialog, const ADM_Rect& bounds, bool byDrag);
// Sends a notification of the type from the item (null: from the dialog).
void ADM_SendNotification(ADMDialogRef dialog, ADMItemRef item, const char* type);
