#pragma once
// The lines of a dialog's texts as the operator reads them (the `describe`
// member of HOST_OperatorDialog), built alike by each library's dialog
// manager and window system. Header only: the libraries share no code with
// the host, only this header.
//
// One line an item that the dialog shows, in the dialog's own order of its
// items (hidden items are left out):
//   ITEM KIND[ on|off][ disabled]: TEXT
// where KIND is one of text, edit, button, check, list, user, frame, group;
// a check box says on or off. A list's entries follow it, one line each:
//   ITEM #N[ selected]: TEXT          (N from 0, as --set takes "#N")
// Texts are UTF-8; a line break inside a text is written as "\n".

#include <cstdint>
#include <cstring>
#include <string>

// Appends the character as UTF-8 (a lone surrogate or a value beyond
// Unicode becomes U+FFFD).
inline void HOST_OperatorAppendUtf8(std::string& out, char32_t c)
{
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        c = 0xFFFD;
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Appends a text that is already UTF-8 with its line breaks written out.
inline void HOST_OperatorAppendText(std::string& out, const std::string& utf8)
{
    for (std::size_t i = 0; i < utf8.size(); ++i)
    {
        if (utf8[i] == '\r' || utf8[i] == '\n')
        {
            out += "\\n";
            if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
        }
        else
            out += utf8[i];
    }
}

// The head of an item's line, up to and with ": ".
inline std::string HOST_OperatorItemHead(std::int32_t item, const char* kind, const char* state, bool disabled)
{
    std::string head = std::to_string(item) + " " + kind;
    if (state && *state)
        head += std::string(" ") + state;
    if (disabled)
        head += " disabled";
    return head + ": ";
}

// The head of a list entry's line.
inline std::string HOST_OperatorEntryHead(std::int32_t item, std::int32_t index, bool selected)
{
    return std::to_string(item) + " #" + std::to_string(index) + (selected ? " selected" : "") + ": ";
}

// Copies the text into the caller's buffer as the describe member does: at
// most size - 1 bytes and a zero; the length of the whole text.
inline std::int32_t HOST_OperatorCopyText(const std::string& text, char* buffer, std::int32_t size)
{
    if (buffer && size > 0)
    {
        const std::size_t n = text.size() < static_cast<std::size_t>(size - 1) ? text.size()
                                                                               : static_cast<std::size_t>(size - 1);
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return text.size() > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(text.size());
}
