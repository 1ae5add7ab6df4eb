#pragma once
// The Win32 calls that the suite makes, served by the stand-in window system.
// Same names and argument orders as the calls the suite was written against,
// with pointer-sized values wherever a pointer may travel. Everything runs on
// one thread, in process; WIN_Script.h drives what an operator would do.

#include "win/WIN_Types.h"

#include <string>

// --- errors ---
DWORD GetLastError();
void SetLastError(DWORD error);
// The system's text of an error (FORMAT_MESSAGE_FROM_SYSTEM), ending in
// ".\r\n" as Windows writes it; 0 when the buffer is too small.
constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x0200;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x1000;
DWORD FormatMessageA(DWORD flags, const void* source, DWORD messageId, DWORD languageId, char* buffer, DWORD size,
                     void* arguments);

// --- modules and resources ---
// Registers a module of this process (a loaded plug-in library) under its file
// name and full path, with its built-in resources in bundle text form
// (WIN_ResourceBundle.h). The handle stays valid until WIN_UnregisterModule.
HMODULE WIN_RegisterModule(const std::string& fileName, const std::string& path, const std::string& bundleText);
void WIN_UnregisterModule(HMODULE module);
// Loads a resource library: a bundle file, read as data (at most 16 MiB) and
// never run. Null with ERROR_FILE_NOT_FOUND, or ERROR_BAD_FORMAT (11) when
// the file is not a bundle.
HMODULE LoadLibraryA(const char* path);
BOOL FreeLibrary(HMODULE module);
// A registered module by file name (null: none).
HMODULE GetModuleHandleA(const char* name);
// The module's full path; as Windows does, a buffer too small gets the path
// cut, zero-terminated, and the answer is the buffer size.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);
// Copies at most size - 1 characters and a zero; 0 when there is no such string.
int LoadStringA(HMODULE module, UINT id, char* buffer, int size);
HRSRC FindResourceA(HMODULE module, UINT id, const char* type);
DWORD SizeofResource(HMODULE module, HRSRC resource);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
const void* LockResource(HGLOBAL data);
HCURSOR LoadCursorA(HMODULE module, UINT id);
HBITMAP LoadBitmapA(HMODULE module, UINT id);
HICON LoadIconA(HMODULE module, UINT id);
BOOL DeleteObject(HGDIOBJ object);
BOOL DestroyIcon(HICON icon);

// --- version resources (of registered modules, by path) ---
DWORD GetFileVersionInfoSizeA(const char* path, DWORD* handle);
BOOL GetFileVersionInfoA(const char* path, DWORD handle, DWORD size, void* data);
// Sub-blocks: "\VarFileInfo\Translation" (language and code page, 16 bits
// each) and "\StringFileInfo\LLLLCCCC\ProductVersion" (the text).
BOOL VerQueryValueA(const void* block, const char* subBlock, void** buffer, UINT* length);

// --- windows, procedures, properties, messages ---
// A window whose procedure is proc (children of parent are destroyed with it).
HWND WIN_CreateWindow(WNDPROC proc, HWND parent = nullptr);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
LONG_PTR SetWindowLongA(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongA(HWND window, int index);
BOOL SetPropA(HWND window, const char* name, HANDLE value);
HANDLE GetPropA(HWND window, const char* name);
HANDLE RemovePropA(HWND window, const char* name);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Closing destroys the window, painting validates the whole window, a changed
// place reports WM_MOVE and WM_SIZE (SIZE_RESTORED); the rest answers 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// --- window rectangles, visibility, painting and timers ---
// A window with styles and a frame in screen pixels.
HWND WIN_CreateWindowEx(WNDPROC proc, HWND parent, DWORD style, DWORD exStyle, const RECT& frame);
BOOL GetWindowRect(HWND window, RECT* rect);
// The client area, origin 0, 0: the frame less the non-client parts of the styles.
BOOL GetClientRect(HWND window, RECT* rect);
// Grows a client rectangle by the non-client parts: a caption of 19 pixels
// (WS_CAPTION); a border of 4 (WS_THICKFRAME), else 3 (WS_DLGFRAME or
// WS_EX_DLGMODALFRAME), else 1 (WS_BORDER). The menu flag adds 19 pixels.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
// Sends WM_WINDOWPOSCHANGING (which may change the place), applies it and
// sends WM_WINDOWPOSCHANGED.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// SW_MINIMIZE sends WM_SIZE with SIZE_MINIMIZED; showing a hidden window
// invalidates it. Returns whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
// Maximised and minimised: ShowWindow with SW_MAXIMIZE, SW_MINIMIZE (or
// SW_SHOWMINIMIZED) and SW_RESTORE, or SetWindowPlacement, set the state.
BOOL IsZoomed(HWND window);
BOOL IsIconic(HWND window);
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
// Null rectangle: the whole client area.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
// False, with an empty rectangle, when nothing needs painting.
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
// Sends WM_PAINT when the window has an update region.
BOOL UpdateWindow(HWND window);
// Timers tick only when the script lets time pass (WIN_ElapseTime); without a
// procedure the window receives WM_TIMER with the identifier.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);
int GetWindowTextA(HWND window, char* buffer, int size);
BOOL SetWindowTextA(HWND window, const char* text);

// --- dialogs from bundle templates, and their controls ---
// A modeless dialog: its window (caption, frame and controls from the
// template, places in dialog units), WM_INITDIALOG with init, then shown.
// Null, with ERROR_RESOURCE_NOT_FOUND, when the module has no such template.
HWND CreateDialogParamA(HMODULE module, UINT id, HWND owner, DLGPROC proc, LPARAM init);
// A modal dialog, run by the script (WIN_ScriptDialog): made as above, the
// scripted action runs, and a dialog that the action did not end is ended
// with IDCANCEL, as the operator's Escape would; the window is then
// destroyed. -1 when there is no such template.
INT_PTR DialogBoxParamA(HMODULE module, UINT id, HWND owner, DLGPROC proc, LPARAM init);
BOOL EndDialog(HWND dialog, INT_PTR result);
HWND GetDlgItem(HWND dialog, int id);
BOOL SetDlgItemTextA(HWND dialog, int id, const char* text);
UINT GetDlgItemTextA(HWND dialog, int id, char* buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// The number at the start of the item's text (blanks skipped); translated
// tells whether there was one.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
// Horizontal base unit 6 (low word), vertical 13 (high word): a dialog unit
// is base / 4 pixels across and base / 8 pixels down.
LONG_PTR GetDialogBaseUnits();

// --- popup menus (tracked by WIN_Script) ---
HMENU CreatePopupMenu();
// Destroys the menu's submenus with it.
BOOL DestroyMenu(HMENU menu);
// By position (MF_BYPOSITION; -1 appends): id is the command, or the submenu
// with MF_POPUP; newItem is the entry's text, or its item data with MF_OWNERDRAW.
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, const char* newItem);
// Takes an entry out; a submenu it opened is left alone.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
int GetMenuItemCount(HMENU menu);
// By command (byPosition false, searching submenus too) or by position.
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info);
// Shows the menu to the owner window: every owner-drawn entry of each menu
// that opens is measured (WM_MEASUREITEM) and drawn (WM_DRAWITEM); the
// operator's scripted pick (WIN_ScriptPopupMenu) decides the answer: with
// TPM_RETURNCMD the picked command, 0 when nothing was picked.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

