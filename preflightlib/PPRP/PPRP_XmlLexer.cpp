#include "PPRP/PPRP_XmlLexer.h"

#include <cwctype>

namespace {
const char* const kPprpEntities[] = {"&amp;", "&apos;", "&quot;", "&lt;", "&gt;"};

// Inside of a tag markup run: the characters between the first '<' and the last '>'.
bool PprpTagInside(const std::wstring& text, std::wstring& inside)
{
    if (!PPRP_IsTagMarkup(text)) {
        return false;
    }
    const std::size_t open = text.find(L'<');
    const std::size_t close = text.rfind(L'>');
    inside = text.substr(open + 1, close - open - 1);
    return true;
}

template <class S> S PprpEscape(const S& text)
{
    S out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = text[i];
        switch (c) {
        case '"': out += S(1, '&') + S({'q', 'u', 'o', 't', ';'}); break;
        case '\'': out += S(1, '&') + S({'a', 'p', 'o', 's', ';'}); break;
        case '<': out += S(1, '&') + S({'l', 't', ';'}); break;
        case '>': out += S(1, '&') + S({'g', 't', ';'}); break;
        case '&': {
            std::string rest;
            for (std::size_t j = i; j < text.size() && j < i + 8; ++j) {
                rest += static_cast<char>(text[j] < 128 ? text[j] : '?');
            }
            if (PPRP_IsEntityReference(rest)) {
                out += c;
            } else {
                out += S(1, '&') + S({'a', 'm', 'p', ';'});
            }
            break;
        }
        default: out += c; break;
        }
    }
    return out;
}

// The characters the five predefined references stand for, in the order of
// kPprpEntities.
const char kPprpEntityChars[] = {'&', '\'', '"', '<', '>'};

template <class S> S PprpDecode(const S& text)
{
    S out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool replaced = false;
        if (text[i] == '&') {
            for (std::size_t e = 0; e < sizeof kPprpEntityChars; ++e) {
                const char* entity = kPprpEntities[e];
                std::size_t n = 0;
                while (entity[n] != 0 && i + n < text.size() &&
                       text[i + n] == static_cast<typename S::value_type>(entity[n])) {
                    ++n;
                }
                if (entity[n] == 0) {
                    out += static_cast<typename S::value_type>(kPprpEntityChars[e]);
                    i += n - 1;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

bool PPRP_IsBlank(wchar_t c)
{
    return c == 0 || std::iswspace(static_cast<wint_t>(c)) || std::iswcntrl(static_cast<wint_t>(c));
}

bool PPRP_IsBlank(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
}

int PPRP_FirstNonBlank(const std::wstring& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!PPRP_IsBlank(text[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int PPRP_LastNonBlank(const std::wstring& text)
{
    for (std::size_t i = text.size(); i > 0; --i) {
        if (!PPRP_IsBlank(text[i - 1])) {
            return static_cast<int>(i - 1);
        }
    }
    return -1;
}

int PPRP_FirstBlank(const std::wstring& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (PPRP_IsBlank(text[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {
// First position of the sequence "<" + rest, found through the '<'s alone.
std::size_t PprpFindOpen(const std::wstring& text, const wchar_t* rest, std::size_t restSize)
{
    for (std::size_t at = text.find(L'<'); at != std::wstring::npos; at = text.find(L'<', at + 1)) {
        if (text.compare(at + 1, restSize, rest, restSize) == 0) {
            return at;
        }
    }
    return std::wstring::npos;
}

// Last position of the sequence lead + ">", found through the '>'s alone.
std::size_t PprpFindLastClose(const std::wstring& text, const wchar_t* lead, std::size_t leadSize)
{
    for (std::size_t at = text.rfind(L'>'); at != std::wstring::npos && at > 0; at = text.rfind(L'>', at - 1)) {
        if (at >= leadSize && text.compare(at - leadSize, leadSize, lead, leadSize) == 0) {
            return at - leadSize;
        }
    }
    return std::wstring::npos;
}
}  // namespace

bool PPRP_IsComment(const std::wstring& text)
{
    const std::size_t open = PprpFindOpen(text, L"!--", 3);
    const std::size_t close = PprpFindLastClose(text, L"--", 2);
    return open != std::wstring::npos && close != std::wstring::npos && close >= open + 4;
}

bool PPRP_IsProcessingInstruction(const std::wstring& text)
{
    const std::size_t open = PprpFindOpen(text, L"?", 1);
    const std::size_t close = PprpFindLastClose(text, L"?", 1);
    return open != std::wstring::npos && close != std::wstring::npos && close >= open + 2;
}

bool PPRP_IsTagMarkup(const std::wstring& text)
{
    const std::size_t close = text.rfind(L'>');
    if (close == std::wstring::npos) {
        return false;
    }
    const std::size_t open = text.find(L'<');
    if (open == std::wstring::npos || open >= close) {
        return false;
    }
    bool content = false;
    for (std::size_t i = open + 1; i < close && !content; ++i) {
        content = !PPRP_IsBlank(text[i]);
    }
    return content && !PPRP_IsComment(text) && !PPRP_IsProcessingInstruction(text);
}

bool PPRP_IsEndTag(const std::wstring& text)
{
    std::wstring inside;
    if (!PprpTagInside(text, inside)) {
        return false;
    }
    const int first = PPRP_FirstNonBlank(inside);
    return first >= 0 && inside[static_cast<std::size_t>(first)] == L'/';
}

bool PPRP_IsEmptyElementTag(const std::wstring& text)
{
    std::wstring inside;
    if (!PprpTagInside(text, inside)) {
        return false;
    }
    const int last = PPRP_LastNonBlank(inside);
    return last >= 0 && inside[static_cast<std::size_t>(last)] == L'/';
}

bool PPRP_IsCharacterData(const std::wstring& text)
{
    return !PPRP_IsTagMarkup(text);
}

bool PPRP_IsEntityReference(const std::string& text)
{
    const std::size_t semi = text.find(';');
    if (semi == std::string::npos) {
        return false;
    }
    const std::string head = text.substr(0, semi + 1);
    for (const char* entity : kPprpEntities) {
        if (head == entity) {
            return true;
        }
    }
    return false;
}

std::string PPRP_EscapeText(const std::string& text)
{
    return PprpEscape(text);
}

std::wstring PPRP_EscapeText(const std::wstring& text)
{
    return PprpEscape(text);
}

std::string PPRP_DecodeEntities(const std::string& text)
{
    return text.find('&') == std::string::npos ? text : PprpDecode(text);
}

std::wstring PPRP_DecodeEntities(const std::wstring& text)
{
    return text.find(L'&') == std::wstring::npos ? text : PprpDecode(text);
}
