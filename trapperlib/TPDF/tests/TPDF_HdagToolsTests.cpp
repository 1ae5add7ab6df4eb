// The other trapper's trap data in a page: reading its colorants and its
// parameter set into the own trapping info, and removing its traps.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TPDF/TPDF_EnumNames.h"
#include "TPDF/page/TPDF_HdagTools.h"
#include "TPDF/parameters/TPDF_NeutralDensities.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

using Names = std::vector<std::string>;

const char* const kSpaces =
    "/CS0 [/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.2 0.9 0] /N 1 >>] "
    "/CS1 [/Separation /Teal /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0.9 0 0.4 0] /N 1 >>]";

class TPDF_HdagToolsTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();

    GLOB_Object Parse(const std::string& text) const { return doc.ParseObject(text.c_str(), 0); }

    // A page using Gold and Teal, with "HDAG_Tools" given as object text.
    CPDF_Page Page(const std::string& tools) const
    {
        return CPDF_Page(Parse("<< /Type /Page /Resources << /ColorSpace << " + std::string(kSpaces) + " >> >> " +
                               (tools.empty() ? "" : "/HDAG_Tools " + tools) + " >>"));
    }
    // Trap information holding the parameter entries as the set "Set1".
    static std::string WithSet(const std::string& entries, const std::string& more = "")
    {
        return "<< /TrapInfo << /TR [<< /TP /Set1 >>] /TP << /Set1 << " + entries + " >> >> " + more + " >> >>";
    }
    static Names Order(const TPDF_TrappingInfo& info) { return info.GetTrappingDetails().GetTrapOrder(); }
    std::string Trapped() const { return doc.GetInfoDict().GetName("Trapped", ""); }
};

TEST_F(TPDF_HdagToolsTest, PagesWithoutToolsDictionary)
{
    TPDF_TrappingParameters defaults(static_cast<const GLOB_Doc*>(nullptr));
    defaults.SetTrapWidth(0.7);
    for (const char* tools : {"", "5", "[/SaveContents 1]", "(text)"}) {
        const CPDF_Page page = Page(tools);
        const TPDF_HdagTools hdag(page);
        EXPECT_TRUE(hdag.GetToolsDict().IsEmpty()) << tools;
        EXPECT_FALSE(hdag.IsTrapped()) << tools;
        EXPECT_FALSE(hdag.RemoveTraps()) << tools;
        EXPECT_EQ(Trapped(), "") << tools;
        const TPDF_TrappingInfo info = hdag.GetTrappingInfo(&defaults);
        EXPECT_EQ(Order(info), TPDF_ColorantDetails(page, nullptr).GetTrapOrder()) << tools;
        ASSERT_TRUE(info.HasTrapParams());
        EXPECT_TRUE(info.GetTrapParams().IsEqual(defaults));
        EXPECT_FALSE(hdag.GetTrappingInfo().HasTrapParams());
    }
}

TEST_F(TPDF_HdagToolsTest, RemoveTrapsRestoresSavedPage)
{
    const CPDF_Page page = Page("<< /SaveResource << /Font << /F1 << /Type /Font >> >> >> "
                                "/TrapInfo << /TO [/Black] >> /TrapMagicNumber 3 /Other 1 >>");
    const GLOB_Object tools = page.GetDict().Get("HDAG_Tools");
    tools.PutCopied("SaveContents", doc.NewStream(GLOB_StreamData("0 0 m 5 5 l S", GLOB_SourceModeCopy), doc.NewDict()));
    page.SetContents(doc.NewStream(GLOB_StreamData("trapped", GLOB_SourceModeCopy), doc.NewDict()));
    const TPDF_HdagTools hdag(page);
    EXPECT_TRUE(hdag.IsTrapped());
    EXPECT_TRUE(hdag.RemoveTraps());
    EXPECT_EQ(VX_ReadWholeStream(page.GetContents().GetStreamData()), "0 0 m 5 5 l S");
    EXPECT_EQ(page.GetDict().Get("Resources").Get("Font").Get("F1").GetName("Type", ""), "Font");
    for (const char* key : {"SaveContents", "SaveResource", "TrapInfo", "TrapMagicNumber"})
        EXPECT_FALSE(tools.GetImpl()->DictKnown(tools, key)) << key;
    EXPECT_TRUE(tools.GetImpl()->DictKnown(tools, "Other"));
    EXPECT_EQ(Trapped(), "False");
    EXPECT_FALSE(hdag.IsTrapped());
}

