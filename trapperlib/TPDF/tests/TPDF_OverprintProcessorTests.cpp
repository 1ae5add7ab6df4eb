// Automatic black overprint over real content: the element parser runs the
// processor, the states the elements end with are read back, and the count
// and IDs come back through the result query.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TENG/TENG_TrapSettings.h"
#include "TPDF/processor/TPDF_OverprintProcessor.h"

namespace {

using OpIds = std::vector<int32_t>;

struct OverprintRun {
    std::vector<CPDF_GraphicsState> states; // every element, strings one by one
    TPDF_OverprintProcessor::QueryOverprinted query;
};

class TPDF_OverprintProcessorTest : public ::testing::Test {
protected:
    COSF_TestHost host;
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    TENG_TrapSettings settings;

    void SetUp() override
    {
        doc.Create();
        settings.colorantNames = {"Black", "Cyan", "Magenta", "Yellow"};
        settings.colorantSettings.resize(4);
        settings.colorantSettings[0].treatAsBlack = true;
        settings.blackColorLimit = 0.95;
        settings.blackFontSizeOverprintLimit = 12;
        settings.blackStrokeWidthOverprintLimit = 1;
        settings.blackFillOverprint = true;
        settings.blackBitmapOverprint = true;
    }
    void TearDown() override { doc.Close(); }

    OverprintRun Run(const std::string& content, const TPDF_OverprintProcessor& processor)
    {
        const GLOB_Object resources = doc.ParseObject(
            "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
            "/ExtGState << /GS0 << /OP true /op true /OPM 1 >> >> "
            "/ColorSpace << /Spot [/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] "
            "/C0 [0 0 0 0] /C1 [0 0 0 1] /N 1 >>] >> "
            "/Pattern << /P1 << /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceGray "
            "/Coords [0 0 1 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [0] /N 1 >> >> >> >> >>",
            0);
        CPDE_ElementParser parser(GLOB_StreamData(content), resources, CPDE_ElementParser::BuildAll);
        const int32_t index = parser.AddProcessor(processor);
        OverprintRun run;
        while (parser.Next()) {
            const CPDE_Element element = parser.Current();
            if (element.GetKind() != CPDE_EK_TextObject) {
                run.states.push_back(element.GetGraphicsState());
                continue;
            }
            for (CPDE_TextObjectElement::Iterator it(*element.AsTextObjectElement()); !it.IsDone(); it.Next())
                run.states.push_back(it.Current().GetGraphicsState());
        }
        parser.GetProcessors().GetAt(index)->FillResult(run.query);
        return run;
    }
};

} // namespace

