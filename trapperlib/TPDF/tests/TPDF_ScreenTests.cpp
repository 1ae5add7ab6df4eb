// Halftone screens: screen names, the halftone writer, the recognition of
// written screens against the screening tables, and the tint-level tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CPDF/gstate/CPDF_Type1Halftone.h"
#include "CPDF/gstate/CPDF_Type5Halftone.h"
#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "PDFL/PDFL_HostBinding.h"
#include "TPDF/display/TPDF_EnsureLevelTables.h"
#include "TPDF/screen/TPDF_IdentifyScreenHalftone.h"
#include "TPDF/screen/TPDF_MakeScreenHalftone.h"
#include "TPDF/screen/TPDF_ScreenNames.h"
#include "TSIF/TSIF_ScreeningTables.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

void PrintTo(const TPDF_PageScreenInfo& info, std::ostream* out)
{
    *out << "(" << info.GetScreenID() << ", " << info.GetCalibrationID() << ", {";
    for (const int32_t angle : info.GetAngles())
        *out << " " << angle;
    *out << " })";
}

namespace {

const std::string kExampleType1 =
    "CS 2 7 Classic 0  5 100.0 23 Round-Square(Euclidean) 9 CoverPage 1 1 1 1 0  0  1 0 ";

struct SystemValues {
    std::string displayName = "Classic 100";
    std::string name = "Classic";
    int32_t screenType = 0;
    std::string screenName = "CoverPage";
    double frequency = 100.0;
    std::string calibration;
    bool overwriteCalibration = false;
    std::string harmony;
    std::vector<TSIF_ColorantEntry> colorants = {{"Cyan", "Cyan", "", 15.0},
                                                 {"Magenta", "Magenta", "", 75.0},
                                                 {"Yellow", "Yellow", "", 0.0},
                                                 {"Black", "Black", "", 45.0},
                                                 {"Default", "Black", "", 45.0}};
    int32_t silkpoint = 0;
    std::string ostravelName = "Round-Square(Euclidean)";

    TSIF_ScreenSystem Make() const
    {
        return TSIF_ScreenSystem(displayName, "", name, screenType, screenName, frequency, 2400.0, 2400.0,
                                 calibration, overwriteCalibration, harmony, false, colorants, 1, 1, silkpoint,
                                 ostravelName, "Euclidean", "");
    }
};

// The screening tables of a small configuration: template "Classic" with
// the process colorants and Spot1 at position 4, two calibration curves.
class TPDF_Screens : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();

    void SetUp() override
    {
        TSIF_ClearTables();
        for (const auto& [name, angle] :
             std::vector<std::pair<std::string, double>>{{"Black", 45}, {"Cyan", 15}, {"Magenta", 75},
                                                         {"Yellow", 0}, {"Spot1", 30}})
            TSIF_AddTemplateColorant("Classic", name, angle);
        TSIF_AddCalibrationName("Linear");
        TSIF_AddCalibrationName("Press A");
    }
    void TearDown() override { TSIF_ClearTables(); }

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

    static std::vector<std::string> Tokens(const std::string& name)
    {
        std::vector<std::string> tokens;
        EXPECT_TRUE(TPDF_ParseScreenName(name, tokens)) << name;
        return tokens;
    }
};

