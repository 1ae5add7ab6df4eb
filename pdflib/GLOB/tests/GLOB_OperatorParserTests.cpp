// The operator parser and parsing one object from text.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB_TestFailure.h"
#include "GLOB/syntax/GLOB_MemoryLexerInput.h"
#include "GLOB/syntax/GLOB_OperatorParser.h"

namespace {

std::shared_ptr<GLOB_LexerInput> Text(const std::string& text, size_t chunk = 0)
{
    return std::make_shared<GLOB_MemoryLexerInput>(text, chunk);
}

// Operands bottom first and the operator, as text.
std::string Operation(const GLOB_OperatorParser& parser)
{
    std::ostringstream out;
    const GLOB_OperandStack& stack = parser.GetStack();
    for (size_t i = 0; i < stack.GetCount(); ++i) {
        stack[i].Print(out);
        out << " ";
    }
    out << parser.GetOperatorText();
    return out.str();
}

TEST(OperatorParserTest, ReturnsEachOperatorWithItsOperandsThenStaysDone)
{
    GLOB_OperatorParser parser(0, Text("1 0 0 1 50 50 cm % note\n[1 [2 3]] 0 d\n[1 2 x", 3));
    ASSERT_TRUE(parser.ParseNext());
    EXPECT_EQ(Operation(parser), "1 0 0 1 50 50 cm");
    ASSERT_TRUE(parser.ParseNext());
    EXPECT_EQ(Operation(parser), "[ 1 [ 2 3 ] ] 0 d");
    ASSERT_TRUE(parser.ParseNext());  // an open mark stays an operand
    EXPECT_EQ(Operation(parser), "{mark} 1 2 x");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(parser.ParseNext());
    EXPECT_TRUE(parser.IsDone());

    GLOB_OperatorParser empty(0);
    EXPECT_FALSE(empty.ParseNext());
    empty.SetStream(Text(""));
    EXPECT_FALSE(empty.ParseNext());
}

TEST(OperatorParserTest, IndirectFlagsFollowThePositionOfTheOpeningMark)
{
    struct Case {
        uint32_t flags;
        const char* text;
        bool expectIndirect;
    };
    const Case cases[] = {
        {0x00, "/Name << /A 1 >> BDC", false}, {0x02, "/Name << /A 1 >> BDC", true},
        {0x01, "/Name << /A 1 >> BDC", false}, {0x01, "<< /A 1 >> x", true},
        {0x10, "[1] x", true},                 {0x20, "[1] x", false},
        {0x20, "1 [1] x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " flags " + std::to_string(c.flags));
        GLOB_Doc doc = GLOB_NewMemoryDoc();
        GLOB_OperatorParser parser(c.flags, doc, Text(c.text));
        ASSERT_TRUE(parser.ParseNext());
        const GLOB_Operand& container = parser.GetStack()[parser.GetStack().GetCount() - 1];
        ASSERT_GE(container.GetKind(), GLOB_OperandArray);
        EXPECT_EQ(container.GetObject().GetImpl(), doc.GetImpl());
        EXPECT_EQ(doc.GetImpl()->IsIndirect(container.GetObject()), c.expectIndirect);
    }
}

TEST(OperatorParserTest, ErrorsPropagateAndLexicalErrorsRepeatUntilSetStream)
{
    GLOB_OperatorParser brackets(0, Text("1 2 ] x"));
    try {
        brackets.ParseNext();
        FAIL();
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1151001);
        EXPECT_EQ(e.GetNarrowMessage(), "Array is missing opening [");
    }
    EXPECT_FALSE(brackets.IsInError());

    GLOB_OperatorParser lexical(0, Text("q (abc"));
    ASSERT_TRUE(lexical.ParseNext());
    for (int i = 0; i < 2; ++i) {
        EXPECT_THROW(lexical.ParseNext(), GLIB_Exception);
        EXPECT_TRUE(lexical.IsInError());
        EXPECT_FALSE(lexical.IsDone());
    }
    lexical.SetStream(Text("Q"));
    ASSERT_TRUE(lexical.ParseNext());
    EXPECT_EQ(lexical.GetOperatorText(), "Q");

    // Deep nesting is refused before it can exhaust memory or the stack.
    GLOB_OperatorParser deep(0, Text(std::string(100000, '[')));
    try {
        deep.ParseNext();
        FAIL();
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1151001);
    }
    // A dictionary opened with << and closed with ] becomes an array.
    GLOB_OperatorParser mixed(0, Text("<< 1 2 ] x"));
    ASSERT_TRUE(mixed.ParseNext());
    EXPECT_EQ(Operation(mixed), "[ 1 2 ] x");
}

