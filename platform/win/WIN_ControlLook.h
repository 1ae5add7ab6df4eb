#pragma once
// How the standard controls look, painted on a device context (WIN_Paint.h):
// one function a kind, from the control's state, in the rectangle it takes.
// The window system paints its dialog controls with them and the dialog
// manager its standard items, so that a picture of either shows what a person
// sees: texts, titles, check marks, entries and the chosen one. The face of
// buttons is the colour the context draws on (its window's background).

#include "win/WIN_Types.h"

#include <string>
#include <vector>

struct WIN_LookEntry
{
    std::string text;
    bool selected = false;
    bool separator = false;
};

// Static text, wrapped to the rectangle's width, on the background.
void WIN_LookStatic(HDC dc, const RECT& rect, const std::string& text, bool enabled);
// A push button: raised face, title centred; the default button has a dark
// outline, a pressed (on) one is sunken.
void WIN_LookButton(HDC dc, const RECT& rect, const std::string& title, bool enabled, bool isDefault,
                    bool pressed = false);
// A check box (state 0 off, 1 on, 2 mixed) or a radio button, its title to
// the right of the box.
void WIN_LookCheck(HDC dc, const RECT& rect, const std::string& title, int state, bool radio, bool enabled);
// An edit field: sunken white field with the text.
void WIN_LookEdit(HDC dc, const RECT& rect, const std::string& text, bool enabled);
// A closed popup list: a sunken field with the chosen entry's text and an
// arrow button. Only the top of a tall rectangle (the list's open height) is
// painted: the closed height.
void WIN_LookPopup(HDC dc, const RECT& rect, const std::string& text, bool enabled);
int WIN_LookPopupHeight(const RECT& rect);
// A list box's sunken white field; its rows go inside the rectangle that
// WIN_LookListInside gives.
void WIN_LookListFrame(HDC dc, const RECT& rect);
RECT WIN_LookListInside(const RECT& rect);
// One row of a list: its text, on the selection colour when selected.
void WIN_LookListRow(HDC dc, const RECT& row, const WIN_LookEntry& entry, bool enabled, int indent = 0);
// A list box with its rows from the top, each rowHeight pixels high.
void WIN_LookListBox(HDC dc, const RECT& rect, const std::vector<WIN_LookEntry>& entries, int rowHeight,
                     bool enabled);
// A group box: an etched frame, its title (when there is one) at the top left
// on the background. Only the frame and the title are painted.
void WIN_LookGroup(HDC dc, const RECT& rect, const std::string& title, bool enabled);
// A black frame.
void WIN_LookFrame(HDC dc, const RECT& rect);
// A slider: the track and the thumb at the fraction (0..1) of its way.
void WIN_LookSlider(HDC dc, const RECT& rect, double fraction, bool enabled);
// A picture whose pixels the resources do not hold, as on a tool button: a
// raised (on: sunken) face with the button's title, or as much of it as fits
// (else the initials of its words).
void WIN_LookPictureTitle(HDC dc, const RECT& rect, const std::string& title, bool on, bool enabled);
// The title as it fits a width: the whole title, else the initials of its
// words, else as many of them as fit.
std::string WIN_LookFitTitle(const std::string& title, int width);
