// Report settings of check codes from a profile: the category tables, the
// answer cache, the name lookups, and the report-level texts.

#include <gtest/gtest.h>

#include "GLIB/GLIB_FatalException.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "PPRP/PPRP_ListenerColorCategoryUtils.h"
#include "PPRP/PPRP_ListenerDocumentFormatAndSecurityUtils.h"
#include "PPRP/PPRP_ListenerDocumentInfoUtils.h"
#include "PPRP/PPRP_ListenerFontCategoryUtils.h"
#include "PPRP/PPRP_ListenerImageCategoryUtils.h"
#include "PPRP/PPRP_ListenerOPICategoryUtils.h"
#include "PPRP/PPRP_ListenerPDFX1aCategoryUtils.h"
#include "PPRP/PPRP_ListenerPageCategoryUtils.h"
#include "PPRP/PPRP_ListenerSpotColorCategoryUtils.h"
#include "PPRP/PPRP_ListenerTextLineArtCategoryUtils.h"
#include "PPRP/PPRP_ListenerUtils.h"
#include "PPRP/PPRP_ReportLevel.h"
#include "PPTL/PPTL_Params.h"
#include "testsupport/VX_LogCapture.h"

namespace {
class PPRP_Listener : public ::testing::Test {
protected:
    PPRP_Listener() : doc(GLOB_NewMemoryDoc())
    {
        doc.Create("%VaxoPrefs-1.0", 0);
        const PPTL_Params bound(doc);
        profile = std::make_unique<PPTL_Params>(bound);
    }

    // Every category on the profile's groups.
    void RegisterAll(PPRP_ListenerUtils& utils, bool colorFix = false, bool spotFix = false) const
    {
        utils.AddCategoryUtils(new PPRP_ListenerDocumentInfoUtils(profile->GetDocumentInfoParams()));
        utils.AddCategoryUtils(
            new PPRP_ListenerDocumentFormatAndSecurityUtils(profile->GetDocumentParams(), profile->GetMetadataParams()));
        utils.AddCategoryUtils(new PPRP_ListenerPageCategoryUtils(profile->GetPageParams()));
        utils.AddCategoryUtils(new PPRP_ListenerFontCategoryUtils(profile->GetFontsParams()));
        utils.AddCategoryUtils(new PPRP_ListenerColorCategoryUtils(profile->GetColorParams(), colorFix));
        utils.AddCategoryUtils(new PPRP_ListenerSpotColorCategoryUtils(profile->GetSpotColorParams(), spotFix));
        utils.AddCategoryUtils(new PPRP_ListenerImageCategoryUtils(profile->GetImageParams()));
        utils.AddCategoryUtils(new PPRP_ListenerOPICategoryUtils(profile->GetOPIParams()));
        utils.AddCategoryUtils(new PPRP_ListenerTextLineArtCategoryUtils(profile->GetTextLineArtParams()));
        utils.AddCategoryUtils(new PPRP_ListenerPDFX1aCategoryUtils(profile->GetPDFXParams()));
    }

    GLOB_Doc doc;
    std::unique_ptr<PPTL_Params> profile;
};
}  // namespace

TEST_F(PPRP_Listener, LevelsAndFixesComeFromTheGroupKeys)
{
    const PPTL_TextLineArtParams text = profile->GetTextLineArtParams();
    text.SetReportThinLines(PPTL_ReportLevel::Warning);
    text.SetIncreaseThinLines(true);
    text.SetReportSmallText(PPTL_ReportLevel::Notify);
    PPRP_ListenerUtils utils;
    utils.AddCategoryUtils(new PPRP_ListenerTextLineArtCategoryUtils(text));

    std::string level;
    EXPECT_TRUE(utils.GetReportLevelText(1464035, level));
    EXPECT_EQ(level, "Warning");
    EXPECT_TRUE(utils.IsFixRequested(1464035));
    EXPECT_TRUE(utils.GetReportLevelText(1464031, level));
    EXPECT_EQ(level, "Information");
    EXPECT_FALSE(utils.IsFixRequested(1464031));
    EXPECT_TRUE(utils.GetReportLevelText(1464036, level));  // /Ignore reads as information too
    EXPECT_EQ(level, "Information");

    // Answers are kept: a later change to the profile is not seen.
    text.SetReportThinLines(PPTL_ReportLevel::Error);
    EXPECT_TRUE(utils.GetReportLevelText(1464035, level));
    EXPECT_EQ(level, "Warning");
    PPRP_ListenerUtils fresh;
    fresh.AddCategoryUtils(new PPRP_ListenerTextLineArtCategoryUtils(text));
    EXPECT_TRUE(fresh.GetReportLevelText(1464035, level));
    EXPECT_EQ(level, "Error");
}