TEST(OperatorParserTest, NestingIsBoundAt1024Levels)
{
    struct Case {
        int depth;
        bool accepted;
    };
    const Case cases[] = {{1, true}, {1024, true}, {1025, false}, {100000, false}};
    for (const Case& c : cases) {
        for (const char* brackets : {"[]", "<>"}) {
            SCOPED_TRACE(std::to_string(c.depth) + " levels of " + brackets);
            std::string open, close;
            for (int i = 0; i < c.depth; ++i) {
                open += brackets[0] == '[' ? "[" : "<</K ";
                close += brackets[0] == '[' ? "]" : ">>";
            }
            GLOB_OperatorParser parser(0, Text(open + "1" + close + " x"));
            if (c.accepted) {
                ASSERT_TRUE(parser.ParseNext());
                EXPECT_EQ(parser.GetOperatorText(), "x");
                EXPECT_EQ(parser.GetStack().GetCount(), 1u);
                continue;
            }
            try {
                parser.ParseNext();
                ADD_FAILURE() << "accepted";
            } catch (const GLIB_Exception& e) {
                EXPECT_EQ(e.GetCode(), 1151001);
                EXPECT_EQ(e.GetNarrowMessage(), "Arrays and dictionaries are nested too deeply");
            }
        }
    }
}

TEST(OperatorParserTest, KeptStackHandleSurvivesTheNextOperator)
{
    GLOB_OperatorParser parser(0, Text("1 2 a 3 b"));
    ASSERT_TRUE(parser.ParseNext());
    const GLOB_OperandStack kept = parser.GetStack();
    ASSERT_TRUE(parser.ParseNext());
    EXPECT_EQ(kept.GetCount(), 2u);
    EXPECT_EQ(kept[1].GetInteger(), 2);
    EXPECT_EQ(parser.GetStack().GetCount(), 1u);
}

class HookParser : public GLOB_OperatorParser {
public:
    using GLOB_OperatorParser::GLOB_OperatorParser;
    void BeginOperands() override { log += "<"; }
    void HandleOperator() override { log += GetOperatorText() + ">"; }
    std::string log;
};

TEST(OperatorParserTest, HooksRunInsideTheLoop)
{
    HookParser parser(0, Text("1 a b"));
    parser.SetBeginOperandsHook(true);
    while (parser.ParseNext()) {
    }
    EXPECT_EQ(parser.log, "<a><b><");
}

TEST(ParseObjectTest, ParsesOneObjectWithTheGivenIndirectness)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GLOB_Object direct = doc.ParseObject("<< /A 1 >>", 0);
    EXPECT_EQ(direct.GetImpl(), doc.GetImpl());
    EXPECT_EQ(direct.GetRequiredInteger("A"), 1);
    EXPECT_FALSE(doc.GetImpl()->IsIndirect(direct));
    EXPECT_TRUE(doc.GetImpl()->IsIndirect(doc.ParseObject("<< /A 1 >>", 1)));

    const GLOB_Object outer = doc.ParseObject("<< /In << /B 2 >> >>", 0x01);
    EXPECT_TRUE(doc.GetImpl()->IsIndirect(outer));
    EXPECT_FALSE(doc.GetImpl()->IsIndirect(outer.Get("In")));
    EXPECT_EQ(doc.ParseObject("/Name", 0).GetNameValue(), "Name");
    EXPECT_EQ(doc.ParseObject("(a\\)b)", 0).GetText(), "a)b");

    EXPECT_EQ(Failure([&] { doc.ParseObject("1 2", 0); }),
              std::make_pair(1151014, std::string("Encountered 2 objects (1 expected) while parsing '1 2'")));
    EXPECT_EQ(Failure([&] { doc.ParseObject("q", 0); }),
              std::make_pair(1151014, std::string("Unexpected operator 'q' detected while parsing 'q'")));
    EXPECT_EQ(Failure([&] { doc.ParseObject("", 0); }),
              std::make_pair(1151014, std::string("Encountered 0 objects (1 expected) while parsing ''")));
    EXPECT_EQ(Failure([&] { doc.ParseObject("<41", 0); }).first, 1151043);
}

}  // namespace
