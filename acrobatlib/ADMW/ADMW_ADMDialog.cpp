#include "ADMW/ADMW_ADMDialog.h"

#include "GLOB/GLOB_ObjectFactory.h"
#include "XCHG/XCHG_PluginPreferences.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
struct Rect64
{
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
};

std::int32_t ToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool Outside(const Rect64& b, const ADM_Rect& a)
{
    auto outH = [&](std::int64_t x) { return x < a.left || x > a.right; };
    auto outV = [&](std::int64_t y) { return y < a.top || y > a.bottom; };
    return outH(b.left) || outH(b.right) || outV(b.top) || outV(b.bottom);
}
}  // namespace

ADMW_ADMDialog::ADMW_ADMDialog() = default;
ADMW_ADMDialog::~ADMW_ADMDialog() = default;

const std::string& ADMW_ADMDialog::PosXKey()
{
    static const std::string key = "PosX";
    return key;
}
const std::string& ADMW_ADMDialog::PosYKey()
{
    static const std::string key = "PosY";
    return key;
}
const std::string& ADMW_ADMDialog::SizeXKey()
{
    static const std::string key = "SizeX";
    return key;
}
const std::string& ADMW_ADMDialog::SizeYKey()
{
    static const std::string key = "SizeY";
    return key;
}

void ADMW_ADMDialog::Notify(ADMNotifierRef notifier)
{
    CAcroADMDialog::Notify(notifier);
    ADMItemRef item = ADM_NotifierGetItem(notifier);
    if (item && ADM_ItemGetID(item) != 0)
        return;
    if (fDialog && (ADM_NotifierIsNotifierType(notifier, kADMBoundsChangedNotifier) ||
                    ADM_NotifierIsNotifierType(notifier, kADMWindowDragMovedNotifier)))
        m_LastBounds = GetBoundsRect();
}

std::string ADMW_ADMDialog::GetSettingsName() { return std::string(); }

void ADMW_ADMDialog::WritePlacement(const GLOB_Object& dict)
{
    dict.PutInteger(PosXKey(), m_LastBounds.left);
    dict.PutInteger(PosYKey(), m_LastBounds.top);
    dict.PutInteger(SizeXKey(), m_LastBounds.right - m_LastBounds.left);
    dict.PutInteger(SizeYKey(), m_LastBounds.bottom - m_LastBounds.top);
}

void ADMW_ADMDialog::ReadPlacement(const GLOB_Object& dict)
{
    // A settings entry of another kind than a dictionary holds no placement.
    if (dict.IsEmpty() || dict.GetType() != GLOB_TypeDict)
        return;
    if (dict.Get(PosXKey()).IsEmpty() || dict.Get(PosYKey()).IsEmpty())
        return;
    const std::int32_t posX = dict.GetRequiredInteger(PosXKey());
    const std::int32_t posY = dict.GetRequiredInteger(PosYKey());
    const std::int64_t sizeX = dict.GetRequiredInteger(SizeXKey());
    const std::int64_t sizeY = dict.GetRequiredInteger(SizeYKey());

    Rect64 b;
    std::int64_t width = sizeX;
    std::int64_t height = sizeY;
    if (sizeX > 0 && sizeY > 0)
    {
        if (fDialog)
        {
            width = std::max<std::int64_t>(width, GetMinWidth());
            height = std::max<std::int64_t>(height, GetMinHeight());
        }
        b = {posX, posY, posX + width, posY + height};
    }
    else
    {
        ADM_Rect current = fDialog ? GetBoundsRect() : m_LastBounds;
        b = {current.left, current.top, current.right, current.bottom};
    }

    const ADM_Rect area = ADM_BasicGetScreenArea({posX, posY});
    if (Outside(b, area))
    {
        const std::int64_t areaWidth = std::int64_t(area.right) - area.left;
        const std::int64_t areaHeight = std::int64_t(area.bottom) - area.top;
        if (width > areaWidth)
            b.right += areaWidth - width - 80;
        if (height > areaHeight)
            b.bottom += areaHeight - height - 80;
        if (b.right > area.right)
        {
            std::int64_t d = b.right - area.right;
            b.left -= d;
            b.right -= d;
        }
        if (b.bottom > area.bottom)
        {
            std::int64_t d = b.bottom - area.bottom;
            b.top -= d;
            b.bottom -= d;
        }
        if (b.left < area.left)
        {
            std::int64_t d = area.left - b.left;
            b.left += d;
            b.right += d;
        }
        if (b.top < area.top)
        {
            std::int64_t d = area.top - b.top;
            b.top += d;
            b.bottom += d;
        }
    }

    m_LastBounds = {ToInt32(b.left), ToInt32(b.top), ToInt32(b.right), ToInt32(b.bottom)};
    if (!fDialog)
        return;
    std::int32_t style = GetDialogStyle();
    if (style == kADMFloatingDialogStyle || style == kADMResizingFloatingDialogStyle ||
        style == kADMResizingModalDialogStyle)
        SetBoundsRect(m_LastBounds);
    else
        Move(m_LastBounds.left, m_LastBounds.top);
}

void ADMW_ADMDialog::ReadSettings(const GLOB_Object&) {}

void ADMW_ADMDialog::SaveSettings(XCHG_PluginPreferences& store)
{
    const std::string name = GetSettingsName();
    GLOB_Object dict = store.GetOr(name.c_str(), GLOB_MakeDict());
    if (dict.GetType() != GLOB_TypeDict)  // a damaged entry is written anew
        dict = store.GetDoc().CopyObject(GLOB_MakeDict(), true);
    WritePlacement(dict);
    store.SetObject(name.c_str(), dict);
}

void ADMW_ADMDialog::RestoreSettings(XCHG_PluginPreferences& store)
{
    const std::string name = GetSettingsName();
    ReadPlacement(store.GetOr(name.c_str(), GLOB_MakeDict()));
}

void ADMW_ADMDialog::ApplySettings(const GLOB_Object& dict) { ReadSettings(dict.CopyToDefaultDoc()); }
