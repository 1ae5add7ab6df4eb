#include "GLIB/GLIB_StringUtils.h"

#include "GLIB/GLIB_TextConversion.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <locale>
#include <vector>

namespace {

char g_EmptyNarrow[1];
wchar_t g_EmptyWide[1];

// The shared empty texts are handed out as writable pointers; make sure they
// are empty whatever a caller did to them.
char* EmptyNarrow()
{
    g_EmptyNarrow[0] = 0;
    return g_EmptyNarrow;
}

wchar_t* EmptyWide()
{
    g_EmptyWide[0] = 0;
    return g_EmptyWide;
}

template <class Unit>
std::size_t Utf16ToUtf8Impl(const Unit* text, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return 0;
    buffer[0] = 0;
    if (!text || size == 1)
        return 0;
    std::size_t room = size - 1;
    char* out = buffer;
    for (const Unit* p = text; *p; ++p)
    {
        unsigned long cp = static_cast<unsigned long>(*p);
        if (cp >= 0xD800 && cp <= 0xDBFF)
        {
            if (p[1] == 0)
            {
                buffer[0] = 0;
                return 0;
            }
            ++p;
            cp = (cp - 0xD800) * 1024 + (static_cast<unsigned long>(*p) - 0xDC00) + 0x10000;
        }
        const std::size_t needed = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp > 0xFFFF ? 4 : 3;
        if (needed > room)
            break;
        static const unsigned char kLeadMarks[5] = {0, 0x00, 0xC0, 0xE0, 0xF0};
        for (std::size_t i = needed - 1; i > 0; --i)
        {
            out[i] = static_cast<char>(0x80 | (cp & 0x3F));
            cp >>= 6;
        }
        out[0] = static_cast<char>(kLeadMarks[needed] | cp);
        out += needed;
        room -= needed;
    }
    *out = 0;
    return size - 1 - room;
}

template <class Unit>
std::size_t Utf8ToUtf16Impl(const char* text, Unit* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return 0;
    buffer[0] = 0;
    if (!text || size == 1)
        return 0;
    std::size_t room = size - 1;
    std::size_t written = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p && room > 0)
    {
        const unsigned char lead = *p++;
        unsigned long value = lead;
        int follow = 0;
        if (lead >= 0xC0)
        {
            if (lead <= 0xDF)
                follow = 1, value = lead & 0x1F;
            else if (lead <= 0xEF)
                follow = 2, value = lead & 0x0F;
            else if (lead <= 0xF7)
                follow = 3, value = lead & 0x07;
            else if (lead <= 0xFB)
                follow = 4, value = lead & 0x03;
            else
                follow = 5, value = lead & 0x01;
        }
        for (int i = 0; i < follow; ++i, ++p)
        {
            if (*p < 0x80 || *p > 0xBF)
            {
                buffer[0] = 0;
                return 0;
            }
            value = (value << 6) | (*p & 0x3F);
        }
        if (value > 0x10FFFF)
        {
            buffer[0] = 0;
            return 0;
        }
        if (value < 0x10000 || sizeof(Unit) >= 4)
        {
            buffer[written++] = static_cast<Unit>(value);
            --room;
        }
        else
        {
            if (room < 2)
                break;
            buffer[written++] = static_cast<Unit>(0xD800 + (value - 0x10000) / 1024);
            buffer[written++] = static_cast<Unit>(0xDC00 + (value - 0x10000) % 1024);
            room -= 2;
        }
    }
    buffer[written] = 0;
    return written;
}

// Copies the formatted text into the buffer as the bounded formatters do.
template <class Char>
int FinishBounded(Char* buffer, std::size_t size, const Char* text, std::size_t length)
{
    if (size == 0)
        return -1;
    const std::size_t count = length < size ? length : size - 1;
    std::memcpy(buffer, text, count * sizeof(Char));
    buffer[count] = 0;
    return length < size ? static_cast<int>(length) : -1;
}

