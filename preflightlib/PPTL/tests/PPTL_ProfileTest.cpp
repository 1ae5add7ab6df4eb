// A whole preflight profile: factory settings, completion of partial
// profiles, tolerant validation, group access, and writing and reading a
// preferences file through the host's document layer.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "PDFL/PDFL_HostBinding.h"
#include "PPTL/PPTL_Params.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_ExceptionCode.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_Tools.h"

namespace {
// A profile of factory settings in a new in-memory preferences document.
PPTL_Params NewMemoryProfile()
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    doc.Create("%VaxoPrefs-1.0", 0);
    PPTL_Params bound(doc);
    return PPTL_Params(bound);  // the copy completes and validates
}

class PPTL_Profile : public ::testing::Test {
protected:
    ~PPTL_Profile() override { COSF_ResetPDFLibrary(); }
    HOST_Session session;
    PDFL_HostBinding binding{session};
};
}  // namespace

TEST_F(PPTL_Profile, ANewProfileHoldsTheFactorySettings)
{
    const PPTL_Params profile = NewMemoryProfile();
    EXPECT_NO_THROW(profile.ValidateProfile());
    EXPECT_FALSE(profile.GetEnableColorParams());
    EXPECT_FALSE(profile.GetEnablePDFXParams());
    EXPECT_EQ(profile.GetSection().GetImpl()->DictCountKeys(profile.GetSection()), 21);
    EXPECT_TRUE(profile.HasMetadataParams());
    EXPECT_EQ(profile.GetColorParams().GetInkCoverageThreshold(), 310.0);
    EXPECT_EQ(profile.GetDocumentParams().GetReportDocumentIsDamaged(), PPTL_ReportLevel::Notify);
    EXPECT_EQ(profile.GetProfileInfoParams().GetProfileName(), "");
    EXPECT_EQ(profile.GetPageParams().GetDesiredPageSize().second, 792.0);

    profile.SetEnableColorParams(true);
    EXPECT_TRUE(profile.GetEnableColorParams());
    EXPECT_TRUE(profile.GetEntry("EnableColorParams").GetImpl()->BooleanValue(profile.GetEntry("EnableColorParams")));
}

TEST_F(PPTL_Profile, ApplyingDefaultsCompletesAPartialProfile)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    doc.Create("%VaxoPrefs-1.0", 0);
    const PPTL_Params bound(doc);
    bound.GetSection().PutCopied(
        "COLOR_PARAMS", doc.ParseObject("<</ReportRgbBlack /Error/InkCoverageThreshold 280>>", 0x33));
    bound.GetSection().PutCopied("EnableImageParams", doc.NewBoolean(true));
    EXPECT_NE(VX_ExceptionCode([&] { bound.ValidateProfile(); }), 0);

    const PPTL_Params completed(bound);
    const PPTL_ColorParams color = completed.GetColorParams();
    EXPECT_EQ(color.GetReportRgbBlack(), PPTL_ReportLevel::Error);
    EXPECT_EQ(color.GetInkCoverageThreshold(), 280.0);
    EXPECT_EQ(color.GetGrayTargetProfile(), "GenericGray.icm");
    EXPECT_TRUE(completed.GetEnableImageParams());
    EXPECT_FALSE(completed.GetEnableFontParams());
    // Both views share the section.
    EXPECT_TRUE(bound.HasOPIParams());
}

TEST_F(PPTL_Profile, UnknownKeysPassTheProfileButNotTheGroup)
{
    const PPTL_Params profile = NewMemoryProfile();
    profile.PutBoolean("FutureSwitch", true);
    const PPTL_TextLineArtParams text = profile.GetTextLineArtParams();
    text.GetDict().PutInteger("FutureLimit", 3);
    EXPECT_NO_THROW(profile.ValidateProfile());
    EXPECT_NO_THROW(profile.SetEnableTextLineArtParams(true));
    std::wstring path;
    EXPECT_EQ(VX_ExceptionCode([&] { text.SetReportThinLines(PPTL_ReportLevel::Warning); }, nullptr, &path), 1151029);
    EXPECT_EQ(path, L"/FutureLimit");
}

TEST_F(PPTL_Profile, AnInvalidGroupIsReportedByTheNextSwitch)
{
    const PPTL_Params profile = NewMemoryProfile();
    const GLOB_Doc doc = profile.GetDoc();
    const GLOB_Object broken = doc.ParseObject(PPTL_PageParams::GetDefaultsText().c_str(), 0x33);
    broken.GetImpl()->DictRemove(broken, "PageAlignment");
    EXPECT_NO_THROW(profile.SetPageParams(PPTL_PageParams(broken, false)));
    std::wstring path;
    EXPECT_EQ(VX_ExceptionCode([&] { profile.SetEnablePageInfoParams(true); }, nullptr, &path), 1151024);
    EXPECT_EQ(path, L"/PAGE_PARAMS/PageAlignment");

    // The whole profile admits report levels as names only.
    const PPTL_Params other = NewMemoryProfile();
    const PPTL_OPIParams opi = other.GetOPIParams();
    opi.GetDict().PutBoolean("OPIUsed", true);
    EXPECT_NO_THROW(opi.ValidateGroup());
    EXPECT_EQ(VX_ExceptionCode([&] { other.ValidateProfile(); }, nullptr, &path), 1151026);
    EXPECT_EQ(path, L"/OPI_PARAMS/OPIUsed");
}

