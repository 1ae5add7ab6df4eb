// The stream lexer: a case table run for every split of each input into
// chunks (one byte at a time, every chunk size, every two-piece split), exact
// error messages, offsets, restart after errors and CommitPosition.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/syntax/GLOB_MemoryLexerInput.h"
#include "GLOB/syntax/GLOB_StreamLexer.h"

namespace {

// Hands out the text in chunks that end at the given offsets; empty chunks
// are allowed and must be passed over.
class SplitInput : public GLOB_LexerInput {
public:
    SplitInput(std::string text, std::vector<size_t> ends) : m_Text(std::move(text)), m_Ends(std::move(ends))
    {
        m_Ends.push_back(m_Text.size());
    }
    bool OpenRead() override
    {
        m_Index = 0;
        m_Start = 0;
        m_Buffer.SetStorage(nullptr, 0, false);
        m_Buffer.SetEndOfData(false);
        return true;
    }
    FILT_FilterBuffer* Read() override
    {
        if (!m_Buffer.IsExhausted())
            return &m_Buffer;
        if (m_Index >= m_Ends.size()) {
            m_Buffer.SetStorage(nullptr, 0, false);
            m_Buffer.SetEndOfData(true);
            return &m_Buffer;
        }
        const size_t end = m_Ends[m_Index++];
        const size_t count = end - m_Start;
        m_Buffer.SetStorage(reinterpret_cast<uint8_t*>(m_Text.data()) + m_Start, count, false);
        m_Buffer.SetStreamOffset(static_cast<uint32_t>(m_Start));
        m_Buffer.Produce(count);
        m_Start = end;
        return &m_Buffer;
    }
    void CloseRead() override { ++closeCount; }
    int closeCount = 0;

private:
    std::string m_Text;
    std::vector<size_t> m_Ends;
    size_t m_Index = 0;
    size_t m_Start = 0;
    FILT_FilterBuffer m_Buffer;
};

std::string Escaped(std::string_view bytes)
{
    std::string out;
    for (const char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 33 && c <= 126 && c != '\\') {
            out += ch;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// All tokens up to the end as text, or the tokens before an error and the
// error's message.
std::string Lex(std::shared_ptr<GLOB_LexerInput> input)
{
    GLOB_StreamLexer lexer(std::move(input));
    std::string out;
    try {
        for (int guard = 0; guard < 100000; ++guard) {
            lexer.Advance();
            const GLOB_StreamLexerToken kind = lexer.GetTokenKind();
            if (kind == GLOB_LexMoreData)
                continue;
            if (!out.empty())
                out += " ";
            out += GLOB_StreamLexer::GetTokenName(kind);
            switch (kind) {
            case GLOB_LexEndOfData: return out;
            case GLOB_LexBoolean: out += lexer.GetBooleanValue() ? ":1" : ":0"; break;
            case GLOB_LexInteger: out += ":" + std::to_string(lexer.GetIntegerValue()); break;
            case GLOB_LexFixed: {
                char text[40];
                std::snprintf(text, sizeof text, ":%.10g", lexer.GetRealValue());
                out += text;
                break;
            }
            case GLOB_LexName: out += ":" + Escaped(lexer.GetNameValue()); break;
            case GLOB_LexString: out += ":" + Escaped(lexer.GetStringValue()); break;
            case GLOB_LexSymbol:
            case GLOB_LexComment: out += ":" + Escaped(lexer.GetTokenText()); break;
            default: break;
            }
        }
        return out + " (no end)";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1151043);
        EXPECT_TRUE(lexer.IsInError());
        return out + (out.empty() ? "" : " ") + "ERROR " + e.GetNarrowMessage();
    }
}

struct LexCase {
    const char* input;
    const char* expected;
};

const LexCase kCases[] = {
    {"", "EndOfData"},
    {" \t\r\n% one\r\n%two", "Comment:%\\x20one Comment:%two EndOfData"},
    {"1 0 0 1 50 50 cm", "Integer:1 Integer:0 Integer:0 Integer:1 Integer:50 Integer:50 Symbol:cm EndOfData"},
    {"+ - . -.5 4. +7 -0", "Integer:0 Integer:0 Fixed:0 Fixed:-0.5 Fixed:4 Integer:7 Integer:0 EndOfData"},
    {"0.1234567891 -3.5 12.25", "Fixed:0.123456789 Fixed:-3.5 Fixed:12.25 EndOfData"},
    {"2147483647 2147483648 99999999999 -2147483648 -2147483649",
     "Integer:2147483647 Integer:2147483647 Integer:2147483647 Integer:-2147483648 Integer:-2147483648 EndOfData"},
    {"1[2]3(x)4/n", "Integer:1 ArrayBegin Integer:2 ArrayEnd Integer:3 String:x Integer:4 Name:n EndOfData"},
    {"/A#20B /#41#62 / /a[", "Name:A\\x20B Name:Ab Name: Name:a ArrayBegin EndOfData"},
    {"/\x01\xC8x", "Name:\\x01\\xC8x EndOfData"},
    {"/A#00B", "Name:A EndOfData"},
    {"(a(b)c) (\\101\\1012) (\\777\\0a)", "String:a(b)c String:AA2 String:\\xFF\\x00a EndOfData"},
    {"(x\\\r\ny\\\nz\\\rw) (a\r\nb)", "String:xyzw String:a\\x0D\\x0Ab EndOfData"},
    {"(\\b\\t\\n\\f\\r\\(\\)\\\\\\q)", "String:\\x08\\x09\\x0A\\x0C\\x0D()\\x5Cq EndOfData"},
    {"<48 65 6C> <ABC> <> <\n4 1>", "String:Hel String:\\xAB\\xC0 String: String:A EndOfData"},
    {"<< /Type /XObject >>", "DictBegin Name:Type Name:XObject DictEnd EndOfData"},
    {"{ } true false null True nullx", "Symbol:{ Symbol:} Boolean:1 Boolean:0 Null Symbol:True Symbol:nullx EndOfData"},
    {"T* ' \" d0 #x", "Symbol:T* Symbol:' Symbol:\" Symbol:d0 Symbol:#x EndOfData"},
    {"BT%c\nET", "Symbol:BT Comment:%c Symbol:ET EndOfData"},
    // Errors.
    {"1 ) 2", "Integer:1 ERROR Error lexing token in state StateStart: unexpected character ')' at offset 3"},
    {"/A#2 ", "ERROR Error lexing token in state StateNameEscape2: unexpected character ' ' at offset 5"},
    {"/A#", "ERROR Error lexing token in state StateNameEscape1: unexpected character 'EndOfData' at end of stream"},
    {"(a\\)", "ERROR Error lexing token in state StateString: missing character ')' at end of stream"
              " -- String is missing trailing ')'"},
    {"(a\\", "ERROR Error lexing token in state StateStringEscape1: missing character ')' at end of stream"
             " -- String is missing trailing ')'"},
    {"(\\1", "ERROR Error lexing token in state StateStringEscape2: missing character ')' at end of stream"
             " -- String is missing trailing ')'"},
    {"<4G>", "ERROR Error lexing token in state StateHexString2: unexpected character 'G' at offset 3"
             " -- Hexadecimal string is missing trailing '>'"},
    {"<41", "ERROR Error lexing token in state StateHexString1: missing character '>' at end of stream"
            " -- Hexadecimal string is missing trailing '>'"},
    {"> 1", "ERROR Error lexing token in state StateAngleRight: unexpected character '>' at offset 2"},
    {"3.5.1", "ERROR Error lexing token in state StatePosNumberFixed: unexpected character '.' at offset 4"},
    {"1-2", "ERROR Error lexing token in state StatePosNumberInteger: unexpected character '-' at offset 2"},
    {"5a", "ERROR Error lexing token in state StatePosNumberInteger: unexpected character 'a' at offset 2"},
    {"--1", "ERROR Error lexing token in state StateNegNumberInteger: unexpected character '-' at offset 2"},
    {"q \f Q", "Symbol:q ERROR Error lexing token in state StateStart: unexpected character '\\f' at offset 3"},
    {"ab\x80", "ERROR Error lexing token in state StateSymbol: unexpected character '\\200' at offset 3"},
};

TEST(StreamLexerTest, CaseTableGivesTheSameTokensForEverySplitIntoChunks)
{
    std::vector<std::pair<std::string, std::string>> cases;
    for (const LexCase& c : kCases) {
        if (std::string(c.expected).empty())
            continue;
        cases.emplace_back(c.input, c.expected);
    }
    cases.emplace_back(std::string("q\0Q", 3),
                       "Symbol:q ERROR Error lexing token in state StateStart: unexpected character '\\000' at offset 2");
    cases.emplace_back(std::string("1\0", 2),
                       "Integer:1 ERROR Error lexing token in state StateStart: unexpected character '\\000' at offset 2");

    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE("input: " + Escaped(input));
        EXPECT_EQ(Lex(std::make_shared<GLOB_MemoryLexerInput>(input)), expected);
        for (size_t size = 1; size < input.size(); ++size)
            EXPECT_EQ(Lex(std::make_shared<GLOB_MemoryLexerInput>(input, size)), expected) << "chunks of " << size;
        for (size_t cut = 0; cut <= input.size(); ++cut)
            EXPECT_EQ(Lex(std::make_shared<SplitInput>(input, std::vector<size_t>{cut, cut})), expected)
                << "split at " << cut << " with an empty chunk";
    }
}

TEST(StreamLexerTest, NamesTakeAtMost127PlainBytes)
{
    const std::string longest = "/" + std::string(127, 'n');
    EXPECT_EQ(Lex(std::make_shared<GLOB_MemoryLexerInput>(longest)), "Name:" + std::string(127, 'n') + " EndOfData");
    const std::string tooLong = longest + "n";
    EXPECT_EQ(Lex(std::make_shared<GLOB_MemoryLexerInput>(tooLong, 7)),
              "ERROR Error lexing token in state StateName: unexpected character 'n' at offset 129");
    // Escaped bytes count against the limit of the next plain byte.
    const std::string escaped = "/" + std::string(126, 'n') + "#41#42";
    EXPECT_EQ(Lex(std::make_shared<GLOB_MemoryLexerInput>(escaped)), "Name:" + std::string(126, 'n') + "AB EndOfData");
    EXPECT_NE(Lex(std::make_shared<GLOB_MemoryLexerInput>(escaped + "c")).find("ERROR"), std::string::npos);
}

TEST(StreamLexerTest, ErrorRepeatsUntilRestartAndCarriesItsParameters)
{
    auto input = std::make_shared<GLOB_MemoryLexerInput>("(abc");
    GLOB_StreamLexer lexer(input);
    GLIB_Exception first;
    try {
        lexer.NextToken();
        FAIL() << "no error";
    } catch (const GLIB_Exception& e) {
        first = e;
    }
    EXPECT_EQ(first.GetParameterCount(), 4u);
    EXPECT_EQ(first.GetParameter(0), L"StateString");
    EXPECT_EQ(first.GetParameter(1), L"missing character");
    EXPECT_EQ(first.GetParameter(2), L")");
    EXPECT_EQ(first.GetParameter(3), L"-1");
    for (int i = 0; i < 2; ++i) {
        try {
            lexer.Advance();
            FAIL() << "no repeated error";
        } catch (const GLIB_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1151043);
            EXPECT_EQ(e.GetNarrowMessage(), first.GetNarrowMessage());
        }
    }
    lexer.SetStream(std::make_shared<GLOB_MemoryLexerInput>("ok"));
    EXPECT_FALSE(lexer.IsInError());
    EXPECT_EQ(lexer.NextToken(), GLOB_LexSymbol);
    EXPECT_EQ(lexer.GetTokenText(), "ok");
}

