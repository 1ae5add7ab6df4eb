#include "ADMW/ADMW_Utils.h"

#include "ADMW/ADMW_ItemText.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "PDFL/PDFL_ASExtraCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_CursorGuard.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "adm/StADMResourceContext.h"
#include "host/HOST_Product.h"
#include "win/WIN_Api.h"
#include "win/WIN_Input.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <memory>

std::int32_t ADMW_UnitsCode = -1;

namespace
{
constexpr UINT kIconError = 0x10;
constexpr UINT kIconQuestion = 0x20;
constexpr UINT kIconWarning = 0x30;
constexpr UINT kIconInformation = 0x40;
constexpr std::int64_t kUnrecoverableErrorString = 19000;

std::unique_ptr<StADMResourceContext>& ResourceContext()
{
    static std::unique_ptr<StADMResourceContext> context;
    return context;
}

bool gIconSuite = false;

ADMPluginRef PluginRef() { return XCHG_GetPluginModule(); }

void Log(unsigned level, const std::string& text) { GLIB_LogMessage(level, text.c_str(), "ADMW_Utils", __LINE__); }

// The frame of every message box; the button the operator chose.
int ShowBox(const char* text, UINT flags)
{
    XCHG_CursorGuard cursor;
    HWND parent = nullptr;
    if (HOST_Word doc = XCHG_AVCall12())
        parent = reinterpret_cast<HWND>(XCHG_AVCall190(XCHG_AVCall50(doc)));
    XCHG_AVCall36(0);
    int answer = MessageBoxA(parent, text ? text : "", HOST_kProductName, flags);
    XCHG_AVCall38();
    return answer;
}

std::string FormatOne(const std::string& format, const char* text, std::size_t size)
{
    std::string out(size, '\0');
    int n = std::snprintf(out.data(), size, format.c_str(), text ? text : "");
    if (n < 0)
        return std::string();
    out.resize(std::min<std::size_t>(static_cast<std::size_t>(n), size - 1));
    return out;
}

ADMItemRef Item(ADMDialogRef dialog, std::int32_t id) { return ADM_DialogGetItem(dialog, id); }
}  // namespace

// --- resource strings ---
void ADMW_ResetResourceContext()
{
    ResourceContext().reset();
    ResourceContext() = std::make_unique<StADMResourceContext>(XCHG_GetPluginModule());
}

std::string ADMW_GetResourceString(ADMPluginRef plugin, std::int64_t id)
{
    ADMW_ResetResourceContext();
    char buffer[512] = {0};
    std::int32_t error = 1;
    // Numbers beyond the 32 bits of the dialog manager name no string at all.
    if (id >= std::numeric_limits<std::int32_t>::min() && id <= std::numeric_limits<std::int32_t>::max())
        error = ADM_BasicGetIndexString(plugin, static_cast<std::int32_t>(id), 0, buffer, sizeof buffer);
    if (error == 0)
        return buffer;
    Log(GLIB_LOG_ERROR, "Cannot load resource string id [" + std::to_string(id) + "] due to ADM error [" +
                            std::to_string(error) + "]");
    return std::string();
}

std::string ADMW_FormatResourceString(std::int64_t id, ...)
{
    std::string format = ADMW_GetResourceString(PluginRef(), id);
    if (format.empty())
        return format;
    char buffer[512];
    va_list args;
    va_start(args, id);
    int n = std::vsnprintf(buffer, sizeof buffer, format.c_str(), args);
    va_end(args);
    return n < 0 ? std::string() : std::string(buffer);
}

// --- message boxes ---
void ADMW_AlertNote(const char* text) { ShowBox(text, MB_OK | kIconInformation); }
void ADMW_AlertNoteID(std::int64_t id)
{
    std::string text = ADMW_GetResourceString(PluginRef(), id);
    ADMW_AlertNote(text.c_str());
}
void ADMW_AlertError(const char* text) { ShowBox(text, MB_OK | kIconError); }
void ADMW_AlertErrorID(std::int64_t id)
{
    std::string text = ADMW_GetResourceString(PluginRef(), id);
    ADMW_AlertError(text.c_str());
}
void ADMW_AlertErrorIDWithText(std::int64_t id, const char* text)
{
    std::string message = FormatOne(ADMW_GetResourceString(PluginRef(), id), text, 256);
    ADMW_AlertError(message.c_str());
}