TEST_F(PPTL_Profile, MissingAndNullGroups)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    doc.Create("%VaxoPrefs-1.0", 0);
    const PPTL_Params bound(doc);
    bound.GetSection().PutCopied("METADATA_PARAMS", doc.NewNull());
    EXPECT_FALSE(bound.HasMetadataParams());
    EXPECT_FALSE(bound.HasColorParams());
    struct Missing {
        std::function<void()> get;
        const char* message;
        const wchar_t* path;
    } cases[] = {
        {[&] { bound.GetColorParams(); }, "There is no color params defined.", L"/COLOR_PARAMS"},
        {[&] { bound.GetFontsParams(); }, "There are no fonts parameters defined.", L"/FONTS_PARAMS"},
        {[&] { bound.GetProfileInfoParams(); }, "There are no profile info parameters defined.",
         L"/PROFILE_INFO_PARAMS"},
    };
    for (const Missing& c : cases) {
        std::string message;
        std::wstring path;
        EXPECT_EQ(VX_ExceptionCode(c.get, &message, &path), 1464021);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(path, c.path);
    }
    // A null group is present to the defaults and fails validation.
    EXPECT_EQ(VX_ExceptionCode([&] { PPTL_Params completed(bound); }), 1151026);
    // A profile without the optional metadata group is valid.
    bound.GetSection().GetImpl()->DictRemove(bound.GetSection(), "METADATA_PARAMS");
    const PPTL_Params completed(bound);
    completed.GetSection().GetImpl()->DictRemove(completed.GetSection(), "METADATA_PARAMS");
    EXPECT_NO_THROW(completed.ValidateProfile());
}

TEST_F(PPTL_Profile, ACopyInMemoryIsIndependent)
{
    const PPTL_Params profile = NewMemoryProfile();
    profile.GetProfileInfoParams().SetProfileName("Sheet-fed coated");
    const PPTL_Params copy = profile.CopyToMemory();
    EXPECT_NE(copy.GetDoc().GetImpl(), profile.GetDoc().GetImpl());
    EXPECT_EQ(copy.GetProfileInfoParams().GetProfileName(), "Sheet-fed coated");
    copy.GetProfileInfoParams().SetProfileName("Changed");
    EXPECT_EQ(profile.GetProfileInfoParams().GetProfileName(), "Sheet-fed coated");
}

TEST_F(PPTL_Profile, AProfileFileIsWrittenAndReadBack)
{
    VX_TempPath path("pptl", ".pref");
    const PPTL_Params profile = NewMemoryProfile();
    profile.GetTextLineArtParams().SetReportThinLines(PPTL_ReportLevel::Error);
    profile.GetSpotColorParams().SetColorantParams("Gold", profile.GetSpotColorParams().NewColorantParams());
    profile.SetEnableTextLineArtParams(true);
    PPTL_Params::WriteProfileFile(profile, GFIL_FileSpec(path.Path()));

    std::ifstream file(path.Path(), std::ios::binary);
    std::string firstLine;
    std::getline(file, firstLine);
    EXPECT_EQ(firstLine.substr(0, 14), "%VaxoPrefs-1.0");
    // qpdf reads the file independently (it warns about the header, which is
    // not a PDF one) and finds the settings in its objects.
    if (VX_HaveTool("qpdf")) {
        std::string dump;
        const int status = VX_RunTool("qpdf --qdf --object-streams=disable '" + path.Path() + "' - 2>/dev/null", &dump);
        EXPECT_TRUE(status == 0 || status == 3) << status;
        EXPECT_NE(dump.find("/ReportThinLines /Error"), std::string::npos);
        EXPECT_NE(dump.find("/EnableTextLineArtParams true"), std::string::npos);
        EXPECT_NE(dump.find("/Gold"), std::string::npos);
        EXPECT_NE(dump.find("/VAXO_Preferences"), std::string::npos);
    }

    GLOB_Doc reread = COSF_NewDoc();
    reread.Open(GFIL_FileSpec(path.Path()), 0, "");
    {
        const PPTL_Params loaded(reread);
        EXPECT_NO_THROW(loaded.ValidateProfile());
        EXPECT_TRUE(loaded.GetEnableTextLineArtParams());
        EXPECT_EQ(loaded.GetTextLineArtParams().GetReportThinLines(), PPTL_ReportLevel::Error);
        EXPECT_EQ(loaded.GetSpotColorParams().GetColorantNames(), std::vector<std::string>{"Gold"});
        EXPECT_EQ(loaded.GetPageParams().GetDesiredPageSize(), (std::pair<double, double>(612, 792)));
    }
    reread.Close();
}

TEST_F(PPTL_Profile, ANewProfileForAFileIsSavedWithItsSettings)
{
    VX_TempPath path("pptl", ".pref");
    VX_TempPath copyPath("pptl", ".pref");
    {
        PPTL_Params profile(COSF_NewDoc(), GFIL_FileSpec(path.Path()));
        profile.GetImageParams().SetReportDetectCEPSData(PPTL_ReportLevel::Warning);
        profile.Save();
        profile.SaveAs(GFIL_FileSpec(copyPath.Path()));
    }
    for (const std::string& saved : {path.Path(), copyPath.Path()}) {
        GLOB_Doc reread = COSF_NewDoc();
        reread.Open(GFIL_FileSpec(saved), 0, "");
        {
            const PPTL_Params loaded(reread);
            EXPECT_NO_THROW(loaded.ValidateProfile()) << saved;
            EXPECT_EQ(loaded.GetImageParams().GetReportDetectCEPSData(), PPTL_ReportLevel::Warning) << saved;
        }
        reread.Close();
    }
}
