// The Cos text tokenizer on a table of texts, whole and fed in pieces of every
// size, its error texts for malformed input, and the number parser of the
// dialog fields.

#include <gtest/gtest.h>

#include "EXGM/EXGM_CosLexer.h"
#include "EXGM/EXGM_ParseNumber.h"
#include "XCHG/tests/XCHG_TestHost.h"
#include "testsupport/VX_LogCapture.h"

#include <string>
#include <vector>

namespace
{
struct Tok
{
    EXGM_CosLexer::Token token;
    std::string value;  // the decoded value, the integer, or the text for keywords and brackets
    bool operator==(const Tok&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Tok& t)
{
    return out << EXGM_CosLexer::NameOfToken(t.token) << ":" << t.value;
}

Tok Describe(const EXGM_CosLexer& lexer, EXGM_CosLexer::Token token)
{
    switch (token)
    {
    case EXGM_CosLexer::TokenInteger: return {token, std::to_string(lexer.GetIntegerValue())};
    case EXGM_CosLexer::TokenFixed: return {token, std::to_string(lexer.GetFixedValue())};
    case EXGM_CosLexer::TokenBoolean: return {token, lexer.GetBooleanValue() ? "true" : "false"};
    case EXGM_CosLexer::TokenName:
    case EXGM_CosLexer::TokenString:
    case EXGM_CosLexer::TokenComment:
    case EXGM_CosLexer::TokenFileRef:
    case EXGM_CosLexer::TokenSymbol: return {token, lexer.GetValue()};
    case EXGM_CosLexer::TokenError: return {token, lexer.GetErrorText()};
    default: return {token, lexer.GetText()};
    }
}

// Feeds the text in pieces of the given size (0: whole), then says the data
// is complete; the tokens up to the end of data or the first error.
std::vector<Tok> Lex(const std::string& text, std::size_t piece = 0)
{
    EXGM_CosLexer lexer;
    std::vector<Tok> tokens;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::size_t at = 0;
    const std::size_t step = piece ? piece : std::max<std::size_t>(text.size(), 1);
    for (int guard = 0; guard < 10000; ++guard)
    {
        if (at < text.size())
        {
            const std::size_t n = std::min(step, text.size() - at);
            lexer.SetInput(bytes + at, n);
            at += n;
        }
        else
            lexer.SetInput(nullptr, 0);
        for (;;)
        {
            EXGM_CosLexer::Token t = lexer.NextToken();
            if (t == EXGM_CosLexer::TokenMoreData)
                break;
            if (t == EXGM_CosLexer::TokenEndOfData)
                return tokens;
            tokens.push_back(Describe(lexer, t));
            if (t == EXGM_CosLexer::TokenError)
                return tokens;
        }
    }
    ADD_FAILURE() << "no end of data";
    return tokens;
}

using L = EXGM_CosLexer;

class EXGM_CosLexerTest : public ::testing::Test
{
protected:
    XCHG_TestHost host;  // the host's text-to-fixed conversion
};

TEST_F(EXGM_CosLexerTest, TokensOfWellFormedTexts)
{
    struct Case
    {
        std::string text;
        std::vector<Tok> tokens;
    };
    const std::string longName(127, 'n');
    const Case cases[] = {
        {"12", {{L::TokenInteger, "12"}}},
        {"-3.25", {{L::TokenFixed, std::to_string(-(3 * 65536 + 16384))}}},
        {"-", {{L::TokenInteger, "0"}}},
        {"<</A 1>>", {{L::TokenDictBegin, "<<"}, {L::TokenName, "A"}, {L::TokenInteger, "1"}, {L::TokenDictEnd, ">>"}}},
        {"<41 4>", {{L::TokenString, "A@"}}},
        {"<7>", {{L::TokenString, "p"}}},
        {"(a(b)c)", {{L::TokenString, "a(b)c"}}},
        {"(x\\)y)", {{L::TokenString, "x)y"}}},
        {"(\\n\\101\\8\\0017)", {{L::TokenString, std::string("\nA") + '\0' + "\x01" "7"}}},
        {"(a\\\r\nb\\\nc)", {{L::TokenString, "abc"}}},
        {"12/a", {{L::TokenInteger, "12"}, {L::TokenName, "a"}}},
        {"/A#20B", {{L::TokenName, "A B"}}},
        {"[null true false]",
         {{L::TokenArrayBegin, "["}, {L::TokenNull, "null"}, {L::TokenBoolean, "true"}, {L::TokenBoolean, "false"},
          {L::TokenArrayEnd, "]"}}},
        {"stream endstream obj +5 .5",
         {{L::TokenStreamBegin, "stream"}, {L::TokenStreamEnd, "endstream"}, {L::TokenSymbol, "obj"},
          {L::TokenSymbol, "+5"}, {L::TokenSymbol, ".5"}}},
        {"% note\n7", {{L::TokenComment, "% note"}, {L::TokenInteger, "7"}}},
        {"@\"my file\".pdf x", {{L::TokenFileRef, "my file.pdf"}, {L::TokenSymbol, "x"}}},
        {"/" + longName, {{L::TokenName, longName}}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Lex(c.text), c.tokens) << c.text;
        // The same tokens whatever the size of the pieces.
        for (std::size_t piece : {1u, 2u, 3u})
            EXPECT_EQ(Lex(c.text, piece), c.tokens) << c.text << " in pieces of " << piece;
    }
}

TEST_F(EXGM_CosLexerTest, MalformedTextsEndInAClearError)
{
    struct Case
    {
        std::string text;
        std::vector<Tok> before;
        std::string error;
    };
    const Case cases[] = {
        {"1e3", {}, "Unexpected character encountered in integer number: 'e'"},
        {"1.5.", {}, "Unexpected character encountered in fixed number: '.'"},
        {"(abc", {}, "String is missing trailing ')'"},
        {"(abc\\", {}, "String is missing trailing ')'"},
        {"<41", {}, "Hexadecimal string is missing trailing '>'"},
        {"<4G>", {}, "Unexpected character encountered in hexadecimal string: 'G'"},
        {">a", {}, "Unexpected '>'"},
        {"/" + std::string(128, 'n'), {}, "Unexpected character encountered in name: 'n'"},
        {"/a#4", {}, "Unexpected character encountered in name: 'EndOfData'"},
        {"/a#zz", {}, "Unexpected character encountered in name: 'z'"},
        {"7 \x80", {{L::TokenInteger, "7"}}, "Unexpected character encountered: '\\200'"},
        {"abc\t\x01", {{L::TokenSymbol, "abc"}}, "Unexpected character encountered: '\\001'"},
        {"@\"open", {}, "Filename is missing closing quote"},
        {"@a\\", {}, ""},  // a backslash is a plain file-name byte
    };
    for (const Case& c : cases)
    {
        std::vector<Tok> expected = c.before;
        if (!c.error.empty())
            expected.push_back({L::TokenError, c.error});
        else
            expected.push_back({L::TokenFileRef, "a\\"});
        EXPECT_EQ(Lex(c.text), expected) << c.text;
        EXPECT_EQ(Lex(c.text, 1), expected) << c.text << " byte by byte";
    }
}

TEST_F(EXGM_CosLexerTest, TheErrorStateLastsUntilReset)
{
    EXGM_CosLexer lexer;
    const std::string bad = ">x 5 ";
    lexer.SetInput(reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size());
    EXPECT_EQ(lexer.NextToken(), L::TokenError);
    EXPECT_EQ(lexer.NextToken(), L::TokenError);
    EXPECT_EQ(lexer.GetState(), L::StateError);
    lexer.Reset();
    const std::string good = "5 ";
    lexer.SetInput(reinterpret_cast<const std::uint8_t*>(good.data()), good.size());
    EXPECT_EQ(lexer.NextToken(), L::TokenInteger);
    EXPECT_EQ(lexer.GetErrorText(), "");
}

TEST_F(EXGM_CosLexerTest, TracingLogsStatesAndTokens)
{
    VX_LogCapture log;
    EXGM_CosLexer lexer;
    lexer.SetTraceStates(true);
    lexer.SetTraceTokens(true);
    const std::string text = "/A ";
    lexer.SetInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_EQ(lexer.NextToken(), L::TokenName);
    std::vector<std::wstring> texts;
    for (const VX_LogLine& line : log.Lines())
    {
        EXPECT_EQ(line.level, GLIB_LOG_INFO);
        texts.push_back(line.text);
    }
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"EXGM_CosLexer: Changing state from StateStart to StateName",
                                                 L"EXGM_CosLexer: Changing state from StateName to StateStart",
                                                 L"EXGM_CosLexer: Returning token TokenName: /A"}));
}

