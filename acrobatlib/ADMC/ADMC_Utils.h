#pragma once
// The later revision's toolbox: texts from the plug-in's string resources,
// the message boxes, and small conversions of rectangles and colours.
//
// Every message box is application-modal, titled with the host's name and
// parented to the platform window of the front document's window (no window
// without a front document). While it is open the host knows a modal dialog
// runs, and every registered modeless dialog is locked (ADMC_WinLockDialogs).
// The note, error and question boxes, and the boxes by string number, save
// the host cursor and switch the host's wait state off for their duration.

#include "adm/ADM_Types.h"
#include "host/HOST_Product.h"

#include <cstdint>
#include <string>

class GLIB_Exception;

inline constexpr const char* ADMC_kMessageBoxTitle = HOST_kProductName;

// --- resource strings ---
// String id of this plug-in; empty with an ERROR line when it cannot be loaded.
std::string ADMC_GetResourceString(std::int32_t id);
// The string formatted printf-style (at most 511 characters); empty when the
// string is.
std::string ADMC_FormatResourceString(std::int32_t id, ...);

// --- message boxes ---
void ADMC_AlertNote(const char* text);
void ADMC_AlertNoteID(std::int32_t id);
void ADMC_AlertError(const char* text);
void ADMC_AlertErrorID(std::int32_t id);
// String id formatted with the text (at most 255 characters).
void ADMC_AlertErrorIDWithText(std::int32_t id, const char* text);
// 1 Yes, 0 No, 2 Cancel or anything else.
int ADMC_AskQuestionID(std::int32_t id);
bool ADMC_AskWarning(const char* text);
bool ADMC_AskWarningID(std::int32_t id);
bool ADMC_AskWarningIDFormatted(std::int32_t id, ...);
// The string whose number is the exception's code (string 19000 when that is
// empty) formatted with the exception's message, in an error box.
void ADMC_ReportException(const GLIB_Exception& exception);

// --- conversions ---
struct ADMC_DoubleRect
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};
// Each coordinate clamped to the 32-bit range and truncated toward zero (NaN gives 0).
ADM_Rect ADMC_RectToIntRect(const ADMC_DoubleRect& rect);
ADM_Rect ADMC_CopyRect(const ADM_Rect& rect);
// The high byte of each 16-bit channel: red << 16 | green << 8 | blue.
std::uint32_t ADMC_PackRGB(const ADM_RGBColor& color);
// The process clock in ticks of 16 ms.
std::uint32_t ADMC_GetTicks();
