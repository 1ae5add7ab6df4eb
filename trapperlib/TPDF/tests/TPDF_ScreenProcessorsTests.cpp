// Screens in page content: the screen parser, the trap screening processor
// and the screen writer run over real content through the element parser
// (and, for the writer, a content rewriter); the rewritten page is read back
// element by element, and once through qpdf.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_MarkPointElement.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TPDF/screen/TPDF_MakeScreenHalftone.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/selection/TPDF_ObjectKeyBase.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TPDF/screen/TPDF_ScreenParser.h"
#include "TPDF/screen/TPDF_ScreenMarks.h"
#include "TPDF/screen/TPDF_ScreenProcessor.h"
#include "TPDF/screen/TPDF_ScreenTrapsProcessor.h"
#include "TSIF/TSIF_ScreenSystem.h"
#include "TSIF/TSIF_ScreeningTables.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace {

using Lines = std::vector<std::string>;

TSIF_ScreenSystem ScreenSystem(const std::string& displayName, double frequency)
{
    const std::vector<TSIF_ColorantEntry> entries = {{"Cyan", "Cyan", "", 15.0},
                                                     {"Magenta", "Magenta", "", 75.0},
                                                     {"Yellow", "Yellow", "", 0.0},
                                                     {"Black", "Black", "", 45.0},
                                                     {"Default", "Black", "", 45.0}};
    return TSIF_ScreenSystem(displayName, "", "Classic", 0, "CoverPage", frequency, 2400.0, 2400.0, "Linear", true,
                             "", false, entries, 1, 1, 0, "Round-Square(Euclidean)", "Euclidean", "");
}

// The screen key of the screening tools: {2, kind, colour, screen, curve, angles}.
class ScreenGroupKeys : public TPDF_ObjectKeyBase {
public:
    TPDF_ObjectKey MakeKey(const TSIF_ObjectSpec& spec, uint16_t color) const override
    {
        return TPDF_ObjectKey(2, static_cast<uint16_t>(spec.GetKind()), color,
                              static_cast<uint16_t>(spec.GetScreenID()), static_cast<uint16_t>(spec.GetCalibrationID()),
                              TPDF_ObjectKey::PackAngles(spec.GetAngles()));
    }
};

// Two screens of the tables, "Screen A" and "Screen B", written into the
// document and given to content as /HA and /HB; /H1 is a type 1 halftone,
// /HX a type 5 halftone of no screen, /HD the device's own.
class TPDF_ScreenProcessorsTest : public ::testing::Test {
protected:
    COSF_TestHost host;
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    const std::vector<std::string> colorants = {"Cyan", "Magenta", "Yellow", "Black"};
    TPDF_PageScreenInfo recordA, recordB;
    TPDF_Halftone screenA, screenB;
    GLOB_Object type1;

    void SetUp() override
    {
        doc.Create();
        TSIF_ClearTables();
        for (const auto& [name, angle] : std::vector<std::pair<std::string, double>>{
                 {"Black", 45}, {"Cyan", 15}, {"Magenta", 75}, {"Yellow", 0}})
            TSIF_AddTemplateColorant("Classic", name, angle);
        TSIF_AddCalibrationName("Linear");
        TSIF_AddScreenSystem(ScreenSystem("Screen A", 100.0));
        TSIF_AddScreenSystem(ScreenSystem("Screen B", 150.0));
        recordA = TPDF_PageScreenInfo(Position("Screen A"), 0, {1, 2, 3, 0});
        recordB = TPDF_PageScreenInfo(Position("Screen B"), 0, {1, 2, 3, 0});
        screenA = TPDF_MakeScreenHalftone(recordA, colorants, doc);
        screenB = TPDF_MakeScreenHalftone(recordB, colorants, doc);
        ASSERT_EQ(screenA.GetHalftoneType(), 5);
        ASSERT_EQ(screenB.GetScreenName(), "Screen B");
        type1 = doc.ParseObject("<< /HalftoneType 1 /Frequency 60 /Angle 45 /SpotFunction /Round >>", 0);
    }
    void TearDown() override
    {
        doc.Close();
        TSIF_ClearTables();
    }