TEST(StreamLexerTest, EndOfDataRepeatsAndClosesTheReadOnce)
{
    auto input = std::make_shared<SplitInput>("a", std::vector<size_t>{});
    GLOB_StreamLexer lexer(input);
    EXPECT_EQ(lexer.NextToken(), GLOB_LexSymbol);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lexer.NextToken(), GLOB_LexEndOfData);
    EXPECT_EQ(input->closeCount, 1);
    EXPECT_EQ(lexer.GetOffset(), -1);
    // An input without a byte source ends at once.
    GLOB_StreamLexer empty(GLOB_MemoryLexerInput::MakeEmpty());
    EXPECT_EQ(empty.NextToken(), GLOB_LexEndOfData);
}

// Rewinding reads the same input again from its first byte, whether the
// read stopped inside a token split across chunks, at an error or at the end;
// each read is closed once.
TEST(StreamLexerTest, RewindReadsTheInputAgainFromItsStart)
{
    auto input = std::make_shared<SplitInput>("12 /Name (str) ) 7", std::vector<size_t>{4, 9});
    GLOB_StreamLexer lexer(input);
    auto next = [&] {
        const GLOB_StreamLexerToken kind = lexer.NextToken();
        return std::string(GLOB_StreamLexer::GetTokenName(kind)) + ":" + lexer.GetTokenText();
    };
    EXPECT_EQ(next(), "Integer:12");
    lexer.Advance();
    lexer.Advance();  // inside "/Na", at a chunk boundary
    lexer.RewindStream();
    EXPECT_EQ(input->closeCount, 1);
    EXPECT_EQ(next(), "Integer:12");
    EXPECT_EQ(next(), "Name:/Name");
    EXPECT_EQ(next(), "String:(str)");
    EXPECT_THROW(lexer.NextToken(), GLIB_Exception);
    lexer.RewindStream();
    EXPECT_FALSE(lexer.IsInError());
    EXPECT_EQ(next(), "Integer:12");
    lexer.RewindStream();
    std::vector<std::string> all;
    try {
        while (true)
            all.push_back(next());
    } catch (const GLIB_Exception&) {
    }
    EXPECT_EQ(all, (std::vector<std::string>{"Integer:12", "Name:/Name", "String:(str)"}));
    EXPECT_EQ(input->closeCount, 3);
}