// --- drawing (on the bitmap selected into the context, and into the draw log) ---
// Menu colours: menu 0xF0F0F0, menu text 0, highlight RGB(0, 120, 215),
// highlight text 0xFFFFFF, grey text RGB(109, 109, 109).
COLORREF GetSysColor(int index);
HGDIOBJ CreatePen(int style, int width, COLORREF color);
HGDIOBJ CreateSolidBrush(COLORREF color);
// Outline in the pen's colour, inside in the brush's.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF GetBkColor(HDC dc);
// Fills the rectangle (right and bottom edges excluded) with a brush's colour.
int FillRect(HDC dc, const RECT* rect, HGDIOBJ brush);
// Records the text with its rectangle and colours and draws it in the text
// colour as one line from the rectangle's top left, clipped to the
// rectangle; returns the text's height.
int DrawTextA(HDC dc, const char* text, int length, RECT* rect, UINT format);

// --- message boxes and the colour dialog (answered by WIN_Script) ---
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
struct CHOOSECOLORA
{
    DWORD lStructSize = sizeof(CHOOSECOLORA);
    HWND hwndOwner = nullptr;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr;  // 16 colours
    DWORD Flags = 0;
};
constexpr DWORD CC_RGBINIT = 0x1;
constexpr DWORD CC_FULLOPEN = 0x2;
BOOL ChooseColorA(CHOOSECOLORA* choose);

// --- the shell's application-data folder and folders ---
struct WIN_ItemIdList;
using LPITEMIDLIST = WIN_ItemIdList*;
using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr int CSIDL_APPDATA = 0x1A;
// The application-data folder is $XDG_CONFIG_HOME/vaxo, else $HOME/.config/vaxo
// (WIN_Script can set another). E_FAIL when neither variable is set.
HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* list);
// The list's path into a buffer of MAX_PATH bytes; false when it does not fit.
BOOL SHGetPathFromIDListA(const WIN_ItemIdList* list, char* path);
// Frees a list of SHGetSpecialFolderLocation (the shell allocator's Free).
void CoTaskMemFree(void* memory);
// Creates a folder (mode 0700); ERROR_ALREADY_EXISTS when it is there.
BOOL CreateDirectoryA(const char* path, void* security);

// --- device contexts and text measurement ---
// The default GUI font is NimbusSans-Regular (fonts-urw-base35) at 11 pixels,
// measured with FreeType; where that face cannot be loaded, text measurement
// fails (GetLastError: ERROR_FILE_NOT_FOUND).
// A window's context draws into the window's client area, origin at its top
// left: the first context made gives the window pixels of its client size,
// filled with its background colour (WIN_WindowPicture.h).
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HGDIOBJ GetStockObject(int object);
// Returns the object selected before.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);

// --- bitmaps and memory device contexts ---
// Only 32-bit, uncompressed DIB sections are made; the pixels are zeroed.
// Null for any other format or a size above 2^28 pixels.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// A bitmap's width, height (as made: negative for top-down), bytes per row and bits.
int GetObjectA(HGDIOBJ object, int size, void* out);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// Copies between the bitmaps selected into two device contexts, clipped to both.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
// Nearest-pixel scaling of a source block onto a destination block, clipped.
BOOL StretchBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop);
int GetSystemMetrics(int index);

// --- the pixels behind a memory device context ---
struct WIN_ContextPixels
{
    std::uint32_t* bits = nullptr;  // 0x00RRGGBB, row by row
    int width = 0;
    int height = 0;
    bool topDown = false;  // the first row of bits is the top row
};
// The bitmap selected into a memory device context. The context's own record
// is read, without asking this copy of the window system whether it made it,
// so that the host can draw into a context that a plug-in library's copy
// made. False when the context is null or has no bitmap.
bool WIN_GetContextPixels(HDC dc, WIN_ContextPixels* out);
