#include "host/HOST_DialogScript.h"

#include "host/HOST_Operator.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace
{
constexpr std::size_t kMaxMenuDepth = 16;

[[noreturn]] void Fail(int line, const std::string& message) { throw HOST_DialogScriptError{line, message}; }

// A whole decimal number within the range; false otherwise.
bool ParseInteger(const std::string& text, long long low, long long high, long long& value)
{
    if (text.empty() || text.size() > 12)
        return false;
    std::size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size())
        return false;
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    value = std::strtoll(text.c_str(), nullptr, 10);
    return value >= low && value <= high;
}

std::int32_t Item(int line, const std::string& text)
{
    long long value = 0;
    if (!ParseInteger(text, 1, 0x7FFFFFFF, value))
        Fail(line, "an item is a positive number, not '" + text + "'");
    return static_cast<std::int32_t>(value);
}

std::int32_t Coordinate(int line, const std::string& text)
{
    long long value = 0;
    if (!ParseInteger(text, -32768, 32767, value))
        Fail(line, "a coordinate is a whole number from -32768 to 32767, not '" + text + "'");
    return static_cast<std::int32_t>(value);
}

// Splits "TEXT+mod+mod" into the text and the modifier bits.
std::string Modifiers(int line, const std::string& text, std::uint32_t& bits, bool rightAllowed)
{
    std::size_t plus = text.find('+');
    std::string head = text.substr(0, plus);
    bits = 0;
    while (plus != std::string::npos)
    {
        std::size_t next = text.find('+', plus + 1);
        std::string name = text.substr(plus + 1, next == std::string::npos ? std::string::npos : next - plus - 1);
        if (name == "alt")
            bits |= HOST_kOperatorAlt;
        else if (name == "shift")
            bits |= HOST_kOperatorShift;
        else if (name == "ctrl")
            bits |= HOST_kOperatorCtrl;
        else if (name == "right" && rightAllowed)
            bits |= HOST_kOperatorRightButton;
        else
            Fail(line, "unknown modifier '+" + name + "' (alt, shift, ctrl" + (rightAllowed ? ", right" : "") + ")");
        plus = next;
    }
    return head;
}

void Point(int line, const std::string& text, std::int32_t& x, std::int32_t& y)
{
    std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        Fail(line, "a point is X,Y, not '" + text + "'");
    x = Coordinate(line, text.substr(0, comma));
    y = Coordinate(line, text.substr(comma + 1));
}

// The words of a line: the first word, and the rest after one run of blanks.
void SplitFirst(const std::string& text, std::string& first, std::string& rest)
{
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
    {
        first.clear();
        rest.clear();
        return;
    }
    std::size_t end = text.find_first_of(" \t", start);
    first = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::size_t next = end == std::string::npos ? std::string::npos : text.find_first_not_of(" \t", end);
    rest = next == std::string::npos ? std::string() : text.substr(next);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
        rest.pop_back();
}

std::int32_t Button(int line, const std::string& name)
{
    static const std::pair<const char*, std::int32_t> kButtons[] = {
        {"ok", 1}, {"cancel", 2}, {"abort", 3}, {"retry", 4}, {"ignore", 5}, {"yes", 6}, {"no", 7}};
    for (auto [text, number] : kButtons)
        if (name == text)
            return number;
    Fail(line, "a box's button is ok, cancel, yes, no, abort, retry or ignore, not '" + name + "'");
}

HOST_DialogItemValue ItemValue(int line, const std::string& text, bool cell)
{
    std::size_t equals = text.find('=');
    if (equals == std::string::npos)
        Fail(line, cell ? "a cell is ITEM:ROW:COLUMN=VALUE" : "a value is ITEM=VALUE");
    HOST_DialogItemValue value;
    value.value = text.substr(equals + 1);
    std::string where = text.substr(0, equals);
    if (!cell)
    {
        value.item = Item(line, where);
        return value;
    }
    std::size_t first = where.find(':');
    std::size_t second = first == std::string::npos ? first : where.find(':', first + 1);
    if (second == std::string::npos)
        Fail(line, "a cell is ITEM:ROW:COLUMN=VALUE");
    value.item = Item(line, where.substr(0, first));
    long long row = 0, column = 0;
    if (!ParseInteger(where.substr(first + 1, second - first - 1), 0, 0x7FFFFFFF, row) ||
        !ParseInteger(where.substr(second + 1), 0, 0x7FFFFFFF, column))
        Fail(line, "a cell's row and column are numbers from 0 (row 0 is the header)");
    value.row = static_cast<std::int32_t>(row);
    value.column = static_cast<std::int32_t>(column);
    return value;
}
}  // namespace

