// Text states: defaults, equality, copy-on-write, the change writer and the dump.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "CPDF/resource/CPDF_ResourceCache.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/gstate/CPDF_TextState.h"
#include "CPDF_ContentTestSupport.h"
#include "CPDF_TestFont.h"
#include "CPDF_TestTrees.h"

namespace {

class TextStateTest : public ::testing::Test {
protected:
    CPDF_Doc doc = CPDF_NewTestDoc();
    CPDF_ResourcesDict resources{doc.NewDict(0, true), CPDF_RCO_Font};

    std::string Changes(const CPDF_TextState& wanted, CPDF_TextState& written)
    {
        return CPDF_WrittenText([&](CPDF_ContentWriter& w) { wanted.WriteChanges(w, resources, written); });
    }
};

std::string Dumped(const CPDF_TextState& state)
{
    std::ostringstream out;
    CPDF_WriteTextState(out, state);
    return out.str();
}

TEST_F(TextStateTest, DefaultsAndDump)
{
    CPDF_TextState state;
    EXPECT_EQ(state.GetHorizontalScaling(), 100);
    EXPECT_EQ(state.GetFont().GetFontType(), CPDF_FT_None);
    EXPECT_EQ(Dumped(state), "\n***** Text State *****\n"
                             "Font               : <null font>\n"
                             "Font Size          : 0\n"
                             "Character Spacing  : 0\n"
                             "Word Spacing       : 0\n"
                             "Horizontal Scaling : 100\n"
                             "Text Leading       : 0\n"
                             "Rendering Mode     : Fill\n"
                             "Text Rise          : 0\n"
                             "Text Matrix        : [ 1 0 0 1 0 0 ]\n"
                             "Line Matrix        : [ 1 0 0 1 0 0 ]\n");
    state.SetRenderMode(9);
    EXPECT_NE(Dumped(state).find("Rendering Mode     : \n"), std::string::npos);
    state.SetRenderMode(6);
    EXPECT_NE(Dumped(state).find("Rendering Mode     : FillStrokeAndClip\n"), std::string::npos);
    state.SetFont(CPDF_MakeTestFont(doc, "Helv"));
    EXPECT_NE(Dumped(state).find("Font               : test font Helv\n"), std::string::npos);
}

TEST_F(TextStateTest, EqualityAndCopyOnWrite)
{
    CPDF_TextState a, b;
    a.SetTextMatrix(GRPH_Matrix(1, 0, 0, 1, 5, 5));
    b.SetTextMatrix(GRPH_Matrix(1 + 1e-5, 1e-5, 0, 1, 5 + 1e-5, 5));
    EXPECT_EQ(a, b);
    b.SetTextMatrix(GRPH_Matrix(1, 0, 0, 1, 5.001, 5));
    EXPECT_NE(a, b);

    const CPDF_Font f = CPDF_MakeTestFont(doc, "A");
    CPDF_TextState withFont, sameDict;
    withFont.SetFont(f);
    sameDict.SetFont(CPDF_Font(new CPDF_TestFontCore(f.GetCore()->GetDict(), CPDF_FT_Type1)));
    EXPECT_EQ(withFont, sameDict);  // one font dictionary, two bodies
    sameDict.SetFont(CPDF_MakeTestFont(doc, "A"));
    EXPECT_NE(withFont, sameDict);
    EXPECT_NE(withFont, CPDF_TextState());

    const CPDF_TextState original;
    const std::vector<std::function<void(CPDF_TextState&)>> changes = {
        [](CPDF_TextState& s) { s.SetCharSpacing(1); },   [](CPDF_TextState& s) { s.SetWordSpacing(1); },
        [](CPDF_TextState& s) { s.SetHorizontalScaling(1); }, [](CPDF_TextState& s) { s.SetLeading(1); },
        [](CPDF_TextState& s) { s.SetRise(1); },          [](CPDF_TextState& s) { s.SetRenderMode(1); },
        [](CPDF_TextState& s) { s.SetFontSize(1); },      [&](CPDF_TextState& s) { s.SetFont(f); },
        [](CPDF_TextState& s) { s.ConcatTextMatrix(GRPH_Matrix(2, 0, 0, 2, 0, 0)); },
        [](CPDF_TextState& s) { s.ConcatLineMatrix(GRPH_Matrix(2, 0, 0, 2, 0, 0)); },
        [](CPDF_TextState& s) { s.TranslateTextMatrix(GRPH_Point(3, 4)); },
    };
    for (const auto& change : changes) {
        CPDF_TextState copy = original;
        change(copy);
        EXPECT_NE(copy, original);
        EXPECT_EQ(original, CPDF_TextState());
        EXPECT_EQ(original.GetShareCount(), 1);
        copy.Reset();
        EXPECT_EQ(copy, CPDF_TextState());
    }

    CPDF_TextState moved;
    moved.SetTextMatrix(GRPH_Matrix(2, 0, 0, 2, 1, 1));
    moved.TranslateTextMatrix(GRPH_Point(3, 4));
    EXPECT_EQ(moved.GetTextMatrix(), GRPH_Matrix(2, 0, 0, 2, 4, 5));
    moved.SetLineMatrix(GRPH_Matrix(3, 0, 0, 3, 0, 0));
    moved.ResetMatrices();
    EXPECT_EQ(moved.GetTextMatrix(), GRPH_Matrix());
    EXPECT_EQ(moved.GetLineMatrix(), GRPH_Matrix());
}

TEST_F(TextStateTest, ParametersAndFontAreWrittenInOrder)
{
    CPDF_TextState wanted;
    wanted.SetRenderMode(2);
    wanted.SetRise(3);
    wanted.SetLeading(14);
    wanted.SetHorizontalScaling(50);
    wanted.SetWordSpacing(2);
    wanted.SetCharSpacing(1);
    wanted.SetFont(CPDF_MakeTestFont(doc, "Helv"));
    wanted.SetFontSize(12);
    CPDF_TextState written;
    EXPECT_EQ(Changes(wanted, written), "1 Tc\n2 Tw\n50 Tz\n14 TL\n3 Ts\n2 Tr\n/F1 12 Tf\n");
    EXPECT_EQ(written, wanted);
    EXPECT_EQ(resources.GetFont("F1").GetName("BaseFont", ""), "Helv");
    // Once written, the same state writes nothing; a body of the same font needs no Tf.
    EXPECT_EQ(Changes(wanted, written), "");
    CPDF_TextState again = wanted;
    again.SetFont(CPDF_Font(new CPDF_TestFontCore(wanted.GetFont().GetCore()->GetDict(), CPDF_FT_Type1)));
    EXPECT_EQ(Changes(again, written), "");

    CPDF_TextState noFont;
    noFont.SetFontSize(10);
    CPDF_TextState fresh;
    EXPECT_EQ(Changes(noFont, fresh), "");
}

TEST_F(TextStateTest, TextPositionAgainstTheWrittenLineMatrix)
{
    struct Case {
        GRPH_Matrix wantedText, writtenLine;
        const char* text;
        GRPH_Matrix lineAfter;
    };
    const GRPH_Matrix at700(1, 0, 0, 1, 0, 700);
    const Case cases[] = {
        {GRPH_Matrix(1, 0, 0, 1, 0, 688), at700, "T*\n", GRPH_Matrix(1, 0, 0, 1, 0, 688)},
        {GRPH_Matrix(1, 0, 0, 1, 10, 688), at700, "10 -12 Td\n", GRPH_Matrix(1, 0, 0, 1, 10, 688)},
        {GRPH_Matrix(2, 0, 0, 2, 0, 688), at700, "2 0 0 2 0 688 Tm\n", GRPH_Matrix(2, 0, 0, 2, 0, 688)},
        // Already in place: nothing, and the written line matrix stays.
        {GRPH_Matrix(1, 0, 0, 1, 0, 700), GRPH_Matrix(1, 0, 0, 1, 0, 500), "", GRPH_Matrix(1, 0, 0, 1, 0, 500)},
        // A line matrix with a scale: the offsets are solved in its space.
        {GRPH_Matrix(1, 0, 0, 1, 20, 680), GRPH_Matrix(2, 0, 0, 2, 0, 700), "10 -10 Td\n",
         GRPH_Matrix(1, 0, 0, 1, 20, 680)},
        // A line matrix without inverse gives the whole matrix, never Td.
        {GRPH_Matrix(1, 0, 0, 1, 10, 688), GRPH_Matrix(0, 0, 0, 0, 0, 700), "1 0 0 1 10 688 Tm\n",
         GRPH_Matrix(1, 0, 0, 1, 10, 688)},
    };
    for (const Case& c : cases) {
        CPDF_TextState wanted;
        wanted.SetLeading(12);
        wanted.SetTextMatrix(c.wantedText);
        CPDF_TextState written;
        written.SetLeading(12);
        written.SetTextMatrix(at700);
        written.SetLineMatrix(c.writtenLine);
        EXPECT_EQ(Changes(wanted, written), c.text);
        EXPECT_EQ(written.GetLineMatrix(), c.lineAfter) << c.text;
        EXPECT_EQ(written.GetTextMatrix(), c.wantedText) << c.text;
    }
}

// A reader of the written operators must find the wanted position to within
// 1/65536 of a unit, also where a relative move from a scaled line matrix
// would round in five decimals.
TEST_F(TextStateTest, WrittenPositionsKeepTheirPrecision)
{
    const GRPH_Matrix line(10.1234567, 0, 0, 10.1234567, 100.1234567, 700.7654321);
    struct Case {
        GRPH_Matrix wanted;
    };
    const Case cases[] = {
        {GRPH_Matrix(10.1234567, 0, 0, 10.1234567, 117.3456789, 690.1234567)},
        {GRPH_Matrix(10.1234567, 0, 0, 10.1234567, 100.1234567 + 10.1234567 * 1.000004, 700.7654321)},
        {GRPH_Matrix(0.0123456789, 0, 0, 0.0123456789, 3.33333333, 4.44444444)},
    };
    for (const Case& c : cases) {
        CPDF_TextState written;
        written.SetLineMatrix(line);
        written.SetTextMatrix(line);
        CPDF_TextState wanted;
        wanted.SetTextMatrix(c.wanted);
        const std::string text = Changes(wanted, written);
        // The reader's side, from the written numbers.
        std::istringstream in(text);
        std::vector<double> numbers;
        std::string word, op;
        while (in >> word) {
            char* end = nullptr;
            const double v = std::strtod(word.c_str(), &end);
            if (end != word.c_str() && *end == '\0')
                numbers.push_back(v);
            else
                op = word;
        }
        double e = 0, f = 0, a = 0, d = 0;
        if (op == "Td" && numbers.size() == 2) {
            a = line.a, d = line.d;
            e = line.e + numbers[0] * line.a + numbers[1] * line.c;
            f = line.f + numbers[0] * line.b + numbers[1] * line.d;
        } else if (op == "Tm" && numbers.size() == 6) {
            a = numbers[0], d = numbers[3], e = numbers[4], f = numbers[5];
        } else {
            ADD_FAILURE() << text;
            continue;
        }
        EXPECT_NEAR(e, c.wanted.e, 1.0 / 65536) << text;
        EXPECT_NEAR(f, c.wanted.f, 1.0 / 65536) << text;
        // A scale applies to every glyph coordinate: it keeps ten decimals.
        EXPECT_NEAR(a, c.wanted.a, 1e-9) << text;
        EXPECT_NEAR(d, c.wanted.d, 1e-9) << text;
    }
}

TEST_F(TextStateTest, SkewedLineMatrixSolvedThroughItsSecondColumn)
{
    // a = 0: the x offset comes from the b and d entries.
    CPDF_TextState written;
    written.SetLineMatrix(GRPH_Matrix(0, 1, -1, 0, 100, 100));
    written.SetTextMatrix(GRPH_Matrix(0, 1, -1, 0, 100, 100));
    CPDF_TextState wanted;
    wanted.SetTextMatrix(GRPH_Matrix(0, 1, -1, 0, 97, 105));
    EXPECT_EQ(Changes(wanted, written), "5 3 Td\n");
}

}  // namespace
