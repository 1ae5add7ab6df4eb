#include "EXGM/EXGM_CosLexer.h"

#include "GLIB/GLIB_Log.h"
#include "PDFL/PDFL_ASCalls5.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
constexpr int kEnd = -1;

bool IsWhite(int c) { return c == kEnd || c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32; }

bool IsDelimiter(int c)
{
    switch (c)
    {
    case '%':
    case '(':
    case ')':
    case '/':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}': return true;
    default: return IsWhite(c);
    }
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsHex(int c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsPrintable(int c) { return c >= 33 && c <= 126; }

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

std::string Describe(int c)
{
    switch (c)
    {
    case kEnd: return "EndOfData";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\f': return "\\f";
    case '\r': return "\\r";
    case '\\': return "\\";
    default: break;
    }
    if (c >= 32 && c <= 126)
        return std::string(1, static_cast<char>(c));
    char octal[8];
    std::snprintf(octal, sizeof octal, "\\%03o", c & 0xFF);
    return octal;
}

void Trace(const std::string& text) { GLIB_LogMessage(GLIB_LOG_INFO, text.c_str(), "EXGM_CosLexer", __LINE__); }
}  // namespace

EXGM_CosLexer::EXGM_CosLexer() { Reset(); }

void EXGM_CosLexer::Reset()
{
    m_TraceStates = false;
    m_TraceTokens = false;
    m_State = StateStart;
    m_Text.clear();
    m_Value.clear();
    m_BooleanValue = false;
    m_FixedValue = 0;
    m_IntegerValue = 0;
    m_DigitCount = 0;
    m_ParenDepth = 0;
    m_ErrorText.str(std::string());
    m_ErrorText.clear();
}

void EXGM_CosLexer::SetInput(const std::uint8_t* bytes, std::size_t length)
{
    if (!bytes || length == 0)
    {
        m_Start = m_Current = nullptr;
        m_Length = m_Remaining = 0;
        return;
    }
    m_Start = m_Current = bytes;
    m_Length = m_Remaining = length;
}

EXGM_CosLexer::Token EXGM_CosLexer::NextToken()
{
    Step step;
    while (m_Remaining > 0 && !step.produced)
    {
        step = RunStep(*m_Current);
        if (step.consumed)
        {
            ++m_Current;
            --m_Remaining;
        }
    }
    if (!step.produced && m_Remaining == 0 && !m_Start)
    {
        // End of data: the states that pass it on without taking it (the
        // start of a hexadecimal string) get it again, a few times at most.
        for (int i = 0; i < 4 && !step.produced; ++i)
            step = RunStep(kEnd);
        if (m_State != StateStart)
        {
            SetState(StateError);
            step.produced = true;
            step.token = TokenError;
        }
    }
    const Token result = step.produced ? step.token : TokenMoreData;
    m_LastToken = result;
    if (m_TraceTokens && result != TokenMoreData)
    {
        if (result == TokenEndOfData)
            Trace(std::string("EXGM_CosLexer: Returning token ") + NameOfToken(result));
        else
            Trace(std::string("EXGM_CosLexer: Returning token ") + NameOfToken(result) + ": " + m_Text);
    }
    return result;
}

void EXGM_CosLexer::SetState(State state)
{
    if (m_TraceStates && state != m_State)
        Trace(std::string("EXGM_CosLexer: Changing state from ") + NameOfState(m_State) + " to " + NameOfState(state));
    m_State = state;
}

EXGM_CosLexer::Step EXGM_CosLexer::Fail(const std::string& message, int byte, bool describeByte)
{
    m_ErrorText.str(std::string());
    m_ErrorText.clear();
    m_ErrorText << message;
    if (describeByte)
        m_ErrorText << Describe(byte) << "'";
    SetState(StateError);
    return Step{false, true, TokenError};
}

EXGM_CosLexer::Step EXGM_CosLexer::Produce(Token token, bool consumed, State next)
{
    SetState(next);
    return Step{consumed, true, token};
}

// The remembered digits as one byte: hexadecimal pairs (a lone digit is read
// with a 0 after it) or octal escapes (the reading stops at an 8 or a 9).
void EXGM_CosLexer::KeepRemembered(int base)
{
    int value = 0;
    if (base == 16)
    {
        value = HexValue(m_Digits[0]) * 16 + (m_DigitCount > 1 ? HexValue(m_Digits[1]) : 0);
    }
    else
    {
        for (int i = 0; i < m_DigitCount; ++i)
        {
            if (m_Digits[i] == '8' || m_Digits[i] == '9')
                break;
            value = value * 8 + (m_Digits[i] - '0');
        }
    }
    m_Value.push_back(static_cast<char>(value & 0xFF));
    m_DigitCount = 0;
}