template <class String>
String TrimImpl(const String& text, bool (*keep)(typename String::value_type))
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && !keep(text[first]))
        ++first;
    while (last > first && !keep(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

bool KeepNarrow(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return !std::isspace(u) && !std::iscntrl(u);
}

bool KeepWide(wchar_t c)
{
    return !std::iswspace(static_cast<wint_t>(c)) && !std::iswcntrl(static_cast<wint_t>(c));
}

template <class String>
std::vector<String> SplitImpl(const String& text, typename String::value_type delimiter)
{
    std::vector<String> pieces;
    if (text.empty())
        return pieces;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t found = text.find(delimiter, start);
        if (found == String::npos)
        {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
        if (start == text.size())
        {
            pieces.push_back(String());
            break;
        }
    }
    return pieces;
}

template <class String, bool Upper>
String ConvertCase(const String& text)
{
    using Char = typename String::value_type;
    const auto& facet = std::use_facet<std::ctype<Char>>(std::locale());
    String out(text);
    if (!out.empty())
    {
        if (Upper)
            facet.toupper(out.data(), out.data() + out.size());
        else
            facet.tolower(out.data(), out.data() + out.size());
    }
    return out;
}

// Appends one text through GLIB_Snprintf at the end of the buffer's text.
void AppendBounded(char* buffer, std::size_t size, const char* text)
{
    const std::size_t length = std::strlen(buffer);
    if (length + 1 < size)
        GLIB_Snprintf(buffer + length, size - length, "%s", text);
}

} // namespace

int GLIB_HexDigitValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::size_t GLIB_Utf16ToUtf8(const char16_t* text, char* buffer, std::size_t size)
{
    return Utf16ToUtf8Impl(text, buffer, size);
}

std::size_t GLIB_Utf16ToUtf8(const wchar_t* text, char* buffer, std::size_t size)
{
    return Utf16ToUtf8Impl(text, buffer, size);
}

std::size_t GLIB_Utf8ToUtf16(const char* text, char16_t* buffer, std::size_t size)
{
    return Utf8ToUtf16Impl(text, buffer, size);
}

std::size_t GLIB_Utf8ToUtf16(const char* text, wchar_t* buffer, std::size_t size)
{
    return Utf8ToUtf16Impl(text, buffer, size);
}

int GLIB_Snprintf(char* buffer, std::size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = GLIB_Vsnprintf(buffer, size, format, args);
    va_end(args);
    return result;
}

int GLIB_Vsnprintf(char* buffer, std::size_t size, const char* format, va_list args)
{
    if (!buffer)
        return -1;
    if (size == 0)
        return -1;
    const int length = std::vsnprintf(buffer, size, format, args);
    buffer[size - 1] = 0;
    if (length < 0)
    {
        buffer[0] = 0;
        return -1;
    }
    return static_cast<std::size_t>(length) < size ? length : -1;
}

int GLIB_Snwprintf(wchar_t* buffer, std::size_t size, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = GLIB_Vsnwprintf(buffer, size, format, args);
    va_end(args);
    return result;
}

int GLIB_Vsnwprintf(wchar_t* buffer, std::size_t size, const wchar_t* format, va_list args)
{
    if (!buffer)
        return -1;
    if (size == 0)
        return -1;
    // vswprintf gives no length and no defined text when the output does not
    // fit, so format into a scratch buffer large enough, then cut.
    std::vector<wchar_t> scratch(size + 64);
    while (true)
    {
        va_list copy;
        va_copy(copy, args);
        const int length = std::vswprintf(scratch.data(), scratch.size(), format, copy);
        va_end(copy);
        if (length >= 0)
            return FinishBounded(buffer, size, scratch.data(), static_cast<std::size_t>(length));
        if (scratch.size() > (std::size_t(1) << 24))
        {
            buffer[0] = 0;
            return -1;
        }
        scratch.resize(scratch.size() * 2);
    }
}

char* GLIB_Strncpy(char* buffer, const char* source, std::size_t size)
{
    if (size == 0)
        return EmptyNarrow();
    std::size_t count = 0;
    if (source)
        while (count < size - 1 && source[count])
            ++count;
    std::memmove(buffer, source ? source : "", count);
    buffer[count] = 0;
    return buffer;
}

wchar_t* GLIB_Wcsncpy(wchar_t* buffer, const wchar_t* source, std::size_t size)
{
    if (size == 0)
        return EmptyWide();
    std::size_t count = 0;
    if (source)
        while (count < size - 1 && source[count])
            ++count;
    if (count)
        std::wmemmove(buffer, source, count);
    buffer[count] = 0;
    return buffer + count;
}

char* GLIB_Strncat(char* buffer, const char* source, std::size_t size)
{
    const std::size_t length = std::strlen(buffer);
    if (length < size)
        GLIB_Strncpy(buffer + length, source, size - length);
    return buffer;
}

wchar_t* GLIB_Wcsncat(wchar_t* buffer, const wchar_t* source, std::size_t size)
{
    const std::size_t length = std::wcslen(buffer);
    if (length < size)
        GLIB_Wcsncpy(buffer + length, source, size - length);
    return buffer;
}

wchar_t* GLIB_WcsncatNarrow(wchar_t* buffer, const char* source, std::size_t size)
{
    const std::wstring wide = GLIB_NarrowToWide(source);
    return GLIB_Wcsncat(buffer, wide.c_str(), size);
}

char* GLIB_StrncatWide(char* buffer, const wchar_t* source, std::size_t size)
{
    const std::string narrow = GLIB_WideToNarrow(source);
    return GLIB_Strncat(buffer, narrow.c_str(), size);
}

char* GLIB_StrDup(const char* text)
{
    if (!text)
        return nullptr;
    const std::size_t length = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(length));
    if (copy)
        std::memcpy(copy, text, length);
    return copy;
}

