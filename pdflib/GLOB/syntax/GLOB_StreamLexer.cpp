#include "GLOB/syntax/GLOB_StreamLexer.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/syntax/GLOB_LexerInput.h"
#include "GLOB/syntax/GLOB_StreamDataLexerInput.h"

namespace {

// Character classes: 1 white, 2 ends a token, 4 regular, 8 digit. Index 0 is
// the end of data, index c + 1 the byte c.
enum : uint8_t { kWhite = 1, kEnds = 2, kRegular = 4, kDigit = 8 };

struct ClassTable {
    uint8_t flags[257];
    constexpr ClassTable() : flags()
    {
        flags[0] = kEnds;
        for (int c = 33; c <= 126; ++c)
            flags[c + 1] = kRegular;
        for (int c = '0'; c <= '9'; ++c)
            flags[c + 1] = kRegular | kDigit;
        flags['#' + 1] = 0;
        for (int c : {9, 10, 13, 32})
            flags[c + 1] = kWhite | kEnds;
        for (int c : {int{0}, int{'%'}, int{'('}, int{')'}, int{'/'}, int{'<'}, int{'>'}, int{'['}, int{']'}, int{'{'}, int{'}'}})
            flags[c + 1] = kEnds;
    }
};
constexpr ClassTable kClasses;

inline uint8_t ClassOf(int c) { return kClasses.flags[c + 1]; }
inline bool IsWhite(int c) { return (ClassOf(c) & kWhite) != 0; }
inline bool EndsToken(int c) { return (ClassOf(c) & kEnds) != 0; }
inline bool IsDigit(int c) { return c >= '0' && c <= '9'; }

inline int HexValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

const char* const kStateNames[] = {
    "StateStart", "StateComment", "StateName", "StateNameEscape1", "StateNameEscape2",
    "StatePosNumberInteger", "StateNegNumberInteger", "StatePosNumberFixed", "StateNegNumberFixed",
    "StateString", "StateStringEscape1", "StateStringEscape2", "StateStringEscape3",
    "StateStringEscapeCRLF", "StateAngleLeft", "StateAngleRight", "StateHexString1", "StateHexString2",
    "StateSymbol", "StateError"};

const char* const kTokenNames[] = {"MoreData", "EndOfData", "Null", "Boolean", "Integer", "Fixed", "Name",
                                   "String", "ArrayBegin", "ArrayEnd", "DictBegin", "DictEnd", "Symbol",
                                   "Comment"};

// The printable form of a character for messages.
std::string Printable(int c)
{
    switch (c) {
    case -1: return "EndOfData";
    case 9: return "\\t";
    case 10: return "\\n";
    case 12: return "\\f";
    case 13: return "\\r";
    default: break;
    }
    if (c >= 32 && c <= 126)
        return std::string(1, static_cast<char>(c));
    char text[16];
    std::snprintf(text, sizeof text, "\\%03o", static_cast<unsigned>(c) & 0xFFu);
    return text;
}

// Digit arithmetic of integers saturates at the ends of the 32-bit range.
inline int32_t AddDigitPositive(int32_t value, int digit)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    if (value > (kMax - digit) / 10)
        return kMax;
    return value * 10 + digit;
}

inline int32_t AddDigitNegative(int32_t value, int digit)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    if (value < (kMin + digit) / 10)
        return kMin;
    return value * 10 - digit;
}

constexpr size_t kBufferStep = 32;
constexpr int32_t kMaxFractionDivisor = 1000000000;

}  // namespace

// ---- ByteBuffer

GLOB_StreamLexer::ByteBuffer::ByteBuffer()
    : m_Data(static_cast<uint8_t*>(GLIB_New(kBufferStep, __LINE__, __FILE__))), m_Capacity(kBufferStep)
{
}

GLOB_StreamLexer::ByteBuffer::~ByteBuffer() { GLIB_Delete(m_Data, __LINE__, __FILE__); }

