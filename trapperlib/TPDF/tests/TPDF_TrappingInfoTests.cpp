// Trapping details and trapping info: construction, the trap order, the
// details of a page's colour spaces, restamps, equality, listings and the
// validators' messages.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CPDF/document/CPDF_Page.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/TPDF_EnumNames.h"
#include "TPDF/TPDF_Exception.h"
#include "TPDF/parameters/TPDF_NeutralDensities.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "TPDF/parameters/TPDF_TrappingNames.h"

namespace {

using Names = std::vector<std::string>;

class TPDF_TrappingInfoTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object Parse(const std::string& text) const { return doc.ParseObject(text.c_str(), 0); }
    void TearDown() override { TPDF_SetTrappingInfoVersion(""); }

    TPDF_DeviceColorant Ink(const std::string& name, double density = 0.5) const
    {
        return TPDF_DeviceColorant(name, density, TPDF_CT_Normal, CPDF_ColorSpace::MakeDeviceCMYK(),
                                   CPDF_Color(std::vector<double>{0, 0, 0, 1}), &doc);
    }
    static std::string Version(const TPDF_TrappingInfo& info) { return info.GetObject().GetString("Version", "?"); }

    // A page whose resources name the given colour spaces, as "/CSn <space>"
    // entries of its ColorSpace dictionary.
    CPDF_Page Page(const std::string& spaces) const
    {
        return CPDF_Page(Parse("<< /Type /Page /Resources << /ColorSpace << " + spaces + " >> >> >>"));
    }

    static std::string Messages(bool (*validate)(const GLOB_Object&, std::string*), const GLOB_Object& object)
    {
        std::string report;
        const bool valid = validate(object, &report);
        EXPECT_EQ(valid, report.empty());
        return valid ? "ok" : report;
    }
};

const char* const kGold =
    "[/Separation /Gold /DeviceRGB << /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [1 0.8 0] /N 1 >>]";

TEST_F(TPDF_TrappingInfoTest, NewInfoAndItsSets)
{
    TPDF_SetTrappingInfoVersion("Trapwright 2.1");
    TPDF_TrappingInfo info(nullptr);
    EXPECT_EQ(Version(info), "Trapwright 2.1");
    EXPECT_TRUE(info.GetTrappingDetails().GetColorantNames().empty());
    EXPECT_FALSE(info.GetTrappingDetails().HasTrapOrder());
    EXPECT_EQ(info.GetObject().Get("TP").GetImpl()->DictCountKeys(info.GetObject().Get("TP")), 0);
    EXPECT_EQ(info.GetParameterSetCount(), 0);
    EXPECT_FALSE(info.HasTrapParams());
    EXPECT_TRUE(TPDF_TrappingInfo::Validate(info.GetObject(), nullptr));

    // A new name is referenced last and restamps; a replaced set keeps its
    // place and the old stamp; the stored set is a copy.
    TPDF_TrappingParameters first(&doc), second(&doc);
    first.SetTrapWidth(0.5);
    second.SetTrapWidth(0.75);
    info.SetTrapParams(first);
    TPDF_SetTrappingInfoVersion("Trapwright 2.2");
    info.SetTrapParams(second);
    EXPECT_EQ(Version(info), "Trapwright 2.1");
    EXPECT_EQ(info.GetParameterSetCount(), 1);
    second.SetTrapWidth(1.0);
    EXPECT_EQ(info.GetTrapParams().GetTrapWidth(), 0.75);
    info.SetParameterSet(TPDF_Name_OverprintParams, first);
    EXPECT_EQ(Version(info), "Trapwright 2.2");
    EXPECT_EQ(info.GetParameterSetName(0), "TRAPPARAMS");
    EXPECT_EQ(info.GetParameterSetName(1), "OVERPRINTPARAMS");

    // Removing a referenced set leaves the stamp; removing an unknown one restamps.
    TPDF_SetTrappingInfoVersion("Trapwright 2.3");
    info.RemoveParameterSet(TPDF_Name_TrapParams);
    EXPECT_EQ(Version(info), "Trapwright 2.2");
    EXPECT_EQ(info.GetParameterSetCount(), 1);
    EXPECT_FALSE(info.HasTrapParams());
    EXPECT_TRUE(info.GetTrapParams().GetObject().GetType() == GLOB_TypeNull);
    info.RemoveParameterSet("JTPPARAMS");
    EXPECT_EQ(Version(info), "Trapwright 2.3");

    // Details stored later are a copy; details given to the constructor in
    // the same back end are the very object.
    TPDF_ColorantDetails details(&doc);
    TPDF_TrappingInfo shared(TPDF_Name_TrapParams, first, details, &doc);
    details.AddColorant(Ink("Gold"));
    EXPECT_TRUE(shared.GetTrappingDetails().HasColorant("Gold"));
    EXPECT_EQ(shared.GetTrapParams().GetTrapWidth(), 0.5);
    shared.SetTrappingDetails(details);
    details.AddColorant(Ink("Silver"));
    EXPECT_FALSE(shared.GetTrappingDetails().HasColorant("Silver"));
}