TEST(TPDF_ScreenNames, WrittenFormatAndLimits)
{
    SystemValues values;
    values.name = "Classic";
    const TSIF_ScreenSystem system = values.Make();
    EXPECT_EQ(TPDF_MakeColorantScreenName(system, ""), kExampleType1);
    EXPECT_EQ(TPDF_MakeScreenSetName("Classic", "CoverPage"), "CS 2 7 Classic 9 CoverPage");
    EXPECT_EQ(TPDF_CountedToken(""), "0  ");
    EXPECT_EQ(TPDF_FormatFrequency(133.35), "133.3");  // as "%.1f" rounds the binary value
    EXPECT_EQ(TPDF_FormatFrequency(99.96), "100.0");
    EXPECT_EQ(TPDF_FormatInteger(-7), "-7");

    // The harmony is written only with automatic calibration.
    values.calibration = "%% AUTO %%";
    values.harmony = "Soft";
    std::vector<std::string> tokens;
    ASSERT_TRUE(TPDF_ParseScreenName(TPDF_MakeColorantScreenName(values.Make(), "Spot1"), tokens));
    ASSERT_EQ(tokens.size(), 12u);
    EXPECT_EQ(tokens[3], "Spot1");
    EXPECT_EQ(tokens[10], "Soft");
    values.calibration = "Press A";
    ASSERT_TRUE(TPDF_ParseScreenName(TPDF_MakeColorantScreenName(values.Make(), ""), tokens));
    EXPECT_EQ(tokens[10], "");

    // Over a limit the result is empty, never shortened.
    const std::string longest(123, 'x');  // "123 " + text + " " = 128 bytes
    EXPECT_EQ(TPDF_CountedToken(std::string(122, 'x')).size(), 127u);
    EXPECT_EQ(TPDF_CountedToken(longest), "");
    values.name = longest;
    EXPECT_EQ(TPDF_MakeColorantScreenName(values.Make(), ""), "");
    values.name = "Classic";
    values.frequency = 1e30;
    EXPECT_EQ(TPDF_FormatFrequency(1e30), "");
    EXPECT_EQ(TPDF_MakeColorantScreenName(values.Make(), ""), "");
    EXPECT_EQ(TPDF_MakeScreenSetName(std::string(600, 'a'), std::string(400, 'b')).size(), 1014u);
    EXPECT_EQ(TPDF_MakeScreenSetName(std::string(600, 'a'), std::string(410, 'b')), "");  // 1024 bytes
}

