#pragma once
// Between the parts of the stand-in window system: the window record that the
// window, dialog and menu parts share, and the hooks by which one part reaches
// another (bitmaps live with the device contexts, timers with the windows).
#include "win/WIN_Types.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One entry of a list box or combo box.
struct iWIN_ListEntry
{
    std::string text;
    LONG_PTR data = 0;
    bool selected = false;
};

struct WIN_BitmapRec;

struct WIN_WindowRec
{
    WNDPROC proc = nullptr;
    HWND parent = nullptr;
    LONG_PTR userData = 0;
    std::map<std::string, HANDLE> properties;

    // Geometry in screen pixels, styles and state.
    RECT rect{};
    DWORD style = 0;
    DWORD exStyle = 0;
    bool visible = false;
    bool zoomed = false;  // maximised
    bool iconic = false;  // minimised
    bool enabled = true;
    bool destroying = false;  // DestroyWindow is under way
    // Creation order: of two siblings the later one lies above.
    std::uint64_t order = 0;
    // The client area's pixels, made by the first device context of the
    // window (null until then: the window shows its background colour).
    WIN_BitmapRec* surface = nullptr;
    COLORREF background = 0xF0F0F0;
    // A window that shows what lies under it wherever nothing drew (the
    // dialog manager's items: a frame over the items it surrounds).
    bool transparent = false;
    // The update region, kept as its bounding rectangle.
    RECT update{};
    bool hasUpdate = false;

    // A control of a dialog: its identifier, class ("STATIC", "BUTTON",
    // "EDIT", "COMBOBOX", "LISTBOX"), text, check state, picture and entries.
    int controlId = 0;
    std::string className;
    std::string text;
    int check = 0;
    bool checkBox = false;  // a BUTTON made from a CHECKBOX template
    HANDLE image = nullptr;
    UINT imageType = 0;
    std::vector<iWIN_ListEntry> entries;
    int current = -1;
    int selectionStart = 0;
    int selectionEnd = 0;

    // A dialog: its procedure, template and end.
    DLGPROC dialogProc = nullptr;
    UINT templateId = 0;
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
};

// True when the object was a bitmap, now deleted.
bool iWIN_DeleteBitmap(void* object);
std::size_t iWIN_LiveBitmaps();
// True when the object was a pen or a brush, now deleted.
bool iWIN_DeleteDrawTool(void* object);
std::size_t iWIN_LiveDrawTools();
std::size_t iWIN_LiveMenus();
// Forgets every menu (WIN_Reset).
void iWIN_ResetMenus();
bool iWIN_IsWindow(HWND window);
std::vector<HWND> iWIN_Windows();
// A window is going: its timers and its pixels go with it.
void iWIN_ForgetWindow(HWND window);
void iWIN_DropSurface(HWND window);
// Frees a surface and nothing else (the library's model ends with windows
// still open: no context is left to let go of it).
void iWIN_DeleteSurface(WIN_BitmapRec* surface);
// The pixels a window's contexts drew into its client area, rows top down;
// false when nothing has drawn into it.
struct WIN_ContextPixels;
bool iWIN_SurfacePixels(HWND window, WIN_ContextPixels* out);
// The value of a transparent window's pixel that nothing drew.
constexpr std::uint32_t iWIN_kUndrawn = 0xFF000000u;
// The colour a context draws on where its window shows nothing yet (the
// window's background; white for a memory context).
COLORREF iWIN_ContextBackground(HDC dc);
// The default GUI font's face (FreeType), null when no URW face is found.
struct FT_FaceRec_;
FT_FaceRec_* iWIN_GuiFace();
// Paints the dialog's controls from their state (texts, check marks,
// entries) into their windows, as a picture of the dialog shows them.
void iWIN_PaintDialog(HWND dialog);
// The dialog template of a module (null: none, with the last error set).
struct WIN_DialogTemplate;
const WIN_DialogTemplate* iWIN_FindDialog(HMODULE module, UINT id);
// Offers the floating dialogs to the host's operator (null: withdraws them).
struct HOST_OperatorTable;
void iWIN_OfferDialogsToOperator(const HOST_OperatorTable* table);
// A modal dialog (DialogBoxParamA) that no script of this library answers is
// the host operator's to answer; false when no operator is connected.
bool iWIN_AskOperatorModal(HWND dialog);
// Forgets the dialog script and records (WIN_Reset).
void iWIN_ResetDialogs();
// What DefWindowProcA does with the messages it knows.
LRESULT iWIN_DefaultWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
