#include "ADMC/ADMC_DialogBase.h"

#include "ADMC/ADMC_AutoResourceContextGuard.h"
#include "ADMC/ADMC_Utils.h"
#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/preferences/GLOB_PreferencesDoc.h"
#include "win/WIN_Api.h"

#include <algorithm>
#include <limits>
#include <set>

namespace
{
constexpr std::int32_t kPercentUnits = 6;
// Ticks of 16 ms that must pass between two window updates.
constexpr std::int64_t kUpdateIntervalTicks = 5;
constexpr std::int32_t kScreenMargin = 80;

const char* const kPosX = "PosX";
const char* const kPosY = "PosY";
const char* const kSizeX = "SizeX";
const char* const kSizeY = "SizeY";

// The dialog bases alive now: the dialog manager's user data is only taken
// for a dialog base when it is one of them.
std::set<const void*>& LiveDialogBases()
{
    static std::set<const void*> live;
    return live;
}

struct PlacementRect
{
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;
};

std::int32_t ClampToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void ShiftH(PlacementRect& r, std::int64_t d)
{
    r.left += d;
    r.right += d;
}

void ShiftV(PlacementRect& r, std::int64_t d)
{
    r.top += d;
    r.bottom += d;
}

[[noreturn]] void UnhandledStyle(std::int32_t style)
{
    GLIB_LogMessage(GLIB_LOG_FATAL, ("Unhandled window style " + std::to_string(style)).c_str(), __FILE__,
                    __LINE__);
    throw std::logic_error("FATAL log line did not throw");
}

// The dictionary stored under the name in the section, or a new one.
GLOB_Object SettingsDictionary(const GLOB_PreferencesDoc& preferences, const std::string& name)
{
    GLOB_Object entry = preferences.GetSection().Get(name);
    if (!entry.IsEmpty() && entry.GetType() == GLOB_TypeDict)
        return entry;
    return preferences.GetDoc().CopyObject(GLOB_MakeDict(), true);
}
}  // namespace

ADMC_DialogBase::ADMC_DialogBase(std::int32_t style, GLOB_PreferencesDoc* preferences)
    : IADMDialog(nullptr), m_Style(style), m_Preferences(preferences)
{
    // A fresh resource context over this plug-in's module.
    ADMW_ResetResourceContext();
    LiveDialogBases().insert(this);
}

ADMC_DialogBase::~ADMC_DialogBase()
{
    LiveDialogBases().erase(this);
    GetDispatcher().DetachAll();
}

ADMC_DialogBase* ADMC_DialogBase::FromDialog(ADMDialogRef dialog)
{
    void* data = ADM_DialogGetUserData(dialog);
    if (!data || !LiveDialogBases().count(data))
        return nullptr;
    return static_cast<ADMC_DialogBase*>(data);
}

// --- virtual operations ---
void ADMC_DialogBase::Notify(ADMNotifierRef notifier) { ADM_DialogDefaultNotify(fDialog, notifier); }
bool ADMC_DialogBase::Track(ADMTrackerRef tracker) { return ADM_DialogDefaultTrack(fDialog, tracker); }
void ADMC_DialogBase::Draw(ADMDrawerRef drawer) { ADM_DialogDefaultDraw(fDialog, drawer); }
void ADMC_DialogBase::OnDestroy() {}
std::string ADMC_DialogBase::GetSettingsName() { return std::string(); }
void ADMC_DialogBase::ReadSettings(const GLOB_Object&) {}
void ADMC_DialogBase::PreInit() {}

void ADMC_DialogBase::UpdateWindow()
{
    const std::uint32_t now = ADMC_GetTicks();
    if (m_LastUpdateTick == 0)
        m_LastUpdateTick = now;
    const std::int64_t since = std::int64_t(now) - std::int64_t(m_LastUpdateTick);
    if (since >= -kUpdateIntervalTicks && since <= kUpdateIntervalTicks)
        return;
    if (fDialog)
        ::UpdateWindow(GetWindowRef());
    m_LastUpdateTick = now;
}

void ADMC_DialogBase::WritePlacement(const GLOB_Object& dict)
{
    const ADM_Rect bounds = GetBoundsRect();
    dict.PutInteger(kPosX, bounds.left);
    dict.PutInteger(kPosY, bounds.top);
    dict.PutInteger(kSizeX, bounds.right - bounds.left);
    dict.PutInteger(kSizeY, bounds.bottom - bounds.top);
}

