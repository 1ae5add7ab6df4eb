// The colour, spot-colour and colorant groups: unchecked accessors and
// setters that only store, the colorants kept inside the spot-colour group,
// and colorant definitions with their alternate colour spaces.

#include <gtest/gtest.h>

#include <functional>

#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "PPTL/PPTL_ColorParams.h"
#include "PPTL/PPTL_SpotColorParams.h"
#include "testsupport/VX_ExceptionCode.h"
#include "testsupport/VX_LogCapture.h"

TEST(PPTL_ColorGroups, ColourDefaultsAndUncheckedAccessors)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const PPTL_ColorParams color(doc);
    EXPECT_NO_THROW(color.ValidateGroup());
    EXPECT_EQ(color.GetDict().GetImpl()->DictCountKeys(color.GetDict()), 68);
    EXPECT_EQ(color.GetGrayTargetProfile(), "GenericGray.icm");
    EXPECT_EQ(color.GetRGBGraphicTargetProfile(), "StandardRGB.icm");
    EXPECT_EQ(color.GetCMYKTargetProfile(), "PO_SWOP_CGATS-TR001_U300_K95");
    EXPECT_EQ(color.GetCMYKGraphicTargetProfile(), "PO_SWOP_CGATS-TR001_U300_K95");
    EXPECT_EQ(color.GetFinalOutputProfile(), "PO_SWOP_CGATS-TR001_U300_K95");
    EXPECT_EQ(color.GetCMYKTargetProfilePath(), "");
    EXPECT_EQ(color.GetInkCoverageThreshold(), 310.0);
    EXPECT_TRUE(color.GetCheckImageInkCoverage());
    EXPECT_EQ(color.GetRenderingIntentForImages(), "RelativeColorimetric");
    EXPECT_EQ(color.GetICCOperationForImages(), PPTL_Types::ICCOperation::NoOperation);

    // Stored without complaint; the next validating setter reports it.
    color.SetInkCoverageThreshold(200000);
    EXPECT_EQ(color.GetInkCoverageThreshold(), 200000.0);
    std::wstring path;
    EXPECT_EQ(VX_ExceptionCode([&] { color.SetReportRgbBlack(PPTL_ReportLevel::Error); }, nullptr, &path), 1151027);
    EXPECT_EQ(path, L"/InkCoverageThreshold");
    color.SetInkCoverageThreshold(300);

    // Intents are name texts; the empty name is one of the allowed values.
    color.SetRenderingIntentForImages("Perceptual");
    EXPECT_EQ(color.GetDict().Get("RenderingIntentForImages").GetNameValue(), "Perceptual");
    color.SetRenderingIntentForImages("");
    EXPECT_NO_THROW(color.ValidateGroup());
    color.SetRenderingIntentForLineart("Vivid");
    EXPECT_EQ(VX_ExceptionCode([&] { color.ValidateGroup(); }, nullptr, &path), 1151027);
    EXPECT_EQ(path, L"/RenderingIntentForLineart");
    color.SetRenderingIntentForLineart("Saturation");

    color.SetICCOperationForLineart(PPTL_Types::ICCOperation::MatchSelected);
    EXPECT_EQ(color.GetDict().Get("ICCOperationForLineart").GetNameValue(), "MatchSelected");
    color.SetRGBIsUsed(true);
    EXPECT_TRUE(color.GetRGBIsUsed());
}