char* GLIB_FormatDouble(double value, int decimals, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return buffer;
    if (decimals < 0)
        decimals = 0;
    // The fixed-point digits of the value, split into sign, integer and fraction.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.*f", decimals > 300 ? 300 : decimals, value);
    const char* p = digits;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    const char* point = std::strchr(p, '.');
    std::string integer(p, point ? static_cast<std::size_t>(point - p) : std::strlen(p));
    const std::string fraction = point ? std::string(point + 1) : std::string();
    if (integer == "0")
        integer.clear();

    std::string out;
    if (negative)
        out += '-';
    for (char d : integer)
    {
        if (out.size() >= size)
            break;
        out += d;
    }
    if (out.size() < size && decimals > 0)
    {
        out += '.';
        for (char d : fraction)
        {
            if (out.size() >= size)
                break;
            out += d;
        }
        while (!out.empty() && out.back() == '0')
            out.pop_back();
        if (!out.empty() && out.back() == '.')
            out.pop_back();
    }
    // A value that rounds to zero keeps no lone sign.
    if (out.empty() || out == "-")
        out.assign(1, '0');
    if (out.size() >= size)
        out.resize(size - 1);
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    return buffer;
}

int GLIB_StrICmp(const char* a, const char* b)
{
    if (!a)
        a = "";
    if (!b)
        b = "";
    while (true)
    {
        signed char ca = static_cast<signed char>(*a++);
        signed char cb = static_cast<signed char>(*b++);
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<signed char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<signed char>(cb - 'A' + 'a');
        if (ca != cb)
            return ca - cb;
        if (ca == 0)
            return 0;
    }
}

int GLIB_StringICmp(const std::string& a, const std::string& b)
{
    return GLIB_StrICmp(a.c_str(), b.c_str());
}

char* GLIB_ToUpperInPlace(char* text)
{
    for (char* p = text; p && *p; ++p)
        if (std::islower(static_cast<unsigned char>(*p)))
            *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return text;
}

char* GLIB_ToLowerInPlace(char* text)
{
    for (char* p = text; p && *p; ++p)
        if (std::isupper(static_cast<unsigned char>(*p)))
            *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    return text;
}

wchar_t* GLIB_WToUpperInPlace(wchar_t* text)
{
    for (wchar_t* p = text; p && *p; ++p)
        if (std::iswlower(static_cast<wint_t>(*p)))
            *p = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(*p)));
    return text;
}

wchar_t* GLIB_WToLowerInPlace(wchar_t* text)
{
    for (wchar_t* p = text; p && *p; ++p)
        if (std::iswupper(static_cast<wint_t>(*p)))
            *p = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(*p)));
    return text;
}

std::string GLIB_ToUpper(const std::string& text)
{
    return ConvertCase<std::string, true>(text);
}