TEST_F(PPRP_Listener, FixedLevelsRulesAndUnknownCodes)
{
    PPRP_ListenerUtils utils;
    RegisterAll(utils, true, false);
    std::string level = "untouched";
    EXPECT_FALSE(utils.GetReportLevelText(1464021, level));
    EXPECT_EQ(level, "untouched");
    EXPECT_FALSE(utils.IsFixRequested(1464021));

    struct Case {
        uint32_t code;
        const char* level;
        bool fix;
    } cases[] = {
        {1464009, "Error", false},        // fixed, whatever the image group holds
        {1464140, "Information", true},   // fixed notify with a fix
        {1464088, "Information", true},   // document group defaults: notify, compress
        {1464017, "Information", true},   // the colour fix given to the constructor
        {1464018, "Information", false},  // the spot-colour fix given to the constructor
        {1464080, "Error", false},
        {1464011, "Error", false},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(utils.GetReportLevelText(c.code, level)) << c.code;
        EXPECT_EQ(level, c.level) << c.code;
        EXPECT_EQ(utils.IsFixRequested(c.code), c.fix) << c.code;
    }

    PPRP_ReportSettings settings;
    EXPECT_TRUE(utils.GetReportSettings(1464015, settings));
    EXPECT_TRUE(settings.extra);
    EXPECT_TRUE(settings.fix);

    // Rules over several keys.
    const PPTL_PageParams page = profile->GetPageParams();
    page.SetAnnotationOpeationForSetToPrint(PPTL_Types::AnnotationOperation::SetAnnotaionNotToPrint);
    profile->GetColorParams().SetICCOperationForImages(PPTL_Types::ICCOperation::TagICC);
    profile->GetFontsParams().SetOutlineFonts(true);
    PPRP_ListenerUtils second;
    RegisterAll(second);
    EXPECT_TRUE(second.IsFixRequested(1464120));
    EXPECT_TRUE(second.IsFixRequested(1464077));
    EXPECT_FALSE(second.IsFixRequested(1464043));
    EXPECT_TRUE(second.IsFixRequested(1464139));
}

TEST_F(PPRP_Listener, EveryCodeBelongsToOneCategoryAtMost)
{
    PPRP_ListenerUtils all;
    RegisterAll(all);
    int known = 0;
    for (uint32_t code = 1464000; code < 1464200; ++code) {
        int answering = 0;
        for (int32_t category = 0; category <= 9; ++category) {
            PPRP_ListenerUtils single;
            RegisterAll(single);
            PPRP_ReportSettings settings;
            answering += single.GetReportSettings(category, code, settings) ? 1 : 0;
        }
        EXPECT_LE(answering, 1) << code;
        known += answering;
    }
    // 9 + 22 + 16 + 6 + 18 + 5 + 17 + 7 + 8 + 3 codes in categories 0 to 9.
    EXPECT_EQ(known, 111);
}

TEST_F(PPRP_Listener, CategoryLookupsUseTheCache)
{
    PPRP_ListenerUtils utils;
    utils.AddCategoryUtils(new PPRP_ListenerTextLineArtCategoryUtils(profile->GetTextLineArtParams()));
    utils.AddCategoryUtils(new PPRP_ListenerColorCategoryUtils(profile->GetColorParams(), false));
    PPRP_ReportSettings settings;
    EXPECT_FALSE(utils.GetReportSettings(8, 1464017, settings));
    EXPECT_FALSE(utils.GetReportSettings(5, 1464017, settings));  // not registered
    EXPECT_TRUE(utils.GetReportSettings(1464017, settings));
    EXPECT_TRUE(utils.GetReportSettings(8, 1464017, settings));

    // A second colour category replaces the first; cached answers stay.
    profile->GetColorParams().SetReportRgbBlack(PPTL_ReportLevel::Error);
    utils.AddCategoryUtils(new PPRP_ListenerColorCategoryUtils(profile->GetColorParams(), true));
    EXPECT_FALSE(utils.IsFixRequested(1464017));
    std::string level;
    EXPECT_TRUE(utils.GetReportLevelText(4, 1464039, level));
    EXPECT_EQ(level, "Error");
}