TEST_F(TPDF_HdagToolsTest, RemoveTrapsWithoutSavedContentsStillDropsTrapInfo)
{
    const CPDF_Page page = Page("<< /TrapInfo << >> /TrapMagicNumber 3 >>");
    const TPDF_HdagTools hdag(page);
    EXPECT_FALSE(hdag.IsTrapped());
    EXPECT_FALSE(hdag.RemoveTraps());
    EXPECT_FALSE(hdag.GetToolsDict().GetImpl()->DictKnown(hdag.GetToolsDict(), "TrapInfo"));
    EXPECT_FALSE(hdag.GetToolsDict().GetImpl()->DictKnown(hdag.GetToolsDict(), "TrapMagicNumber"));
    EXPECT_EQ(Trapped(), "False");
}

TEST_F(TPDF_HdagToolsTest, OlderLayoutIsRefusedAndPageLeftUnchanged)
{
    // Saved resources missing, or of a kind that cannot be page resources.
    for (const char* resources : {"", "/SaveResource 4"}) {
        const CPDF_Page page = Page(std::string("<< /SaveContents [] /TrapInfo << >> ") + resources + " >>");
        page.GetDict().PutCopied("Contents", doc.NewStream(GLOB_StreamData("trapped", GLOB_SourceModeCopy),
                                                           doc.NewDict()));
        std::ostringstream before;
        page.GetDict().Print(before);
        int code = 0;
        std::string message;
        try {
            TPDF_HdagTools(page).RemoveTraps();
        } catch (const GLIB_Exception& e) {
            code = e.GetCode();
            message = e.GetNarrowMessage();
        }
        EXPECT_EQ(code, 1200017) << resources;
        EXPECT_EQ(message, "This file contains an older version of the Heidelberg traps that cannot be removed by "
                           "the Vaxo PDF Trapper. Please use the Heidelberg Trapper to remove the traps from this "
                           "file before processing with the Vaxo PDF Trapper");
        std::ostringstream after;
        page.GetDict().Print(after);
        EXPECT_EQ(after.str(), before.str());
        EXPECT_EQ(Trapped(), "");
    }
}

TEST_F(TPDF_HdagToolsTest, TrapOrderFromTheOtherTrapper)
{
    const struct {
        std::string trapInfo;
        Names order;
    } cases[] = {
        // Names the page does not use are dropped; an explicit order without
        // used flags keeps out the process colorants it does not name.
        {"<< /TO [/Black /Gold /Orange /Cyan /Gold] /CD << >> >>", {"Black", "Gold", "Cyan"}},
        // Without an order: process colorants first, then the spots in page order.
        {"<< /CD << >> >>", {"Cyan", "Magenta", "Yellow", "Black", "Gold", "Teal"}},
        // An order without colorant table gets the page's other spots appended.
        {"<< /TO [/Teal /Black] >>", {"Teal", "Black", "Gold"}},
        // Used flags: Magenta and Yellow go, Black keeps its place, Cyan leads.
        {"<< /TO [/Gold /Black /Magenta] /CD << >> /ColorMatch << /UsedCMYK [true false false true] >> >>",
         {"Cyan", "Gold", "Black"}},
        // A non-boolean flag counts as used; a list of another length is no list.
        {"<< /TO [/Gold] /CD << >> /ColorMatch << /UsedCMYK [1 false false false] >> >>", {"Cyan", "Gold"}},
        {"<< /TO [/Gold] /CD << >> /ColorMatch << /UsedCMYK [false false false] >> >>", {"Gold"}},
        // Nothing left: Black alone.
        {"<< /TO [/Orange] /CD << >> /ColorMatch << /UsedCMYK [false false false false] >> >>", {"Black"}},
        // Wrong kinds read as absent.
        {"<< /TO /Gold /CD 7 >>", {"Cyan", "Magenta", "Yellow", "Black", "Gold", "Teal"}},
    };
    for (const auto& c : cases) {
        const TPDF_TrappingInfo info = TPDF_HdagTools(Page("<< /TrapInfo " + c.trapInfo + " >>")).GetTrappingInfo();
        EXPECT_EQ(Order(info), c.order) << c.trapInfo;
        EXPECT_EQ(info.GetTrappingDetails().GetColorantNames().size(), c.order.size()) << c.trapInfo;
    }
    const TPDF_TrappingInfo black = TPDF_HdagTools(Page(
        "<< /TrapInfo << /TO [] /CD << >> /ColorMatch << /UsedCMYK [false false false false] >> >> >>"))
                                        .GetTrappingInfo();
    const TPDF_DeviceColorant only = black.GetTrappingDetails().FindColorant("Black");
    EXPECT_DOUBLE_EQ(only.GetNeutralDensity(), TPDF_GetStandardNeutralDensity(TPDF_IS_Swop, TPDF_PC_Black));
    EXPECT_EQ(only.GetRecipe().GetNumComponents(), 4);
    EXPECT_EQ(only.GetRecipe().GetComponent(3), 1.0);
}

