// What every parameter group shares, shown on the text and line-art group:
// building from defaults, validation, the accessor kinds, shared views, and
// the free-standing validation with its message dispatch.

#include <gtest/gtest.h>

#include <sstream>

#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_ExceptionMessage.h"
#include "GLIB/GLIB_FatalException.h"
#include "testsupport/VX_ExceptionCode.h"
#include "testsupport/VX_LogCapture.h"
#include "GLIB/GLIB_MessageTarget.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "PPTL/PPTL_MessageDispatcher.h"
#include "PPTL/PPTL_MessageMap.h"
#include "PPTL/PPTL_TextLineArtParams.h"
#include "PPTL/PPTL_ValidateParams.h"

namespace {
class ValidationErrorsReceiver : public GLIB_MessageTarget {
public:
    ValidationErrorsReceiver()
    {
        PPTL_MessageDispatcher::AddCallback(GLIB_NEW GLIB_Callback<ValidationErrorsReceiver, GLIB_ExceptionMessage>(
            this, &ValidationErrorsReceiver::On));
    }
    void On(const GLIB_ExceptionMessage& m) { codes.push_back(m.GetException().GetCode()); }
    std::vector<int> codes;
};
}  // namespace

TEST(PPTL_ParamGroup, ADefaultsBuiltGroupIsValidAndReadsItsFactorySettings)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const PPTL_TextLineArtParams group(doc);
    EXPECT_NO_THROW(group.ValidateGroup());
    EXPECT_EQ(group.GetDict().GetDoc().GetImpl(), doc.GetImpl());
    EXPECT_EQ(group.GetReportSmallText(), PPTL_ReportLevel::Ignore);
    // Written as integers and as reals; read as doubles alike.
    EXPECT_EQ(group.GetSmallTextLimit(), 4.0);
    EXPECT_EQ(group.GetLineWidthLimit(), 2.0);
    EXPECT_EQ(group.GetThinLinesInNSepsLimit(), 5.0);
    EXPECT_EQ(group.GetSmallTextNumSepsThreshold(), 2);
    EXPECT_FALSE(group.GetKnockoutWhiteObjects());
    EXPECT_EQ(group.GetDict().GetImpl()->DictCountKeys(group.GetDict()), 24);
}

TEST(PPTL_ParamGroup, ValidatingSettersKeepWhatTheyStoredWhenTheyThrow)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const PPTL_TextLineArtParams group(doc);
    EXPECT_NO_THROW(group.SetLineWidthLimit(20.0));
    try {
        group.SetLineWidthLimit(20.5);
        ADD_FAILURE() << "no range error";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1151027);
        EXPECT_EQ(e.GetParameter(0), L"/LineWidthLimit");
        EXPECT_EQ(e.GetParameter(2), L"0<=x<=20");
    }
    EXPECT_EQ(group.GetLineWidthLimit(), 20.5);
    // Every later validating setter reports it again until it is mended.
    EXPECT_EQ(VX_ExceptionCode([&] { group.SetReportThinLines(PPTL_ReportLevel::Error); }), 1151027);
    group.SetLineWidthLimit(1.5);
    group.SetReportThinLines(PPTL_ReportLevel::Error);
    EXPECT_EQ(group.GetDict().Get("ReportThinLines").GetNameValue(), "Error");
}

TEST(PPTL_ParamGroup, IntegerOnlyKeysRefuseReals)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const PPTL_TextLineArtParams group(doc);
    group.GetDict().PutReal("SmallTextNumSepsThreshold", 2.0);
    EXPECT_EQ(VX_ExceptionCode([&] { group.ValidateGroup(); }), 1151026);
    EXPECT_EQ(VX_ExceptionCode([&] { group.GetSmallTextNumSepsThreshold(); }), 1151007);
    group.SetSmallTextNumSepsThreshold(3);
    EXPECT_EQ(group.GetDict().Get("SmallTextNumSepsThreshold").GetType(), GLOB_TypeInteger);
}

TEST(PPTL_ParamGroup, AnUnvalidatedViewWorksUntilTheFirstValidatingSetter)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GLOB_Object dict = doc.ParseObject(PPTL_TextLineArtParams::GetDefaultsText().c_str(), 0);
    dict.GetImpl()->DictRemove(dict, "FlatnessLimit");
    EXPECT_EQ(VX_ExceptionCode([&] { PPTL_TextLineArtParams(dict, true); }), 1151024);

    const PPTL_TextLineArtParams view(dict, false);
    EXPECT_EQ(VX_ExceptionCode([&] { view.GetFlatnessLimit(); }), 1151008);
    // The error concerns another key than the one written.
    try {
        view.SetProtectBlends(true);
        ADD_FAILURE() << "no error";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1151024);
        EXPECT_EQ(e.GetParameter(0), L"/FlatnessLimit");
    }
    EXPECT_TRUE(view.GetProtectBlends());

    // A second view on the same dictionary sees the write at once.
    const PPTL_TextLineArtParams other(dict, false);
    EXPECT_TRUE(other.GetProtectBlends());
    view.GetDict().PutReal("FlatnessLimit", 3.0);
    EXPECT_EQ(other.GetFlatnessLimit(), 3.0);
}

TEST(PPTL_ParamGroup, AStoredLevelOutsideTheFourIsFatalOnReading)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const PPTL_TextLineArtParams group(doc);
    group.GetDict().PutCopied("ReportSmallText", doc.NewName("warning"));
    {
        VX_LogCapture log;
        EXPECT_THROW(group.GetReportSmallText(), GLIB_FatalException);
    }
    EXPECT_EQ(VX_ExceptionCode([&] { group.ValidateGroup(); }), 1151027);
}

TEST(PPTL_ParamGroup, ValidateParamsDispatchesOnlyWhenAsked)
{
    PPTL_MessageMap::Instance().Reset();
    ValidationErrorsReceiver receiver;
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GLOB_Object good = doc.ParseObject("<</A 1>>", 0);
    const GLOB_Object bad = doc.ParseObject("<</A/x/B 2>>", 0);
    const std::string spec = "<</T<</Types[/Dict]/Values<</Dict<</A<</Required true/Types[/Integer]>>>>>>>>>>";
    std::istringstream s1(spec), s2(spec), s3(spec);
    EXPECT_TRUE(PPTL_ValidateParams("T", good, s1, true));
    EXPECT_FALSE(PPTL_ValidateParams("T", bad, s2, false));
    EXPECT_TRUE(receiver.codes.empty());
    EXPECT_FALSE(PPTL_ValidateParams("T", bad, s3, true));
    EXPECT_EQ(receiver.codes, (std::vector<int>{1151026, 1151029}));
    PPTL_MessageMap::Instance().Reset();
}