std::string GLIB_ToLower(const std::string& text)
{
    return ConvertCase<std::string, false>(text);
}

std::wstring GLIB_WToUpper(const std::wstring& text)
{
    return ConvertCase<std::wstring, true>(text);
}

std::wstring GLIB_WToLower(const std::wstring& text)
{
    return ConvertCase<std::wstring, false>(text);
}

char* GLIB_StrReverse(char* text)
{
    if (text)
    {
        char* end = text + std::strlen(text);
        for (char* begin = text; begin < end;)
        {
            --end;
            const char c = *begin;
            *begin++ = *end;
            *end = c;
        }
    }
    return text;
}

std::string GLIB_Trim(const std::string& text)
{
    return TrimImpl(text, &KeepNarrow);
}

std::wstring GLIB_WTrim(const std::wstring& text)
{
    return TrimImpl(text, &KeepWide);
}

GLIB_StringArray GLIB_SplitString(const std::string& text, char delimiter)
{
    return SplitImpl(text, delimiter);
}

GLIB_WStringArray GLIB_SplitWString(const std::wstring& text, wchar_t delimiter)
{
    return SplitImpl(text, delimiter);
}

bool GLIB_IsEmpty(const char* text)
{
    return !text || !*text;
}

bool GLIB_IsEmptyWide(const wchar_t* text)
{
    return !text || !*text;
}

unsigned GLIB_HexToBytes(const std::string& text, unsigned char* buffer, std::size_t size)
{
    const std::size_t length = (text.size() + 1) / 2;
    if (size < length || (!buffer && length))
        return 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const int value = GLIB_HexDigitValue(text[i]);
        if (value < 0)
            return 0;
        if (i % 2 == 0)
            buffer[i / 2] = static_cast<unsigned char>(value << 4);
        else
            buffer[i / 2] = static_cast<unsigned char>(buffer[i / 2] + value);
    }
    return static_cast<unsigned>(length);
}

std::string GLIB_BytesToHex(const unsigned char* bytes, std::size_t count)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i)
    {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0x0F];
    }
    return out;
}

char* GLIB_FormatRoman(int number, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return buffer;
    buffer[0] = 0;
    if (number < 1 || number > 4999)
        return buffer;
    struct Symbol
    {
        const char* text;
        int value;
        const char* pairText;
        int pairValue;
    };
    static const Symbol kSymbols[] = {{"M", 1000, "C", 100}, {"D", 500, "C", 100}, {"C", 100, "X", 10},
                                      {"L", 50, "X", 10},    {"X", 10, "I", 1},    {"V", 5, "I", 1},
                                      {"I", 1, nullptr, 0}};
    int rest = number;
    for (const Symbol& s : kSymbols)
    {
        for (int i = rest / s.value; i > 0; --i)
            AppendBounded(buffer, size, s.text);
        rest %= s.value;
        if (s.pairText && rest > 0 && s.value - rest <= s.pairValue)
        {
            AppendBounded(buffer, size, s.pairText);
            AppendBounded(buffer, size, s.text);
            rest -= s.value - s.pairValue;
        }
    }
    return buffer;
}

char* GLIB_LetterLabel(int number, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return buffer;
    buffer[0] = 0;
    if (number < 1)
        return buffer;
    const char letter = static_cast<char>('A' + (number - 1) % 26);
    std::size_t count = static_cast<std::size_t>((number - 1) / 26 + 1);
    if (count > size - 1)
        count = size - 1;
    std::memset(buffer, letter, count);
    buffer[count] = 0;
    return buffer;
}

char* GLIB_FormatLetters(int number, char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return buffer;
    buffer[0] = 0;
    long long powers[7];
    long long thresholds[7];
    long long power = 1;
    long long threshold = 0;
    for (int k = 0; k < 7; ++k)
    {
        threshold += power;
        powers[k] = power;
        thresholds[k] = threshold;
        power *= 26;
    }
    for (int k = 6; k >= 0; --k)
    {
        if (number >= thresholds[k])
        {
            const char letter[2] = {static_cast<char>('A' + ((number - thresholds[k]) / powers[k]) % 26), 0};
            AppendBounded(buffer, size, letter);
        }
    }
    return buffer;
}