EXGM_CosLexer::Step EXGM_CosLexer::RunStep(int c)
{
    const char ch = static_cast<char>(c);
    auto remember = [&] {
        if (m_DigitCount < 3)
            m_Digits[m_DigitCount++] = ch;
    };
    switch (m_State)
    {
    case StateStart:
        if (c == kEnd)
            return Step{false, true, TokenEndOfData};
        if (IsWhite(c))
            return Step{true, false, TokenMoreData};
        m_Text.assign(1, ch);
        switch (c)
        {
        case '%':
            m_Value.assign(1, ch);
            SetState(StateComment);
            return Step{true};
        case '(':
            m_Value.clear();
            m_ParenDepth = 1;
            SetState(StateString);
            return Step{true};
        case '/':
            m_Value.clear();
            SetState(StateName);
            return Step{true};
        case '<': SetState(StateAngleLeft); return Step{true};
        case '>': SetState(StateAngleRight); return Step{true};
        case '@':
            m_Value.clear();
            SetState(StateFileName);
            return Step{true};
        case '[': return Produce(TokenArrayBegin, true, StateStart);
        case ']': return Produce(TokenArrayEnd, true, StateStart);
        default: break;
        }
        if (c == '-' || IsDigit(c))
        {
            m_IntegerValue = 0;
            SetState(StateNumberInteger);
            return Step{true};
        }
        if (IsPrintable(c))
        {
            m_Value.assign(1, ch);
            SetState(StateSymbol);
            return Step{true};
        }
        return Fail("Unexpected character encountered: '", c, true);

    case StateAngleLeft:
        if (c == '<')
        {
            m_Text.push_back(ch);
            return Produce(TokenDictBegin, true, StateStart);
        }
        m_Value.clear();
        m_DigitCount = 0;
        SetState(StateHexString1);
        return Step{false};

    case StateAngleRight:
        if (c == '>')
        {
            m_Text.push_back(ch);
            return Produce(TokenDictEnd, true, StateStart);
        }
        return Fail("Unexpected '>'", c, false);

    case StateComment:
        if (c == '\r' || c == '\n' || c == kEnd)
            return Produce(TokenComment, c != kEnd, StateStart);
        m_Text.push_back(ch);
        m_Value.push_back(ch);
        return Step{true};

    case StateFileName:
        if (IsWhite(c))
            return Produce(TokenFileRef, false, StateStart);
        if (c == '"')
        {
            m_Text.push_back(ch);
            SetState(StateFileNameQuote);
            return Step{true};
        }
        if (IsPrintable(c))
        {
            m_Text.push_back(ch);
            m_Value.push_back(ch);
            return Step{true};
        }
        return Fail("Unexpected character encountered in filename: '", c, true);

    case StateFileNameQuote:
        if (c == kEnd)
            return Fail("Filename is missing closing quote", c, false);
        if (c == '"')
        {
            m_Text.push_back(ch);
            SetState(StateFileName);
            return Step{true};
        }
        if (c >= 32 && c <= 126)
        {
            m_Text.push_back(ch);
            m_Value.push_back(ch);
            return Step{true};
        }
        return Fail("Unexpected character encountered in filename: '", c, true);

    case StateHexString1:
    case StateHexString2:
        if (c == kEnd)
            return Fail("Hexadecimal string is missing trailing '>'", c, false);
        if (IsHex(c))
        {
            m_Text.push_back(ch);
            remember();
            if (m_State == StateHexString2)
            {
                KeepRemembered(16);
                SetState(StateHexString1);
            }
            else
                SetState(StateHexString2);
            return Step{true};
        }
        if (IsWhite(c))
        {
            m_Text.push_back(ch);
            return Step{true};
        }
        if (c == '>')
        {
            m_Text.push_back(ch);
            if (m_State == StateHexString2)
                KeepRemembered(16);
            return Produce(TokenString, true, StateStart);
        }
        return Fail("Unexpected character encountered in hexadecimal string: '", c, true);

    case StateName:
        if (c == '#')
        {
            m_Text.push_back(ch);
            m_DigitCount = 0;
            SetState(StateNameEscape1);
            return Step{true};
        }
        if (IsDelimiter(c))
            return Produce(TokenName, false, StateStart);
        if (IsPrintable(c) && m_Value.size() < kMaxNameLength)
        {
            m_Text.push_back(ch);
            m_Value.push_back(ch);
            return Step{true};
        }
        return Fail("Unexpected character encountered in name: '", c, true);

    case StateNameEscape1:
    case StateNameEscape2:
        if (!IsHex(c))
            return Fail("Unexpected character encountered in name: '", c, true);
        m_Text.push_back(ch);
        remember();
        if (m_State == StateNameEscape2)
        {
            KeepRemembered(16);
            SetState(StateName);
        }
        else
            SetState(StateNameEscape2);
        return Step{true};

    case StateNumberInteger:
        if (IsDelimiter(c))
        {
            // A lone minus sign reads as 0; values beyond 32 bits are held at the limits.
            long long value = std::strtoll(m_Text.c_str(), nullptr, 10);
            if (value > std::numeric_limits<std::int32_t>::max())
                value = std::numeric_limits<std::int32_t>::max();
            if (value < std::numeric_limits<std::int32_t>::min())
                value = std::numeric_limits<std::int32_t>::min();
            m_IntegerValue = static_cast<std::int32_t>(value);
            return Produce(TokenInteger, false, StateStart);
        }
        if (IsDigit(c))
        {
            m_Text.push_back(ch);
            return Step{true};
        }
        if (c == '.')
        {
            m_Text.push_back(ch);
            SetState(StateNumberFixed);
            return Step{true};
        }
        return Fail("Unexpected character encountered in integer number: '", c, true);

    case StateNumberFixed:
        if (IsDelimiter(c))
        {
            m_FixedValue = PDFL_ASCall15(m_Text.c_str());
            return Produce(TokenFixed, false, StateStart);
        }
        if (IsDigit(c))
        {
            m_Text.push_back(ch);
            return Step{true};
        }
        return Fail("Unexpected character encountered in fixed number: '", c, true);

    case StateString:
        if (c == kEnd)
            return Fail("String is missing trailing ')'", c, false);
        if (c == '(')
        {
            ++m_ParenDepth;
            m_Text.push_back(ch);
            m_Value.push_back(ch);
            return Step{true};
        }
        if (c == ')')
        {
            m_Text.push_back(ch);
            if (--m_ParenDepth == 0)
                return Produce(TokenString, true, StateStart);
            m_Value.push_back(ch);
            return Step{true};
        }
        m_Text.push_back(ch);
        if (c == '\\')
            SetState(StateStringEscape1);
        else
            m_Value.push_back(ch);
        return Step{true};

    case StateStringEscape1:
        if (c == kEnd)
            return Fail("String is missing trailing ')'", c, false);
        m_Text.push_back(ch);
        if (IsDigit(c))
        {
            m_DigitCount = 0;
            remember();
            SetState(StateStringEscape2);
            return Step{true};
        }
        if (c == '\r')
        {
            SetState(StateStringEscapeCRLF);
            return Step{true};
        }
        switch (c)
        {
        case '\n': break;
        case 'b': m_Value.push_back('\b'); break;
        case 'f': m_Value.push_back('\f'); break;
        case 'n': m_Value.push_back('\n'); break;
        case 'r': m_Value.push_back('\r'); break;
        case 't': m_Value.push_back('\t'); break;
        default: m_Value.push_back(ch); break;
        }
        SetState(StateString);
        return Step{true};

    case StateStringEscape2:
    case StateStringEscape3:
        if (c == kEnd)
            return Fail("String is missing trailing ')'", c, false);
        if (IsDigit(c))
        {
            m_Text.push_back(ch);
            remember();
            if (m_State == StateStringEscape3)
            {
                KeepRemembered(8);
                SetState(StateString);
            }
            else
                SetState(StateStringEscape3);
            return Step{true};
        }
        KeepRemembered(8);
        SetState(StateString);
        return Step{false};

    case StateStringEscapeCRLF:
        if (c == kEnd)
            return Fail("String is missing trailing ')'", c, false);
        SetState(StateString);
        if (c == '\n')
        {
            m_Text.push_back(ch);
            return Step{true};
        }
        return Step{false};

    case StateSymbol:
        if (IsDelimiter(c))
        {
            Token token = TokenSymbol;
            if (m_Text == "null")
                token = TokenNull;
            else if (m_Text == "true" || m_Text == "false")
            {
                token = TokenBoolean;
                m_BooleanValue = m_Text == "true";
            }
            else if (m_Text == "stream")
                token = TokenStreamBegin;
            else if (m_Text == "endstream")
                token = TokenStreamEnd;
            return Produce(token, false, StateStart);
        }
        if (IsPrintable(c))
        {
            m_Text.push_back(ch);
            m_Value.push_back(ch);
            return Step{true};
        }
        return Fail("Unexpected character encountered: '", c, true);

    case StateError: return Step{false, true, TokenError};
    }
    return Step{false, true, TokenError};
}