TEST_F(TPDF_HdagToolsTest, ColorantTableEntries)
{
    const TPDF_HdagTools hdag(Page("<< /TrapInfo << /TO [/Gold /Teal /Black] /CD << "
                                   "/Gold << /CMYK [0 -1 0.5 1.5] >> "
                                   "/Teal << /ND 12 /CT /Opaque /TreatAsBlack true >> "
                                   "/Black << /CT /Unknown /CMYK [0 0 0 (x)] /ND /High >> >> >> >>"));
    const TPDF_ColorantDetails details = hdag.GetTrappingInfo().GetTrappingDetails();
    const TPDF_DeviceColorant gold = details.FindColorant("Gold");
    const CPDF_Color recipe = gold.GetRecipe();
    ASSERT_EQ(recipe.GetNumComponents(), 4);
    EXPECT_EQ(recipe.GetComponent(0), 0.0);
    EXPECT_EQ(recipe.GetComponent(1), 0.0);
    EXPECT_EQ(recipe.GetComponent(2), 0.5);
    EXPECT_EQ(recipe.GetComponent(3), 1.0);
    // SWOP densities: full black 1.7 × 0.6 × 1.7 = 1.734; half yellow
    // -1.7 log10(1 - 0.5 (1 - 10^(-0.096))) = 0.07710.
    EXPECT_NEAR(gold.GetNeutralDensity(), 1.81110, 1e-5);
    const TPDF_DeviceColorant teal = details.FindColorant("Teal");
    EXPECT_NEAR(teal.GetNeutralDensity(), 10.0, 1e-5);
    EXPECT_EQ(teal.GetColorantType(), TPDF_CT_Opaque);
    const TPDF_DeviceColorant black = details.FindColorant("Black");
    EXPECT_EQ(black.GetColorantType(), TPDF_CT_Normal);  // unknown ink type; bad entries ignored
    EXPECT_NEAR(black.GetNeutralDensity(), 1.7, 1e-5);  // the SWOP black of a page without details

    EXPECT_EQ(TPDF_HdagTools::InkTypeFromName("Transparent"), TPDF_CT_Transparent);
    EXPECT_EQ(TPDF_HdagTools::InkTypeFromName("OpaqueIgnore"), TPDF_CT_OpaqueIgnore);
    EXPECT_EQ(TPDF_HdagTools::InkTypeFromName("opaque"), TPDF_CT_Normal);
}

TEST_F(TPDF_HdagToolsTest, TreatAsBlackReachesZoneDetailsOnlyWithAParameterSet)
{
    const std::string colorants = "/TO [/Gold /Black] /CD << /Gold << /TreatAsBlack true >> >>";
    const TPDF_TrappingInfo without = TPDF_HdagTools(Page("<< /TrapInfo << " + colorants + " >> >>")).GetTrappingInfo();
    EXPECT_FALSE(without.HasTrapParams());
    const TPDF_TrappingInfo with = TPDF_HdagTools(Page(WithSet("/TW 0.2", colorants))).GetTrappingInfo();
    ASSERT_TRUE(with.HasTrapParams());
    const TPDF_ColorantZoneDetail gold = with.GetTrapParams().GetColorantZoneDetails("Gold");
    EXPECT_TRUE(gold.HasTreatAsBlack());
    EXPECT_TRUE(gold.GetTreatAsBlack());
    EXPECT_FALSE(with.GetTrapParams().GetColorantZoneDetails("Black").HasTreatAsBlack());
    TPDF_TrappingParameters defaults(static_cast<const GLOB_Doc*>(nullptr));
    const TPDF_TrappingInfo fromDefault =
        TPDF_HdagTools(Page("<< /TrapInfo << " + colorants + " >> >>")).GetTrappingInfo(&defaults);
    EXPECT_TRUE(fromDefault.GetTrapParams().GetColorantZoneDetails("Gold").GetTreatAsBlack());
    EXPECT_FALSE(defaults.GetColorantZoneDetails("Gold").HasTreatAsBlack());  // the default set is copied
}

