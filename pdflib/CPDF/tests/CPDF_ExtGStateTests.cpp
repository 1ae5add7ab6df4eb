// Applying ExtGState dictionaries to a graphics state: accepted values, the
// corrections and their WARNING lines, and what is ignored.

#include <gtest/gtest.h>

#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF_ContentTestSupport.h"
#include "GLIB/GLIB_Exception.h"
#include "testsupport/VX_LogCapture.h"

namespace {

bool SameObject(const GLOB_Object& a, const GLOB_Object& b)
{
    return a.GetImpl() == b.GetImpl() && a.GetImpl()->IsSameObject(a, b);
}

std::string Warning(const std::string& key, const std::string& text)
{
    return text + " for '" + key + "' extended graphics state entry";
}

class ExtGStateTest : public ::testing::Test {
protected:
    GLOB_Doc doc = CPDF_NewContentTestDoc();

    // Applies the dictionary to a new state and returns the warnings.
    std::vector<std::string> Apply(const char* text, CPDF_GraphicsState& state)
    {
        VX_LogCapture log;
        state.ApplyExtGState(doc.ParseObject(text, 0));
        for (const VX_LogLine& line : log.Lines())
            EXPECT_EQ(line.level, 3u) << line.Format();
        return log.Texts();
    }
};

TEST_F(ExtGStateTest, AcceptedValues)
{
    CPDF_GraphicsState s;
    EXPECT_EQ(Apply("<< /Type /ExtGState /LW 2.5 /LC 1 /LJ 2 /ML 4 /D [[3 2] 1] /RI /Saturation /OPM 1 /FL 50 "
                    "/SM 0.5 /SA true /HTP [3 4] /CA 0.5 /BM /Multiply /SMask /None >>",
                    s),
              std::vector<std::string>{});
    EXPECT_EQ(s.GetLineWidth(), 2.5);
    EXPECT_EQ(s.GetLineCap(), 1);
    EXPECT_EQ(s.GetLineJoin(), 2);
    EXPECT_EQ(s.GetMiterLimit(), 4);
    EXPECT_EQ(s.GetDashPattern(), CPDF_DashPattern(1, {3, 2}));
    EXPECT_EQ(s.GetRenderingIntent(), "Saturation");
    EXPECT_EQ(s.GetOverprintMode(), 1);
    EXPECT_EQ(s.GetFlatness(), 50);
    EXPECT_EQ(s.GetSmoothness(), 0.5);
    EXPECT_TRUE(s.GetStrokeAdjustment());
    EXPECT_EQ(s.GetHalftonePhaseX(), 3);
    EXPECT_EQ(s.GetHalftonePhaseY(), 4);

    CPDF_GraphicsState f;
    EXPECT_EQ(Apply("<< /BG << /FunctionType 2 >> /UCR2 << /FunctionType 0 >> /TR [<< >> << >> << >> << >>] "
                    "/HT << /HalftoneType 1 >> >>",
                    f),
              std::vector<std::string>{});
    EXPECT_EQ(f.GetBlackGeneration().GetInteger("FunctionType", -1), 2);
    EXPECT_EQ(f.GetUndercolorRemoval().GetInteger("FunctionType", -1), 0);
    EXPECT_EQ(f.GetTransfer().GetType(), GLOB_TypeArray);
    EXPECT_EQ(f.GetHalftone().GetInteger("HalftoneType", -1), 1);
    EXPECT_EQ(Apply("<< /BG2 /Identity /UCR /Default /TR2 /Identity /HT2 /Default >>", f),
              std::vector<std::string>{});
    EXPECT_TRUE(SameObject(f.GetBlackGeneration(), CPDF_GraphicsState::DefaultBlackGeneration()));
    EXPECT_TRUE(SameObject(f.GetUndercolorRemoval(), CPDF_GraphicsState::DefaultUndercolorRemoval()));
    EXPECT_TRUE(SameObject(f.GetTransfer(), CPDF_GraphicsState::IdentityFunction()));
    EXPECT_TRUE(SameObject(f.GetHalftone(), CPDF_GraphicsState::DefaultHalftone()));
}

TEST_F(ExtGStateTest, OverprintDefaultsOpToOP)
{
    struct Case {
        const char* dict;
        bool op, fillOp;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"<< /OP true >>", true, true, {}},
        {"<< /OP true /op false >>", true, false, {}},
        {"<< /op false /OP true >>", true, false, {}},
        {"<< /op true >>", false, true, {}},
        {"<< /OP 1 >>", false, false, {Warning("OP", "Non boolean value found")}},
        {"<< /op 1 >>", false, false, {Warning("op", "Non boolean value found")}},
    };
    for (const Case& c : cases) {
        CPDF_GraphicsState s;
        EXPECT_EQ(Apply(c.dict, s), c.warnings) << c.dict;
        EXPECT_EQ(s.GetStrokeOverprint(), c.op) << c.dict;
        EXPECT_EQ(s.GetFillOverprint(), c.fillOp) << c.dict;
    }
    // OP given wrongly: op, absent, still follows the OP in force.
    CPDF_GraphicsState s;
    s.SetStrokeOverprint(true);
    Apply("<< /OP 1 >>", s);
    EXPECT_TRUE(s.GetFillOverprint());
}