TEST_F(TPDF_OverprintProcessorTest, BlackSmallAndThinObjectsOverprint)
{
    struct Case {
        const char* content;
        bool fill, stroke;
    };
    const Case cases[] = {
        // Stroke-only paths: width at the limit overprints, above not;
        // under a scale the device width counts.
        {"0 G 1 w 0 0 m 9 9 l S", false, true},
        {"0 G 1.5 w 0 0 m 9 9 l S", false, false},
        {"2 0 0 2 0 0 cm 0 G 0.5 w 0 0 m 9 9 l S", false, true},
        {"2 0 0 2 0 0 cm 0 G 0.6 w 0 0 m 9 9 l S", false, false},
        // Fills: black overprints both sides, whatever the stroke.
        {"0 g 1 0 0 RG 5 w 0 0 9 9 re B", true, true},
        {"0.5 g 0 0 9 9 re f", false, false},
        {"0 0 0 0.96 k 0 0 9 9 re f", true, true},
        {"0.2 0 0 1 k 0 0 9 9 re f", true, true},
        // A colour in every ink, a Pattern, an overprint already decided.
        {"1 1 1 1 k 0 0 9 9 re f", false, false},
        {"0.01 0.01 0.01 1 k 0 0 9 9 re f", false, false},
        {"/Pattern cs /P1 scn 0 0 9 9 re f", false, false},
        // A colour that cannot be put on the plates is not judged black.
        {"0 0 0 rg 0 0 9 9 re f", false, false},
        {"/GS0 gs 0 0 0 1 k 0 0 9 9 re f", true, true},
        {"/Spot cs 1 scn /GS0 gs 0 0 9 9 re f", true, true}, // unchanged, already on
        // Text: vertical size at the limit overprints, above not.
        {"BT /F1 12 Tf 0 g (a) Tj ET", true, false},
        {"BT /F1 13 Tf 0 g (a) Tj ET", false, false},
        {"2 0 0 2 0 0 cm BT /F1 6 Tf 0 g (a) Tj ET", true, false},
        {"BT /F1 6 Tf 1 0 0 2.5 0 0 Tm 0 g (a) Tj ET", false, false},
        // Fill and stroke text: the stroke goes with the fill.
        {"BT /F1 12 Tf 2 Tr 0 g 0 G 5 w (a) Tj ET", true, true},
        // Stroke text: thin enough alone; a big black fill keeps its
        // stroke knocking out.
        {"BT /F1 40 Tf 1 Tr 0 G 1 w (a) Tj ET", false, true},
        {"BT /F1 40 Tf 1 Tr 0 G 2 w (a) Tj ET", false, false},
        {"BT /F1 40 Tf 2 Tr 0 g 0 G 1 w (a) Tj ET", false, false},
        {"BT /F1 40 Tf 2 Tr 1 0 0 rg 0 G 1 w (a) Tj ET", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const OverprintRun run = Run(c.content, TPDF_OverprintProcessor(settings, false));
        ASSERT_EQ(run.states.size(), 1u);
        EXPECT_EQ(run.states[0].GetFillOverprint(), c.fill);
        EXPECT_EQ(run.states[0].GetStrokeOverprint(), c.stroke);
        EXPECT_EQ(run.query.count, std::string(c.content).find("/GS0") == std::string::npos &&
                                       (c.fill || c.stroke) ? 1 : 0);
        EXPECT_FALSE(run.query.ids);
    }
}

TEST_F(TPDF_OverprintProcessorTest, GrayBlackBecomesCMYKBlack)
{
    const OverprintRun run = Run("0 g 0 0 9 9 re f", TPDF_OverprintProcessor(settings, false));
    ASSERT_EQ(run.states.size(), 1u);
    EXPECT_EQ(run.states[0].GetFillColorSpace().GetFamily(), CPDF_CST_DeviceCMYK);
    EXPECT_EQ(run.states[0].GetFillColor(), CPDF_Color(std::vector<double>{0, 0, 0, 1}));
    EXPECT_EQ(run.states[0].GetOverprintMode(), 1);
}

TEST_F(TPDF_OverprintProcessorTest, LimitsSwitchOff)
{
    settings.blackStrokeWidthOverprintLimit = 0;
    settings.blackFillOverprint = false;
    const OverprintRun run =
        Run("0 G 0.001 w 0 0 m 9 9 l S 0 g 0 0 9 9 re f BT /F1 9 Tf (a) Tj ET", TPDF_OverprintProcessor(settings, true));
    ASSERT_EQ(run.states.size(), 3u);
    EXPECT_FALSE(run.states[0].GetStrokeOverprint());
    EXPECT_FALSE(run.states[1].GetFillOverprint());
    EXPECT_TRUE(run.states[2].GetFillOverprint()); // text has its own limit
    EXPECT_EQ(run.query.count, 1);
}

TEST_F(TPDF_OverprintProcessorTest, FilterCollectionAndTrapTags)
{
    const std::string content =
        "/VAXO_o1 BMC 0 g 0 0 9 9 re f EMC /VAXO_o2 BMC 0 g 0 0 9 9 re f EMC "
        "/VAXO_t1_2 <</P (!!1 0.25 0.25 4 .+*+~/1~*0)>> BDC 0 g 0 0 9 9 re f EMC "
        "BT /F1 9 Tf 0 g /VAXO_o3 BMC (a) Tj EMC "
        "/VAXO_t2_3 <</P (!!2 0.25 0.25 4 .+*+~/1~*0)>> BDC (b) Tj EMC /VAXO_o4 BMC (c) Tj EMC ET";
    // No filter, IDs collected in processing order; the trap is skipped and
    // the text's visit ends at its trap string.
    OverprintRun run = Run(content, TPDF_OverprintProcessor(settings, true));
    ASSERT_EQ(run.states.size(), 6u);
    EXPECT_EQ(run.query.count, 3);
    ASSERT_TRUE(run.query.ids);
    EXPECT_EQ(*run.query.ids, (OpIds{1, 2, 3}));
    EXPECT_FALSE(run.states[2].GetFillOverprint());
    EXPECT_FALSE(run.states[4].GetFillOverprint());
    EXPECT_FALSE(run.states[5].GetFillOverprint());

    // A filter restricts paths and strings to its IDs.
    run = Run(content, TPDF_OverprintProcessor(settings, TPDF_ObjectIDList(new OpIds{2, 3}), true));
    EXPECT_EQ(run.query.count, 2);
    EXPECT_EQ(*run.query.ids, (OpIds{2, 3}));
    EXPECT_FALSE(run.states[0].GetFillOverprint());

    // Without collection: the count alone.
    run = Run(content, TPDF_OverprintProcessor(settings, TPDF_ObjectIDList(new OpIds{1}), false));
    EXPECT_EQ(run.query.count, 1);
    EXPECT_FALSE(run.query.ids);
}

TEST_F(TPDF_OverprintProcessorTest, ImageMasksIgnoreTheFilter)
{
    const std::string content = "/VAXO_o5 BMC 0 g BI /W 1 /H 1 /IM true /BPC 1 ID \x80 EI EMC "
                                "0.2 g BI /W 1 /H 1 /IM true /BPC 1 ID \x80 EI "
                                "0 g BI /W 1 /H 1 /BPC 8 /CS /DeviceGray ID \x80 EI";
    const OverprintRun run =
        Run(content, TPDF_OverprintProcessor(settings, TPDF_ObjectIDList(new OpIds{1}), true));
    ASSERT_EQ(run.states.size(), 3u);
    EXPECT_TRUE(run.states[0].GetFillOverprint());
    EXPECT_FALSE(run.states[1].GetFillOverprint());
    EXPECT_FALSE(run.states[2].GetFillOverprint());
    EXPECT_EQ(*run.query.ids, (OpIds{5}));
}