    static int32_t Position(const std::string& displayName)
    {
        TSIF_ScreenSystem system;
        for (int32_t i = 0; i < TSIF_GetScreenSystemCount(); ++i) {
            TSIF_GetScreenSystem(system, i);
            if (system.GetDisplayName() == displayName)
                return i;
        }
        return -1;
    }

    CPDF_Page Page(const std::string& content)
    {
        const CPDF_Page page = doc.NewPage(doc.GetPageCount(), GRPH_Rect(0, 0, 200, 200));
        const GLOB_Object resources = doc.ParseObject(
            "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
            "/Properties << /Bad << /VAXO_TesselaScreenName 7 >> >> >>",
            0);
        const GLOB_Object states = doc.NewDict(5);
        const auto state = [&](const char* name, const GLOB_Object& halftone) {
            const GLOB_Object dict = doc.NewDict(1);
            dict.PutCopied("HT", halftone);
            states.PutCopied(name, dict);
        };
        state("HA", screenA.GetObject());
        state("HB", screenB.GetObject());
        state("H1", type1);
        state("HX", doc.ParseObject("<< /HalftoneType 5 /Default << /HalftoneType 1 /Frequency 60 /Angle 45 "
                                    "/SpotFunction /Round >> >>",
                                    0));
        state("HD", doc.NewName("Default"));
        resources.PutCopied("ExtGState", states);
        page.SetResources(resources);
        page.SetContents(doc.NewStream(GLOB_StreamData(content), doc.NewDict(0)));
        return page;
    }

    TPDF_ScreenParser::QueryScreenInfo Scan(const std::string& content)
    {
        CPDE_ElementParser parser(Page(content), CPDE_ElementParser::BuildAll);
        const int32_t index = parser.AddProcessor(TPDF_ScreenParser(colorants));
        parser.ParseAll();
        TPDF_ScreenParser::QueryScreenInfo info;
        parser.GetProcessors().QueryResult(info, index);
        return info;
    }

    // One line per element (text strings one by one): the kind's first
    // letter ("M" mark point with its tag), the halftone ("A", "B", "1",
    // "0" none, "?" other) and the screened mark's name, if any.
    Lines Describe(const CPDF_Page& page) const
    {
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        Lines out;
        const auto add = [&](const CPDE_Element& element, const std::string& kind) {
            const CPDF_Halftone halftone(element.GetGraphicsState().GetHalftone());
            std::string line = kind + ":";
            line += halftone.IsNull()                       ? "0"
                    : halftone.IsEqual(screenA)             ? "A"
                    : halftone.IsEqual(screenB)             ? "B"
                    : halftone.IsEqual(CPDF_Halftone(type1)) ? "1"
                                                             : "?";
            std::string name;
            if (TPDF_IsElementScreened(element, &name))
                line += ":" + name;
            out.push_back(line);
        };
        while (parser.Next()) {
            const CPDE_Element element = parser.Current();
            switch (element.GetKind()) {
            case CPDE_EK_TextObject:
                for (CPDE_TextObjectElement::Iterator it(*element.AsTextObjectElement()); !it.IsDone(); it.Next())
                    add(it.Current(), "T");
                break;
            case CPDE_EK_MarkPoint:
                add(element, "M" + element.AsMarkPointElement()->GetMark().GetTag());
                if (TPDF_IsPageScreenMark(element))
                    out.back() += ":" + TPDF_GetPageScreenMarkName(element);
                break;
            case CPDE_EK_Raw:
                add(element, "R");
                break;
            default:
                add(element, "P");
            }
        }
        return out;
    }