TEST_F(ExtGStateTest, BadValuesWarnAndCorrect)
{
    struct Case {
        const char* dict;
        std::string warning;
        std::function<void(const CPDF_GraphicsState&)> check;
    };
    const Case cases[] = {
        {"<< /Type /Pattern >>", "Unexpected value 'Pattern' found for 'Type' extended graphics state entry", {}},
        {"<< /Type 1 >>", Warning("Type", "Non name value found"), {}},
        {"<< /LW -2 >>", "", [](const auto& s) { EXPECT_EQ(s.GetLineWidth(), -2); }},
        {"<< /LW /Thick >>", Warning("LW", "Non numeric value found"),
         [](const auto& s) { EXPECT_EQ(s.GetLineWidth(), 1); }},
        {"<< /ML 0.5 >>", "Illegal value '0.5' for 'ML' extended graphics state entry, set to minimum value '1'",
         [](const auto& s) { EXPECT_EQ(s.GetMiterLimit(), 1); }},
        {"<< /ML (x) >>", Warning("ML", "Non numeric value found"), {}},
        {"<< /LC 3 >>", Warning("LC", "Illegal value '3' found"), [](const auto& s) { EXPECT_EQ(s.GetLineCap(), 0); }},
        {"<< /LJ 1.0 >>", Warning("LJ", "Non integer value found"), {}},
        {"<< /OPM 2 >>", "Illegal value '2' found for 'OPM' extended graphics state entry", {}},
        {"<< /OPM true >>", Warning("OPM", "Non integer value found"), {}},
        {"<< /FL 150 >>",
         "Illegal value '150' for 'FL' extended graphics state entry, set to closest supported value '100'",
         [](const auto& s) { EXPECT_EQ(s.GetFlatness(), 100); }},
        {"<< /FL -1 >>",
         "Illegal value '-1' for 'FL' extended graphics state entry, set to closest supported value '0'",
         [](const auto& s) { EXPECT_EQ(s.GetFlatness(), 0); }},
        {"<< /SM -0.5 >>",
         "Illegal value '-0.5' for 'SM' extended graphics state entry, set to closest supported value '0'",
         [](const auto& s) { EXPECT_EQ(s.GetSmoothness(), 0); }},
        {"<< /SM /x >>", Warning("SM", "Non numeric value found"), {}},
        {"<< /FL [] >>", Warning("FL", "Non numeric value found"), {}},
        {"<< /D [3 2] >>", Warning("D", "Non array array value found"), {}},
        {"<< /D 3 >>", Warning("D", "Non array value found"), {}},
        {"<< /D [[3] 1 2] >>", Warning("D", "Invalid array length '3' found"), {}},
        {"<< /D [[3] /p] >>", Warning("D", "Non numeric phase value found"), {}},
        {"<< /D [[2 /L3 2] 1] >>", Warning("D", "Non numeric array values found"), {}},
        {"<< /D [[-1 1] -3] >>", "",  // stored as given: the dash iterator copes
         [](const auto& s) { EXPECT_EQ(s.GetDashPattern(), CPDF_DashPattern(-3, {-1, 1})); }},
        {"<< /RI 1 >>", Warning("RI", "Non name value found"), {}},
        {"<< /SA 1 >>", Warning("SA", "Non boolean value found"), {}},
        {"<< /Font 1 >>", Warning("Font", "Non array value found"), {}},
        {"<< /Font [1] >>", Warning("Font", "Invalid array length '1' found"), {}},
        {"<< /Font [1 2] >>", Warning("Font", "Non Dict font object found"), {}},
        {"<< /Font [<< >> /a] >>", Warning("Font", "Non numeric font size found"), {}},
        {"<< /HTP 1 >>", Warning("HTP", "Non array value found"), {}},
        {"<< /HTP [1 2 3] >>", Warning("HTP", "Invalid array length '3' found"), {}},
        {"<< /HTP [1 2.5] >>", Warning("HTP", "Non integer array values found"), {}},
        {"<< /BG /Foo >>", Warning("BG", "Invalid name value 'Foo' found"),
         [](const auto& s) { EXPECT_EQ(s.GetBlackGeneration().GetType(), GLOB_TypeDict); }},
        {"<< /BG2 [] >>", Warning("BG", "Non dictionary/stream found"), {}},
        {"<< /UCR2 /Foo >>", Warning("UCR", "Invalid name value 'Foo' found"), {}},
        {"<< /UCR 1 >>", Warning("UCR", "Non dictionary/stream found"), {}},
        {"<< /HT /Foo >>", Warning("HT", "Invalid name value 'Foo' found"), {}},
        {"<< /HT2 [] >>", Warning("HT", "Non dictionary or stream found"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dict);
        CPDF_GraphicsState s;
        const CPDF_GraphicsState untouched = s;
        const std::vector<std::string> expected =
            c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning};
        EXPECT_EQ(Apply(c.dict, s), expected);
        if (c.check)
            c.check(s);
        else
            EXPECT_TRUE(s.GetCore() == untouched.GetCore());
    }
}