int ADMW_AskQuestionID(std::int64_t id)
{
    std::string text = ADMW_GetResourceString(PluginRef(), id);
    int answer = ShowBox(text.c_str(), MB_YESNOCANCEL | kIconQuestion);
    if (answer == IDYES)
        return 1;
    if (answer == IDNO)
        return 0;
    return 2;
}

bool ADMW_AskWarningID(std::int64_t id)
{
    std::string text = ADMW_GetResourceString(PluginRef(), id);
    return ShowBox(text.c_str(), MB_YESNO | kIconWarning) == IDYES;
}

void ADMW_ReportException(const GLIB_Exception& exception)
{
    // The whole seven-digit code names the text; a string table number is
    // 16 bits, so a code beyond that has no text of its own.
    std::int64_t code = exception.GetCode();
    std::string format;
    if (code >= 0 && code <= 0xFFFF)
        format = ADMW_GetResourceString(PluginRef(), code);
    if (format.empty())
        format = ADMW_GetResourceString(PluginRef(), kUnrecoverableErrorString);
    std::wstring wide = exception.GetMessage();
    std::string message;
    for (wchar_t c : wide)
        message.push_back(c < 256 ? static_cast<char>(c) : '?');
    std::string text = FormatOne(format, message.c_str(), 512);
    ADMW_AlertError(text.c_str());
}

// --- dialog items ---
void ADMW_EnableItem(ADMDialogRef dialog, std::int32_t item, bool enable, bool redraw)
{
    ADMItemRef ref = Item(dialog, item);
    ADM_ItemEnable(ref, enable);
    if (redraw)
    {
        ADM_ItemInvalidate(ref);
        ADM_ItemUpdate(ref);
    }
}
void ADMW_ShowItem(ADMDialogRef dialog, std::int32_t item, bool show) { ADM_ItemShow(Item(dialog, item), show); }

void ADMW_SetItemTextInScript(ADMItemRef item, const char* text, std::uint64_t script)
{
    HOST_Text host = PDFL_ASExtraCall6(text ? text : "", static_cast<HOST_Word>(script));
    try
    {
        ADMW_SetItemUnicodeText(item, host);
    }
    catch (...)
    {
        PDFL_ASExtraCall12(host);
        throw;
    }
    PDFL_ASExtraCall12(host);
}

void ADMW_SetItemText(ADMDialogRef dialog, std::int32_t item, const char* text)
{
    ADMItemRef ref = Item(dialog, item);
    ADMW_SetItemTextInScript(ref, text, XCHG_AVCall384());
    ADM_ItemUpdate(ref);
}

std::string ADMW_GetItemText(ADMDialogRef dialog, std::int32_t item)
{
    char buffer[256];
    ADM_ItemGetText(Item(dialog, item), buffer, sizeof buffer);
    return buffer;
}

void ADMW_SetItemBooleanValue(ADMDialogRef dialog, std::int32_t item, bool value)
{
    ADM_ItemSetBooleanValue(Item(dialog, item), value);
}
bool ADMW_GetItemBooleanValue(ADMDialogRef dialog, std::int32_t item)
{
    return ADM_ItemGetBooleanValue(Item(dialog, item));
}
void ADMW_SetItemIntValue(ADMDialogRef dialog, std::int32_t item, std::int32_t value)
{
    ADM_ItemSetIntValue(Item(dialog, item), value);
}
std::int32_t ADMW_GetItemIntValue(ADMDialogRef dialog, std::int32_t item) { return ADM_ItemGetIntValue(Item(dialog, item)); }
void ADMW_SetItemFloatValue(ADMDialogRef dialog, std::int32_t item, float value)
{
    ADM_ItemSetFloatValue(Item(dialog, item), value);
}
float ADMW_GetItemFloatValue(ADMDialogRef dialog, std::int32_t item) { return ADM_ItemGetFloatValue(Item(dialog, item)); }