void ADMC_DialogBase::ReadPlacement(const GLOB_Object& dict)
{
    if (dict.IsEmpty() || dict.GetType() != GLOB_TypeDict)
        return;
    if (dict.Get(kPosX).IsEmpty() || dict.Get(kPosY).IsEmpty())
        return;
    // A placement whose four numbers cannot all be read (a size missing, a
    // value that is no integer) is ignored: the dialog keeps its bounds.
    for (const char* key : {kPosX, kPosY, kSizeX, kSizeY})
        if (dict.Get(key).GetType() != GLOB_TypeInteger)
            return;
    const std::int64_t x = dict.GetRequiredInteger(kPosX);
    const std::int64_t y = dict.GetRequiredInteger(kPosY);
    std::int64_t w = dict.GetRequiredInteger(kSizeX);
    std::int64_t h = dict.GetRequiredInteger(kSizeY);

    PlacementRect r{};
    if (w > 0 && h > 0)
    {
        if (fDialog)
        {
            w = std::max<std::int64_t>(w, GetMinWidth());
            h = std::max<std::int64_t>(h, GetMinHeight());
        }
        r = {x, y, x + w, y + h};
    }
    else
    {
        const ADM_Rect current = fDialog ? GetBoundsRect() : ADM_Rect{};
        r = {current.left, current.top, current.right, current.bottom};
    }

    const ADM_Rect screen = ADM_BasicGetScreenArea({ClampToInt32(x), ClampToInt32(y)});
    auto outsideH = [&](std::int64_t v) { return v < screen.left || v > screen.right; };
    auto outsideV = [&](std::int64_t v) { return v < screen.top || v > screen.bottom; };
    if (outsideH(r.left) || outsideH(r.right) || outsideV(r.top) || outsideV(r.bottom))
    {
        const std::int64_t screenWidth = std::int64_t(screen.right) - screen.left;
        const std::int64_t screenHeight = std::int64_t(screen.bottom) - screen.top;
        if (w > screenWidth)
            r.right -= w - screenWidth + kScreenMargin;
        if (h > screenHeight)
            r.bottom -= h - screenHeight + kScreenMargin;
        if (r.right > screen.right)
            ShiftH(r, screen.right - r.right);
        if (r.bottom > screen.bottom)
            ShiftV(r, screen.bottom - r.bottom);
        if (r.left < screen.left)
            ShiftH(r, screen.left - r.left);
        if (r.top < screen.top)
            ShiftV(r, screen.top - r.top);
    }

    if (!fDialog)
        return;
    const ADM_Rect placed{ClampToInt32(r.left), ClampToInt32(r.top), ClampToInt32(r.right), ClampToInt32(r.bottom)};
    const std::int32_t style = GetDialogStyle();
    if (style == 4 || style == 5 || style == 10)
        SetBoundsRect(placed);
    else
        Move(placed.left, placed.top);
}

// --- settings ---
void ADMC_DialogBase::SaveSettings(GLOB_PreferencesDoc* preferences)
{
    if (!preferences)
        preferences = m_Preferences;
    const std::string name = GetSettingsName();
    if (name.empty() || !preferences || !preferences->IsValid())
        return;
    GLOB_Object dict = SettingsDictionary(*preferences, name);
    WritePlacement(dict);
    preferences->GetSection().PutPath(name.c_str(), dict);
}

void ADMC_DialogBase::RestoreSettings(GLOB_PreferencesDoc* preferences)
{
    if (!preferences || !preferences->IsValid())
        preferences = m_Preferences;
    const std::string name = GetSettingsName();
    if (!preferences || !preferences->IsValid() || name.empty())
        return;
    ReadPlacement(SettingsDictionary(*preferences, name));
}

void ADMC_DialogBase::ApplySettings(const GLOB_Object& dict) { ReadSettings(dict.CopyToDefaultDoc()); }

void ADMC_DialogBase::DestroyDialog()
{
    if (!fDialog)
        return;
    ADM_DialogDestroy(fDialog);
    fDialog = nullptr;
}

// --- item helpers ---
ADMItemRef ADMC_DialogBase::Item(std::int32_t id) const { return ADM_DialogGetItem(fDialog, id); }

void ADMC_DialogBase::EnableItem(std::int32_t id, bool enable, bool redraw)
{
    ADMItemRef item = Item(id);
    ADM_ItemEnable(item, enable);
    if (redraw)
    {
        ADM_ItemInvalidate(item);
        ADM_ItemUpdate(item);
    }
}

void ADMC_DialogBase::ShowItem(std::int32_t id, bool show) { ADM_ItemShow(Item(id), show); }

void ADMC_DialogBase::SetItemText(std::int32_t id, const std::string& text)
{
    ADMItemRef item = Item(id);
    ADM_ItemSetText(item, text.c_str());
    ADM_ItemUpdate(item);
}

std::string ADMC_DialogBase::GetItemText(std::int32_t id)
{
    char buffer[256] = {0};
    ADM_ItemGetText(Item(id), buffer, sizeof buffer);
    return buffer;
}