const char* EXGM_CosLexer::NameOfToken(Token token)
{
    static const char* const names[] = {"TokenMoreData",   "TokenEndOfData", "TokenError",       "TokenNull",
                                        "TokenBoolean",    "TokenInteger",   "TokenFixed",       "TokenName",
                                        "TokenString",     "TokenArrayBegin", "TokenArrayEnd",   "TokenDictBegin",
                                        "TokenDictEnd",    "TokenStreamBegin", "TokenStreamEnd", "TokenFileRef",
                                        "TokenSymbol",     "TokenComment"};
    const int i = static_cast<int>(token);
    return i >= 0 && i < 18 ? names[i] : "TokenUnknown";
}

const char* EXGM_CosLexer::NameOfState(State state)
{
    static const char* const names[] = {
        "StateAngleLeft",     "StateAngleRight",    "StateComment",       "StateError",
        "StateFileName",      "StateFileNameQuote", "StateHexString1",    "StateHexString2",
        "StateName",          "StateNameEscape1",   "StateNameEscape2",   "StateNumberFixed",
        "StateNumberInteger", "StateStart",         "StateString",        "StateStringEscape1",
        "StateStringEscape2", "StateStringEscape3", "StateStringEscapeCRLF", "StateSymbol"};
    const int i = static_cast<int>(state);
    return i >= 0 && i < 20 ? names[i] : "StateUnknown";
}