TEST_F(EXGM_CosLexerTest, FieldNumbers)
{
    struct Case
    {
        std::string text;
        bool valid;
        std::int32_t value;
    };
    const Case cases[] = {
        {" 7 ", true, 7 * 65536},
        {"-3", true, -3 * 65536},
        {"8.5", true, 8 * 65536 + 32768},
        {"5" + std::string(40, ' '), true, 5 * 65536},
        {"", false, 0},
        {"   ", false, 0},
        {"1 2", false, 0},
        {"+7", false, 0},
        {"7x", false, 0},
        {"(7)", false, 0},
        {"12(abc", false, 0},  // the rest is an unterminated string, not blanks
        {"12<3", false, 0},
        {"7777<" + std::string(40, '7'), false, 0},
        {std::string(33, '1'), false, 0},
        {std::string(40, '2'), false, 0},
        {"40000", true, 0x7FFFFFFF},
        {"-40000", true, static_cast<std::int32_t>(0x80000000u)},
    };
    for (const Case& c : cases)
    {
        std::int32_t value = 12345;
        EXPECT_EQ(EXGM_ParseNumber(c.text.c_str(), &value), c.valid) << "'" << c.text << "'";
        EXPECT_EQ(value, c.valid ? c.value : 12345) << "'" << c.text << "'";
    }
    EXGM_ReleaseNumberParser();
}
}  // namespace
