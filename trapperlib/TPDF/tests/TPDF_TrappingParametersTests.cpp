// Trapping parameter sets: the keys a new set holds, defaults and kinds,
// enumeration warnings, zone details, unification, equality, listing and
// validation.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/TPDF_EnumNames.h"
#include "TPDF/TPDF_Exception.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "testsupport/VX_Fatal.h"
#include "testsupport/VX_LogCapture.h"

namespace {

class TPDF_TrappingParametersTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object Parse(const std::string& text) const { return doc.ParseObject(text.c_str(), 0); }
    TPDF_TrappingParameters Set(const std::string& text) const { return TPDF_TrappingParameters(Parse(text)); }
    static std::vector<std::string> Lines(const TPDF_TrappingParameters& set)
    {
        std::ostringstream out;
        out << set;
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(TPDF_TrappingParametersTest, NewSetHoldsThirtyFourEntries)
{
    const TPDF_TrappingParameters set(&doc);
    const GLOB_Object dict = set.GetObject();
    EXPECT_EQ(dict.GetImpl()->DictCountKeys(dict), 34);
    for (const char* key : {"VAXO_TWY", "VAXO_OPBB", "VAXO_TRAPANNOTALLOWED", "CZD"})
        EXPECT_FALSE(dict.GetImpl()->DictKnown(dict, key)) << key;
    EXPECT_EQ(set.GetTrapHeight(), 0.25);
    EXPECT_FALSE(set.GetBlackBitmapOverprint());
    EXPECT_TRUE(set.GetTrapAnnotAllowed());
    EXPECT_EQ(set.GetLineJoinStyle(), TPDF_LJS_Bevel);
    EXPECT_EQ(set.GetBitmapTrapping(), TPDF_BT_IgnoreComplex);
    EXPECT_EQ(set.GetTextGrouping(), TPDF_TG_W);
    EXPECT_EQ(set.GetImageResolution(), 100);
    const TPDF_ColorantZoneDetail zone = set.GetColorantZoneDetails("Gold");
    EXPECT_EQ(zone.GetStepLimit(), 0.25);
    EXPECT_EQ(zone.GetTrapColorScaling(), 1.0);
    EXPECT_TRUE(TPDF_TrappingParameters::Validate(dict, nullptr));

    const std::vector<std::string> lines = Lines(set);
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[0], "Sliding Trap Limit:           1");
    EXPECT_EQ(lines[2], "Trap Width:                   0.25 points");
    EXPECT_EQ(lines[3], "Trap Height                   0.25 points");
    EXPECT_EQ(lines[21], "Image Resolution:             100 dpi");
    EXPECT_EQ(lines[25], "Complex Bitmap Timeout:       30 s");
    EXPECT_EQ(lines[30], "Delete Existing Traps:        true");
}

TEST_F(TPDF_TrappingParametersTest, ReadingKindsDefaultsAndWarnings)
{
    TPDF_TrappingParameters set(&doc);
    set.SetTrapWidth(0.5);
    EXPECT_EQ(set.GetTrapHeight(), 0.5);
    set.SetTrapHeight(0.3);
    set.SetTrapWidth(0.7);
    EXPECT_EQ(set.GetTrapHeight(), 0.3);

    EXPECT_EQ(Set("<< /IR 150.9 >>").GetImageResolution(), 150);
    EXPECT_EQ(Set("<< /IR -2.5 >>").GetImageResolution(), -2);
    set.SetImageResolution(300);
    EXPECT_EQ(set.GetObject().Get("IR").GetType(), GLOB_TypeInteger);

    VX_LogCapture log;
    EXPECT_EQ(Set("<< >>").GetLineJoinStyle(), TPDF_LJS_Bevel);
    EXPECT_EQ(Set("<< /VAXO_LINEJOIN /Bevel >>").GetLineJoinStyle(), TPDF_LJS_Bevel);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Set("<< /VAXO_LINEJOIN /bevel >>").GetLineJoinStyle(), TPDF_LJS_Bevel);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, 3u);
    EXPECT_EQ(log.Lines()[0].text, L"Illegal VAXO_LINEJOIN key value=bevel, using default");

    set.SetBitmapTrapping(7);
    EXPECT_EQ(set.GetObject().Get("VAXO_BITMAP").GetNameValue(), "");
    EXPECT_EQ(set.GetBitmapTrapping(), TPDF_BT_IgnoreComplex);
    EXPECT_EQ(log.Lines().size(), 2u);

    for (const char* wrong : {"<< /VAXO_LINEJOIN 1 >>", "<< /TW /Wide >>", "<< /IIT 1 >>"}) {
        const TPDF_TrappingParameters bad = Set(wrong);
        try {
            bad.GetLineJoinStyle();
            bad.GetTrapWidth();
            bad.GetImageInternalTrapping();
            ADD_FAILURE() << wrong;
        } catch (const GLIB_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1151007) << wrong;
        }
    }
}

