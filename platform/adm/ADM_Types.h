#pragma once
// Value types of the headless dialog manager. References are pointers to the
// model's own records; a null reference stands for "none" everywhere.

#include <cstdint>

struct ADM_Rect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool operator==(const ADM_Rect&) const = default;
};

struct ADM_Point
{
    std::int32_t h = 0;
    std::int32_t v = 0;
    bool operator==(const ADM_Point&) const = default;
};

// Three 16-bit components.
struct ADM_RGBColor
{
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    bool operator==(const ADM_RGBColor&) const = default;
};

struct ADM_DialogRec;
struct ADM_ItemRec;
struct ADM_ListRec;
struct ADM_EntryRec;
struct ADM_HierListRec;
struct ADM_ListEntryRec;
struct ADM_NotifierRec;
struct ADM_TrackerRec;
struct ADM_DrawerRec;
struct ADM_IconRec;
struct ADM_FontInfoRec;
using ADMDialogRef = ADM_DialogRec*;
using ADMItemRef = ADM_ItemRec*;
using ADMListRef = ADM_ListRec*;
using ADMEntryRef = ADM_EntryRec*;
using ADMHierarchyListRef = ADM_HierListRec*;
using ADMListEntryRef = ADM_ListEntryRec*;
using ADMNotifierRef = ADM_NotifierRec*;
using ADMTrackerRef = ADM_TrackerRec*;
using ADMDrawerRef = ADM_DrawerRec*;
using ADMIconRef = ADM_IconRec*;
using ADMFontInfoRef = ADM_FontInfoRec*;
// The plug-in that owns a dialog (the host's handle of the plug-in).
using ADMPluginRef = void*;

// Tracker actions.
constexpr std::int32_t kADMButtonDownAction = 2;
constexpr std::int32_t kADMButtonUpAction = -2;
constexpr std::int32_t kADMEnterAction = 11;
constexpr std::int32_t kADMLeaveAction = -11;
// The mask that takes every action.
constexpr std::uint32_t kADMAllActionsMask = 0xFFFFFFFFu;

// Units of numeric items.
constexpr std::int32_t kADMNoUnits = 0;
constexpr std::int32_t kADMPointUnits = 1;
constexpr std::int32_t kADMInchUnits = 2;
constexpr std::int32_t kADMMillimeterUnits = 3;
constexpr std::int32_t kADMCentimeterUnits = 4;
constexpr std::int32_t kADMPicaUnits = 5;
constexpr std::int32_t kADMPercentUnits = 6;
constexpr std::int32_t kADMAppUnits1 = 101;

// Standard colours of the drawer.
constexpr std::int32_t kADMBlackColor = 0;
constexpr std::int32_t kADMWhiteColor = 1;
constexpr std::int32_t kADMBackgroundColor = 2;
constexpr std::int32_t kADMShadowColor = 8;
constexpr std::int32_t kADMHighlightColor = 9;

// Dialog styles used by the suite.
constexpr std::int32_t kADMModalDialogStyle = 0;
constexpr std::int32_t kADMFloatingDialogStyle = 4;
constexpr std::int32_t kADMResizingFloatingDialogStyle = 5;
constexpr std::int32_t kADMResizingModalDialogStyle = 10;

// Type names (compared with their terminating zero).
inline constexpr const char* kADMUserType = "ADM User Type";
inline constexpr const char* kADMItemGroupType = "ADM Item Group Type";
inline constexpr const char* kADMTextStaticType = "ADM Text Static Type";
inline constexpr const char* kADMTextEditType = "ADM Text Edit Type";
inline constexpr const char* kADMButtonType = "ADM Text Push Button Type";
inline constexpr const char* kADMCheckBoxType = "ADM Text Check Box Type";
inline constexpr const char* kADMFrameType = "ADM Frame Type";
inline constexpr const char* kADMPopupListType = "ADM Popup List Type";
inline constexpr const char* kADMScrollingPopupListType = "ADM Scrolling Popup List Type";
inline constexpr const char* kADMListBoxType = "ADM List Box Type";
inline constexpr const char* kADMTextEditPopupType = "ADM Text Edit Popup Type";
inline constexpr const char* kADMTextEditScrollingPopupType = "ADM Text Edit Scrolling Popup Type";
inline constexpr const char* kADMHierarchyListBoxType = "ADM Hierarchy List Box Type";
inline constexpr const char* kADMSliderType = "ADM Slider Type";
inline constexpr const char* kADMPicturePushButtonType = "ADM Picture Push Button Type";

// Notifier types.
inline constexpr const char* kADMBoundsChangedNotifier = "ADM Bounds Changed Notifier";
inline constexpr const char* kADMWindowDragMovedNotifier = "ADM Window Moved By Drag";
inline constexpr const char* kADMUserChangedNotifier = "ADM User Changed Notifier";

// Item numbers with a meaning of their own.
constexpr std::int32_t kADMUniqueItemID = 0;

// The check-box messages that an item's window answers (a three-state box
// holds 0, 1 or 2).
constexpr std::uint32_t ADM_kGetCheckMessage = 0x00F0;
constexpr std::uint32_t ADM_kSetCheckMessage = 0x00F1;