TEST_F(ExtGStateTest, BadTransferFallsBackToTheDefault)
{
    const std::pair<const char*, std::string> cases[] = {
        {"<< /TR /Foo >>",
         "Invalid name value 'Foo' found for 'TR' extended graphics state entry. Using /Default instead."},
        {"<< /TR2 1 >>",
         "Non dictionary/array/stream found for 'TR' extended graphics state entry. Using /Default instead."},
    };
    for (const auto& [dict, warning] : cases) {
        CPDF_GraphicsState s;
        s.SetTransfer(doc.NewDict());
        EXPECT_EQ(Apply(dict, s), std::vector<std::string>{warning});
        EXPECT_TRUE(SameObject(s.GetTransfer(), CPDF_GraphicsState::DefaultTransfer())) << dict;
    }
}

TEST_F(ExtGStateTest, EntriesApplyInStoredOrderAroundBadOnes)
{
    CPDF_GraphicsState s;
    EXPECT_EQ(Apply("<< /LW 3 /LC 9 /LW 4 /ML 2 >>", s),
              std::vector<std::string>{Warning("LC", "Illegal value '9' found")});
    EXPECT_EQ(s.GetLineWidth(), 4);
    EXPECT_EQ(s.GetMiterLimit(), 2);
}

TEST_F(ExtGStateTest, NonDictionariesAreIgnored)
{
    CPDF_GraphicsState s;
    const CPDF_GraphicsState before = s;
    VX_LogCapture log;
    s.ApplyExtGState(GLOB_Object());
    s.ApplyExtGState(doc.NewName("GS1"));
    s.ApplyExtGState(doc.NewStream(GLOB_StreamData(std::string("x")), doc.ParseObject("<< /LW 5 >>", 0)));
    EXPECT_EQ(log.Size(), 0u);
    EXPECT_TRUE(s.SharesBody(before));
}

TEST_F(ExtGStateTest, FontEntryMakesTheFontThroughTheHandle)
{
    CPDF_GraphicsState s;
    EXPECT_EQ(Apply("<< /Font [<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> 9] >>", s),
              std::vector<std::string>{});
    EXPECT_EQ(s.GetTextState().GetFont().GetFontType(), CPDF_FT_Type1);
    EXPECT_EQ(s.GetTextState().GetFontSize(), 9);
    // A dictionary that is no font passes the font handle's coded error on.
    CPDF_GraphicsState t;
    try {
        Apply("<< /Font [<< /Type /Font /Subtype /Nothing >> 9] >>", t);
        ADD_FAILURE() << "no error";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128007);
    }
}

}  // namespace
