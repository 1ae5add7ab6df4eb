#include "win/WIN_ResourceBundle.h"

#include <cctype>

namespace
{
const char kBundleHeader[] = "VXRES 1";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void SkipBlanks(const std::string& line, std::size_t& pos)
{
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
}

std::string Word(const std::string& line, std::size_t& pos)
{
    SkipBlanks(line, pos);
    std::size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos]))
        ++pos;
    return line.substr(start, pos - start);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A decimal identifier of 0 to 65535.
bool ParseId(const std::string& word, std::uint16_t& id)
{
    if (word.empty() || word.size() > 5)
        return false;
    std::uint32_t value = 0;
    for (char c : word)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value > 0xFFFF)
        return false;
    id = static_cast<std::uint16_t>(value);
    return true;
}

// A quoted text with escapes; the rest of the line must be blank.
bool ParseQuoted(const std::string& line, std::size_t pos, std::string& out)
{
    SkipBlanks(line, pos);
    if (pos >= line.size() || line[pos] != '"')
        return false;
    ++pos;
    out.clear();
    while (pos < line.size())
    {
        char c = line[pos++];
        if (c == '"')
        {
            SkipBlanks(line, pos);
            return pos == line.size();
        }
        if (c != '\\')
        {
            out.push_back(c);
            continue;
        }
        if (pos >= line.size())
            return false;
        char e = line[pos++];
        switch (e)
        {
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case '\\': out.push_back('\\'); break;
        case '"': out.push_back('"'); break;
        case 'x':
        {
            if (pos + 2 > line.size())
                return false;
            int hi = HexValue(line[pos]);
            int lo = HexValue(line[pos + 1]);
            if (hi < 0 || lo < 0)
                return false;
            out.push_back(static_cast<char>(hi * 16 + lo));
            pos += 2;
            break;
        }
        default: return false;
        }
    }
    return false;  // no closing quote
}
}  // namespace

bool WIN_ResourceBundle::Parse(const std::string& text)
{
    std::size_t end = text.find('\n');
    std::string first = text.substr(0, end);
    if (!first.empty() && first.back() == '\r')
        first.pop_back();
    if (first != kBundleHeader)
        return false;
    while (end != std::string::npos)
    {
        std::size_t start = end + 1;
        end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::size_t pos = 0;
        SkipBlanks(line, pos);
        if (pos == line.size() || line[pos] == '#')
            continue;
        if (!ParseLine(line))
            ++m_Skipped;
    }
    return true;
}

bool WIN_ResourceBundle::ParseLine(const std::string& line)
{
    std::size_t pos = 0;
    std::string kind = Word(line, pos);
    std::uint16_t id = 0;
    if (kind == "STRING")
    {
        std::string text;
        if (!ParseId(Word(line, pos), id) || !ParseQuoted(line, pos, text))
            return false;
        m_Strings[id] = std::move(text);
        return true;
    }
    if (kind == "DATA")
    {
        std::string type = Word(line, pos);
        if (type.empty() || !ParseId(Word(line, pos), id))
            return false;
        std::string bytes;
        for (;;)
        {
            std::string hex = Word(line, pos);
            if (hex.empty())
                break;
            if (hex.size() % 2 != 0)
                return false;
            for (std::size_t i = 0; i < hex.size(); i += 2)
            {
                int hi = HexValue(hex[i]);
                int lo = HexValue(hex[i + 1]);
                if (hi < 0 || lo < 0)
                    return false;
                bytes.push_back(static_cast<char>(hi * 16 + lo));
            }
        }
        m_Data[{type, id}] = std::move(bytes);
        return true;
    }
    if (kind == "BITMAP" || kind == "ICON" || kind == "CURSOR")
    {
        if (!ParseId(Word(line, pos), id) || !Word(line, pos).empty())
            return false;
        (kind == "BITMAP" ? m_Bitmaps : kind == "ICON" ? m_Icons : m_Cursors).insert(id);
        return true;
    }
    if (kind == "VERSION")
        return ParseQuoted(line, pos, m_Version);
    if (kind == "DIALOG" || kind == "CONTROL")
    {
        std::uint16_t itemId = 0;
        std::string className;
        if (!ParseId(Word(line, pos), id))
            return false;
        if (kind == "CONTROL")
        {
            className = Word(line, pos);
            if (!ParseId(className, itemId))
                return false;
            className = Word(line, pos);
            static const char* const kClasses[] = {"STATIC", "BITMAP", "BUTTON", "CHECKBOX",
                                                   "EDIT",   "COMBOBOX", "LISTBOX"};
            bool known = false;
            for (const char* name : kClasses)
                known = known || className == name;
            if (!known)
                return false;
        }
        std::uint16_t box[4];
        for (std::uint16_t& value : box)
            if (!ParseId(Word(line, pos), value))
                return false;
        std::string text;
        if (!ParseQuoted(line, pos, text))
            return false;
        WIN_DialogTemplate& dialog = m_Dialogs[id];
        if (kind == "DIALOG")
        {
            dialog.x = box[0], dialog.y = box[1], dialog.cx = box[2], dialog.cy = box[3];
            dialog.caption = std::move(text);
            dialog.defined = true;
            return true;
        }
        WIN_ControlTemplate control;
        control.id = itemId;
        control.className = std::move(className);
        control.x = box[0], control.y = box[1], control.cx = box[2], control.cy = box[3];
        control.text = std::move(text);
        dialog.controls.push_back(std::move(control));
        return true;
    }
    return false;
}

const WIN_DialogTemplate* WIN_ResourceBundle::FindDialog(std::uint16_t id) const
{
    auto found = m_Dialogs.find(id);
    return found == m_Dialogs.end() || !found->second.defined ? nullptr : &found->second;
}

const std::string* WIN_ResourceBundle::FindString(std::uint16_t id) const
{
    auto found = m_Strings.find(id);
    return found == m_Strings.end() ? nullptr : &found->second;
}

const std::string* WIN_ResourceBundle::FindData(const std::string& type, std::uint16_t id) const
{
    auto found = m_Data.find({type, id});
    return found == m_Data.end() ? nullptr : &found->second;
}