TEST(PPTL_ColorGroups, SpotColourGroupAndItsColorants)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const PPTL_SpotColorParams spot(doc);
    EXPECT_NO_THROW(spot.ValidateGroup());
    EXPECT_TRUE(spot.GetColorantNames().empty());
    // Keys without a default read as false and 0.
    EXPECT_EQ(spot.GetSeparationsNumberThreshold(), 0);
    EXPECT_FALSE(spot.GetDontCountCMYK());
    EXPECT_EQ(spot.GetCustomSpotName(), "");

    std::wstring path;
    EXPECT_EQ(VX_ExceptionCode([&] { spot.GetColorantParams("PANTONE 185 C"); }, nullptr, &path), 1464021);
    EXPECT_EQ(path, L"/Colorants/PANTONE 185 C");

    spot.SetSpotSuffixName(PPTL_SpotColorParams::CVS);
    EXPECT_EQ(spot.GetDict().Get("SpotSuffixName").GetNameValue(), "CVS");
    EXPECT_EQ(spot.GetSpotSuffixName(), PPTL_SpotColorParams::CVS);
    EXPECT_EQ(spot.GetSpotSuffixNameText(), "CVS");
    {
        VX_LogCapture log;
        EXPECT_THROW(spot.SetSpotSuffixName(static_cast<PPTL_SpotColorParams::SpotSuffixEnum>(6)), GLIB_FatalException);
        EXPECT_EQ(GLIB_WideToNarrow(log.Lines().at(0).text), "Spot suffix type not recognized: '6'is illegal");
    }
    EXPECT_EQ(spot.GetSpotSuffixName(), PPTL_SpotColorParams::CVS);

    spot.SetSeparationsNumberThreshold(6);
    EXPECT_EQ(spot.GetSeparationsNumberThreshold(), 6);
    EXPECT_EQ(VX_ExceptionCode([&] { spot.SetSeparationsNumberThreshold(101); }), 1151027);
    spot.SetSeparationsNumberThreshold(4);

    // A colorant made from defaults, stored, read back validated.
    const PPTL_ColorantParams colorant = spot.NewColorantParams();
    EXPECT_EQ(colorant.GetConversionType(), PPTL_ColorantParams::ConvertNone);
    EXPECT_EQ(colorant.GetSpecialColorantName(), PPTL_ColorantParams::Black);
    EXPECT_FALSE(colorant.GetForceReplacePDFDefinition());
    colorant.SetColorantReportLevel(PPTL_ReportLevel::Warning);
    spot.SetColorantParams("PANTONE 185 C", colorant);
    EXPECT_EQ(spot.GetColorantNames(), std::vector<std::string>{"PANTONE 185 C"});
    EXPECT_EQ(spot.GetColorantParams("PANTONE 185 C").GetColorantReportLevel(), PPTL_ReportLevel::Warning);

    // A replacing flag without a definition fails the colorant and the group.
    const PPTL_ColorantParams stored = spot.GetColorantParams("PANTONE 185 C");
    stored.GetDict().PutBoolean("ReplacePDFDefinition", true);
    EXPECT_EQ(VX_ExceptionCode([&] { stored.ValidateGroup(); }, nullptr, &path), 1151025);
    EXPECT_EQ(path, L"/Definition");
    EXPECT_EQ(VX_ExceptionCode([&] { spot.ValidateGroup(); }, nullptr, &path), 1151025);
    EXPECT_EQ(path, L"/Colorants/PANTONE#20185#20C/Definition");

    const PPTL_ColorantDefinition definition =
        stored.NewColorantDefinition(PPTL_ColorantDefinition::Opaque);
    stored.SetReplacementDefinition(definition);
    stored.ClearReplacePDFDefinition();
    EXPECT_TRUE(stored.HasDefinition());
    EXPECT_FALSE(stored.GetReplacePDFDefinition());
    EXPECT_NO_THROW(spot.ValidateGroup());
    EXPECT_EQ(stored.GetDefinition().GetColorantType(), PPTL_ColorantDefinition::Opaque);

    EXPECT_EQ(VX_ExceptionCode([&] { stored.GetMapTarget(); }, nullptr, &path), 1464021);
    EXPECT_EQ(path, L"/MapTarget");
    EXPECT_EQ(VX_ExceptionCode([&] { stored.SetSpecialColorantName(PPTL_ColorantParams::None); }), 1151027);
    EXPECT_EQ(stored.GetDict().Get("SpecialColorantName").GetNameValue(), "None");
    stored.SetSpecialColorantName(PPTL_ColorantParams::Cyan);

    spot.ClearColorants();
    EXPECT_TRUE(spot.GetColorantNames().empty());
    // Repeated merging of the colorant types leaves the schema as it was.
    const GLOB_Object first = PPTL_SpotColorParams::GetSpecification();
    const int32_t keys = first.GetImpl()->DictCountKeys(first);
    EXPECT_EQ(PPTL_SpotColorParams::GetSpecification().GetImpl()->DictCountKeys(first), keys);
}

