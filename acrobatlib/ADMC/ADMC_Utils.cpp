#include "ADMC/ADMC_Utils.h"

#include "ADMC/ADMC_WinLockDialogs.h"
#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/progress/GLOB_ProcessClock.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_CursorGuard.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "adm/ADM_Suites.h"
#include "win/WIN_Api.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

namespace
{
constexpr UINT kNoteStyle = 0x40;      // information icon, OK
constexpr UINT kErrorStyle = 0x10;     // error icon, OK
constexpr UINT kQuestionStyle = 0x23;  // question icon, Yes No Cancel
constexpr UINT kWarningStyle = 0x34;   // warning icon, Yes No
constexpr std::int32_t kGenericErrorString = 19000;

// Holds the dialog lock from construction to destruction.
class DialogLockScope
{
public:
    DialogLockScope() { ADMC_WinLockDialogs::Instance().SetLock(true); }
    ~DialogLockScope() { ADMC_WinLockDialogs::Instance().SetLock(false); }
    DialogLockScope(const DialogLockScope&) = delete;
    DialogLockScope& operator=(const DialogLockScope&) = delete;
};

// The box itself, with the dialogs locked and the host told a modal dialog runs.
int ShowLockedBox(const char* text, UINT style)
{
    DialogLockScope lock;
    HWND parent = nullptr;
    if (HOST_Word doc = XCHG_AVCall12())
        parent = reinterpret_cast<HWND>(XCHG_AVCall190(XCHG_AVCall50(doc)));
    XCHG_AVCall36(0);
    int answer;
    try
    {
        answer = MessageBoxA(parent, text ? text : "", ADMC_kMessageBoxTitle, style);
    }
    catch (...)
    {
        XCHG_AVCall38();
        throw;
    }
    XCHG_AVCall38();
    return answer;
}

std::string FormatV(const std::string& format, std::size_t limit, va_list args)
{
    if (format.empty())
        return std::string();
    std::string out(limit + 1, '\0');
    int n = std::vsnprintf(out.data(), out.size(), format.c_str(), args);
    if (n < 0)
        return std::string();
    out.resize(std::min<std::size_t>(static_cast<std::size_t>(n), limit));
    return out;
}

std::string FormatOne(const std::string& format, std::size_t limit, ...)
{
    va_list args;
    va_start(args, limit);
    std::string out = FormatV(format, limit, args);
    va_end(args);
    return out;
}

std::int32_t ClampCoordinate(double v)
{
    if (std::isnan(v))
        return 0;
    v = std::clamp(v, double(std::numeric_limits<std::int32_t>::min()), double(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(std::trunc(v));
}
}  // namespace

// --- resource strings ---
std::string ADMC_GetResourceString(std::int32_t id)
{
    ADMW_ResetResourceContext();
    char buffer[512] = {0};
    std::int32_t error = ADM_BasicGetIndexString(XCHG_GetPluginModule(), id, 0, buffer, sizeof buffer);
    if (error == 0)
        return buffer;
    const std::string line = "Cannot load resource string id [" + std::to_string(id) + "] due to ADM error [" +
                             std::to_string(error) + "]";
    GLIB_LogMessage(GLIB_LOG_ERROR, line.c_str(), "ADMC_Utils", __LINE__);
    return std::string();
}

std::string ADMC_FormatResourceString(std::int32_t id, ...)
{
    const std::string format = ADMC_GetResourceString(id);
    va_list args;
    va_start(args, id);
    std::string out = FormatV(format, 511, args);
    va_end(args);
    return out;
}

// --- message boxes ---
void ADMC_AlertNote(const char* text)
{
    XCHG_CursorGuard cursor;
    ShowLockedBox(text, kNoteStyle);
}

void ADMC_AlertNoteID(std::int32_t id)
{
    XCHG_CursorGuard cursor;
    ADMC_AlertNote(ADMC_GetResourceString(id).c_str());
}

void ADMC_AlertError(const char* text)
{
    XCHG_CursorGuard cursor;
    ShowLockedBox(text, kErrorStyle);
}

void ADMC_AlertErrorID(std::int32_t id)
{
    XCHG_CursorGuard cursor;
    ADMC_AlertError(ADMC_GetResourceString(id).c_str());
}

void ADMC_AlertErrorIDWithText(std::int32_t id, const char* text)
{
    ADMC_AlertError(FormatOne(ADMC_GetResourceString(id), 255, text ? text : "").c_str());
}

int ADMC_AskQuestionID(std::int32_t id)
{
    XCHG_CursorGuard cursor;
    const int answer = ShowLockedBox(ADMC_GetResourceString(id).c_str(), kQuestionStyle);
    if (answer == IDYES)
        return 1;
    if (answer == IDNO)
        return 0;
    return 2;
}

bool ADMC_AskWarning(const char* text) { return ShowLockedBox(text, kWarningStyle) == IDYES; }

bool ADMC_AskWarningID(std::int32_t id)
{
    XCHG_CursorGuard cursor;
    return ADMC_AskWarning(ADMC_GetResourceString(id).c_str());
}

bool ADMC_AskWarningIDFormatted(std::int32_t id, ...)
{
    XCHG_CursorGuard cursor;
    const std::string format = ADMC_GetResourceString(id);
    va_list args;
    va_start(args, id);
    std::string text = FormatV(format, 511, args);
    va_end(args);
    return ADMC_AskWarning(text.c_str());
}

void ADMC_ReportException(const GLIB_Exception& exception)
{
    std::string format = ADMC_GetResourceString(exception.GetCode());
    if (format.empty())
        format = ADMC_GetResourceString(kGenericErrorString);
    const std::string message = exception.GetNarrowMessage();
    ADMC_AlertError(FormatOne(format, 511, message.c_str()).c_str());
}

// --- conversions ---
ADM_Rect ADMC_RectToIntRect(const ADMC_DoubleRect& r)
{
    return {ClampCoordinate(r.left), ClampCoordinate(r.top), ClampCoordinate(r.right), ClampCoordinate(r.bottom)};
}

ADM_Rect ADMC_CopyRect(const ADM_Rect& rect) { return rect; }

std::uint32_t ADMC_PackRGB(const ADM_RGBColor& c)
{
    return (std::uint32_t(c.red >> 8) << 16) | (std::uint32_t(c.green >> 8) << 8) | std::uint32_t(c.blue >> 8);
}

std::uint32_t ADMC_GetTicks() { return GLOB_GetProcessMilliseconds() / 16; }
