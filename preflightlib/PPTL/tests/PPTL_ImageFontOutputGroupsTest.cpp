// The image, fonts, font-definition, OPI and PDF/X groups.

#include <gtest/gtest.h>

#include <functional>

#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "PPTL/PPTL_FontsParams.h"
#include "PPTL/PPTL_ImageParams.h"
#include "PPTL/PPTL_OPIParams.h"
#include "PPTL/PPTL_PDFXParams.h"
#include "testsupport/VX_ExceptionCode.h"
#include "testsupport/VX_LogCapture.h"

TEST(PPTL_ImageFontOutputGroups, ImageDefaultsAndRanges)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const PPTL_ImageParams image(doc);
    EXPECT_NO_THROW(image.ValidateGroup());
    EXPECT_EQ(image.GetDict().GetImpl()->DictCountKeys(image.GetDict()), 49);
    const std::pair<double, double> thresholds[] = {
        {image.GetBelowColorImageResolutionThreshold(), 150},
        {image.GetAboveColorImageResolutionThreshold(), 300},
        {image.GetBelowBlackWhiteImageResolutionThreshold(), 1200},
        {image.GetAboveBlackWhitImageResolutionThreshold(), 2400},
        {image.GetDownsampleColorImageResolution(), 300},
        {image.GetDownsampleBlackWhiteImageResolution(), 2400},
        {image.GetScaleDiffMoreThanRatio(), 1},
        {image.GetImageJPEGCompressionRatioThreshold(), 4},
        {image.GetTargetResolution(), 72},
        {image.GetThresholdResolution(), 86}};
    for (const auto& [got, expected] : thresholds)
        EXPECT_EQ(got, expected);
    EXPECT_EQ(image.GetDownsampleColorImageChoices(), PPTL_Types::Downsampling::Bicubic);
    EXPECT_EQ(image.GetChangeColorImageCompressionToChoices(), PPTL_Types::Compression::ZIP);
    EXPECT_EQ(image.GetChangeBlackWhiteImageCompressionToChoices(), PPTL_Types::Compression::CCITTG4);
    EXPECT_EQ(image.GetColorImageJPEGQualityOptions(), PPTL_Types::JPEGQuality::MaximumQuality);
    EXPECT_EQ(image.GetFilterType(), PPTL_Types::AltImageFilterType::Flate);

    EXPECT_EQ(VX_ExceptionCode([&] { image.SetBelowColorImageResolutionThreshold(70000); }), 1151027);
    EXPECT_EQ(image.GetBelowColorImageResolutionThreshold(), 70000.0);
    image.SetBelowColorImageResolutionThreshold(100);
    // Stored without complaint; the next validating setter reports it.
    image.SetTargetResolution(70000);
    std::wstring path;
    EXPECT_EQ(VX_ExceptionCode([&] { image.SetReportDetectCEPSData(PPTL_ReportLevel::Warning); }, nullptr, &path), 1151027);
    EXPECT_EQ(path, L"/TargetResolution");
    image.SetTargetResolution(150);
    // Compression words outside a key's own list are refused by the schema.
    EXPECT_EQ(VX_ExceptionCode([&] { image.SetChangeColorImageCompressionToChoices(PPTL_Types::Compression::RLE); }),
              1151027);
    image.SetChangeColorImageCompressionToChoices(PPTL_Types::Compression::JPEG);
}

TEST(PPTL_ImageFontOutputGroups, AlternateImageFilterErrorsAreLoggedNotFatal)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const PPTL_ImageParams image(doc);
    image.GetDict().PutCopied("FilterType", doc.NewName("G4"));
    EXPECT_NO_THROW(image.ValidateGroup());
    VX_LogCapture log;
    EXPECT_EQ(image.GetFilterType(), PPTL_Types::AltImageFilterType::Flate);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, 2u);
    EXPECT_EQ(GLIB_WideToNarrow(log.Lines()[0].text),
              "Invalid filter type PPTL_Types::AltImageFilterType name value 'G4' encountered.");

    EXPECT_EQ(VX_ExceptionCode([&] { image.SetFilterType(static_cast<PPTL_Types::AltImageFilterType>(0)); }), 1151027);
    EXPECT_EQ(image.GetDict().Get("FilterType").GetNameValue(), "");
    EXPECT_EQ(GLIB_WideToNarrow(log.Lines().at(1).text),
              "Invalid filter type PPTL_Types::AltImageFilterType enum value '0' encountered.");
    image.SetFilterType(PPTL_Types::AltImageFilterType::DCT);
    EXPECT_EQ(image.GetFilterType(), PPTL_Types::AltImageFilterType::DCT);
}