TEST(PPTL_ColorGroups, ColorantDefinitions)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const PPTL_ColorantDefinition opaque(doc, PPTL_ColorantDefinition::Opaque);
    EXPECT_EQ(opaque.GetDict().GetImpl()->DictCountKeys(opaque.GetDict()), 1);
    EXPECT_EQ(opaque.GetDict().Get("ColorantType").GetNameValue(), "Opaque");
    EXPECT_FALSE(opaque.HasAlternate());

    opaque.SetAlternate(PPTL_Types::ColorSpaceFamily::DeviceCMYK, {0, 0.5, 1, 0});
    EXPECT_TRUE(opaque.HasAlternate());
    EXPECT_EQ(opaque.GetDict().Get("AlternateColorSpace").GetNameValue(), "DeviceCMYK");
    EXPECT_EQ(opaque.GetAlternateColorValue(), (std::vector<double>{0, 0.5, 1, 0}));
    EXPECT_EQ(opaque.GetDict().Get("AlternateColorValue").GetAt(1).GetType(), GLOB_TypeReal);
    EXPECT_EQ(opaque.GetAlternateColorSpaceFamily(), PPTL_Types::ColorSpaceFamily::DeviceCMYK);

    // The family of an array is that of its first element.
    const GLOB_Object dict = opaque.GetDict();
    dict.PutCopied("AlternateColorSpace", doc.ParseObject("[/DeviceRGB]", 0));
    EXPECT_EQ(opaque.GetAlternateColorSpaceFamily(), PPTL_Types::ColorSpaceFamily::DeviceRGB);

    struct SpaceCase {
        const char* space;
        bool valid;
    } cases[] = {
        {"[/Lab]", false},
        {"[/Lab <</WhitePoint [0.95 1 1.09]>>]", true},
        {"[/Lab <</BlackPoint [0 0 0]>>]", false},
        {"[/DeviceN [/Spot1]]", false},
        {"[/DeviceN [/Spot1] /DeviceCMYK <<>>]", true},
        {"[/CalRGB <</WhitePoint [1 1 1]/Matrix [1 0 0 0 1 0 0 0]>>]", false},
        {"/DeviceN", false},
        {"/DeviceGray", true},
    };
    for (const SpaceCase& c : cases) {
        dict.PutCopied("AlternateColorSpace", doc.ParseObject(c.space, 0));
        EXPECT_EQ(VX_ExceptionCode([&] { opaque.ValidateGroup(); }) == 0, c.valid) << c.space;
    }
    dict.PutCopied("AlternateColorValue", doc.ParseObject("[0 /x]", 0));
    EXPECT_EQ(VX_ExceptionCode([&] { opaque.ValidateGroup(); }), 1151026);
    opaque.SetAlternateColorValue({0.25});

    opaque.SetNeutralDensity(0.5);
    EXPECT_TRUE(opaque.HasNeutralDensity());
    EXPECT_EQ(opaque.GetNeutralDensity().GetType(), GLOB_TypeReal);
    VX_LogCapture log;
    EXPECT_THROW(PPTL_ColorantDefinition::ColorantTypeFromName("opaque"), GLIB_FatalException);
    EXPECT_EQ(GLIB_WideToNarrow(log.Lines().at(0).text), "Invalid colorant type value 'opaque' encountered.");
}

TEST(PPTL_ColorGroups, AbsentEntriesReadSafelyByUncheckedGetters)
{
    // Back ends answer an absent key with an empty handle; reading one must
    // neither crash nor invent a value.
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const PPTL_ColorParams color(doc);
    color.GetDict().GetImpl()->DictRemove(color.GetDict(), "RenderingIntentForImages");
    color.GetDict().GetImpl()->DictRemove(color.GetDict(), "ReportRgbGray");
    EXPECT_EQ(color.GetRenderingIntentForImages(), "");
    {
        VX_LogCapture log;
        EXPECT_THROW(color.GetReportRgbGray(), GLIB_FatalException);
    }

    const PPTL_SpotColorParams spot(doc);
    spot.GetDict().PutInteger("Colorants", 3);
    EXPECT_TRUE(spot.GetColorantNames().empty());
    EXPECT_FALSE(spot.HasColorant("Gold"));
    EXPECT_EQ(VX_ExceptionCode([&] { spot.SetColorantParams("Gold", spot.NewColorantParams()); }), 1151007);

    const PPTL_ColorantDefinition definition(doc, PPTL_ColorantDefinition::Normal);
    EXPECT_EQ(VX_ExceptionCode([&] { definition.GetAlternateColorValue(); }), 1151008);
    VX_LogCapture log;
    EXPECT_THROW(definition.GetAlternateColorSpaceFamily(), GLIB_FatalException);
}
