#include "win/WIN_ControlLook.h"

#include "win/WIN_Api.h"
#include "win/WIN_Paint.h"
#include "win/iWIN_Objects.h"

#include <algorithm>

namespace
{
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kShadow = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kDark = RGB(0x40, 0x40, 0x40);
constexpr COLORREF kGreyText = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kSelection = RGB(0, 120, 215);

COLORREF TextColour(bool enabled) { return enabled ? kBlack : kGreyText; }

RECT Inset(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Light top and left, dark bottom and right (raised); the other way sunken.
void Bevel(HDC dc, const RECT& r, bool raised)
{
    if (Empty(r))
        return;
    const COLORREF light = raised ? kWhite : kShadow, dark = raised ? kDark : kWhite;
    WIN_PaintFill(dc, RECT{r.left, r.top, r.right, r.top + 1}, light);
    WIN_PaintFill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, light);
    WIN_PaintFill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, dark);
    WIN_PaintFill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
}

void SunkenField(HDC dc, const RECT& r, bool enabled)
{
    WIN_PaintFill(dc, r, enabled ? kWhite : iWIN_ContextBackground(dc));
    Bevel(dc, r, false);
    Bevel(dc, Inset(r, 1), false);
}
}  // namespace

void WIN_LookStatic(HDC dc, const RECT& rect, const std::string& text, bool enabled)
{
    WIN_PaintFill(dc, rect, iWIN_ContextBackground(dc));
    // A single line that fits stands centred in a box taller than a line.
    const int line = WIN_PaintLineHeight();
    if (text.find_first_of("\r\n") == std::string::npos &&
        WIN_PaintTextWidth(text) <= rect.right - rect.left && rect.bottom - rect.top < 2 * line)
        WIN_PaintText(dc, text, rect, TextColour(enabled));
    else
        WIN_PaintWrappedText(dc, text, rect, TextColour(enabled));
}

void WIN_LookButton(HDC dc, const RECT& rect, const std::string& title, bool enabled, bool isDefault, bool pressed)
{
    if (Empty(rect))
        return;
    WIN_PaintFill(dc, rect, iWIN_ContextBackground(dc));
    RECT face = rect;
    if (isDefault)
    {
        WIN_PaintFrame(dc, rect, kBlack);
        face = Inset(rect, 1);
    }
    Bevel(dc, face, !pressed);
    RECT text = Inset(face, 2);
    if (pressed)
    {
        ++text.left, ++text.top, ++text.right, ++text.bottom;
    }
    WIN_PaintText(dc, title, text, TextColour(enabled), WIN_TextAlign::kCentre);
}

void WIN_LookCheck(HDC dc, const RECT& rect, const std::string& title, int state, bool radio, bool enabled)
{
    if (Empty(rect))
        return;
    WIN_PaintFill(dc, rect, iWIN_ContextBackground(dc));
    const int side = std::min<int>(13, rect.bottom - rect.top);
    const int top = rect.top + (rect.bottom - rect.top - side) / 2;
    const RECT box{rect.left, top, rect.left + side, top + side};
    const COLORREF mark = TextColour(enabled);
    if (radio)
    {
        WIN_PaintOval(dc, box, enabled ? kWhite : iWIN_ContextBackground(dc), true);
        WIN_PaintOval(dc, box, kShadow, false);
        if (state)
            WIN_PaintOval(dc, Inset(box, side / 3), mark, true);
    }
    else
    {
        SunkenField(dc, box, enabled);
        if (state == 1)
        {
            // A tick: down from the left third, up to the right.
            const int s = side;
            for (int t = 0; t < 2; ++t)
            {
                WIN_PaintLine(dc, POINT{box.left + 3, box.top + s / 2 - 1 + t}, POINT{box.left + s / 2 - 1, box.bottom - 4 + t}, mark);
                WIN_PaintLine(dc, POINT{box.left + s / 2 - 1, box.bottom - 4 + t}, POINT{box.right - 4, box.top + 3 + t}, mark);
            }
        }
        else if (state == 2)
            WIN_PaintFill(dc, Inset(box, 3), kShadow);
    }
    WIN_PaintText(dc, title, RECT{box.right + 4, rect.top, rect.right, rect.bottom}, TextColour(enabled));
}

void WIN_LookEdit(HDC dc, const RECT& rect, const std::string& text, bool enabled)
{
    if (Empty(rect))
        return;
    SunkenField(dc, rect, enabled);
    WIN_PaintText(dc, text, RECT{rect.left + 4, rect.top + 2, rect.right - 3, rect.bottom - 2}, TextColour(enabled));
}

int WIN_LookPopupHeight(const RECT& rect)
{
    return std::min<int>(rect.bottom - rect.top, WIN_PaintLineHeight() + 8);
}

void WIN_LookPopup(HDC dc, const RECT& rect, const std::string& text, bool enabled)
{
    const RECT closed{rect.left, rect.top, rect.right, rect.top + WIN_LookPopupHeight(rect)};
    if (Empty(closed))
        return;
    SunkenField(dc, closed, enabled);
    const int arrowWidth = std::min<int>(closed.bottom - closed.top - 4, closed.right - closed.left - 4);
    const RECT arrow{closed.right - 2 - arrowWidth, closed.top + 2, closed.right - 2, closed.bottom - 2};
    WIN_PaintFill(dc, arrow, iWIN_ContextBackground(dc));
    Bevel(dc, arrow, true);
    // A small triangle pointing down.
    const int cx = (arrow.left + arrow.right) / 2, cy = (arrow.top + arrow.bottom) / 2;
    for (int row = 0; row < 4; ++row)
        WIN_PaintFill(dc, RECT{cx - 3 + row, cy - 2 + row, cx + 4 - row, cy - 1 + row}, TextColour(enabled));
    WIN_PaintText(dc, text, RECT{closed.left + 4, closed.top + 2, arrow.left - 1, closed.bottom - 2}, TextColour(enabled));
}