void ADMW_SetItemFloatRange(ADMDialogRef dialog, std::int32_t item, float minimum, float maximum,
                            std::int32_t precision, bool percent)
{
    ADMItemRef ref = Item(dialog, item);
    if (percent)
    {
        ADM_ItemSetUnits(ref, kADMPercentUnits);
        minimum *= 100;
        maximum *= 100;
    }
    ADM_ItemSetMinFloatValue(ref, minimum);
    ADM_ItemSetMaxFloatValue(ref, maximum);
    ADM_ItemSetPrecision(ref, precision);
}

void ADMW_SelectListEntry(ADMDialogRef dialog, std::int32_t item, std::int32_t index)
{
    ADMListRef list = ADM_ItemGetList(Item(dialog, item));
    if (ADMEntryRef entry = ADM_ListIndexEntry(list, index))
        ADM_EntryActivate(entry, true);
}

std::int32_t ADMW_GetSelectedListEntry(ADMDialogRef dialog, std::int32_t item)
{
    ADMListRef list = ADM_ItemGetList(Item(dialog, item));
    ADMEntryRef active = ADM_ListGetActiveEntry(list);
    for (std::int32_t i = 0; i < ADM_ListNumberOfEntries(list); ++i)
        if (ADM_ListIndexEntry(list, i) == active)
            return i;
    return -1;
}

void ADMW_MoveItemByID(ADMDialogRef dialog, std::int32_t item, std::int32_t x, std::int32_t y)
{
    ADMW_MoveItem(Item(dialog, item), x, y);
}
void ADMW_MoveItem(ADMItemRef item, std::int32_t x, std::int32_t y)
{
    ADM_Rect r = ADM_ItemGetBoundsRect(item);
    ADM_ItemSetBoundsRect(item, {x, y, x + r.Width(), y + r.Height()});
}
void ADMW_SetItemUnits(ADMDialogRef dialog, std::int32_t item) { ADM_ItemSetUnits(Item(dialog, item), kADMAppUnits1); }

// --- units ---
void ADMW_SetUnits(std::int32_t code)
{
    static constexpr std::int32_t kManagerUnits[3] = {kADMPointUnits, kADMInchUnits, kADMMillimeterUnits};
    if (code < 0 || code > 2)
    {
        Log(GLIB_LOG_WARNING, "Unexpected units value: " + std::to_string(code));
        code = ADMW_kPoints;
    }
    ADMW_UnitsCode = code;
    ADM_BasicSetAppUnits(kADMAppUnits1, kManagerUnits[code]);
}

std::int32_t ADMW_GetUnits() { return ADMW_UnitsCode; }

std::string ADMW_UnitsToText(std::int32_t code)
{
    switch (code)
    {
    case ADMW_kPoints:
        return "pts";
    case ADMW_kInches:
        return "in";
    case ADMW_kMillimetres:
        return "mm";
    default:
        return std::string();
    }
}

std::int32_t ADMW_TextToUnits(const std::string& text)
{
    for (std::int32_t code = 0; code <= 2; ++code)
        if (text == ADMW_UnitsToText(code))
            return code;
    return -1;
}

// --- other ---
std::uint32_t ADMW_GetModifierKeys()
{
    std::uint32_t bits = 0;
    if (GetAsyncKeyState(VK_SHIFT) & 0x8000)
        bits |= ADMW_kShiftKey;
    if (GetAsyncKeyState(VK_CONTROL) & 0x8000)
        bits |= ADMW_kControlKey;
    if (GetAsyncKeyState(VK_MENU) & 0x8000)
        bits |= ADMW_kAltKey;
    if (GetAsyncKeyState(VK_SPACE) & 0x8000)
        bits |= ADMW_kSpaceKey;
    return bits;
}

void ADMW_AcquireIconSuite() { gIconSuite = true; }
void ADMW_ReleaseIconSuite() { gIconSuite = false; }
bool ADMW_HasIconSuite() { return gIconSuite; }