void ADMC_DialogBase::SetItemBooleanValue(std::int32_t id, bool value) { ADM_ItemSetBooleanValue(Item(id), value); }
bool ADMC_DialogBase::GetItemBooleanValue(std::int32_t id) { return ADM_ItemGetBooleanValue(Item(id)); }
void ADMC_DialogBase::SetItemIntValue(std::int32_t id, std::int32_t value) { ADM_ItemSetIntValue(Item(id), value); }
std::int32_t ADMC_DialogBase::GetItemIntValue(std::int32_t id) { return ADM_ItemGetIntValue(Item(id)); }
void ADMC_DialogBase::SetItemFloatValue(std::int32_t id, float value) { ADM_ItemSetFloatValue(Item(id), value); }
float ADMC_DialogBase::GetItemFloatValue(std::int32_t id) { return ADM_ItemGetFloatValue(Item(id)); }

void ADMC_DialogBase::SetItemFloatRange(std::int32_t id, float minimum, float maximum, std::int32_t precision,
                                        bool percent)
{
    ADMItemRef item = Item(id);
    if (percent)
    {
        ADM_ItemSetUnits(item, kPercentUnits);
        minimum *= 100;
        maximum *= 100;
    }
    ADM_ItemSetMinFloatValue(item, minimum);
    ADM_ItemSetMaxFloatValue(item, maximum);
    ADM_ItemSetPrecision(item, precision);
}

void ADMC_DialogBase::SelectListEntry(std::int32_t id, std::int32_t index) { ADMW_SelectListEntry(fDialog, id, index); }

std::int32_t ADMC_DialogBase::GetSelectedListEntry(std::int32_t id) { return ADMW_GetSelectedListEntry(fDialog, id); }

void ADMC_DialogBase::MoveItem(std::int32_t id, std::int32_t x, std::int32_t y) { ADMW_MoveItemByID(fDialog, id, x, y); }

void ADMC_DialogBase::SetItemUnits(std::int32_t id) { ADMW_SetItemUnits(fDialog, id); }

// --- host window properties ---
std::uint32_t ADMC_DialogBase::GetHostWindowFlags(std::int32_t style)
{
    constexpr std::uint32_t b25 = 1u << 25, b27 = 1u << 27, b28 = 1u << 28, b30 = 1u << 30, b31 = 1u << 31;
    switch (style)
    {
    case 0:
    case 10: return b31 | b27 | b25;
    case 2:
    case 3: return b30 | b28 | b27 | b25;
    case 4:
    case 5: return b31 | b30 | b28 | b27 | b25;
    case 7: return b28 | b27 | b25;
    default: UnhandledStyle(style);
    }
}

std::int32_t ADMC_DialogBase::GetHostWindowLayer(std::int32_t style)
{
    switch (style)
    {
    case 0:
    case 1:
    case 6:
    case 8:
    case 9:
    case 10:
    case 0x10000: return 3;
    case 2:
    case 3:
    case 4:
    case 5:
    case 7: return 2;
    default: UnhandledStyle(style);
    }
}

// --- callbacks ---
std::int32_t ADMC_DialogBase::InitProc(ADMDialogRef dialog)
{
    ADMC_DialogBase* self = FromDialog(dialog);
    if (!self)
        return 0;
    self->fDialog = dialog;
    self->PreInit();
    ADM_DialogSetNotifyProc(dialog, &NotifyProc);
    if (self->m_ProcFlags & kTrackProc)
        ADM_DialogSetTrackProc(dialog, &TrackProc);
    if (self->m_ProcFlags & kDrawProc)
        ADM_DialogSetDrawProc(dialog, &DrawProc);
    if (self->m_ProcFlags & kDestroyProc)
        ADM_DialogSetDestroyProc(dialog, &DestroyProc);
    GLOB_PreferencesDoc unbound;
    self->RestoreSettings(&unbound);
    return self->Init();
}

void ADMC_DialogBase::NotifyProc(ADMDialogRef dialog, ADMNotifierRef notifier)
{
    ADMC_DialogBase* self = FromDialog(dialog);
    if (!self || !(self->m_ProcFlags & kForwardNotifications))
        return;
    ADMC_AutoResourceContextGuard guard;
    self->Notify(notifier);
}

bool ADMC_DialogBase::TrackProc(ADMDialogRef dialog, ADMTrackerRef tracker)
{
    ADMC_DialogBase* self = FromDialog(dialog);
    if (!self)
        return false;
    ADMC_AutoResourceContextGuard guard;
    return self->Track(tracker);
}

void ADMC_DialogBase::DrawProc(ADMDialogRef dialog, ADMDrawerRef drawer)
{
    ADMC_DialogBase* self = FromDialog(dialog);
    if (!self)
        return;
    ADMC_AutoResourceContextGuard guard;
    self->Draw(drawer);
}

void ADMC_DialogBase::DestroyProc(ADMDialogRef dialog)
{
    ADMC_DialogBase* self = FromDialog(dialog);
    if (!self)
        return;
    self->OnDestroy();
    self->fDialog = nullptr;
}