void WIN_LookListFrame(HDC dc, const RECT& rect) { SunkenField(dc, rect, true); }

RECT WIN_LookListInside(const RECT& rect) { return Inset(rect, 2); }

void WIN_LookListRow(HDC dc, const RECT& row, const WIN_LookEntry& entry, bool enabled, int indent)
{
    if (entry.separator)
    {
        const int y = (row.top + row.bottom) / 2;
        WIN_PaintFill(dc, RECT{row.left + 2, y, row.right - 2, y + 1}, kShadow);
        return;
    }
    COLORREF ink = TextColour(enabled);
    if (entry.selected)
    {
        WIN_PaintFill(dc, row, kSelection);
        ink = kWhite;
    }
    WIN_PaintText(dc, entry.text, RECT{row.left + 2 + indent, row.top, row.right - 1, row.bottom}, ink);
}

void WIN_LookListBox(HDC dc, const RECT& rect, const std::vector<WIN_LookEntry>& entries, int rowHeight, bool enabled)
{
    if (Empty(rect))
        return;
    WIN_LookListFrame(dc, rect);
    const RECT inside = WIN_LookListInside(rect);
    for (std::size_t i = 0; i < entries.size() && rowHeight > 0; ++i)
    {
        const long top = inside.top + static_cast<long>(i) * rowHeight;
        if (top >= inside.bottom)
            break;
        WIN_LookListRow(dc, RECT{inside.left, static_cast<std::int32_t>(top), inside.right,
                                 static_cast<std::int32_t>(std::min<long>(top + rowHeight, inside.bottom))},
                        entries[i], enabled);
    }
}

void WIN_LookGroup(HDC dc, const RECT& rect, const std::string& title, bool enabled)
{
    if (Empty(rect))
        return;
    const int line = WIN_PaintLineHeight();
    const int top = title.empty() ? rect.top : rect.top + line / 2;
    // Etched: a shadow line with a light one beside it.
    WIN_PaintFrame(dc, RECT{rect.left, top, rect.right - 1, rect.bottom - 1}, kShadow);
    WIN_PaintFrame(dc, RECT{rect.left + 1, top + 1, rect.right, rect.bottom}, kWhite);
    WIN_PaintFrame(dc, RECT{rect.left, top, rect.right - 1, rect.bottom - 1}, kShadow);
    if (title.empty())
        return;
    const int width = std::min<int>(WIN_PaintTextWidth(title) + 4, rect.right - rect.left - 12);
    const RECT label{rect.left + 6, rect.top, rect.left + 6 + width, rect.top + line};
    WIN_PaintFill(dc, label, iWIN_ContextBackground(dc));
    WIN_PaintText(dc, title, RECT{label.left + 2, label.top, label.right, label.bottom}, TextColour(enabled));
}

void WIN_LookFrame(HDC dc, const RECT& rect) { WIN_PaintFrame(dc, rect, kBlack); }

void WIN_LookSlider(HDC dc, const RECT& rect, double fraction, bool enabled)
{
    if (Empty(rect))
        return;
    WIN_PaintFill(dc, rect, iWIN_ContextBackground(dc));
    const int cy = (rect.top + rect.bottom) / 2;
    const RECT track{rect.left + 4, cy - 2, rect.right - 4, cy + 2};
    Bevel(dc, track, false);
    fraction = std::clamp(fraction, 0.0, 1.0);
    const int x = track.left + static_cast<int>((track.right - track.left - 1) * fraction);
    const RECT thumb{x - 4, rect.top + 1, x + 5, rect.bottom - 1};
    WIN_PaintFill(dc, thumb, enabled ? iWIN_ContextBackground(dc) : kShadow);
    Bevel(dc, thumb, true);
}

std::string WIN_LookFitTitle(const std::string& title, int width)
{
    if (WIN_PaintTextWidth(title) <= width)
        return title;
    std::string initials;
    bool start = true;
    for (char c : title)
    {
        if (c == ' ' || c == '-' || c == '/')
            start = true;
        else if (start)
        {
            initials += c;
            start = false;
        }
    }
    while (initials.size() > 1 && WIN_PaintTextWidth(initials) > width)
        initials.pop_back();
    return initials;
}

void WIN_LookPictureTitle(HDC dc, const RECT& rect, const std::string& title, bool on, bool enabled)
{
    if (Empty(rect))
        return;
    WIN_PaintFill(dc, rect, iWIN_ContextBackground(dc));
    Bevel(dc, rect, !on);
    RECT text = Inset(rect, 2);
    if (on)
    {
        ++text.left, ++text.top, ++text.right, ++text.bottom;
    }
    WIN_PaintText(dc, WIN_LookFitTitle(title, text.right - text.left), text, TextColour(enabled),
                  WIN_TextAlign::kCentre);
}
