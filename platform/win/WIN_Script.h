#pragma once
// The operator's side of the stand-in window system, for tests and front ends:
// answers for message boxes and the colour dialog, the boxes shown, and counts
// that show whether handles were balanced.

#include "win/WIN_Types.h"

struct HOST_OperatorTable;

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct WIN_MessageBoxRecord
{
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

// The host's operator (host/HOST_Operator.h): once connected, message boxes,
// the colour dialog and popup menus that no script of this library answers
// ask it, and so do the dialog manager's modal dialogs, file dialogs and
// colour picker over this window system. Null disconnects.
void WIN_ConnectOperator(const HOST_OperatorTable* table);
const HOST_OperatorTable* WIN_Operator();

// The answer of the next message box (default IDOK).
void WIN_ScriptMessageBox(int answer);
const std::vector<WIN_MessageBoxRecord>& WIN_MessageBoxes();
// Called with every message box as it is shown (a front end prints it).
void WIN_SetMessageBoxSink(std::function<void(const WIN_MessageBoxRecord&)> sink);
// The colour the next colour dialog picks; std::nullopt cancels (the default).
void WIN_ScriptChooseColor(std::optional<COLORREF> color);
// The application-data folder; empty restores the default.
void WIN_SetAppDataFolder(const std::string& folder);
// The screen's size in pixels (GetSystemMetrics); 1920 x 1080 unless set.
void WIN_SetScreenSize(int width, int height);

// Lets time pass: every timer whose period has run out ticks, as often as
// its period fits into the time that passed.
void WIN_ElapseTime(DWORD milliseconds);
struct WIN_TimerRecord
{
    HWND window;
    UINT_PTR id;
    UINT period;
};
std::vector<WIN_TimerRecord> WIN_Timers();
// The message loop while idle: sends WM_PAINT to every window with an update
// region, round after round until none is left or rounds have run; returns
// the number of paint messages sent. A window that never validates what it
// was asked to paint gets one paint per round, as it would on Windows.
int WIN_PumpPaint(int rounds);

// The operator's action in the next modal dialog, called with the dialog
// window once it is shown; without one the dialog is ended with IDCANCEL.
void WIN_ScriptDialog(std::function<void(HWND dialog)> action);
// The templates of the modal dialogs run so far.
const std::vector<UINT>& WIN_DialogsRun();

// The operator's pick in the next popup menu: positions from the top menu
// down, through the submenus that the pick opens; empty cancels (also the
// default when nothing is scripted).
void WIN_ScriptPopupMenu(std::vector<int> path);
std::size_t WIN_LiveMenus();

// What was drawn: rectangles and texts, with the colours in force.
struct WIN_DrawRecord
{
    bool text = false;  // a DrawTextA, else a Rectangle
    RECT rect;
    COLORREF pen = 0;
    COLORREF brush = 0;
    COLORREF textColor = 0;
    COLORREF backColor = 0;
    std::string content;
};
const std::vector<WIN_DrawRecord>& WIN_DrawLog();
void WIN_ClearDrawLog();

std::size_t WIN_LiveWindows();
std::size_t WIN_LiveModules();
std::size_t WIN_LiveGdiObjects();
// Forgets every window, loaded library, script and record (tests). Registered
// modules stay.
void WIN_Reset();
