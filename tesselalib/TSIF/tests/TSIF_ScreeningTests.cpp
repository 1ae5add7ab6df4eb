// Screen-system records, the dot-shape table and the screening tables.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TSIF/TSIF_ScreenSystem.h"
#include "TSIF/TSIF_ScreeningConstants.h"
#include "TSIF/TSIF_ScreeningTables.h"
#include "TSIF/TSIF_SpotFunctionForDotShape.h"

namespace {

TSIF_ScreenSystem MakeSystem(const std::string& displayName, const std::string& name, int32_t screenType,
                             const std::vector<TSIF_ColorantEntry>& colorants)
{
    return TSIF_ScreenSystem(displayName, "", name, screenType, "Screen", 150.0, 2400.0, 2400.0, "", false, "",
                             false, colorants, 1, 1, 0, "Round", "Round", "");
}

class TSIF_Tables : public ::testing::Test {
protected:
    void SetUp() override { TSIF_ClearTables(); }
    void TearDown() override { TSIF_ClearTables(); }
};

TEST(TSIF_ScreenSystem, MapColorantByTypeAndDefault)
{
    const std::vector<TSIF_ColorantEntry> withDefault = {
        {"Cyan", "CyanMap", "CyanPattern", 15.0},
        {"Default", "Black", "DefaultPattern", 45.0},
        {"Orange", "OrangeMap", "OrangePattern", 30.0},  // after Default, still wins
    };
    const struct {
        int32_t screenType;
        std::vector<TSIF_ColorantEntry> entries;
        std::string colorant;
        std::string expected;
    } cases[] = {
        {0, withDefault, "Cyan", "CyanMap"},
        {1, withDefault, "Cyan", "CyanPattern"},
        {0, withDefault, "Green", "Black"},
        {1, withDefault, "Green", "DefaultPattern"},
        {2, withDefault, "Green", "DefaultPattern"},
        {0, withDefault, "Orange", "OrangeMap"},
        {0, {{"Cyan", "CyanMap", "", 15.0}}, "Green", ""},
    };
    for (const auto& c : cases) {
        const TSIF_ScreenSystem system = MakeSystem("S", "T", c.screenType, c.entries);
        EXPECT_EQ(system.MapColorant(c.colorant), c.expected) << c.screenType << " " << c.colorant;
    }
}

TEST(TSIF_ScreenSystem, DefaultRecordAndBuiltInSystem)
{
    TSIF_ScreenSystem record;
    EXPECT_FALSE(record.IsValid());
    EXPECT_EQ(record.GetScreenType(), -1);

    TSIF_ScreenSystem stochastic("Stoch", "d", "Fam", 1, "Scr", 200.0, 1200.0, 1200.0, "Curve", false, "h", true,
                                 {}, 3, 4, 5, "Fluxeron", "Fluxeron", "");
    EXPECT_TRUE(stochastic.IsValid());
    stochastic.SetDefaults();
    EXPECT_TRUE(stochastic.IsValid());
    EXPECT_EQ(stochastic.GetName(), "Petalune");
    EXPECT_EQ(stochastic.GetScreenType(), 0);
    EXPECT_EQ(stochastic.GetScreenName(), "CoverPage");
    EXPECT_EQ(stochastic.GetFrequency(), 100.0);
    EXPECT_EQ(stochastic.GetResolutionX(), 2400.0);
    EXPECT_EQ(stochastic.GetOstravelName(), "Round-Square(Euclidean)");
    EXPECT_EQ(stochastic.GetDotShapeName(), "Fluxeron");  // kept
    EXPECT_EQ(stochastic.GetDisplayName(), "");
    EXPECT_EQ(stochastic.GetCalibration(), "");
    EXPECT_TRUE(stochastic.GetOverwriteCalibration());
    EXPECT_FALSE(stochastic.GetReassignAngles());
    EXPECT_EQ(stochastic.GetShadow(), 1);
    EXPECT_EQ(stochastic.GetHighlight(), 1);
    EXPECT_EQ(stochastic.GetSilkpoint(), 0);
    EXPECT_EQ(stochastic.GetSpotFunction(), "dup mul exch dup mul add 1 exch sub");
    const std::vector<TSIF_ColorantEntry> colorants = stochastic.GetColorants();
    ASSERT_EQ(colorants.size(), 5u);
    const std::pair<std::string, double> expected[] = {
        {"Cyan", 165.0}, {"Magenta", 105.0}, {"Yellow", 0.0}, {"Black", 45.0}, {"Default", 45.0}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(colorants[i].name, expected[i].first);
        EXPECT_EQ(colorants[i].angle, expected[i].second);
        EXPECT_EQ(colorants[i].pattern, "");
    }
    EXPECT_EQ(colorants[4].mappedName, "Black");
    EXPECT_EQ(stochastic.MapColorant("Spot"), "Black");
}

TEST(TSIF_SpotFunctionForDotShape, Table)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Diamond", "Round"},         {"Diamond-AM", "Diamond"},      {"Round", "SimpleDot"},
        {"round", "Round"},           {"Smooth Elliptical", "Round"}, {"EllipticalP", "Ellipse"},
        {"Checker", "Square"},        {"Line", "Line"},               {"InvertedDouble", "InvertedDouble"},
        {"CosineDot", "CosineDot"},   {"InvertedRound", "InvertedSimpleDot"}, {"", "Round"},
        {"Fluxeron-2", "Round"},
    };
    for (const auto& [shape, spot] : cases)
        EXPECT_EQ(TSIF_SpotFunctionForDotShape(shape), spot) << shape;
}