    // The commit operation: page screen, elements through the chain and the
    // rewriter, trap information, finish.
    void Commit(const CPDF_Page& page, const TPDF_PageScreenInfo& record,
                const TPDF_SelectionList& selection = TPDF_SelectionList(),
                const std::vector<int32_t>& screenable = {})
    {
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        CPDE_ContentRewriter rewriter(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                      GLOB_Object(), CPDE_ContentRewriter::ResourceOptions);
        const int32_t index =
            parser.AddProcessor(TPDF_ScreenProcessor(doc, page, &rewriter, record,
                                                     TPDF_ObjectIDList(new std::vector<int32_t>(screenable)),
                                                     selection, colorants));
        parser.GetProcessors().SendParameter(TPDF_ScreenProcessor::WritePageScreen(), index);
        while (parser.Next()) {
            CPDE_Element element = parser.Current();
            rewriter.ProcessElement(element);
        }
        parser.GetProcessors().SendParameter(TPDF_ScreenProcessor::WriteVaxoTools(), index);
        rewriter.Finish();
    }
};

const std::string kMark = "/VAXO_PageScreened << /VAXO_TesselaScreenName (Other) >> DP ";

} // namespace

TEST_F(TPDF_ScreenProcessorsTest, ParserFindsThePageScreen)
{
    const TPDF_PageScreenInfo none;
    const TPDF_PageScreenInfo foreign(-1, -1, {});
    const struct {
        const char* what;
        std::string content;
        TPDF_PageScreenInfo record;
        int32_t halftoneType;
        std::string name;
        bool objectScreens;
        bool unscreened;
    } cases[] = {
        {"no page screen mark", "0 0 10 10 re f", none, 0, "", false, false},
        {"a type 1 mark", "/H1 gs " + kMark + "/HD gs 0 0 10 10 re f", foreign, 1, "", false, true},
        // The name is the screen system's, not the one the mark carries.
        // An object under the page screen's halftone counts as screened.
        {"a type 5 mark renamed after its system", "/HA gs " + kMark + "0 0 10 10 re f", recordA, 5, "Screen A",
         true, false},
        {"an unmatched type 5 object screen", "/HX gs 0 0 10 10 re f", none, 0, "", true, false},
        {"an object on a screened page without a screen", "/HD gs 0 0 1 1 re f /HA gs " + kMark + "/HD gs 0 0 10 10 re f",
         recordA, 5, "Screen A", false, true},
        {"the last page screen mark wins", "/HA gs " + kMark + "/HB gs " + kMark, recordB, 5, "Screen B", false, false},
        {"a type 5 page screen of no screen", "/HX gs " + kMark, foreign, 5, "", false, false},
        {"properties of the wrong kind", "/H1 gs /VAXO_PageScreened /Bad DP /VAXO_PageScreened [1] DP", foreign, 1,
         "", false, false},
        {"other mark points are not judged", "/HB gs /Other MP /HD gs", none, 0, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TPDF_ScreenParser::QueryScreenInfo info = Scan(c.content);
        EXPECT_EQ(info.pageScreenInfo, c.record);
        EXPECT_EQ(info.pageScreen.GetHalftoneType(), c.halftoneType);
        EXPECT_EQ(info.pageScreen.GetScreenName(), c.name);
        EXPECT_EQ(info.objectScreensSeen, c.objectScreens);
        EXPECT_EQ(info.unscreenedObjectsOnScreenedPage, c.unscreened);
    }
}

TEST_F(TPDF_ScreenProcessorsTest, ParserJudgesTextStringByString)
{
    // The text object itself has no halftone; only its second string has one.
    const TPDF_ScreenParser::QueryScreenInfo info =
        Scan("BT /F1 12 Tf 10 10 Td (a) Tj /HB gs (b) Tj ET");
    EXPECT_TRUE(info.objectScreensSeen);
    EXPECT_FALSE(info.unscreenedObjectsOnScreenedPage);
    const TPDF_ScreenParser::QueryScreenInfo screened =
        Scan("/HA gs " + kMark + "BT /F1 12 Tf 10 10 Td (a) Tj /HD gs (b) Tj ET");
    EXPECT_TRUE(screened.unscreenedObjectsOnScreenedPage);
    EXPECT_TRUE(screened.objectScreensSeen);
}

TEST_F(TPDF_ScreenProcessorsTest, TrapsTakeThePageScreen)
{
    const std::string content = "/VAXO_t1_2 BMC 0 0 10 10 re f EMC /VAXO_o1 BMC /H1 gs 0 0 5 5 re f EMC "
                                "/VAXO_t1_2 BMC BT /F1 12 Tf (a) Tj ET EMC";
    const auto run = [&](const CPDF_Page& page) {
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        parser.AddProcessor(TPDF_ScreenTrapsProcessor(page));
        CPDE_ContentRewriter rewriter(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                      GLOB_Object(), CPDE_ContentRewriter::ResourceOptions);
        while (parser.Next()) {
            CPDE_Element element = parser.Current();
            rewriter.ProcessElement(element);
        }
        rewriter.Finish();
        return Describe(page);
    };
    const CPDF_Page screened = Page(content);
    TPDF_PageTrapInfo(screened).SetScreenInfo(screenB, false);
    EXPECT_EQ(run(screened), (Lines{"P:B", "P:1", "T:B"}));
    // A page whose trap information holds no screen keeps its halftones.
    EXPECT_EQ(run(Page(content)), (Lines{"P:0", "P:1", "T:1"}));
    const CPDF_Page unscreened = Page(content);
    TPDF_PageTrapInfo(unscreened).SetScreenInfo(TPDF_Halftone(), true);
    EXPECT_TRUE(TPDF_ScreenTrapsProcessor(unscreened).GetPageScreen().IsEmpty());
}

TEST_F(TPDF_ScreenProcessorsTest, MarkModeFollowsTheMarksInTheContent)
{
    // Before the old mark, elements are compared with no halftone; after it
    // with screen A. A marked object keeps its screen under its system's
    // name; one whose mark names another system loses the mark.
    const CPDF_Page page = Page("0 0 1 1 re f /HA gs " + kMark +
                                "0 0 2 2 re f /H1 gs 0 0 3 3 re f "
                                "/VAXO_ElementScreened << /VAXO_TesselaScreenName () >> BDC /HA gs 0 0 4 4 re f EMC "
                                "/VAXO_ElementScreened << /VAXO_TesselaScreenName (Screen B) >> BDC 0 0 5 5 re f EMC "
                                "BT /F1 12 Tf (a) Tj ET");
    Commit(page, recordB);
    EXPECT_EQ(Describe(page), (Lines{"MVAXO_PageScreened:B:Screen B", "P:B", "P:B", "P:1", "P:A:Screen A", "P:A",
                                     "T:B"}));
    const TPDF_PageTrapInfo info(page);
    EXPECT_TRUE(info.HasObjectScreens());
    EXPECT_EQ(info.GetPageScreen().GetScreenName(), "Screen B");
    EXPECT_TRUE(info.GetPageScreen().IsEqual(screenB));

    // Without object screens the trap information says so.
    const CPDF_Page plain = Page("/HA gs " + kMark + "0 0 2 2 re f");
    Commit(plain, recordA);
    EXPECT_EQ(Describe(plain), (Lines{"MVAXO_PageScreened:A:Screen A", "P:A"}));
    EXPECT_FALSE(TPDF_PageTrapInfo(plain).HasObjectScreens());
}

TEST_F(TPDF_ScreenProcessorsTest, NegativePageRecordWritesNoMark)
{
    const CPDF_Page page = Page("/HA gs " + kMark + "0 0 2 2 re f BX /Unknown MP EX");
    Commit(page, TPDF_PageScreenInfo(-1, -1, {}));
    EXPECT_EQ(Describe(page), (Lines{"P:0", "R:0", "MUnknown:A", "R:0"}));
    EXPECT_TRUE(TPDF_PageTrapInfo(page).GetPageScreen().IsNull());
}

TEST_F(TPDF_ScreenProcessorsTest, SelectionModeGivesGroupsTheirScreens)
{
    // Objects 1 and 2 are selected in one group that gets screen A; object 3
    // is selected but not modified; object 4 is a screenable object outside
    // the selection (a foreign screen); object 5 is neither.
    TPDF_SelectionList selection(4, TPDF_ObjectKeyMaker(new ScreenGroupKeys()));
    const TPDF_TintList color = {{1.0, 1, 0}, {0.0, 1, 0}, {0.0, 1, 0}, {0.0, 1, 0}};
    const auto spec = [&](int32_t id, const TPDF_PageScreenInfo& screen) {
        return TSIF_ObjectSpec(static_cast<uintptr_t>(id), 0, true, color, 0, screen.GetScreenID(),
                               screen.GetCalibrationID(), screen.GetAngles());
    };
    selection.ToggleObject(spec(1, TPDF_PageScreenInfo()));
    selection.ToggleObject(spec(2, TPDF_PageScreenInfo()));
    selection.ToggleObject(spec(3, recordB));
    ASSERT_EQ(selection.GetNumGroups(), 2u);
    selection.ApplyObjectPropertiesToGroup(selection.GetGroupOfObject(spec(1, TPDF_PageScreenInfo())),
                                           spec(1, recordA));
    const CPDF_Page page = Page(
        "/VAXO_o1 BMC 0 0 1 1 re f EMC BT /F1 12 Tf /VAXO_o2 BMC (a) Tj EMC ET "
        "/VAXO_o3 BMC /HB gs 0 0 3 3 re f EMC "
        "/VAXO_o4 BMC /VAXO_ElementScreened << /VAXO_TesselaScreenName (X) >> BDC /H1 gs 0 0 4 4 re f EMC EMC "
        "/VAXO_o5 BMC /HD gs 0 0 5 5 re f EMC");
    Commit(page, recordB, selection, {1, 2, 3, 4});
    EXPECT_EQ(Describe(page), (Lines{"MVAXO_PageScreened:B:Screen B", "P:A:Screen A", "T:A:Screen A", "P:B", "P:1",
                                     "P:B"}));
    EXPECT_TRUE(TPDF_PageTrapInfo(page).HasObjectScreens());
}

// The old page screen mark replaced by exactly one, at the start of the
// content, in a file qpdf accepts.
TEST_F(TPDF_ScreenProcessorsTest, OnePageScreenMarkFirstUnderQpdf)
{
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf not installed";
    const CPDF_Page page = Page("0 0 1 1 re f /HA gs " + kMark + "0 0 2 2 re f " + kMark);
    Commit(page, recordB);
    const VX_TempPath saved("tpdf_screens", ".pdf"), expanded("tpdf_screens_qdf", ".pdf");
    doc.SaveAs(GFIL_FileSpec(saved.Path()), 0);
    std::string log;
    ASSERT_EQ(VX_RunTool("qpdf --qdf --object-streams=disable '" + saved.Path() + "' '" + expanded.Path() +
                             "' 2>&1",
                         &log),
              0)
        << log;
    EXPECT_EQ(VX_RunTool("qpdf --check '" + expanded.Path() + "' 2>&1", &log), 0) << log;
    std::string text;
    ASSERT_EQ(VX_RunTool("cat '" + expanded.Path() + "'", &text), 0);
    const size_t contentStart = text.find("/VAXO_PageScreened");
    ASSERT_NE(contentStart, std::string::npos);
    EXPECT_EQ(text.find("/VAXO_PageScreened", contentStart + 1), std::string::npos);
    // Nothing is painted before the mark: its content stream's first
    // painting operator comes after it.
    const size_t streamStart = text.rfind("stream\n", contentStart);
    const std::string before = text.substr(streamStart, contentStart - streamStart);
    EXPECT_EQ(before.find(" re"), std::string::npos) << before;
}
