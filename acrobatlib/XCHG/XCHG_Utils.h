#pragma once
// Small helpers of the whole viewer framework: the plug-in's file name, folder
// and version text, host path text in the Windows notation, rectangle and
// point hits, the colour dialog, and the paths of viewer documents.

#include "host/HOST_Types.h"
#include "win/WIN_Types.h"

#include <cstdint>
#include <string>

// A rectangle of four 16-bit values.
struct XCHG_Rect16
{
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;
};

// The edge bits of XCHG_RectEdgeHit and XCHG_RectEdgeHitWide.
constexpr int XCHG_kEdgeTop = 1;
constexpr int XCHG_kEdgeLeft = 2;
constexpr int XCHG_kEdgeBottom = 4;
constexpr int XCHG_kEdgeRight = 8;

// The plug-in's file name as the host reports it, without a final ".api"
// (any case) when the name is longer than four characters.
std::string XCHG_GetPluginBaseName();
// The folder of the plug-in library, ending in '/'; empty when the module is unknown.
std::string XCHG_GetPluginDirectory();
// The "ProductVersion" text of the plug-in library, or "(unknown)".
std::string XCHG_GetPluginVersion();
// /C/Program Files/x/y.api -> C:\Program Files\x\y.api; /srv/share/a -> \\srv\share\a.
std::string XCHG_HostPathToWindowsPath(const std::string& hostPath);

// Tolerance 1: 0 outside the widened rectangle, else the edge bits near the
// point, 15 well inside.
int XCHG_RectEdgeHit(int x, int y, const XCHG_Rect16& rect);
// Tolerance 3, no early answer: the bits found (0 when none), 15 well inside.
int XCHG_RectEdgeHitWide(int x, int y, const XCHG_Rect16& rect);
// Both coordinates (16-bit) differ by at most 3.
bool XCHG_IsNearPoint(int x1, int y1, int x2, int y2);
// "(%d, %d)-(%d, %d)" into a shared buffer; copied to buffer (at most length
// bytes, always zero-terminated) when one is given.
const char* XCHG_FormatRect(const XCHG_Rect16& rect, char* buffer = nullptr, int length = 0);
// The colour dialog (custom colours kept for the process); on OK each 16-bit
// component becomes the chosen 8-bit value shifted left by 8.
void XCHG_ChooseColor(std::uint16_t& red, std::uint16_t& green, std::uint16_t& blue, HWND owner);

// The text's width (extent plus overhang) and height (height plus external
// leading) in the default GUI font on the device context; 0 by 0, with an
// ERROR log line, when measuring fails.
struct XCHG_TextExtent
{
    double width = 0.0;
    double height = 0.0;
};
XCHG_TextExtent XCHG_GetTextExtent(const std::string& text, HDC dc);
// Pads the text with fill characters to about width pixels: mode 0 after it,
// 1 before it, 2 half on each side. Another mode is a FATAL log line.
std::string XCHG_PadText(const std::string& text, double width, HWND window, char fill, int mode);

// The position in menu of the first host menu item whose name is not below
// the text of the string id (viewer host calls 16, 75, 86, 92).
std::int32_t XCHG_FindMenuItemIndex(HOST_Word menu, unsigned stringId);
// Accepts the item when the text compares lower than or equal to the item's
// name, byte by byte, the shorter first on a common prefix. clientData: the text.
HOST_Bool XCHG_MenuItemNameNotBelow(HOST_Word menuItem, void* clientData);

// The host path text of the file behind a viewer document.
std::string XCHG_GetDocumentPath(std::uintptr_t viewerDocument);
std::string XCHG_GetDocumentWindowsPath(std::uintptr_t viewerDocument);
// The last '/'-separated part of the document's path.
std::string XCHG_GetDocumentFileName(std::uintptr_t viewerDocument);