TEST_F(TPDF_TrappingInfoTest, Equality)
{
    TPDF_TrappingParameters a(&doc), b(&doc);
    b.SetTrapWidth(0.5);
    TPDF_ColorantDetails details(std::vector<TPDF_DeviceColorant>{Ink("Gold")}, Names{}, &doc);
    TPDF_TrappingInfo one(details, &doc), two(details, &doc);
    one.SetParameterSet("A", a);
    one.SetParameterSet("B", b);
    two.SetParameterSet("B", b);
    EXPECT_FALSE(one.IsEqual(two));  // one reference more
    two.SetParameterSet("A", a);
    EXPECT_TRUE(one.IsEqual(two));  // other order
    two.SetParameterSet("A", b);
    EXPECT_FALSE(one.IsEqual(two));
    two.SetParameterSet("A", a);
    // Both were built around the one details object; a copy that differs.
    TPDF_ColorantDetails denser(std::vector<TPDF_DeviceColorant>{Ink("Gold", 0.7)}, Names{}, &doc);
    two.SetTrappingDetails(denser);
    EXPECT_FALSE(one.IsEqual(two));
}

TEST_F(TPDF_TrappingInfoTest, ColorantNamesAndTrapOrder)
{
    TPDF_ColorantDetails details(Parse("<< /CD << /b << >> /A << >> /a << >> >> >>"));
    EXPECT_EQ(details.GetColorantNames(), (Names{"A", "a", "b"}));
    EXPECT_FALSE(details.HasTrapOrder());
    EXPECT_EQ(details.GetTrapOrder(), (Names{"A", "a", "b"}));

    const std::vector<TPDF_DeviceColorant> inks{Ink("Cyan"), Ink("Magenta"), Ink("Black"), Ink("Yellow")};
    TPDF_ColorantDetails cmyk(inks, Names{"Black", "Cyan"}, &doc);
    EXPECT_EQ(cmyk.GetTrapOrder(), (Names{"Black", "Cyan", "Magenta", "Yellow"}));
    cmyk.SetTrapOrder(Names{"Gold", "Cyan"});
    EXPECT_EQ(cmyk.GetTrapOrder(), (Names{"Gold", "Cyan", "Black", "Magenta", "Yellow"}));
    std::ostringstream stored;
    cmyk.GetObject().Get("TO").Print(stored);
    EXPECT_EQ(stored.str(), "[ Gold Cyan Black Magenta Yellow ]");

    try {
        cmyk.FindColorant("Gold");
        ADD_FAILURE() << "no error";
    } catch (const TPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1200016);
        EXPECT_EQ(e.GetNarrowMessage(), "Colorant Gold is undefined.");
    }
    // Adding replaces the colorant of that name and leaves the order.
    cmyk.AddColorant(Ink("Cyan", 0.9));
    EXPECT_EQ(cmyk.FindColorant("Cyan").GetNeutralDensity(), 0.9);
    EXPECT_EQ(cmyk.GetColorantNames().size(), 4u);

    // The listing follows the stored order; undefined names say so.
    std::string expected = "Colorant[1 of 5]\n"
                           "Name              : Gold\n"
                           "Colorant attributes are undefined\n";
    const char* listed[4][2] = {{"Cyan", "0.9"}, {"Black", "0.5"}, {"Magenta", "0.5"}, {"Yellow", "0.5"}};
    for (int i = 0; i < 4; ++i)
        expected += "Colorant[" + std::to_string(i + 2) + " of 5]\n"
                    "Name              : " + std::string(listed[i][0]) + "\n"
                    "Neutral Density   : " + listed[i][1] + "\n"
                    "Ink Type          : Normal\n"
                    "Recipe colorspace : ColorSpace: DeviceCMYK\n"
                    "Recipe tints      : Color: 0 0 0 1 \n\n";
    std::ostringstream listing;
    listing << cmyk;
    EXPECT_EQ(listing.str(), expected);

    std::ostringstream info;
    TPDF_TrappingInfo withSet(TPDF_Name_TrapParams, TPDF_TrappingParameters(&doc), cmyk, &doc);
    info << withSet;
    std::ostringstream set;
    set << withSet.GetTrapParams();
    EXPECT_EQ(info.str(), "Trapping Details:" + listing.str() + "\nTrapping Parameters[TRAPPARAMS]\n" + set.str());
}