TEST_F(TPDF_HdagToolsTest, ParameterSetMapping)
{
    const TPDF_TrappingParameters own(static_cast<const GLOB_Doc*>(nullptr));
    using Check = std::function<void(const TPDF_TrappingParameters&)>;
    const struct {
        std::string entries;
        Check check;
    } cases[] = {
        {"/ITO 7", [](auto& p) { EXPECT_TRUE(p.GetImageToObjectTrapping()); EXPECT_FALSE(p.GetImageToImageTrapping()); }},
        {"/ITO 8", [](auto& p) { EXPECT_FALSE(p.GetImageToObjectTrapping()); EXPECT_TRUE(p.GetImageToImageTrapping()); }},
        {"/ITO 15.0", [](auto& p) { EXPECT_TRUE(p.GetImageToObjectTrapping()); EXPECT_TRUE(p.GetImageToImageTrapping()); }},
        {"/ITO 3", [&](auto& p) {
             EXPECT_EQ(p.GetImageToObjectTrapping(), own.GetImageToObjectTrapping());
             EXPECT_EQ(p.GetImageToImageTrapping(), own.GetImageToImageTrapping());
         }},
        {"/ITP 3", [](auto& p) { EXPECT_EQ(p.GetImageTrapPlacement(), TPDF_ITP_Spread); }},
        {"/ITP 4", [&](auto& p) { EXPECT_EQ(p.GetImageTrapPlacement(), own.GetImageTrapPlacement()); }},
        {"/TW 0.01 /TWY 99", [](auto& p) { EXPECT_NEAR(p.GetTrapWidth(), 0.03, 1e-9); EXPECT_NEAR(p.GetTrapHeight(), 15, 1e-9); }},
        {"/TW /Wide", [&](auto& p) { EXPECT_EQ(p.GetTrapWidth(), own.GetTrapWidth()); }},
        {"/BCL 0 /BDL 12 /SLA 2 /STL 0.5", [](auto& p) {
             EXPECT_NEAR(p.GetBlackColorLimit(), 0.01, 1e-9);
             EXPECT_NEAR(p.GetBlackDensityLimit(), 10, 1e-9);
             EXPECT_NEAR(p.GetStepLimitAbsolute(), 1.01, 1e-9);
             EXPECT_NEAR(p.GetSlidingTrapLimit(), 0.5, 1e-9);
         }},
        {"/CCH true /KAW true /MCO false /OPBG true", [](auto& p) {
             EXPECT_TRUE(p.GetClippedChoke3Color());
             EXPECT_TRUE(p.GetKeepAwayEnabled());
             EXPECT_FALSE(p.GetMiterCorners3Color());
             EXPECT_TRUE(p.GetBlackFillOverprint());
         }},
        {"/OPBS true", [](auto& p) { EXPECT_EQ(p.GetBlackStrokeWidthOverprintLimit(), 100.0); }},
        {"/OPBS false", [](auto& p) { EXPECT_EQ(p.GetBlackStrokeWidthOverprintLimit(), 0.0); }},
        {"/FM false /MIT 4", [](auto& p) { EXPECT_NEAR(p.GetMiterLimit(), 4, 1e-9); EXPECT_EQ(p.GetLineJoinStyle(), TPDF_LJS_Round); }},
        {"/FM true", [](auto& p) { EXPECT_NEAR(p.GetMiterLimit(), 1, 1e-9); EXPECT_EQ(p.GetLineJoinStyle(), TPDF_LJS_Bevel); }},
        {"/FM true /MIT 500", [](auto& p) { EXPECT_NEAR(p.GetMiterLimit(), 100, 1e-9); EXPECT_EQ(p.GetLineJoinStyle(), TPDF_LJS_Miter); }},
        {"/MIT 4", [&](auto& p) {
             EXPECT_EQ(p.GetMiterLimit(), own.GetMiterLimit());
             EXPECT_EQ(p.GetLineJoinStyle(), own.GetLineJoinStyle());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        const TPDF_TrappingInfo info = TPDF_HdagTools(Page(WithSet(c.entries))).GetTrappingInfo();
        ASSERT_TRUE(info.HasTrapParams());
        c.check(info.GetTrapParams());
    }
    // "TR" and "TP" that lead to no parameter dictionary give no set.
    for (const char* trapInfo : {"<< /TP << /Set1 << >> >> >>", "<< /TR [] /TP << /Set1 << >> >> >>",
                                 "<< /TR [<< /TP (Set1) >>] /TP << /Set1 << >> >> >>",
                                 "<< /TR [<< /TP /Set1 >>] /TP << /Set2 << >> >> >>",
                                 "<< /TR [<< /TP /Set1 >>] /TP << /Set1 5 >> >>"})
        EXPECT_FALSE(TPDF_HdagTools(Page(std::string("<< /TrapInfo ") + trapInfo + " >>")).GetTrappingInfo().HasTrapParams())
            << trapInfo;
}

TEST_F(TPDF_HdagToolsTest, StepLimitsAndScalingPerColorant)
{
    const std::string colorants = "/TO [/Gold /Teal /Black] /CD << >>";
    const struct {
        std::string entries;
        std::vector<std::pair<std::string, std::pair<double, double>>> zones;
    } cases[] = {
        {"/SL [0.25 0.5]", {{"Teal", {0.5, 1.0}}}},
        {"/TCS 0.5", {{"Gold", {0.25, 0.5}}, {"Teal", {0.25, 0.5}}, {"Black", {0.25, 0.5}}}},
        {"/SL [2 /x 0.25] /TCS [1 1 -3]", {{"Gold", {1.01, 1.0}}, {"Black", {0.25, 0.0}}}},
        {"/SL 0.25000001", {}},
        {"/SL (0.5)", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        const TPDF_TrappingInfo info = TPDF_HdagTools(Page(WithSet(c.entries, colorants))).GetTrappingInfo();
        ASSERT_TRUE(info.HasTrapParams());
        const TPDF_TrappingParameters set = info.GetTrapParams();
        std::vector<std::pair<std::string, GLOB_Object>> entries;
        set.GetColorantZoneDetailEntries(entries);
        ASSERT_EQ(entries.size(), c.zones.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].first, c.zones[i].first);
            const TPDF_ColorantZoneDetail zone = set.GetColorantZoneDetails(c.zones[i].first);
            EXPECT_NEAR(zone.GetStepLimit(), c.zones[i].second.first, 1e-5);
            EXPECT_NEAR(zone.GetTrapColorScaling(), c.zones[i].second.second, 1e-5);
        }
    }
}

TEST_F(TPDF_HdagToolsTest, ColorantsFromToolsDictionaryAndDefaults)
{
    // Without usable trap information the dictionary itself is read.
    const TPDF_HdagTools fromTools(Page("<< /TrapInfo 5 /TO [/Teal /Black] /CD << >> >>"));
    EXPECT_EQ(Order(fromTools.GetTrappingInfo()), (Names{"Teal", "Black"}));

    TPDF_ColorantDetails defaults(static_cast<const GLOB_Doc*>(nullptr));
    defaults.AddColorant(TPDF_DeviceColorant("Teal", 0.9, TPDF_CT_Opaque, CPDF_ColorSpace::MakeDeviceCMYK(),
                                             CPDF_Color(std::vector<double>{1, 0, 0, 0})));
    defaults.AddColorant(TPDF_DeviceColorant("Cyan", 0.5, TPDF_CT_Normal, CPDF_ColorSpace::MakeDeviceCMYK(),
                                             CPDF_Color(std::vector<double>{1, 0, 0, 0})));
    TPDF_ColorantDetails details(static_cast<const GLOB_Doc*>(nullptr));
    Names black = {"stale"};
    fromTools.GetColorantDetails(defaults, details, black);
    EXPECT_TRUE(black.empty());
    EXPECT_EQ(details.GetTrapOrder(), (Names{"Teal", "Black"}));
    EXPECT_EQ(details.FindColorant("Teal").GetColorantType(), TPDF_CT_Opaque);

    // No dictionary: the page's details, with the colorants the defaults
    // hold replaced and ordered first.
    TPDF_HdagTools(Page("")).GetColorantDetails(defaults, details, black);
    EXPECT_EQ(details.GetTrapOrder(), (Names{"Cyan", "Teal", "Black", "Gold", "Magenta", "Yellow"}));
    EXPECT_NEAR(details.FindColorant("Cyan").GetNeutralDensity(), 0.5, 1e-5);
}

TEST_F(TPDF_HdagToolsTest, Listing)
{
    std::ostringstream listing;
    listing << TPDF_HdagTools(Page("<< /SaveContents [] >>"));
    const std::string text = listing.str();
    EXPECT_EQ(text.rfind("IsValid : true\nIsTrapped : true\nTrapping Info      : \n", 0), 0u) << text;
    std::ostringstream none;
    none << TPDF_HdagTools(Page(""));
    EXPECT_EQ(none.str().rfind("IsValid : false\nIsTrapped : false\n", 0), 0u);
}

} // namespace
