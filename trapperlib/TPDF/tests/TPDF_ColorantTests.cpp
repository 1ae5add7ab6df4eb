// Device colorants and colorant zone details: defaults, reading, warnings,
// listings, equality and their validators' messages.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "TPDF/parameters/TPDF_ColorantZoneDetail.h"
#include "TPDF/parameters/TPDF_DeviceColorant.h"
#include "TPDF/TPDF_EnumNames.h"
#include "testsupport/VX_LogCapture.h"

namespace {

class TPDF_ColorantTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object Parse(const std::string& text) const { return doc.ParseObject(text.c_str(), 0); }

    // The validator's text, or "ok".
    std::string Colorant(const std::string& text) const
    {
        std::string report;
        const bool valid = TPDF_DeviceColorant::Validate(Parse(text), &report);
        EXPECT_EQ(valid, report.empty()) << text;
        return valid ? "ok" : report;
    }
};

TEST_F(TPDF_ColorantTest, DefaultColorantAndSetters)
{
    const TPDF_DeviceColorant black(&doc);
    EXPECT_EQ(black.GetName(), "Black");
    EXPECT_EQ(black.GetNeutralDensity(), 1.7);
    EXPECT_EQ(black.GetColorantType(), TPDF_CT_Normal);
    EXPECT_EQ(black.GetColorSpace().GetFamily(), CPDF_CST_DeviceCMYK);
    EXPECT_EQ(black.GetRecipe(), CPDF_Color(std::vector<double>{0, 0, 0, 1}));
    EXPECT_EQ(black.GetObject().GetImpl(), doc.GetImpl());
    EXPECT_TRUE(TPDF_DeviceColorant::Validate(black.GetObject(), nullptr));

    // A spot ink whose recipe is RGB: its device colour is process colour.
    const TPDF_DeviceColorant gold("Gold", 0.4, TPDF_CT_Opaque, CPDF_ColorSpace::MakeDeviceRGB(),
                                   CPDF_Color(std::vector<double>{1, 0.8, 0}), &doc);
    EXPECT_EQ(gold.GetColorantType(), TPDF_CT_Opaque);
    EXPECT_TRUE(gold.GetDeviceColor().IsEqual(CPDF_Color(std::vector<double>{0, 0.2, 1, 0}), 1e-9));
    std::ostringstream listing;
    listing << gold;
    EXPECT_EQ(listing.str(), "Name              : Gold\n"
                             "Neutral Density   : 0.4\n"
                             "Ink Type          : Opaque\n"
                             "Recipe colorspace : ColorSpace: DeviceRGB\n"
                             "Recipe tints      : Color: 1 0.8 0 \n");
}

TEST_F(TPDF_ColorantTest, ColorantTypeReading)
{
    VX_LogCapture log;
    EXPECT_EQ(TPDF_DeviceColorant(Parse("<< /CN /Gold >>")).GetColorantType(), TPDF_CT_Normal);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(TPDF_DeviceColorant(Parse("<< /CN /Gold /CT /Spot >>")).GetColorantType(), TPDF_CT_Normal);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, 3u);
    EXPECT_EQ(log.Lines()[0].text,
              L"Unknown colorant type 'Spot' specified for device colorant 'Gold', using default colorant type 'Normal'.");
    EXPECT_EQ(TPDF_DeviceColorant(Parse("<< >>")).GetNeutralDensity(), 0.0);
}