TEST(PPTL_ImageFontOutputGroups, FontDefinitionsByName)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const PPTL_FontsParams fonts(doc);
    EXPECT_NO_THROW(fonts.ValidateGroup());
    EXPECT_FALSE(fonts.GetEmbedFonts());
    std::wstring path;
    EXPECT_EQ(VX_ExceptionCode([&] { fonts.GetFontDefinition("Helvetica"); }, nullptr, &path), 1464021);
    EXPECT_EQ(path, L"/FontDefinition/Helvetica");

    const PPTL_FontDefinition definition = fonts.NewFontDefinition();
    definition.SetReportNameDetected(PPTL_ReportLevel::Error);
    fonts.SetFontDefinition("Helvetica", definition);
    EXPECT_EQ(fonts.GetFontDefinitionNames(), std::vector<std::string>{"Helvetica"});
    EXPECT_EQ(fonts.GetFontDefinition("Helvetica").GetReportNameDetected(), PPTL_ReportLevel::Error);
    fonts.SetFontDefinition("Courier", fonts.NewFontDefinition());

    // A target font that is a name is valid, but only a string reads.
    const PPTL_FontDefinition stored = fonts.GetFontDefinition("Courier");
    stored.GetDict().PutCopied("TargetFont", doc.NewName("Times"));
    EXPECT_NO_THROW(fonts.ValidateGroup());
    EXPECT_EQ(VX_ExceptionCode([&] { stored.GetTargetFont(); }), 1151007);
    // Every definition is validated with the group.
    stored.GetDict().PutCopied("ReplaceFont", doc.NewInteger(1));
    EXPECT_EQ(VX_ExceptionCode([&] { fonts.ValidateGroup(); }, nullptr, &path), 1151026);
    EXPECT_EQ(path, L"/FontDefinition/Courier/ReplaceFont");

    fonts.ClearFontDefinitions();
    EXPECT_TRUE(fonts.GetFontDefinitionNames().empty());
    EXPECT_NO_THROW(fonts.ValidateGroup());
    fonts.SetEmbedFonts(true);
    EXPECT_TRUE(fonts.GetEmbedFonts());
}

TEST(PPTL_ImageFontOutputGroups, OPIAndPDFX)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const PPTL_OPIParams opi(doc);
    EXPECT_NO_THROW(opi.ValidateGroup());
    EXPECT_EQ(opi.GetRemoveOPIAboveImageResolutionThreshold(), 200.0);
    EXPECT_EQ(opi.GetOPIIncompatibleChoices(), PPTL_Types::OPIVersion::OPIVersion13);
    EXPECT_EQ(VX_ExceptionCode([&] { opi.SetRemoveOPIAboveImageResolutionThreshold(65536); }), 1151027);
    opi.SetRemoveOPIAboveImageResolutionThreshold(300);
    // The group's own report action admits a boolean.
    opi.GetDict().PutBoolean("OPIUsed", true);
    EXPECT_NO_THROW(opi.ValidateGroup());

    const PPTL_PDFXParams pdfx(doc);
    EXPECT_EQ(pdfx.GetPDFXVersion(), PPTL_Types::PDFXVersion::PDFX1a_2001);
    pdfx.SetOutputIntentsType(PPTL_Types::OutputIntents::UseStandard);
    pdfx.GetDict().GetImpl()->DictRemove(pdfx.GetDict(), "CMYKCustomTargetProfile");
    std::wstring path;
    EXPECT_EQ(VX_ExceptionCode([&] { pdfx.SetOutputIntentsType(PPTL_Types::OutputIntents::UseCustom); }, nullptr, &path), 1151025);
    EXPECT_EQ(path, L"/CMYKCustomTargetProfile");
    pdfx.SetCMYKCustomTargetProfile("Coated FOGRA39");
    EXPECT_EQ(pdfx.GetOutputIntentsType(), PPTL_Types::OutputIntents::UseCustom);
    EXPECT_EQ(pdfx.GetCMYKCustomTargetProfile(), "Coated FOGRA39");
}