TEST_F(TPDF_TrappingParametersTest, Equality)
{
    TPDF_TrappingParameters a(&doc), b(&doc);
    b.SetTrapWidth(0.250005);
    EXPECT_TRUE(a.IsEqual(b));
    b.SetTrapWidth(0.25002);
    EXPECT_FALSE(a.IsEqual(b));
    b.SetTrapWidth(0.25);
    b.SetBlackBitmapOverprint(true);
    b.SetTextGrouping(TPDF_TG_C);
    b.SetTrapTilingPattern(false);
    b.SetTrapAnnotAllowed(false);
    EXPECT_TRUE(a.IsEqual(b)) << "keys that do not change traps";

    // A zone entry holding just the set's defaults equals no entry.
    b.SetColorantZoneDetails("Gold", TPDF_ColorantZoneDetail(0.25, 1.0, &doc));
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_TRUE(b.IsEqual(a));
    TPDF_ColorantZoneDetail black(0.25, 1.0, &doc);
    black.SetTreatAsBlack(true);
    b.SetColorantZoneDetails("Gold", black);
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_FALSE(b.IsEqual(a));
    a.SetColorantZoneDetails("Gold", TPDF_ColorantZoneDetail(0.25, 1.0, &doc));
    EXPECT_FALSE(a.IsEqual(b)) << "one entry with VAXO_BINK, one without";
}

TEST_F(TPDF_TrappingParametersTest, UnifyingZoneValues)
{
    TPDF_TrappingParameters set(&doc);
    EXPECT_FALSE(set.UnifyDefaultStepLimit());
    set.SetColorantZoneDetails("Gold", TPDF_ColorantZoneDetail(0.3, 0.5, &doc));
    set.SetColorantZoneDetails("Silver", TPDF_ColorantZoneDetail(0.3, 0.5, &doc));
    EXPECT_TRUE(set.UnifyDefaultStepLimit());
    EXPECT_EQ(set.GetDefaultStepLimit(), 0.3);
    EXPECT_TRUE(set.UnifyDefaultTrapColorScaling());
    EXPECT_EQ(set.GetDefaultTrapColorScaling(), 0.5);

    set.SetColorantZoneDetails("Silver", TPDF_ColorantZoneDetail(0.2, 0.5, &doc));
    EXPECT_FALSE(set.UnifyDefaultStepLimit());
    EXPECT_EQ(set.GetDefaultStepLimit(), 0.3);

    // An entry without SL counts as the set's default step limit.
    set.SetColorantZoneDetails("Silver", TPDF_ColorantZoneDetail(Parse("<< /TCS 0.5 >>"), 0.25, 1.0));
    EXPECT_TRUE(set.UnifyDefaultStepLimit());

    std::vector<std::string> lines = Lines(set);
    ASSERT_EQ(lines.size(), 32u + 2 * 3);
    EXPECT_EQ(lines[32], "Colorant Zone Details[Gold]");
    EXPECT_EQ(lines[36], "Step Limit         : 30%");
}