void ADMW_DrawDashedLine(ADMDrawerRef drawer, ADM_Point from, ADM_Point to, const ADM_RGBColor& first,
                         const ADM_RGBColor& second, std::int32_t dashLength, bool singleColor)
{
    const std::int64_t d = dashLength == 0 ? 1 : std::abs(static_cast<std::int64_t>(dashLength));
    const std::int64_t dx = std::int64_t(to.h) - from.h;
    const std::int64_t dy = std::int64_t(to.v) - from.v;
    const bool majorX = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t start = majorX ? from.h : from.v;
    const std::int64_t end = majorX ? to.h : to.v;
    const std::int64_t step = end >= start ? d : -d;
    // The point of the line at a major coordinate, the minor one cut toward zero.
    auto pointAt = [&](std::int64_t major) {
        std::int64_t span = majorX ? dx : dy;
        double t = span == 0 ? 0.0 : double(major - start) / double(span);
        if (majorX)
            return ADM_Point{static_cast<std::int32_t>(major), static_cast<std::int32_t>(std::trunc(from.v + t * dy))};
        return ADM_Point{static_cast<std::int32_t>(std::trunc(from.h + t * dx)), static_cast<std::int32_t>(major)};
    };
    if (singleColor)
        ADM_DrawerSetRGBColor(drawer, first);
    std::int64_t index = 0;
    ADM_Point current = from;
    for (std::int64_t major = start + step; step > 0 ? major < end : major > end; major += step, ++index)
    {
        ADM_Point next = pointAt(major);
        if (!singleColor)
        {
            ADM_DrawerSetRGBColor(drawer, index % 2 == 0 ? first : second);
            ADM_DrawerDrawLine(drawer, current, next);
        }
        else if (index % 2 == 0)
            ADM_DrawerDrawLine(drawer, current, next);
        current = next;
    }
    ADM_DrawerSetRGBColor(drawer, index % 2 == 0 ? first : second);
    ADM_DrawerDrawLine(drawer, current, to);
}

void ADMW_DrawDashedRect(ADMDrawerRef drawer, const ADM_Rect& r, const ADM_RGBColor& first,
                         const ADM_RGBColor& second, std::int32_t dashLength, bool singleColor)
{
    ADMW_DrawDashedLine(drawer, {r.left, r.top}, {r.right, r.top}, first, second, dashLength, singleColor);
    ADMW_DrawDashedLine(drawer, {r.right, r.top}, {r.right, r.bottom}, first, second, dashLength, singleColor);
    ADMW_DrawDashedLine(drawer, {r.right, r.bottom}, {r.left, r.bottom}, first, second, dashLength, singleColor);
    ADMW_DrawDashedLine(drawer, {r.left, r.bottom}, {r.left, r.top}, first, second, dashLength, singleColor);
}

void ADMW_DrawHatch(ADMDrawerRef drawer, const ADM_Rect& r, const ADM_RGBColor& first, const ADM_RGBColor& second,
                    std::int32_t dashLength, std::int32_t lineCount, bool singleColor)
{
    if (lineCount <= 0)
        return;
    const std::int64_t w = std::int64_t(r.right) - r.left;
    const std::int64_t h = std::int64_t(r.bottom) - r.top;
    const std::int64_t sx = 2 * w / (lineCount + 1);
    const std::int64_t sy = 2 * h / (lineCount + 1);
    if (sx <= 0 || sy <= 0)
        return;
    // Line k joins the points (x - left) / sx + (y - top) / sy = k: from the
    // left edge (or, past the bottom-left corner, the bottom edge) to the top
    // edge (or, past the top-right corner, the right edge).
    for (std::int64_t k = 1; k <= lineCount; ++k)
    {
        std::int64_t startX = r.left, startY = r.top + k * sy;
        if (startY > r.bottom)
        {
            startX = r.left + (startY - r.bottom) * sx / sy;
            startY = r.bottom;
        }
        std::int64_t endX = r.left + k * sx, endY = r.top;
        if (endX > r.right)
        {
            endY = r.top + (endX - r.right) * sy / sx;
            endX = r.right;
        }
        if (startX > r.right || endY > r.bottom)
            break;
        ADMW_DrawDashedLine(drawer, {static_cast<std::int32_t>(startX), static_cast<std::int32_t>(startY)},
                            {static_cast<std::int32_t>(endX), static_cast<std::int32_t>(endY)}, first, second,
                            dashLength, singleColor);
    }
}