HOST_DialogScript HOST_DialogScript::Parse(const std::string& text)
{
    HOST_DialogScript script;
    HOST_DialogScriptEntry* open = nullptr;  // a dialog entry waiting for its press
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw))
    {
        ++number;
        if (raw.find('\0') != std::string::npos)
            Fail(number, "the line holds a zero byte");
        // A comment starts with a "#" at the start of a word; inside a value
        // ("set 2638=#2") it is the value's.
        std::size_t hash = raw.find('#');
        while (hash != std::string::npos && hash > 0 && raw[hash - 1] != ' ' && raw[hash - 1] != '\t')
            hash = raw.find('#', hash + 1);
        std::string line = raw.substr(0, hash);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string word, rest;
        SplitFirst(line, word, rest);
        if (word.empty())
            continue;
        const bool tried = word == "try-set" || word == "try-cell";
        const bool inDialog = word == "set" || word == "cell" || word == "press" || tried;
        if (open && !inDialog)
            Fail(open->line, "the dialog " + open->name + " has no press line");
        if (!open && inDialog)
            Fail(number, "'" + word + "' belongs to a dialog: a 'dialog NAME' line comes first");
        HOST_DialogScriptEntry entry;
        entry.line = number;
        if (word == "dialog")
        {
            if (rest.empty() || rest.find_first_of(" \t") != std::string::npos)
                Fail(number, "a dialog line is 'dialog NAME'");
            entry.kind = HOST_DialogScriptEntry::kDialog;
            entry.name = rest;
            script.entries.push_back(entry);
            open = &script.entries.back();
        }
        else if (word == "set" || word == "cell" || tried)
        {
            open->items.push_back(ItemValue(number, rest, word == "cell" || word == "try-cell"));
            open->items.back().tried = tried;
        }
        else if (word == "press")
        {
            if (rest.empty() || rest.find_first_of(" \t") != std::string::npos)
                Fail(number, "a press line is 'press ITEM[+alt|+shift|+ctrl]'");
            open->press = Item(number, Modifiers(number, rest, open->modifiers, false));
            open = nullptr;
        }
        else if (word == "box")
        {
            entry.kind = HOST_DialogScriptEntry::kBox;
            entry.button = Button(number, rest);
            script.entries.push_back(entry);
        }
        else if (word == "file")
        {
            if (rest.empty())
                Fail(number, "a file line is 'file PATH' or 'file cancel'");
            entry.kind = HOST_DialogScriptEntry::kFile;
            entry.cancel = rest == "cancel";
            entry.name = entry.cancel ? "" : rest;
            script.entries.push_back(entry);
        }
        else if (word == "color")
        {
            entry.kind = HOST_DialogScriptEntry::kColor;
            entry.cancel = rest == "cancel";
            if (!entry.cancel)
            {
                std::istringstream parts(rest);
                std::string channel[4];
                parts >> channel[0] >> channel[1] >> channel[2] >> channel[3];
                for (int i = 0; i < 3; ++i)
                {
                    long long value = 0;
                    if (!ParseInteger(channel[i], 0, 65535, value))
                        Fail(number, "a color line is 'color R G B' (0 to 65535 each) or 'color cancel'");
                    entry.color[i] = static_cast<std::uint16_t>(value);
                }
                if (!channel[3].empty())
                    Fail(number, "a color line is 'color R G B' (0 to 65535 each) or 'color cancel'");
            }
            script.entries.push_back(entry);
        }
        else if (word == "menu")
        {
            entry.kind = HOST_DialogScriptEntry::kMenu;
            entry.cancel = rest == "cancel";
            if (!entry.cancel)
            {
                std::size_t start = 0;
                do
                {
                    std::size_t comma = rest.find(',', start);
                    long long value = 0;
                    if (!ParseInteger(rest.substr(start, comma == std::string::npos ? comma : comma - start), 0,
                                      0xFFFF, value) ||
                        entry.path.size() == kMaxMenuDepth)
                        Fail(number, "a menu line is 'menu N[,N...]' (positions from 0, at most 16) or 'menu cancel'");
                    entry.path.push_back(static_cast<std::int32_t>(value));
                    start = comma == std::string::npos ? comma : comma + 1;
                } while (start != std::string::npos);
            }
            script.entries.push_back(entry);
        }
        else if (word == "cancel" || word == "stop")
        {
            long long value = 0;
            if (!ParseInteger(rest, 1, 0x7FFFFFFF, value))
                Fail(number, "a " + word + " line is '" + word + " N' (the N-th progress report, from 1)");
            (word == "cancel" ? script.cancelAt : script.stopAt).push_back(static_cast<std::int32_t>(value));
        }
        else
            Fail(number,
                 "unknown line '" + word + "' (dialog, set, cell, press, box, file, color, menu, cancel, stop)");
    }
    if (open)
        Fail(open->line, "the dialog " + open->name + " has no press line");
    return script;
}