TEST(TSIF_ScreeningConstants, Texts)
{
    EXPECT_EQ(TSIF_DefaultCalibrationName, "%% DEFAULT %%");
    EXPECT_EQ(TSIF_AutoCalibrationName, "%% AUTO %%");
    EXPECT_EQ(TSIF_PageScreenedKey, "VAXO_PageScreened");
    EXPECT_EQ(TSIF_ElementScreenedKey, "VAXO_ElementScreened");
    EXPECT_EQ(TSIF_ScreenNameKey, "VAXO_TesselaScreenName");
}

TEST_F(TSIF_Tables, SystemsInByteOrderAndReplacedByDisplayName)
{
    TSIF_AddScreenSystem(MakeSystem("a", "T1", 0, {}));
    TSIF_AddScreenSystem(MakeSystem("B", "T2", 0, {}));
    TSIF_ScreenSystem out;
    TSIF_GetScreenSystem(out, 0);
    EXPECT_EQ(out.GetDisplayName(), "B");
    TSIF_AddScreenSystem(MakeSystem("B", "T3", 1, {}));
    EXPECT_EQ(TSIF_GetScreenSystemCount(), 2);
    TSIF_GetScreenSystem(out, 0);
    EXPECT_EQ(out.GetName(), "T3");
    TSIF_GetScreenSystem(out, 1);
    EXPECT_EQ(out.GetDisplayName(), "a");
    TSIF_GetScreenSystem(out, 2);
    EXPECT_FALSE(out.IsValid());
    TSIF_GetScreenSystem(out, -1);
    EXPECT_FALSE(out.IsValid());
}

TEST_F(TSIF_Tables, CalibrationsAndTemplates)
{
    EXPECT_EQ(TSIF_GetCalibrationName(0), "");
    TSIF_AddCalibrationName("Curve A");
    TSIF_AddCalibrationName("Curve B");
    EXPECT_EQ(TSIF_FindCalibrationIndex("Curve B"), 1);
    EXPECT_EQ(TSIF_FindCalibrationIndex("Curve"), -1);
    EXPECT_EQ(TSIF_GetCalibrationName(1), "Curve B");

    for (const char* name : {"Black", "Spot1", "Cyan", "Yellow", "Magenta"})
        TSIF_AddTemplateColorant("T", name, 10.0);
    TSIF_AddTemplateColorant("T", "Cyan", 75.0);  // first angle stays
    const TSIF_ScreenTemplate screenTemplate = TSIF_FindScreenTemplate("T");
    ASSERT_EQ(screenTemplate.GetCount(), 5);
    const char* order[] = {"Cyan", "Magenta", "Yellow", "Black", "Spot1"};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(screenTemplate.GetColorantName(i), order[i]);
    EXPECT_EQ(screenTemplate.GetColorantAngle(0), 10.0);
    EXPECT_EQ(screenTemplate.FindColorant(""), -1);
    EXPECT_EQ(TSIF_FindScreenTemplate("Missing").GetCount(), 0);
}

