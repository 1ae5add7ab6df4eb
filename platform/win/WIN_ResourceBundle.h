#pragma once
// The resources of one module as data: string tables by number, typed binary
// resources ("PDCL" colours and the like), the numbers of bitmaps, icons and
// cursors, and the product version text. Locale libraries are files of this
// form (<base>.<LANG>), read as data and never run; a plug-in module carries
// its built-in resources as the same text.
//
// Text form, one item per line ('#' starts a comment line):
//   VXRES 1                               first line, required
//   STRING <id> "<text>"                  escapes \n \r \t \\ \" \xHH
//   DATA <type> <id> <hex bytes ...>      e.g. DATA PDCL 300 01 00 ff 00
//   BITMAP <id> | ICON <id> | CURSOR <id>
//   VERSION "<text>"
//   DIALOG <id> <x> <y> <cx> <cy> "<caption>"
//   CONTROL <dialog id> <item id> <class> <x> <y> <cx> <cy> "<text>"
// A dialog's place and size are in dialog units; class is STATIC, BITMAP (a
// static that shows a picture), BUTTON, CHECKBOX, EDIT, COMBOBOX or LISTBOX.
// Controls keep the order of their lines.
// Identifiers are 16-bit (0 to 65535). A line that does not parse is skipped
// and counted; a later item of the same kind and number replaces the earlier.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct WIN_ControlTemplate
{
    std::uint16_t id = 0;
    std::string className;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string text;
};

struct WIN_DialogTemplate
{
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    bool defined = false;  // a DIALOG line was read (controls may come first)
    std::vector<WIN_ControlTemplate> controls;
};

class WIN_ResourceBundle
{
public:
    // False when the text does not start with the bundle header.
    bool Parse(const std::string& text);

    // Null when the bundle has no such string.
    const std::string* FindString(std::uint16_t id) const;
    const std::string* FindData(const std::string& type, std::uint16_t id) const;
    bool HasBitmap(std::uint16_t id) const { return m_Bitmaps.count(id) != 0; }
    bool HasIcon(std::uint16_t id) const { return m_Icons.count(id) != 0; }
    bool HasCursor(std::uint16_t id) const { return m_Cursors.count(id) != 0; }
    const std::string& Version() const { return m_Version; }
    // Null when the bundle has no DIALOG line of that number.
    const WIN_DialogTemplate* FindDialog(std::uint16_t id) const;

    void AddString(std::uint16_t id, std::string text) { m_Strings[id] = std::move(text); }
    void AddData(const std::string& type, std::uint16_t id, std::string bytes)
    {
        m_Data[{type, id}] = std::move(bytes);
    }
    void SetVersion(std::string version) { m_Version = std::move(version); }

    int SkippedLines() const { return m_Skipped; }
    std::size_t StringCount() const { return m_Strings.size(); }

private:
    bool ParseLine(const std::string& line);

    std::map<std::uint16_t, std::string> m_Strings;
    std::map<std::pair<std::string, std::uint16_t>, std::string> m_Data;
    std::set<std::uint16_t> m_Bitmaps;
    std::set<std::uint16_t> m_Icons;
    std::set<std::uint16_t> m_Cursors;
    std::string m_Version;
    std::map<std::uint16_t, WIN_DialogTemplate> m_Dialogs;
    int m_Skipped = 0;
};