TEST_F(TPDF_TrappingInfoTest, DetailsOfAPage)
{
    // Cyan is a process ink, the Indexed space's base is the Gold already
    // met, and the DeviceN space adds Silver only.
    const std::string spaces = std::string("/CS0 [/Separation /Cyan /DeviceCMYK << /FunctionType 2 /Domain [0 1] "
                                           "/C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>] /CS1 ") +
                               kGold + " /CS2 [/Indexed " + kGold + " 1 <00ff>] /CS3 [/DeviceN [/Gold /Silver] "
                               "/DeviceCMYK null]";
    const CPDF_Page page = Page(spaces);
    // The DeviceN tint transform: (gold, silver) to (0, 0, gold, silver).
    const GLOB_Object deviceN = page.GetDict().Get("Resources").Get("ColorSpace").Get("CS3");
    deviceN.GetImpl()->ArrayPut(deviceN, 3,
                                doc.NewStream(GLOB_StreamData(std::string("{ 0 0 4 2 roll }")),
                                              Parse("<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1] >>")));

    const TPDF_ColorantDetails details(page, &doc);
    EXPECT_EQ(details.GetTrapOrder(), (Names{"Cyan", "Magenta", "Yellow", "Black", "Gold", "Silver"}));
    EXPECT_EQ(details.GetColorantNames(), (Names{"Black", "Cyan", "Gold", "Magenta", "Silver", "Yellow"}));
    EXPECT_TRUE(TPDF_ColorantDetails::Validate(details.GetObject(), nullptr));

    const double swop[4] = {0.61, 0.76, 0.16, 1.7};
    for (int32_t i = 0; i < 4; ++i) {
        const TPDF_DeviceColorant ink = details.FindColorant(TPDF_GetProcessColorantName(i));
        EXPECT_EQ(ink.GetNeutralDensity(), swop[i]);
        EXPECT_EQ(ink.GetColorantType(), TPDF_CT_Normal);
        EXPECT_EQ(ink.GetColorSpace().GetFamily(), CPDF_CST_DeviceCMYK);
        EXPECT_EQ(ink.GetRecipe().GetComponent(i), 1.0);
    }
    const TPDF_DeviceColorant gold = details.FindColorant("Gold");
    EXPECT_EQ(gold.GetColorSpace().GetFamily(), CPDF_CST_DeviceRGB);
    EXPECT_TRUE(gold.GetRecipe().IsEqual(CPDF_Color(std::vector<double>{1, 0.8, 0}), 1e-6));
    // As CMYK 0 0.2 1 0 with SWOP densities: full yellow 1.7 × 0.6 × 0.16 =
    // 0.1632; magenta 0.2: -1.7 log10(1 - 0.2 (1 - 10^(-0.456))) = 0.10283.
    EXPECT_NEAR(gold.GetNeutralDensity(), 0.26603, 1e-4);
    // Silver alone at full tint is full black: the black ink's density.
    const TPDF_DeviceColorant silver = details.FindColorant("Silver");
    EXPECT_EQ(silver.GetColorSpace().GetFamily(), CPDF_CST_DeviceCMYK);
    EXPECT_TRUE(silver.GetRecipe().IsEqual(CPDF_Color(std::vector<double>{0, 0, 0, 1}), 1e-6));
    EXPECT_NEAR(silver.GetNeutralDensity(), 1.734, 1e-3);

    // "All" names no ink of its own.
    const TPDF_ColorantDetails lab(
        Page("/CS0 [/Separation /All [/Lab << /WhitePoint [0.9505 1 1.089] >>] << /FunctionType 2 /Domain [0 1] "
             "/C0 [100 0 0] /C1 [0 0 0] /N 1 >>]"),
        nullptr);
    EXPECT_EQ(lab.GetTrapOrder(), (Names{"Cyan", "Magenta", "Yellow", "Black"}));

    // An alternate space the trapper cannot take stops the build, whatever the ink.
    for (const char* name : {"Gold", "All"}) {
        try {
            TPDF_ColorantDetails(Page(std::string("/CS0 [/Separation /") + name + " [/Indexed /DeviceRGB 1 <000000ffffff>] "
                                      "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>]"),
                                 &doc);
            ADD_FAILURE() << "no error for " << name;
        } catch (const TPDF_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1200004);
            EXPECT_EQ(e.GetNarrowMessage(), "The file contains device-independent colors and must be processed by "
                                            "the colour mapper before trapping.");
        }
    }
}