void GLOB_StreamLexer::ByteBuffer::Grow()
{
    // Geometric growth keeps long strings linear in their length.
    size_t capacity = m_Capacity + kBufferStep;
    if (capacity < m_Capacity * 2)
        capacity = m_Capacity * 2;
    uint8_t* data = static_cast<uint8_t*>(GLIB_New(capacity, __LINE__, __FILE__));
    std::memcpy(data, m_Data, m_Length);
    GLIB_Delete(m_Data, __LINE__, __FILE__);
    m_Data = data;
    m_Capacity = capacity;
}

// ---- GLOB_StreamLexer

GLOB_StreamLexer::GLOB_StreamLexer(std::shared_ptr<GLOB_LexerInput> source) { SetStream(std::move(source)); }

GLOB_StreamLexer::GLOB_StreamLexer(const GLOB_StreamData& source)
{
    SetStream(source);
}

void GLOB_StreamLexer::SetStream(const GLOB_StreamData& source)
{
    SetStream(std::make_shared<GLOB_StreamDataLexerInput>(source));
}

GLOB_StreamLexer::~GLOB_StreamLexer()
{
    try {
        CloseInput();
    } catch (...) {
        // A failing close must not leave the destructor.
    }
}

void GLOB_StreamLexer::CloseInput()
{
    m_Chunk = nullptr;
    m_Cursor = m_ChunkEnd = nullptr;
    if (m_ReadOpen) {
        m_ReadOpen = false;
        m_Source->CloseRead();
    }
}

void GLOB_StreamLexer::SetStream(std::shared_ptr<GLOB_LexerInput> source)
{
    CloseInput();
    m_Source = std::move(source);
    if (m_Source && m_Source->OpenRead()) {
        m_ReadOpen = true;
        ReadChunk();
    }
    Restart();
}

void GLOB_StreamLexer::RewindStream()
{
    std::shared_ptr<GLOB_LexerInput> source = m_Source;
    SetStream(std::move(source));
}

void GLOB_StreamLexer::Restart()
{
    m_TokenText.Clear();
    m_Value.Clear();
    m_BooleanValue = 0;
    m_IntegerValue = 0;
    m_RealValue = 0.0;
    m_ParenDepth = 0;
    m_FractionDivisor = 1;
    m_FractionDigits = 0;
    m_EscapeValue = 0;
    m_TokenKind = GLOB_LexMoreData;
    m_State = GLOB_StateStart;
}

void GLOB_StreamLexer::ReadChunk()
{
    if (!m_ReadOpen) {
        m_Chunk = nullptr;
        m_Cursor = m_ChunkEnd = nullptr;
        return;
    }
    FILT_FilterBuffer* chunk = m_Source->Read();
    if (chunk == nullptr || (chunk->IsEndOfData() && chunk->IsExhausted())) {
        CloseInput();
        return;
    }
    m_Chunk = chunk;
    m_Cursor = chunk->GetReadPos();
    m_ChunkEnd = chunk->GetWritePos();
}

bool GLOB_StreamLexer::Refill()
{
    while (m_Cursor == m_ChunkEnd) {
        if (m_Chunk == nullptr)
            return false;
        m_Chunk->Consume(static_cast<size_t>(m_ChunkEnd - m_Chunk->GetReadPos()));
        ReadChunk();
    }
    return true;
}

void GLOB_StreamLexer::CommitPosition()
{
    if (m_Chunk == nullptr)
        return;
    // A caller that has consumed bytes of the chunk itself is ahead of the
    // cursor: then the cursor only follows.
    if (m_Cursor > m_Chunk->GetReadPos())
        m_Chunk->Consume(static_cast<size_t>(m_Cursor - m_Chunk->GetReadPos()));
    m_Cursor = m_Chunk->GetReadPos();
    m_ChunkEnd = m_Chunk->GetWritePos();
}

int64_t GLOB_StreamLexer::GetOffset()
{
    if (m_Chunk == nullptr)
        return -1;
    CommitPosition();
    return static_cast<int64_t>(m_Chunk->StreamPosition());
}

std::string GLOB_StreamLexer::GetTokenText() const { return std::string(GetTokenView()); }