TEST_F(TSIF_Tables, ColorantLookupsAndTemplateMapping)
{
    for (const char* name : {"Cyan", "Magenta", "Yellow", "Black"})
        TSIF_AddTemplateColorant("Fam", name, 0.0);
    TSIF_AddScreenSystem(MakeSystem("A", "Fam", 0,
                                    {{"Cyan", "Cyan", "", 15.0}, {"Default", "Black", "", 45.0}}));
    TSIF_AddScreenSystem(MakeSystem("B", "Fam", 2,
                                    {{"Spot", "", "Black", 15.0}, {"Cyan", "", "Cyan", 15.0}}));
    std::vector<int32_t> map;
    TSIF_MapColorantsToTemplate(map, 0, {"Cyan", "Orange"});
    EXPECT_EQ(map, (std::vector<int32_t>{0, 3}));
    TSIF_MapColorantsToTemplate(map, 1, {"Spot", "Orange"});
    EXPECT_EQ(map, (std::vector<int32_t>{3, -1}));
    EXPECT_EQ(TSIF_FindTemplateColorantIndex(0, "Yellow"), 2);
    EXPECT_EQ(TSIF_FindColorantIndex(0, "Yellow"), 2);
    EXPECT_EQ(TSIF_FindColorantIndex(1, "Cyan"), 1);  // the system's own entries for type 2
    EXPECT_EQ(TSIF_FindColorantIndex(1, "Yellow"), -1);
    EXPECT_EQ(TSIF_FindColorantIndex(5, "Cyan"), -1);
}

TEST_F(TSIF_Tables, SystemsByDisplayNameFollowRemoval)
{
    for (const char* name : {"a", "\xC3\xA9", "C", "B"})  // bytes compare unsigned: UTF-8 after ASCII
        TSIF_AddScreenSystem(MakeSystem(name, std::string("T") + name, 0, {}));
    EXPECT_EQ(TSIF_GetScreenSystemDisplayName(2), "a");  // builds the position index
    TSIF_RemoveScreenSystem("B");
    TSIF_RemoveScreenSystem("Missing");
    const struct {
        const char* displayName;
        int32_t position;
    } cases[] = {{"C", 0}, {"a", 1}, {"\xC3\xA9", 2}, {"B", -1}, {"c", -1}, {"", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(TSIF_FindScreenSystemIndex(c.displayName), c.position) << c.displayName;
        EXPECT_EQ(TSIF_HasScreenSystem(c.displayName), c.position >= 0) << c.displayName;
        if (c.position >= 0) {
            EXPECT_EQ(TSIF_GetScreenSystemDisplayName(c.position), c.displayName);
        }
    }
    EXPECT_EQ(TSIF_GetScreenSystemCount(), 3);
    EXPECT_EQ(TSIF_GetScreenSystemDisplayName(3), "");
    TSIF_ScreenSystem out;
    TSIF_GetScreenSystem(out, 1);
    EXPECT_EQ(out.GetName(), "Ta");
}

TEST_F(TSIF_Tables, SystemByNameStoresAnEmptyRecordForAnUnknownName)
{
    TSIF_AddScreenSystem(MakeSystem("M", "Fam", 1, {{"Cyan", "", "P", 15.0}}));
    TSIF_ScreenSystem out;
    TSIF_GetScreenSystemByName(out, "M");
    EXPECT_TRUE(out.IsValid());
    EXPECT_EQ(out.GetName(), "Fam");
    ASSERT_EQ(out.GetColorants().size(), 1u);
    EXPECT_EQ(TSIF_GetScreenSystemDisplayName(0), "M");  // builds the position index

    TSIF_GetScreenSystemByName(out, "A");
    EXPECT_FALSE(out.IsValid());
    EXPECT_EQ(out.GetScreenType(), -1);
    EXPECT_TRUE(out.GetColorants().empty());
    EXPECT_EQ(TSIF_GetScreenSystemCount(), 2);
    EXPECT_EQ(TSIF_FindScreenSystemIndex("A"), 0);
    TSIF_GetScreenSystem(out, 1);  // the index follows the new entry
    EXPECT_EQ(out.GetDisplayName(), "M");
    TSIF_GetScreenSystem(out, 0);
    EXPECT_FALSE(out.IsValid());

    TSIF_GetScreenSystemByName(out, "A");
    EXPECT_EQ(TSIF_GetScreenSystemCount(), 2);
}

TEST_F(TSIF_Tables, TemplateAnglesThroughTheSystemPosition)
{
    TSIF_AddTemplateColorant("Fam", "Spot", 30.0);
    TSIF_AddTemplateColorant("Fam", "Magenta", 75.0);
    TSIF_AddScreenSystem(MakeSystem("A", "Fam", 0, {}));
    TSIF_AddScreenSystem(MakeSystem("B", "NoTemplate", 0, {}));
    EXPECT_EQ(TSIF_GetTemplateColorantAngle(0, 0), 75.0);
    EXPECT_EQ(TSIF_GetTemplateColorantAngle(0, 1), 30.0);
    EXPECT_THROW(TSIF_GetTemplateColorantAngle(0, 2), std::out_of_range);
    EXPECT_THROW(TSIF_GetTemplateColorantAngle(1, 0), std::out_of_range);  // its template is empty
    EXPECT_EQ(TSIF_GetTemplateColorantAngle(2, 0), 0.0);
}

} // namespace