TEST(TPDF_ScreenNames, Parse)
{
    const struct {
        std::string name;
        bool parses;
        std::vector<std::string> tokens;
    } cases[] = {
        {"CS 2 7 Classic 9 CoverPage", true, {"CS", "2", "Classic", "CoverPage"}},
        {"CS  1   3 a b   0  2 xy", true, {"CS", "1", "a b", "", "xy"}},
        {"CS 2 3 1 2 1 x", true, {"CS", "2", "1 2", "x"}},  // texts may look like counts
        {"CS 2 0", true, {"CS", "2", ""}},
        {"CS 2", true, {"CS", "2"}},
        {"", false, {}},
        {"CS", false, {}},
        {"cs 2 1 a", false, {}},
        {"CSX 2 1 a", false, {}},
        {"CS 3 1 a", false, {}},
        {"CS 22 1 a", false, {}},
        {"CS 2 x abc", false, {}},
        {"CS 2 00 a", false, {}},  // zero only as the piece "0"
        {"CS 2 10 abc", false, {}},
        {"CS 2 3 abc", true, {"CS", "2", "abc"}},
        {"CS 2 4 abc", false, {}},  // one byte past the end
        {"CS 2 5", false, {}},
        {"CS 2 -1 a", false, {}},
        {"CS 2 99999999999999999999999 a", false, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> tokens = {"stale"};
        EXPECT_EQ(TPDF_ParseScreenName(c.name, tokens), c.parses) << c.name;
        EXPECT_EQ(tokens, c.tokens) << c.name;
    }
}

TEST_F(TPDF_Screens, MatchPicksSystemByDisplayNameAndValues)
{
    SystemValues values;
    values.displayName = "A";
    TSIF_AddScreenSystem(values.Make());
    values.displayName = "B";
    TSIF_AddScreenSystem(values.Make());
    const std::vector<std::string> set = Tokens("CS 2 7 Classic 9 CoverPage");
    const std::vector<std::string> def = Tokens(kExampleType1);
    int32_t system = 9, calibration = 9;
    ASSERT_TRUE(TPDF_MatchScreenSystem(set, "B", def, system, calibration));
    EXPECT_EQ(system, Position("B"));
    EXPECT_EQ(calibration, -1);  // the empty calibration is no curve of the list
    ASSERT_TRUE(TPDF_MatchScreenSystem(set, "", def, system, calibration));
    EXPECT_EQ(system, Position("A"));
    EXPECT_FALSE(TPDF_MatchScreenSystem(set, "C", def, system, calibration));

    // The set and its default must agree on name and screen name.
    EXPECT_FALSE(TPDF_MatchScreenSystem(Tokens("CS 2 7 Classic 5 Other"), "", def, system, calibration));
    EXPECT_FALSE(TPDF_MatchScreenSystem(Tokens("CS 1 7 Classic 9 CoverPage"), "", def, system, calibration));
    EXPECT_FALSE(TPDF_MatchScreenSystem({"CS", "2", "Classic"}, "", def, system, calibration));
}

TEST_F(TPDF_Screens, MatchComparesFrequencySilkpointCalibrationAndHarmony)
{
    const std::vector<std::string> set = Tokens("CS 2 7 Classic 9 CoverPage");
    std::vector<std::string> def = Tokens(kExampleType1);
    const struct {
        const char* what;
        void (*change)(SystemValues&);
        bool fits;
    } cases[] = {
        {"frequency within 1/65535", [](SystemValues& v) { v.frequency = 100.00001; }, true},
        {"frequency beyond", [](SystemValues& v) { v.frequency = 100.0001; }, false},
        {"silkpoint", [](SystemValues& v) { v.silkpoint = 2; }, false},
        {"ostravel name", [](SystemValues& v) { v.ostravelName = "Round"; }, false},
        {"own calibration differs", [](SystemValues& v) { v.calibration = "Press A"; }, false},
        // A system whose calibration the operator chooses needs a curve of the list.
        {"overwritten, no such curve", [](SystemValues& v) { v.overwriteCalibration = true; }, false},
    };
    int32_t system = -1, calibration = -1;
    for (const auto& c : cases) {
        TSIF_ClearTables();
        SetUp();
        SystemValues values;
        c.change(values);
        TSIF_AddScreenSystem(values.Make());
        EXPECT_EQ(TPDF_MatchScreenSystem(set, "", def, system, calibration), c.fits) << c.what;
    }

    // Without the silkpoint token (11 tokens) only silkpoint 0 fits.
    TSIF_ClearTables();
    SetUp();
    TSIF_AddScreenSystem(SystemValues().Make());
    def.resize(11);
    EXPECT_TRUE(TPDF_MatchScreenSystem(set, "", def, system, calibration));
    SystemValues silk;
    silk.silkpoint = 1;
    TSIF_ClearTables();
    SetUp();
    TSIF_AddScreenSystem(silk.Make());
    EXPECT_FALSE(TPDF_MatchScreenSystem(set, "", def, system, calibration));

    // Automatic calibration: the harmony counts; an overwritten calibration
    // gives the position of the written curve.
    SystemValues automatic;
    automatic.calibration = "%% AUTO %%";
    automatic.harmony = "Soft";
    TSIF_ClearTables();
    SetUp();
    TSIF_AddScreenSystem(automatic.Make());
    def = Tokens(TPDF_MakeColorantScreenName(automatic.Make(), ""));
    EXPECT_TRUE(TPDF_MatchScreenSystem(set, "", def, system, calibration));
    def[10] = "Hard";
    EXPECT_FALSE(TPDF_MatchScreenSystem(set, "", def, system, calibration));
    SystemValues chosen;
    chosen.overwriteCalibration = true;
    chosen.calibration = "Press A";
    TSIF_ClearTables();
    SetUp();
    TSIF_AddScreenSystem(chosen.Make());
    def = Tokens(TPDF_MakeColorantScreenName(chosen.Make(), ""));
    ASSERT_TRUE(TPDF_MatchScreenSystem(set, "", def, system, calibration));
    EXPECT_EQ(calibration, 1);
}

TEST_F(TPDF_Screens, WrittenScreenIsIdentifiedBack)
{
    SystemValues first;
    first.displayName = "Classic 100";
    first.overwriteCalibration = true;
    first.calibration = "Linear";
    TSIF_AddScreenSystem(first.Make());
    SystemValues other = first;  // fits the same names, but another display name
    other.displayName = "Another";
    TSIF_AddScreenSystem(other.Make());
    const int32_t system = Position("Classic 100");
    ASSERT_EQ(system, 1);

    // Orange has no entry of its own (Default maps it to Black, position 3)
    // but the record gives it Spot1 at position 4: the written choice stays.
    const std::vector<std::string> colorants = {"Cyan", "Orange", "Black", "Yellow"};
    const TPDF_PageScreenInfo record(system, 1, {0, 4, 3, 2});
    const TPDF_Halftone screen = TPDF_MakeScreenHalftone(record, colorants, doc);
    ASSERT_EQ(screen.GetHalftoneType(), 5);
    EXPECT_EQ(screen.GetScreenName(), "Classic 100");

    const GLOB_Object set = screen.GetObject();
    EXPECT_EQ(set.GetString("HalftoneName", ""), "CS 2 7 Classic 9 CoverPage");
    const CPDF_Type1Halftone def = CPDF_Halftone(set.Get("Default")).AsType1Halftone();
    EXPECT_EQ(def.GetHalftoneName(), "CS 2 7 Classic 5 Black 5 100.0 23 Round-Square(Euclidean) "
                                     "9 CoverPage 1 1 1 1 7 Press A 0  1 0 ");
    EXPECT_EQ(def.GetFrequency(), 100.0);
    EXPECT_DOUBLE_EQ(def.GetAngle(), 45.0);
    EXPECT_EQ(def.GetSpotFunction().GetNameValue(), "Euclidean");
    const CPDF_Type1Halftone cyan = CPDF_Halftone(set.Get("Cyan")).AsType1Halftone();
    std::vector<std::string> tokens;
    ASSERT_TRUE(TPDF_ParseScreenName(cyan.GetHalftoneName(), tokens));
    EXPECT_EQ(tokens[3], "");  // the template colorant is the page colorant
    EXPECT_DOUBLE_EQ(cyan.GetAngle(), 15.0);
    ASSERT_TRUE(TPDF_ParseScreenName(CPDF_Halftone(set.Get("Orange")).AsType1Halftone().GetHalftoneName(), tokens));
    EXPECT_EQ(tokens[3], "Spot1");

    EXPECT_EQ(TPDF_IdentifyPageScreen(screen, colorants), record);
    // A page colorant that no entry names takes the template mapping.
    EXPECT_EQ(TPDF_IdentifyPageScreen(screen, {"Cyan", "Orange", "Black", "Yellow", "Magenta"}),
              TPDF_PageScreenInfo(system, 1, {0, 4, 3, 2, 1}));
    // Without its display name the first fitting system is taken.
    EXPECT_EQ(TPDF_IdentifyPageScreen(TPDF_Halftone(screen, ""), colorants).GetScreenID(), Position("Another"));
    EXPECT_EQ(TPDF_IdentifyPageScreen(TPDF_Halftone(screen, "Unknown"), colorants), TPDF_PageScreenInfo(-1, -1, {}));
    // An entry for a colorant the page does not have.
    EXPECT_EQ(TPDF_IdentifyPageScreen(screen, {"Cyan", "Black", "Yellow"}), TPDF_PageScreenInfo(-1, -1, {}));
    int32_t s = 0, c = 0;
    std::vector<int32_t> list = {7};
    EXPECT_FALSE(TPDF_IdentifyScreenHalftone(screen, {"Cyan"}, s, c, list));
    EXPECT_EQ(s, -1);
    EXPECT_EQ(c, -1);
    EXPECT_TRUE(list.empty());
}

TEST_F(TPDF_Screens, HalftonesThatAreNoWrittenScreens)
{
    TSIF_AddScreenSystem(SystemValues().Make());
    EXPECT_EQ(TPDF_IdentifyPageScreen(TPDF_Halftone(), {"Cyan"}), TPDF_PageScreenInfo());
    const CPDF_Type1Halftone single(doc, 100.0, 45.0, "Round", kExampleType1);
    EXPECT_EQ(TPDF_IdentifyPageScreen(TPDF_Halftone(CPDF_Halftone(single), ""), {"Cyan"}),
              TPDF_PageScreenInfo(-1, -1, {}));

    // Colorant entries whose names lack the silkpoint token.
    std::string shortName = kExampleType1.substr(0, kExampleType1.size() - 4);
    std::vector<std::string> tokens;
    ASSERT_TRUE(TPDF_ParseScreenName(shortName, tokens));
    ASSERT_EQ(tokens.size(), 11u);
    const CPDF_Type1Halftone def(doc, 100.0, 45.0, "Round", "CS 2 7 Classic 5 Black" + shortName.substr(17));
    const CPDF_Type1Halftone cyan(doc, 100.0, 15.0, "Round", shortName);
    const CPDF_Type5Halftone set(doc, CPDF_Halftone(def), "CS 2 7 Classic 9 CoverPage",
                                 {{"Cyan", CPDF_Halftone(cyan)}});
    EXPECT_EQ(TPDF_IdentifyPageScreen(TPDF_Halftone(CPDF_Halftone(set), ""), {"Cyan"}),
              TPDF_PageScreenInfo(-1, -1, {}));
    // The same default alone (no colorant entries to compare) is recognised.
    const CPDF_Type5Halftone bare(doc, CPDF_Halftone(def), "CS 2 7 Classic 9 CoverPage", {});
    EXPECT_EQ(TPDF_IdentifyPageScreen(TPDF_Halftone(CPDF_Halftone(bare), ""), {"Cyan"}),
              TPDF_PageScreenInfo(0, -1, {0}));
}

TEST_F(TPDF_Screens, WriterRefusesRecordsTheTablesCannotBack)
{
    SystemValues values;
    TSIF_AddScreenSystem(values.Make());
    SystemValues noDefault;
    noDefault.displayName = "No default";
    noDefault.colorants = {{"Cyan", "Cyan", "", 15.0}, {"Default", "Gold", "", 45.0}};
    TSIF_AddScreenSystem(noDefault.Make());
    SystemValues chosen;
    chosen.displayName = "Chosen";
    chosen.overwriteCalibration = true;
    TSIF_AddScreenSystem(chosen.Make());
    SystemValues longName;
    longName.displayName = "Long";
    longName.screenName = std::string(1020, 's');
    TSIF_AddScreenSystem(longName.Make());
    const std::vector<std::string> cyan = {"Cyan"};
    const struct {
        const char* what;
        TPDF_PageScreenInfo record;
        std::vector<std::string> colorants;
    } cases[] = {
        {"no screen", TPDF_PageScreenInfo(), cyan},
        {"foreign screen", TPDF_PageScreenInfo(-1, -1, {0}), cyan},
        {"system past the table", TPDF_PageScreenInfo(4, 0, {0}), cyan},
        {"template position past the template", TPDF_PageScreenInfo(Position("Classic 100"), 0, {5}), cyan},
        {"negative template position", TPDF_PageScreenInfo(Position("Classic 100"), 0, {-1}), cyan},
        {"fewer positions than colorants", TPDF_PageScreenInfo(Position("Classic 100"), 0, {0}), {"Cyan", "Black"}},
        {"no colorants", TPDF_PageScreenInfo(Position("Classic 100"), 0, {}), {}},
        {"Default mapped outside the template", TPDF_PageScreenInfo(Position("No default"), 0, {0}), cyan},
        {"calibration past the list", TPDF_PageScreenInfo(Position("Chosen"), 2, {0}), cyan},
        {"screen name over its limit", TPDF_PageScreenInfo(Position("Long"), 0, {0}), cyan},
    };
    for (const auto& c : cases) {
        const TPDF_Halftone screen = TPDF_MakeScreenHalftone(c.record, c.colorants, doc);
        EXPECT_EQ(screen.GetHalftoneType(), 0) << c.what;
        EXPECT_EQ(screen.GetScreenName(), "") << c.what;
    }
    // A repeated page colorant keeps its first halftone.
    const TPDF_Halftone twice =
        TPDF_MakeScreenHalftone(TPDF_PageScreenInfo(Position("Classic 100"), 0, {0, 4}), {"Cyan", "Cyan"}, doc);
    ASSERT_EQ(twice.GetHalftoneType(), 5);
    EXPECT_DOUBLE_EQ(CPDF_Halftone(twice.GetObject().Get("Cyan")).AsType1Halftone().GetAngle(), 15.0);
}

// A page that uses a written screen through its graphics state is a sound
// PDF file for qpdf, and the screen is recognised after reading it back.
TEST_F(TPDF_Screens, PageHoldingAScreenPassesQpdfCheck)
{
    HOST_Session session;
    PDFL_HostBinding binding{session};
    TSIF_AddScreenSystem(SystemValues().Make());
    const VX_TempPath original("tpdf_screen", ".pdf"), saved("tpdf_screen_saved", ".pdf");
    original.Write(VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << >> >>"}));
    const std::vector<std::string> colorants = {"Cyan", "Magenta", "Black"};
    {
        GLOB_Doc file = COSF_NewDoc();
        file.Open(GFIL_FileSpec(original.Path()), COSF_OpenWritable, "");
        const TPDF_Halftone screen = TPDF_MakeScreenHalftone(TPDF_PageScreenInfo(0, -2, {0, 1, 3}), colorants, file);
        ASSERT_EQ(screen.GetHalftoneType(), 5);
        const GLOB_Object page = file.GetRoot().Get("Pages").Get("Kids").GetAt(0);
        const GLOB_Object state = file.NewDict(2, false);
        state.PutCopied("HT", screen.GetObject());
        const GLOB_Object states = file.NewDict(1, false);
        states.PutCopied("GS0", state);
        page.Get("Resources").PutCopied("ExtGState", states);
        file.SaveAs(GFIL_FileSpec(saved.Path()), 0);
        file.Close();
    }
    {
        GLOB_Doc file = COSF_NewDoc();
        file.Open(GFIL_FileSpec(saved.Path()), 0, "");
        const GLOB_Object page = file.GetRoot().Get("Pages").Get("Kids").GetAt(0);
        const CPDF_Halftone read(page.Get("Resources").Get("ExtGState").Get("GS0").Get("HT"));
        EXPECT_EQ(TPDF_IdentifyPageScreen(TPDF_Halftone(read, "Classic 100"), colorants),
                  TPDF_PageScreenInfo(0, -1, {0, 1, 3}));
        file.Close();
    }
    COSF_ResetPDFLibrary();
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf not installed";
    std::string output;
    EXPECT_EQ(VX_RunTool("qpdf --check '" + saved.Path() + "' 2>&1", &output), 0) << output;
}

TEST(TPDF_LevelTables, LevelsAndValues)
{
    const TPDF_LevelTables& tables = TPDF_EnsureLevelTables();
    EXPECT_EQ(&tables, &TPDF_EnsureLevelTables());
    const struct {
        const TPDF_LevelTable& table;
        std::vector<int32_t> values;
    } cases[] = {
        {tables.fourLevels, {32, 96, 160, 224}},
        {tables.threeLevels, {42, 128, 213}},
        {tables.sixLevels, {21, 64, 106, 149, 192, 234}},
    };
    for (const auto& c : cases) {
        const int32_t n = static_cast<int32_t>(c.values.size());
        ASSERT_EQ(c.table.GetLevelCount(), n);
        for (int32_t k = 0; k < n; ++k)
            EXPECT_EQ(c.table.GetLevelValue(k), c.values[static_cast<std::size_t>(k)]);
        // Every 8-bit value, 255 included, falls into a level of the table.
        for (int32_t i = 0; i < 256; ++i) {
            const int32_t level = c.table.GetLevel(static_cast<uint8_t>(i));
            ASSERT_GE(level, 0);
            ASSERT_LT(level, n) << i;
            EXPECT_EQ(level, i * n / 256);
        }
        EXPECT_EQ(c.table.GetLevel(255), n - 1);
    }
    EXPECT_EQ(tables.fourLevels.GetValue(0), 32);
    EXPECT_EQ(tables.fourLevels.GetValue(63), 32);
    EXPECT_EQ(tables.fourLevels.GetValue(64), 96);
    EXPECT_EQ(tables.fourLevels.GetValue(192), 224);
    EXPECT_DOUBLE_EQ(tables.fourLevels.GetTint(255), 224 / 255.0);
    EXPECT_EQ(tables.threeLevels.GetValue(255), 213);
}

} // namespace