TEST_F(TPDF_TrappingParametersTest, TreatAsBlack)
{
    // Black sits exactly at the set's Black Density Limit (1.6).
    auto ink = [this](const char* name, double density, int32_t type) {
        return TPDF_DeviceColorant(name, density, type, CPDF_ColorSpace::MakeDeviceCMYK(),
                                   CPDF_Color(std::vector<double>{0, 0, 0, 1}), &doc);
    };
    const TPDF_ColorantDetails details(
        std::vector<TPDF_DeviceColorant>{ink("Black", 1.6, TPDF_CT_Normal), ink("Cyan", 0.61, TPDF_CT_Normal),
                                         ink("Gold", 0.1, TPDF_CT_Opaque), ink("Varnish", 3, TPDF_CT_Transparent),
                                         ink("Foil", 3, TPDF_CT_OpaqueIgnore)},
        {}, &doc);
    TPDF_TrappingParameters set(&doc);
    struct Case {
        const char* colorant;
        bool black;
    } cases[] = {{"Black", true}, {"Cyan", false}, {"Gold", true}, {"Varnish", false}, {"Foil", false}};
    for (const Case& c : cases)
        EXPECT_EQ(set.GetTreatAsBlack(c.colorant, details), c.black) << c.colorant;

    // The density rule's own answer writes nothing.
    set.SetTreatAsBlack("Black", details, true);
    EXPECT_FALSE(set.GetObject().GetImpl()->DictKnown(set.GetObject(), "CZD"));
    // An override of a Normal ink makes its zone entry from the set's defaults.
    set.SetDefaultStepLimit(0.4);
    set.SetDefaultTrapColorScaling(0.8);
    set.SetTreatAsBlack("Cyan", details, true);
    std::ostringstream zone;
    set.GetObject().Get("CZD").Get("Cyan").Print(zone);
    EXPECT_EQ(zone.str(), "-dict- (3 keys: /SL /TCS /VAXO_BINK)");
    const TPDF_ColorantZoneDetail cyan = set.GetColorantZoneDetails("Cyan");
    EXPECT_EQ(cyan.GetStepLimit(), 0.4);
    EXPECT_EQ(cyan.GetTrapColorScaling(), 0.8);
    EXPECT_TRUE(cyan.GetTreatAsBlack());
    EXPECT_TRUE(set.GetTreatAsBlack("Cyan", details));
    set.SetTreatAsBlack("Black", details, false);
    EXPECT_FALSE(set.GetTreatAsBlack("Black", details));
    // Back to the density rule: the override goes, the entry stays.
    set.SetTreatAsBlack("Black", details, true);
    EXPECT_FALSE(set.GetColorantZoneDetails("Black").HasTreatAsBlack());
    EXPECT_TRUE(set.GetObject().Get("CZD").GetImpl()->DictKnown(set.GetObject().Get("CZD"), "Black"));

    // Type decides for other inks, whatever their zone entry holds; an
    // override stored for them is removed by the setter.
    TPDF_ColorantZoneDetail gold(0.25, 1.0, &doc);
    gold.SetTreatAsBlack(false);
    set.SetColorantZoneDetails("Gold", gold);
    EXPECT_TRUE(set.GetTreatAsBlack("Gold", details));
    set.SetTreatAsBlack("Gold", details, false);
    EXPECT_FALSE(set.GetColorantZoneDetails("Gold").HasTreatAsBlack());

    // A colorant entry that is no dictionary is an undefined colorant, a
    // coded refusal (it was read as a dictionary and ended in a fatal report).
    const TPDF_ColorantDetails damaged(Parse("<< /CD << /Cyan 7 >> >>"));
    try {
        set.GetTreatAsBlack("Cyan", damaged);
        ADD_FAILURE() << "no error";
    } catch (const TPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1200016);
    } catch (const GLIB_FatalException& e) {
        ADD_FAILURE() << "a fatal report in place of the refusal: " << VX_FatalText(e);
    }

    // An override that is no boolean and an unknown colorant fail.
    TPDF_TrappingParameters bad = Set("<< /CZD << /Cyan << /VAXO_BINK 1 >> >> >>");
    EXPECT_THROW(bad.GetTreatAsBlack("Cyan", details), GLIB_Exception);
    try {
        set.SetTreatAsBlack("Silver", details, true);
        ADD_FAILURE() << "no error";
    } catch (const TPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1200016);
        EXPECT_EQ(e.GetNarrowMessage(), "Colorant Silver is undefined.");
    }
}

TEST_F(TPDF_TrappingParametersTest, Validation)
{
    std::string report;
    EXPECT_FALSE(TPDF_TrappingParameters::Validate(Parse("<< /TW 20 >>"), &report));
    EXPECT_EQ(report, "Key TW must specify a number between 0.03 and 15, found: 20");
    EXPECT_TRUE(TPDF_TrappingParameters::Validate(Parse("<< /VAXO_BITMAP 3 /VAXO_KEEPAWAY 2 >>"), &report));
    EXPECT_EQ(report, "");
    EXPECT_FALSE(TPDF_TrappingParameters::Validate(
        Parse("<< /VAXO_LINEJOIN 2 /IR 5 /CZD << /Gold << /SL 2 >> /Silver << /SL 0.5 >> >> >>"), &report));
    EXPECT_EQ(report, "Key VAXO_LINEJOIN must specify a Name, found: 2 of type Integer\n"
                      "Key IR must specify a number between 10 and 1000, found: 5\n"
                      "Colorant zone detail 'Gold' is invalid: Key SL must specify a number between 0 and 1.01, "
                      "found: 2");
    EXPECT_FALSE(TPDF_TrappingParameters::Validate(Parse("<< /CZD [1] >>"), &report));
    EXPECT_EQ(report, "Key CZD must specify a dictionary, found: [ 1 ] of type Array");
    EXPECT_FALSE(TPDF_TrappingParameters::Validate(Parse("7"), nullptr));
}

}  // namespace
