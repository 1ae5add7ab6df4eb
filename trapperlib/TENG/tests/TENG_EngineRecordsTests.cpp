// The engine's records built from trapping parameters and details: clamps
// (a zero width included), weights, trap-order indexes, the overprint
// comparison, the order of getter warnings and the listings.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "TENG/TENG_RecordBuilders.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/TPDF_EnumNames.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "testsupport/VX_LogCapture.h"

namespace {

using Names = std::vector<std::string>;

class TENG_EngineRecordsTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();

    TPDF_DeviceColorant Ink(const std::string& name, double density, int32_t type = TPDF_CT_Normal) const
    {
        return TPDF_DeviceColorant(name, density, type, CPDF_ColorSpace::MakeDeviceCMYK(),
                                   CPDF_Color(std::vector<double>{0, 0, 0, 1}), &doc);
    }
    // Black, Cyan, Magenta and Yellow with the stored order Black, Cyan.
    TPDF_ColorantDetails Process() const
    {
        return TPDF_ColorantDetails(std::vector<TPDF_DeviceColorant>{Ink("Yellow", 0.16), Ink("Magenta", 0.76),
                                                                     Ink("Cyan", 0.61), Ink("Black", 1.7)},
                                    Names{"Black", "Cyan"}, &doc);
    }
    TENG_TrapSettings Settings(const TPDF_TrappingParameters& set) const
    {
        TENG_TrapSettings out;
        TPDF_MakeTrapSettings(Process(), set, out);
        return out;
    }
};

TEST_F(TENG_EngineRecordsTest, WidthRatioClamps)
{
    struct Case {
        double ratio, width, height, black, smallFont;
    } cases[] = {
        {1.0, 0.25, 0.25, 1.0, 1.0},
        {200, 0.25, 0.25, 60, 60},
        {0.01, 0.25, 0.25, 0.12, 0.12},
        {0.0001, 0.25, 0.25, 0.12, 0.12},
        // The bounds cross (lower 1 from the width limited to 0.03, upper
        // 1.5): the upper one wins.
        {200, 0.01, 10, 1.5, 1.5},
        {0, 0.25, 0.25, 0.12, 0},  // a small-font ratio of 0 switches it off
        // Zero, negative and oversized widths are limited before dividing.
        {1.0, 0, 0.25, 1.0, 1.0},
        {200, 0, 0, 200, 200},
        {0.01, -1, 0.25, 1.0, 1.0},
        {5, 40, 40, 1.0, 1.0},
        {NAN, 0.25, 0.25, 0.12, 0.12},
    };
    for (const Case& c : cases) {
        TPDF_TrappingParameters set(&doc);
        set.SetBlackWidthScaling(c.ratio);
        set.SetSmallFontTrapScaling(c.ratio);
        set.SetTrapWidth(c.width);
        set.SetTrapHeight(c.height);
        const TENG_TrapSettings out = Settings(set);
        const std::string label = std::to_string(c.ratio) + " " + std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(out.blackWidthScaling, c.black, 1e-9) << label;
        EXPECT_NEAR(out.smallFontTrapScaling, c.smallFont, 1e-9) << label;
        EXPECT_EQ(out.trapWidth, c.width) << label;  // the widths themselves are passed on as stored
    }
}

TEST_F(TENG_EngineRecordsTest, TrapSettingsFromASet)
{
    TPDF_TrappingParameters set(&doc);
    set.SetImageTrapPlacement(TPDF_ITP_Spread);
    set.SetKeepAwayEnabled(true);  // the ordinary run never reads it
    set.SetColorantZoneDetails("Cyan", TPDF_ColorantZoneDetail(0.4, 0.7, &doc));
    set.SetTreatAsBlack("Magenta", Process(), true);
    const TENG_TrapSettings out = Settings(set);
    EXPECT_EQ(out.colorantNames, (Names{"Black", "Cyan", "Magenta", "Yellow"}));
    ASSERT_EQ(out.colorantSettings.size(), 4u);
    EXPECT_EQ(out.colorantSettings[1].stepLimit, 0.4);
    EXPECT_EQ(out.colorantSettings[1].trapColorScaling, 0.7);
    EXPECT_EQ(out.colorantSettings[3].stepLimit, 0.25);
    EXPECT_EQ(out.colorantSettings[3].trapColorScaling, 1.0);
    const bool black[4] = {true, false, true, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out.colorantSettings[i].treatAsBlack, black[i]) << out.colorantNames[i];
    EXPECT_EQ(out.imageTrapPlacement, TPDF_ITP_Spread);
    EXPECT_FALSE(out.keepAwayMode);
    EXPECT_EQ(out.imageResolution, 100);
    EXPECT_EQ(out.lineJoinStyle, TPDF_LJS_Bevel);
    EXPECT_EQ(out.trapHeight, 0.25);

    // An old record is overwritten whole: colorants beyond the new list go.
    TENG_TrapSettings reused;
    reused.colorantSettings.resize(9);
    reused.keepAwayMode = true;
    TPDF_MakeTrapSettings(TPDF_ColorantDetails(&doc), set, reused);
    EXPECT_TRUE(reused.colorantNames.empty());
    EXPECT_TRUE(reused.colorantSettings.empty());
    EXPECT_FALSE(reused.keepAwayMode);

    // Illegal stored names are reported in build order.
    TPDF_TrappingParameters odd(&doc);
    odd.GetObject().GetImpl()->DictPut(odd.GetObject(), "VAXO_LINEJOIN", doc.NewName("Sharp"));
    odd.GetObject().GetImpl()->DictPut(odd.GetObject(), "VAXO_BITMAP", doc.NewName("Some"));
    VX_LogCapture log;
    const TENG_TrapSettings defaults = Settings(odd);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, L"Illegal VAXO_BITMAP key value=Some, using default");
    EXPECT_EQ(log.Lines()[1].text, L"Illegal VAXO_LINEJOIN key value=Sharp, using default");
    EXPECT_EQ(defaults.bitmapTrapping, TPDF_BT_IgnoreComplex);
}