TEST_F(PPRP_Listener, ProfileErrorsPassThroughAndAreNotCached)
{
    PPRP_ListenerUtils utils;
    RegisterAll(utils);
    const PPTL_TextLineArtParams text = profile->GetTextLineArtParams();
    text.GetDict().PutCopied("ReportThinLines", doc.NewName("warning"));
    std::string level;
    {
        VX_LogCapture log;
        EXPECT_THROW(utils.GetReportLevelText(1464035, level), GLIB_FatalException);
    }
    text.SetReportThinLines(PPTL_ReportLevel::Error);
    EXPECT_TRUE(utils.GetReportLevelText(1464035, level));
    EXPECT_EQ(level, "Error");
}

TEST_F(PPRP_Listener, SpotColoursAndFontsByName)
{
    const PPTL_SpotColorParams spot = profile->GetSpotColorParams();
    const PPTL_ColorantParams gold = spot.NewColorantParams();
    gold.SetColorantReportLevel(PPTL_ReportLevel::Error);
    gold.SetConversionType(PPTL_ColorantParams::ConvertToProcess);
    spot.SetColorantParams("Gold", gold);
    const PPTL_FontsParams fonts = profile->GetFontsParams();
    fonts.SetReportCompositeIsUsed(PPTL_ReportLevel::Warning);
    const PPTL_FontDefinition helvetica = fonts.NewFontDefinition();
    helvetica.SetReportNameDetected(PPTL_ReportLevel::Error);
    fonts.SetFontDefinition("Helvetica", helvetica);

    PPRP_ListenerUtils utils;
    PPRP_ReportSettings settings;
    EXPECT_FALSE(utils.GetSpotColorReportSettings("Gold", settings));
    EXPECT_FALSE(utils.GetFontTypeReportSettings("Composite", settings));
    RegisterAll(utils);

    EXPECT_TRUE(utils.GetSpotColorReportSettings("Gold", settings));
    EXPECT_EQ(settings.level, PPTL_ReportLevel::Error);
    EXPECT_TRUE(settings.fix);
    EXPECT_FALSE(utils.GetSpotColorReportSettings("gold", settings));
    EXPECT_EQ(settings.level, PPTL_ReportLevel::Notify);

    EXPECT_TRUE(utils.GetFontTypeReportSettings("Composite", settings));
    EXPECT_EQ(settings.level, PPTL_ReportLevel::Warning);
    EXPECT_FALSE(utils.GetFontTypeReportSettings("truetype", settings));
    EXPECT_TRUE(utils.GetFontTypeReportSettings("MMType1", settings));
    EXPECT_EQ(settings.level, PPTL_ReportLevel::Ignore);

    EXPECT_TRUE(utils.GetFontNameReportSettings("Helvetica", settings));
    EXPECT_EQ(settings.level, PPTL_ReportLevel::Error);
    EXPECT_FALSE(utils.GetFontNameReportSettings("Times", settings));

    // Unreadable settings answer false instead of failing.
    spot.GetColorantParams("Gold").GetDict().PutCopied("ConversionType", doc.NewName("Melt"));
    EXPECT_FALSE(utils.GetSpotColorReportSettings("Gold", settings));
}

TEST(PPRP_ReportLevel, TextsOfTheReportVocabulary)
{
    const std::pair<PPTL_ReportLevel, const char*> texts[] = {{PPTL_ReportLevel::Ignore, "Information"},
                                                              {PPTL_ReportLevel::Notify, "Information"},
                                                              {PPTL_ReportLevel::Warning, "Warning"},
                                                              {PPTL_ReportLevel::Error, "Error"}};
    for (const auto& [level, text] : texts) {
        std::string out;
        PPRP_ReportLevelText(level, out);
        EXPECT_EQ(out, text);
    }
    const std::pair<const char*, int32_t> levels[] = {
        {"Information", 1}, {"Warning", 2}, {"Error", 3}, {"error", 0}, {"Error ", 0}, {"", 0}};
    for (const auto& [text, expected] : levels) {
        int32_t level = -1;
        PPRP_ReportLevelFromText(text, level);
        EXPECT_EQ(level, expected) << text;
    }
}