// Inline image data is read by the caller straight from the chunk after
// CommitPosition; the lexer then continues behind it.
TEST(StreamLexerTest, CommitPositionLetsTheCallerReadRawBytes)
{
    const std::string content = std::string("BI /W 2 ID ") + std::string("\x00\xFF)(", 4) + " EI Q";
    for (size_t size = 1; size <= content.size(); ++size) {
        SCOPED_TRACE(size);
        GLOB_StreamLexer lexer(std::make_shared<GLOB_MemoryLexerInput>(content, size));
        while (lexer.NextToken() != GLOB_LexSymbol || lexer.GetTokenText() != "ID") {
        }
        EXPECT_EQ(lexer.GetOffset(), 10);  // the white byte after ID
        std::string raw;
        size_t wanted = 5;  // the white byte and four data bytes
        while (wanted > 0) {
            lexer.CommitPosition();
            FILT_FilterBuffer* chunk = lexer.GetChunk();
            if (chunk->IsExhausted()) {
                chunk->Consume(0);
                lexer.ReadChunk();
                continue;
            }
            const size_t take = std::min(wanted, chunk->DataAvailable());
            raw.append(reinterpret_cast<const char*>(chunk->GetReadPos()), take);
            chunk->Consume(take);
            wanted -= take;
        }
        lexer.CommitPosition();
        EXPECT_EQ(raw, std::string(" \x00\xFF)(", 5));
        EXPECT_EQ(lexer.NextToken(), GLOB_LexSymbol);
        EXPECT_EQ(lexer.GetTokenText(), "EI");
        EXPECT_EQ(lexer.NextToken(), GLOB_LexSymbol);
        EXPECT_EQ(lexer.GetTokenText(), "Q");
        EXPECT_EQ(lexer.NextToken(), GLOB_LexEndOfData);
    }
}

TEST(StreamLexerTest, NamesOfStatesAndTokens)
{
    EXPECT_STREQ(GLOB_StreamLexer::GetStateName(GLOB_StateHexString2), "StateHexString2");
    EXPECT_STREQ(GLOB_StreamLexer::GetStateName(GLOB_StateError), "StateError");
    EXPECT_STREQ(GLOB_StreamLexer::GetStateName(20), "?");
    EXPECT_STREQ(GLOB_StreamLexer::GetTokenName(GLOB_LexComment), "Comment");
    EXPECT_STREQ(GLOB_StreamLexer::GetTokenName(14), "");
    EXPECT_STREQ(GLOB_StreamLexer::GetTokenName(-1), "");
}

}  // namespace