TEST_F(TENG_EngineRecordsTest, EngineParameters)
{
    TPDF_ColorantDetails details = Process();
    details.AddColorant(Ink("Varnish", 0, TPDF_CT_Transparent));
    details.AddColorant(TPDF_DeviceColorant("Gold", 1.0, TPDF_CT_Opaque, CPDF_ColorSpace::MakeDeviceRGB(),
                                            CPDF_Color(std::vector<double>{1, 0.8, 0}), &doc));
    TENG_EngineParameters out;
    out.samplingResolution = 7;
    TPDF_MakeEngineParameters(details, TPDF_BT_TrapAll, 12.5, out);
    EXPECT_EQ(out.bitmapTrapping, TPDF_BT_TrapAll);
    EXPECT_EQ(out.complexBitmapTimeout, 12.5);
    EXPECT_EQ(out.samplingResolution, 100.0);
    EXPECT_EQ(out.separationNames, (Names{"Black", "Cyan", "Gold", "Magenta", "Varnish", "Yellow"}));
    ASSERT_EQ(out.separationRecords.size(), 6u);
    ASSERT_EQ(out.separationColorSpaces.size(), 6u);
    ASSERT_EQ(out.separationRecipeColors.size(), 6u);
    // The order stored with the four process inks (Black, Cyan, then the
    // rest sorted), then the inks added later, sorted.
    const int32_t order[6] = {0, 1, 4, 2, 5, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(out.separationRecords[i].trapOrderIndex, order[i]) << out.separationNames[i];
    EXPECT_NEAR(out.separationRecords[2].weight, 0.7488, 1e-4);  // density 1.0
    EXPECT_EQ(out.separationRecords[4].weight, 0.0);             // density 0
    EXPECT_NEAR(out.separationRecords[0].weight, 0.90450, 1e-5);  // density 1.7: 1 - 10^(-1.02)
    EXPECT_EQ(out.separationRecords[2].colorantType, TPDF_CT_Opaque);
    EXPECT_EQ(out.separationRecords[4].colorantType, TPDF_CT_Transparent);
    EXPECT_EQ(out.separationColorSpaces[2].GetFamily(), CPDF_CST_DeviceRGB);
    EXPECT_TRUE(out.separationRecipeColors[2].IsEqual(CPDF_Color(std::vector<double>{1, 0.8, 0}), 1e-6));

    // A density of 1.6 weighs about 0.8904; a stored order naming inks in
    // another order moves them.
    details.AddColorant(Ink("Cyan", 1.6));
    details.SetTrapOrder(Names{"Yellow", "Gold"});
    TPDF_MakeEngineParameters(details, TPDF_BT_IgnoreAll, 30, out);
    EXPECT_NEAR(out.separationRecords[1].weight, 0.8904, 1e-4);
    EXPECT_EQ(out.separationRecords[5].trapOrderIndex, 0);  // Yellow
    EXPECT_EQ(out.separationRecords[2].trapOrderIndex, 1);  // Gold
    EXPECT_EQ(out.separationRecords[0].trapOrderIndex, 2);  // Black
}

TEST_F(TENG_EngineRecordsTest, KeepAwaySettingsAndListing)
{
    TPDF_TrappingParameters set(&doc);
    set.SetKeepAwayDirection(TPDF_KAD_ChokeLighter);
    set.SetLineJoinStyle(TPDF_LJS_Round);
    set.SetMiterLimit(4);
    set.SetTrapWidth(0.5);
    TENG_KeepAwaySettings out;
    TPDF_MakeKeepAwaySettings(TPDF_ColorantDetails(nullptr), set, out);
    std::ostringstream listing;
    listing << out;
    EXPECT_EQ(listing.str(), "Keep Away Parameters:\n"
                             "Bitmap Trapping:             IgnoreComplex\n"
                             "Complex Bitmap Timeout:      30 s\n"
                             "Keep Away Direction:         ChokeLighter\n"
                             "Line Join Style:             Round\n"
                             "Miter Limit:                 4\n"
                             "Horizontal Keep Away Width:  0.5 points\n"
                             "Vertical Keep Away Width:    0.5 points\n");
}

TEST_F(TENG_EngineRecordsTest, OverprintSettingsEqual)
{
    TPDF_TrappingParameters base(&doc);
    const TENG_TrapSettings reference = Settings(base);
    // Trap width, step limits and other values that do not overprint.
    TPDF_TrappingParameters same(&doc);
    same.SetTrapWidth(0.5);
    same.SetDefaultStepLimit(0.9);
    same.SetImageResolution(300);
    same.SetColorantZoneDetails("Cyan", TPDF_ColorantZoneDetail(0.1, 0.2, &doc));
    EXPECT_TRUE(TPDF_OverprintSettingsEqual(reference, Settings(same)));

    TPDF_TrappingParameters limit(&doc);
    limit.SetBlackColorLimit(0.950001);  // no tolerance
    EXPECT_FALSE(TPDF_OverprintSettingsEqual(reference, Settings(limit)));
    TPDF_TrappingParameters fill(&doc);
    fill.SetBlackFillOverprint(true);
    EXPECT_FALSE(TPDF_OverprintSettingsEqual(reference, Settings(fill)));
    TPDF_TrappingParameters black(&doc);
    black.SetTreatAsBlack("Cyan", Process(), true);
    EXPECT_FALSE(TPDF_OverprintSettingsEqual(reference, Settings(black)));

    TENG_TrapSettings fewer = reference;
    fewer.colorantNames.pop_back();
    EXPECT_FALSE(TPDF_OverprintSettingsEqual(reference, fewer));
    fewer.colorantSettings.pop_back();
    EXPECT_FALSE(TPDF_OverprintSettingsEqual(reference, fewer));
    // No colorants on either side: only the five black values count.
    TENG_TrapSettings none, other;
    TPDF_MakeTrapSettings(TPDF_ColorantDetails(nullptr), base, none);
    TPDF_MakeTrapSettings(TPDF_ColorantDetails(nullptr), same, other);
    EXPECT_TRUE(TPDF_OverprintSettingsEqual(none, other));
}

TEST_F(TENG_EngineRecordsTest, Listings)
{
    TENG_TrapSettings settings;
    settings.blackColorLimit = 0.95;
    settings.retrapCommonBoundaries = true;
    settings.imageTrapPlacement = TPDF_ITP_Choke;
    settings.colorantNames = {"Gold"};
    settings.colorantSettings = {TENG_ColorantSettings{0.25, 0.5, true}};
    std::ostringstream out;
    out << settings;
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 36u);
    EXPECT_EQ(lines[0], "Trapping Parameters:");
    EXPECT_EQ(lines[1], "Black Color Limit:                  95%");
    EXPECT_EQ(lines[13], "Image Trap Placement:               Choke");
    EXPECT_EQ(lines[24], "Retrap Boundaris:                   true");
    EXPECT_EQ(lines[30], "Vertical Trap Width:                0 points");
    EXPECT_EQ(lines[31], "Colorant[1 of 1]:");
    EXPECT_EQ(lines[32], "    Name:               Gold");
    EXPECT_EQ(lines[33], "    StepLimit:          0.25");
    EXPECT_EQ(lines[34], "    Trap Color Scaling: 50%");
    EXPECT_EQ(lines[35], "    Treat As Black:     true");

    TENG_EngineParameters parameters;
    parameters.bitmapTrapping = TPDF_BT_IgnoreAll;
    parameters.complexBitmapTimeout = 30;
    parameters.separationNames = {"Cyan"};
    parameters.separationRecords = {TENG_SeparationRecord{0.5, TPDF_CT_Opaque, 2}};
    std::ostringstream details;
    details << parameters;
    EXPECT_EQ(details.str(), "Trapping Details:\n"
                             "Bitmap Trapping:                    IgnoreAll\n"
                             "Complex Bitmap Timeout:             30 s\n"
                             "Colorant[1 of 1]:\n"
                             "    Name:               Cyan\n"
                             "    Weight:             0.5\n"
                             "    Colorant Type:      Opaque\n"
                             "    Trap Order:         2\n");
}

}  // namespace