std::string HOST_DialogScript::SplitModifiers(const std::string& text, std::uint32_t& bits, bool rightAllowed)
{
    return Modifiers(0, text, bits, rightAllowed);
}

HOST_DialogAction HOST_DialogScript::ParseAction(const std::string& option, const std::string& text)
{
    HOST_DialogAction action;
    const std::string usage = option == "press"   ? "--press DIALOG:ITEM[+alt|+shift|+ctrl]"
                              : option == "set"   ? "--set DIALOG:ITEM=VALUE"
                              : option == "click" ? "--click DIALOG:ITEM:X,Y[+alt|+shift|+ctrl|+right]"
                                                  : "--drag DIALOG:ITEM:X1,Y1:X2,Y2[+alt|+shift|+ctrl]";
    // DIALOG:ITEM: the dialog's name may hold colons itself.
    auto dialogAndItem = [&](const std::string& where) {
        std::size_t colon = where.rfind(':');
        if (colon == std::string::npos || colon == 0)
            Fail(0, "needs " + usage);
        action.dialog = where.substr(0, colon);
        action.item = Item(0, where.substr(colon + 1));
    };
    if (option == "set")
    {
        action.kind = HOST_DialogAction::kSet;
        std::size_t equals = text.find('=');
        if (equals == std::string::npos)
            Fail(0, "needs " + usage);
        action.value = text.substr(equals + 1);
        dialogAndItem(text.substr(0, equals));
        return action;
    }
    if (option == "show")
    {
        action.kind = HOST_DialogAction::kShow;
        if (text.empty())
            Fail(0, "needs --show DIALOG");
        action.dialog = text;
        return action;
    }
    if (option != "press" && option != "click" && option != "drag")
        Fail(0, "unknown dialog action --" + option);
    std::string head = Modifiers(0, text, action.modifiers, option == "click");
    if (option == "press")
    {
        action.kind = HOST_DialogAction::kPress;
        dialogAndItem(head);
        return action;
    }
    int points = option == "click" ? 1 : 2;
    std::string tail[2];
    for (int i = points - 1; i >= 0; --i)
    {
        std::size_t colon = head.rfind(':');
        if (colon == std::string::npos)
            Fail(0, "needs " + usage);
        tail[i] = head.substr(colon + 1);
        head = head.substr(0, colon);
    }
    dialogAndItem(head);
    action.kind = option == "click" ? HOST_DialogAction::kClick : HOST_DialogAction::kDrag;
    Point(0, tail[0], action.x1, action.y1);
    if (points == 2)
        Point(0, tail[1], action.x2, action.y2);
    return action;
}
