#pragma once
// EXGM_CosLexer: splits text in PDF object syntax into tokens (numbers,
// names, literal and hexadecimal strings, keywords, brackets, comments and
// file references). A byte-driven state machine that takes its input in
// pieces: when a piece runs out inside a token it answers TokenMoreData and
// carries on with the next piece; SetInput with no input says that the data
// is complete. Any error leaves its description in GetErrorText, answers
// TokenError and keeps the lexer in its error state until Reset.
//
// Field texts typed by the operator reach it through EXGM_ParseNumber, so
// every byte value is handled; names are limited to 127 characters.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

class EXGM_CosLexer
{
public:
    enum Token
    {
        TokenMoreData = 0,
        TokenEndOfData = 1,
        TokenError = 2,
        TokenNull = 3,
        TokenBoolean = 4,
        TokenInteger = 5,
        TokenFixed = 6,
        TokenName = 7,
        TokenString = 8,
        TokenArrayBegin = 9,
        TokenArrayEnd = 10,
        TokenDictBegin = 11,
        TokenDictEnd = 12,
        TokenStreamBegin = 13,
        TokenStreamEnd = 14,
        TokenFileRef = 15,
        TokenSymbol = 16,
        TokenComment = 17
    };

    enum State
    {
        StateAngleLeft = 0,
        StateAngleRight = 1,
        StateComment = 2,
        StateError = 3,
        StateFileName = 4,
        StateFileNameQuote = 5,
        StateHexString1 = 6,
        StateHexString2 = 7,
        StateName = 8,
        StateNameEscape1 = 9,
        StateNameEscape2 = 10,
        StateNumberFixed = 11,
        StateNumberInteger = 12,
        StateStart = 13,
        StateString = 14,
        StateStringEscape1 = 15,
        StateStringEscape2 = 16,
        StateStringEscape3 = 17,
        StateStringEscapeCRLF = 18,
        StateSymbol = 19
    };

    EXGM_CosLexer();

    void Reset();
    // Null or length 0: no input (the data is complete).
    void SetInput(const std::uint8_t* bytes, std::size_t length);
    Token NextToken();

    Token GetLastToken() const { return m_LastToken; }
    State GetState() const { return m_State; }
    const std::string& GetText() const { return m_Text; }
    const std::string& GetValue() const { return m_Value; }
    bool GetBooleanValue() const { return m_BooleanValue; }
    std::int32_t GetFixedValue() const { return m_FixedValue; }
    std::int32_t GetIntegerValue() const { return m_IntegerValue; }
    std::string GetErrorText() const { return m_ErrorText.str(); }

    void SetTraceStates(bool on) { m_TraceStates = on; }
    void SetTraceTokens(bool on) { m_TraceTokens = on; }

    static const char* NameOfToken(Token token);
    static const char* NameOfState(State state);

private:
    static constexpr int kEndOfData = -1;
    static constexpr std::size_t kMaxNameLength = 127;

    struct Step
    {
        bool consumed = false;
        bool produced = false;
        Token token = TokenMoreData;
    };

    Step RunStep(int byte);
    void SetState(State state);
    Step Fail(const std::string& message, int byte, bool describeByte);
    Step Produce(Token token, bool consumed, State next);
    void KeepRemembered(int base);

    bool m_TraceStates = false;
    bool m_TraceTokens = false;
    const std::uint8_t* m_Start = nullptr;
    const std::uint8_t* m_Current = nullptr;
    std::size_t m_Length = 0;
    std::size_t m_Remaining = 0;
    Token m_LastToken = TokenMoreData;
    State m_State = StateStart;
    std::string m_Text;
    std::string m_Value;
    bool m_BooleanValue = false;
    std::int32_t m_FixedValue = 0;
    std::int32_t m_IntegerValue = 0;
    char m_Digits[3] = {0, 0, 0};
    int m_DigitCount = 0;
    std::ostringstream m_ErrorText;
    int m_ParenDepth = 0;
};