std::string_view GLOB_StreamLexer::GetTokenView() const
{
    const std::string_view text = m_TokenText.View();
    return text.substr(0, text.find('\0'));
}

std::string GLOB_StreamLexer::GetNameValue() const { return std::string(GetNameView()); }

std::string_view GLOB_StreamLexer::GetNameView() const
{
    const std::string_view text = m_Value.View();
    return text.substr(0, text.find('\0'));
}

std::string GLOB_StreamLexer::GetStringValue() const { return std::string(m_Value.View()); }

const char* GLOB_StreamLexer::GetStateName(int32_t state)
{
    if (state < 0 || state > GLOB_StateError)
        return "?";
    return kStateNames[state];
}

const char* GLOB_StreamLexer::GetTokenName(int32_t kind)
{
    if (kind < 0 || kind > GLOB_LexComment)
        return "";
    return kTokenNames[kind];
}

void GLOB_StreamLexer::Fail(bool missing, int character)
{
    const GLOB_StreamLexerState state = m_State;
    m_State = GLOB_StateError;
    const char* problem = missing ? "missing character" : "unexpected character";
    const std::string printable = Printable(character);
    const int64_t offset = GetOffset();

    GLIB_OStringStream message;
    message << "Error lexing token in state " << GetStateName(state) << ": " << problem << " '" << printable;
    if (offset < 0)
        message << "' at end of stream";
    else
        message << "' at offset " << offset;
    if (state == GLOB_StateHexString1 || state == GLOB_StateHexString2)
        message << " -- Hexadecimal string is missing trailing '>'";
    else if (missing && (state == GLOB_StateString || state == GLOB_StateStringEscape1 ||
                                 state == GLOB_StateStringEscape2 || state == GLOB_StateStringEscape3 ||
                                 state == GLOB_StateStringEscapeCRLF))
        message << " -- String is missing trailing ')'";

    GLIB_Exception error(1151043, message.str(), __FILE__, __LINE__);
    error.SetParameter(0, GetStateName(state));
    error.SetParameter(1, problem);
    error.SetParameter(2, printable);
    error.SetParameter(3, offset < 0 ? std::string("-1") : std::to_string(offset));
    m_LastError = error;
    throw error;
}

void GLOB_StreamLexer::Advance()
{
    if (m_State == GLOB_StateError)
        throw GLIB_Exception(m_LastError);
    Step();
}

GLOB_StreamLexerToken GLOB_StreamLexer::NextToken()
{
    if (m_State == GLOB_StateError)
        throw GLIB_Exception(m_LastError);
    do
        Step();
    while (m_TokenKind == GLOB_LexMoreData);
    return m_TokenKind;
}