TEST_F(TPDF_ColorantTest, ColorantValidation)
{
    const std::string cmyk = "/Alternate /DeviceCMYK /VAXO_Recipe [0 0 0 1]";
    const struct {
        std::string dict;
        std::string expected;
    } cases[] = {
        {"<< /CN /Black /CT /Normal /ND 10 " + cmyk + " >>", "ok"},
        {"[ 1 ]", "Device colorant is not a dictionary, found: "},
        {"<< /ND 10.0001 " + cmyk + " >>", "Key ND must specify a number between 0 and 10, found: 10.0001"},
        {"<< " + cmyk + " >>", "The required ND key is missing"},
        {"<< /CT /Spot /ND 1 " + cmyk + " >>",
         "Key CT must specify one of the following names:Normal, Transparent, Opaque, or OpaqueIgnore; found: Spot of "
         "type Name"},
        {"<< /ND 1 >>", "The required Alternate key is missing"},
        {"<< /ND 1 /Alternate /Foo >>", "Key Alternate must specify a valid colorspace, found: Foo of type Name"},
        {"<< /ND 1 /Alternate /Pattern >>",
         "Key Alternate must be one of the following colorspace types: DeviceGray, DeviceRGB, DeviceCMYK, CalGray, "
         "CalRGB, Lab, or ICCBased; found: "},
        {"<< /ND 1 /Alternate /DeviceCMYK >>", "The required VAXO_Recipe key is missing"},
        {"<< /ND 1 /Alternate /DeviceCMYK /VAXO_Recipe [0 0 1] >>",
         "Key VAXO_Recipe must specify an array[4] of positive numbers, found: "},
        {"<< /ND 1 /Alternate /DeviceCMYK /VAXO_Recipe [0 1.2 0 /X] >>",
         "for DeviceCMYKcolorspaces, VAXO_Recipe[1] must be a number in the range [0 1], found: 1.2 of type Real\n"
         "key value VAXO_Recipe[3] must be a number, found: X of type Name"},
        {"<< /ND 1 /Alternate [/Lab << /WhitePoint [1 1 1] >>] /VAXO_Recipe [50 -300 400] >>", "ok"},
        {"<< /ND 1 /Alternate [/Lab << /WhitePoint [1 1 1] >>] /VAXO_Recipe [120 -300 400] >>",
         "for Labcolorspaces, VAXO_Recipe[0] must be a number in the range [0 100], found: 120 of type Integer"},
    };
    for (const auto& c : cases) {
        const std::string got = Colorant(c.dict);
        EXPECT_EQ(got.substr(0, c.expected.size()), c.expected) << c.dict;
    }
}

TEST_F(TPDF_ColorantTest, ZoneDetails)
{
    const TPDF_ColorantZoneDetail fresh(&doc);
    EXPECT_EQ(fresh.GetStepLimit(), 0.25);
    EXPECT_EQ(fresh.GetTrapColorScaling(), 1.0);
    EXPECT_FALSE(fresh.HasTreatAsBlack());

    // Absent keys read as the wrapping defaults.
    const TPDF_ColorantZoneDetail wrapped(Parse("<< >>"), 0.5, 0.7);
    EXPECT_EQ(wrapped.GetStepLimit(), 0.5);
    EXPECT_EQ(wrapped.GetTrapColorScaling(), 0.7);

    TPDF_ColorantZoneDetail a(0.25, 1.0, &doc), b(0.250009, 1.0, &doc);
    EXPECT_TRUE(a.IsEqual(b));
    b.SetStepLimit(0.25002);
    EXPECT_FALSE(a.IsEqual(b));
    b.SetStepLimit(0.25);
    b.SetTreatAsBlack(false);
    EXPECT_FALSE(a.IsEqual(b));
    a.SetTreatAsBlack(false);
    EXPECT_TRUE(a.IsEqual(b));
    a.SetTreatAsBlack(true);
    EXPECT_FALSE(a.IsEqual(b));

    std::ostringstream listing;
    listing << a;
    EXPECT_EQ(listing.str(), "Step Limit         : 25%\nTrap Color Scaling : 100%\nTreat As Black     : true\n");
    a.RemoveTreatAsBlack();
    a.RemoveTreatAsBlack();
    EXPECT_FALSE(a.HasTreatAsBlack());
    EXPECT_THROW(a.GetTreatAsBlack(), GLIB_Exception);

    std::string report;
    EXPECT_TRUE(TPDF_ColorantZoneDetail::Validate(Parse("<< /SL 1.01 /TCS 0 /VAXO_BINK true >>"), &report));
    EXPECT_FALSE(TPDF_ColorantZoneDetail::Validate(Parse("<< /SL 1.02 /TCS (x) /VAXO_BINK 1 >>"), &report));
    EXPECT_EQ(report, "Key SL must specify a number between 0 and 1.01, found: 1.02\n"
                      "Key TCS must specify a number, found: (x) of type String\n"
                      "Key VAXO_BINK must specify a boolean, found: 1 of type Integer");
    EXPECT_FALSE(TPDF_ColorantZoneDetail::Validate(Parse("5"), &report));
    EXPECT_EQ(report, "Colorant Zone Detail is not a dictionary, found: 5 of type Integer");
}

}  // namespace