TEST_F(TPDF_TrappingInfoTest, DetailsValidation)
{
    const std::string ink = "<< /CN /Cyan /ND 0.6 /Alternate /DeviceCMYK /VAXO_Recipe [1 0 0 0] >>";
    struct Case {
        std::string details;
        std::string messages;
    } cases[] = {
        {"<< /CD << /Cyan " + ink + " >> /TO [/Cyan] >>", "ok"},
        {"[1]", "Trapping details object is not a dictionary, found: [ 1 ] of type Array"},
        {"<< /TO [/Cyan] >>", "Key CD must specify a dictionary, found: null of type Null\n"
                              "Key value TO[0] must be colorant name, found: Cyan of type Name"},
        {"<< /CD << /Cyan " + ink + " >> /TO [/Cyan 3 /Gold] >>",
         "Key value TO[1] must be colorant name, found: 3 of type Integer\n"
         "Key value TO[2] must be colorant name, found: Gold of type Name"},
        {"<< /CD << /Cyan " + ink + " >> /TO /Cyan >>",
         "Key TO must specify an array of colorant names, found: Cyan of type Name"},
        // Only the first failing colorant is reported.
        {"<< /CD << /A << /ND 20 /Alternate /DeviceGray /VAXO_Recipe [0] >> /B << /ND 30 >> >> >>",
         "Key ND must specify a number between 0 and 10, found: 20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Messages(TPDF_ColorantDetails::Validate, Parse(c.details)), c.messages) << c.details;
}

TEST_F(TPDF_TrappingInfoTest, InfoValidation)
{
    const std::string details = "/T << /D << /CD << >> >> >>";
    struct Case {
        std::string info;
        std::string messages;
    } cases[] = {
        {"<< " + details + " /TP << /TRAPPARAMS << /TW 1 >> >> /TR [<< /TP /TRAPPARAMS >>] >>", "ok"},
        {"/Name", "Trapping Info object is not a dictionary, found: Name of type Name"},
        // Both groups are reported; a missing "TP" ends the checks.
        {"<< /TR 5 >>", "The required T key is missing\n"
                        "The required TP key is missing from the trapping info object."},
        {"<< /T 1 /TP 2 >>", "The T key must be a dictionary, found: 1 of type Integer\n"
                             "The TP key must specify a dictionary, found: 2 of type Integer"},
        {"<< /T << >> /TP << >> >>", "The required D key is missing from the trapping object.\n"
                                     "The required TR key is missing from the trapping info object."},
        {"<< /T << /D 4 >> /TP << >> /TR << >> >>",
         "Trapping details object is not a dictionary, found: 4 of type Integer\n"
         "The TR key must specify a valid array, found: -dict- (0 keys) of type Dict"},
        {"<< " + details + " /TP << /A << /TW 20 >> /B [] >> /TR [7 << >> << /TP (A) >> << /TP /C >> << /TP /A >> "
         "<< /TP /B >>] >>",
         "Value TR[0] must be a dictionary, found 7 of type Integer\n"
         "Value TR[1] is missing the required TP key\n"
         "Value TR[2] spcifies an invalid TP key, found (A) of type String\n"
         "Trapping parameters 'C' is missing from the trapping parameters dictionary\n"
         "The trapping parameters 'A' are invalid: Key TW must specify a number between 0.03 and 15, found: 20\n"
         "The trapping parameters 'B' are invalid: Trapping parameters are not a dictionary, found: [ ] of type Array"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Messages(TPDF_TrappingInfo::Validate, Parse(c.info)), c.messages) << c.info;
}

}  // namespace

// A stored info that lacks its details, sets or references (or holds them as
// the wrong kind) reads as one without them: no sets, empty details, a listing
// and comparisons that do not fail.
TEST_F(TPDF_TrappingInfoTest, MissingOrWrongKindPartsReadAsAbsent)
{
    const struct {
        const char* text;
        bool hasTrapParams;
    } cases[] = {
        {"<< >>", false},
        {"<< /T 3 /TP [ 1 ] /TR << >> >>", false},
        {"<< /T << /D 7 >> /TP << /TRAPPARAMS << >> >> /TR 5 >>", true},
        {"<< /T << >> /TP << >> /TR [ 4 << /TP 5 >> ] >>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TPDF_TrappingInfo info(Parse(c.text));
        EXPECT_EQ(info.HasTrapParams(), c.hasTrapParams);
        EXPECT_EQ(info.GetParameterSetName(0), "");
        std::ostringstream listing;
        EXPECT_NO_THROW(info.Dump(listing));
        EXPECT_NO_THROW((void)info.IsEqual(info));
    }
}