void GLOB_StreamLexer::Step()
{
    m_TokenKind = GLOB_LexMoreData;
    switch (m_State) {
    case GLOB_StateStart: {
        m_TokenText.Clear();
        const int c = ReadByte();
        if (c < 0) {
            m_TokenKind = GLOB_LexEndOfData;
            return;
        }
        if (IsWhite(c)) {
            m_TokenText.Clear();
            return;
        }
        switch (c) {
        case '%': m_State = GLOB_StateComment; return;
        case '(':
            m_Value.Clear();
            m_ParenDepth = 1;
            m_State = GLOB_StateString;
            return;
        case ')': Fail(false, c);
        case '+':
            m_IntegerValue = 0;
            m_State = GLOB_StatePosNumberInteger;
            return;
        case '-':
            m_IntegerValue = 0;
            m_State = GLOB_StateNegNumberInteger;
            return;
        case '.':
            m_RealValue = 0.0;
            m_FractionDivisor = 1;
            m_FractionDigits = 0;
            m_State = GLOB_StatePosNumberFixed;
            return;
        case '/':
            m_Value.Clear();
            m_State = GLOB_StateName;
            return;
        case '<': m_State = GLOB_StateAngleLeft; return;
        case '>': m_State = GLOB_StateAngleRight; return;
        case '[': m_TokenKind = GLOB_LexArrayBegin; return;
        case ']': m_TokenKind = GLOB_LexArrayEnd; return;
        case '{':
        case '}':
            m_Value.Clear();
            m_Value.Append(static_cast<uint8_t>(c));
            m_TokenKind = GLOB_LexSymbol;
            return;
        default: break;
        }
        if (IsDigit(c)) {
            m_IntegerValue = c - '0';
            m_State = GLOB_StatePosNumberInteger;
            return;
        }
        if (c >= 33 && c <= 126) {
            m_State = GLOB_StateSymbol;
            return;
        }
        Fail(false, c);
    }

    case GLOB_StateComment: {
        const int c = ReadByte();
        if (c == 13 || c == 10 || c < 0) {
            if (c >= 0)
                m_TokenText.DropLast();
            m_State = GLOB_StateStart;
            m_TokenKind = GLOB_LexComment;
        }
        return;
    }

    case GLOB_StateSymbol: {
        const int c = ReadByte();
        if (EndsToken(c)) {
            PutBack(c);
            m_State = GLOB_StateStart;
            const std::string_view text = m_TokenText.View();
            if (text == "null") {
                m_TokenKind = GLOB_LexNull;
            } else if (text == "true") {
                m_BooleanValue = 1;
                m_TokenKind = GLOB_LexBoolean;
            } else if (text == "false") {
                m_BooleanValue = 0;
                m_TokenKind = GLOB_LexBoolean;
            } else {
                m_TokenKind = GLOB_LexSymbol;
            }
            return;
        }
        if (c < 33 || c > 126)
            Fail(false, c);
        return;
    }

    case GLOB_StatePosNumberInteger:
    case GLOB_StateNegNumberInteger: {
        const int c = ReadByte();
        const bool positive = m_State == GLOB_StatePosNumberInteger;
        if (IsDigit(c)) {
            m_IntegerValue = positive ? AddDigitPositive(m_IntegerValue, c - '0')
                                      : AddDigitNegative(m_IntegerValue, c - '0');
            return;
        }
        if (c == '.') {
            m_RealValue = static_cast<double>(m_IntegerValue);
            m_FractionDivisor = 1;
            m_FractionDigits = 0;
            m_State = positive ? GLOB_StatePosNumberFixed : GLOB_StateNegNumberFixed;
            return;
        }
        if (EndsToken(c)) {
            PutBack(c);
            m_State = GLOB_StateStart;
            m_TokenKind = GLOB_LexInteger;
            return;
        }
        Fail(false, c);
    }

    case GLOB_StatePosNumberFixed:
    case GLOB_StateNegNumberFixed: {
        const int c = ReadByte();
        if (IsDigit(c)) {
            if (m_FractionDivisor < kMaxFractionDivisor) {
                m_FractionDivisor *= 10;
                m_FractionDigits = m_FractionDigits * 10 + static_cast<uint32_t>(c - '0');
            }
            return;
        }
        if (EndsToken(c)) {
            PutBack(c);
            const double fraction = static_cast<double>(m_FractionDigits) / m_FractionDivisor;
            m_RealValue = m_State == GLOB_StatePosNumberFixed ? m_RealValue + fraction : m_RealValue - fraction;
            m_State = GLOB_StateStart;
            m_TokenKind = GLOB_LexFixed;
            return;
        }
        Fail(false, c);
    }

    case GLOB_StateName: {
        const int c = ReadByte();
        if (c == '#') {
            m_State = GLOB_StateNameEscape1;
            return;
        }
        if (EndsToken(c)) {
            PutBack(c);
            m_State = GLOB_StateStart;
            m_TokenKind = GLOB_LexName;
            return;
        }
        if (m_Value.Length() > 126)
            Fail(false, c);
        m_Value.Append(static_cast<uint8_t>(c));
        return;
    }

    case GLOB_StateNameEscape1: {
        const int c = ReadByte();
        const int digit = c < 0 ? -1 : HexValue(c);
        if (digit < 0)
            Fail(false, c);
        m_EscapeValue = static_cast<uint8_t>(digit);
        m_State = GLOB_StateNameEscape2;
        return;
    }

    case GLOB_StateNameEscape2: {
        const int c = ReadByte();
        const int digit = c < 0 ? -1 : HexValue(c);
        if (digit < 0)
            Fail(false, c);
        m_Value.Append(static_cast<uint8_t>(m_EscapeValue * 16 + digit));
        m_State = GLOB_StateName;
        return;
    }

    case GLOB_StateString: {
        const int c = ReadByte();
        switch (c) {
        case -1: Fail(true, ')');
        case '(':
            ++m_ParenDepth;
            m_Value.Append('(');
            return;
        case ')':
            if (--m_ParenDepth == 0) {
                m_State = GLOB_StateStart;
                m_TokenKind = GLOB_LexString;
                return;
            }
            m_Value.Append(')');
            return;
        case '\\': m_State = GLOB_StateStringEscape1; return;
        default: m_Value.Append(static_cast<uint8_t>(c)); return;
        }
    }

    case GLOB_StateStringEscape1: {
        const int c = ReadByte();
        m_State = GLOB_StateString;
        switch (c) {
        case -1: m_State = GLOB_StateStringEscape1; Fail(true, ')');
        case 10: return;
        case 13: m_State = GLOB_StateStringEscapeCRLF; return;
        case 'b': m_Value.Append(8); return;
        case 't': m_Value.Append(9); return;
        case 'n': m_Value.Append(10); return;
        case 'f': m_Value.Append(12); return;
        case 'r': m_Value.Append(13); return;
        default: break;
        }
        if (c >= '0' && c <= '7') {
            m_EscapeValue = static_cast<uint8_t>(c - '0');
            m_State = GLOB_StateStringEscape2;
            return;
        }
        m_Value.Append(static_cast<uint8_t>(c));
        return;
    }

    case GLOB_StateStringEscape2:
    case GLOB_StateStringEscape3: {
        const int c = ReadByte();
        if (c < 0)
            Fail(true, ')');
        if (c >= '0' && c <= '7') {
            // Only the low 8 bits of the value count.
            m_EscapeValue = static_cast<uint8_t>(m_EscapeValue * 8 + (c - '0'));
            if (m_State == GLOB_StateStringEscape2) {
                m_State = GLOB_StateStringEscape3;
                return;
            }
        } else {
            PutBack(c);
        }
        m_Value.Append(m_EscapeValue);
        m_State = GLOB_StateString;
        return;
    }

    case GLOB_StateStringEscapeCRLF: {
        const int c = ReadByte();
        if (c < 0)
            Fail(true, ')');
        if (c != 10)
            PutBack(c);
        m_State = GLOB_StateString;
        return;
    }

    case GLOB_StateAngleLeft: {
        const int c = ReadByte();
        if (c == '<') {
            m_State = GLOB_StateStart;
            m_TokenKind = GLOB_LexDictBegin;
            return;
        }
        PutBack(c);
        m_Value.Clear();
        m_State = GLOB_StateHexString1;
        return;
    }

    case GLOB_StateAngleRight: {
        const int c = ReadByte();
        if (c == '>') {
            m_State = GLOB_StateStart;
            m_TokenKind = GLOB_LexDictEnd;
            return;
        }
        Fail(false, '>');
    }

    case GLOB_StateHexString1:
    case GLOB_StateHexString2: {
        const int c = ReadByte();
        if (c < 0)
            Fail(true, '>');
        if (IsWhite(c))
            return;
        if (c == '>') {
            if (m_State == GLOB_StateHexString2)
                m_Value.Append(static_cast<uint8_t>(m_EscapeValue * 16));
            m_State = GLOB_StateStart;
            m_TokenKind = GLOB_LexString;
            return;
        }
        const int digit = HexValue(c);
        if (digit < 0)
            Fail(false, c);
        if (m_State == GLOB_StateHexString1) {
            m_EscapeValue = static_cast<uint8_t>(digit);
            m_State = GLOB_StateHexString2;
        } else {
            m_Value.Append(static_cast<uint8_t>(m_EscapeValue * 16 + digit));
            m_State = GLOB_StateHexString1;
        }
        return;
    }

    case GLOB_StateError: throw GLIB_Exception(m_LastError);
    }
}
