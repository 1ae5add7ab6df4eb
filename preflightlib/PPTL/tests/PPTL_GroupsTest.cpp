// The parameter groups one by one: factory settings as the profile format
// fixes them, the rules their schemas add, and the accessors that
// differ from the common kinds.

#include <gtest/gtest.h>

#include <functional>

#include "GLIB/GLIB_FatalException.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "PPTL/PPTL_DocumentInfoParams.h"
#include "PPTL/PPTL_DocumentParams.h"
#include "PPTL/PPTL_MetadataParams.h"
#include "PPTL/PPTL_PageParams.h"
#include "testsupport/VX_ExceptionCode.h"
#include "testsupport/VX_LogCapture.h"

namespace {
// Every group built from its defaults is valid and holds exactly the keys of
// its type.
template <class Group>
void ExpectValidDefaults(int keyCount)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const Group group(doc);
    EXPECT_NO_THROW(group.ValidateGroup()) << Group::TypeName();
    EXPECT_EQ(group.GetDict().GetImpl()->DictCountKeys(group.GetDict()), keyCount) << Group::TypeName();
}
}  // namespace

TEST(PPTL_Groups, DefaultsAreValid)
{
    ExpectValidDefaults<PPTL_DocumentInfoParams>(36);
    ExpectValidDefaults<PPTL_MetadataParams>(16);
    ExpectValidDefaults<PPTL_DocumentParams>(16);
    ExpectValidDefaults<PPTL_PageParams>(17);
}

TEST(PPTL_Groups, DocumentInformation)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const PPTL_DocumentInfoParams group(doc);
    EXPECT_EQ(group.GetNewCreator(), "UnKnown");
    EXPECT_EQ(group.GetNewProducer(), "Vaxo PreFlight");
    EXPECT_EQ(group.GetNewTitle(), "");
    EXPECT_EQ(group.GetAuthorComparisonFunction(), PPTL_Types::ComparisonFunction::NotEqual);
    EXPECT_EQ(group.GetTrapFlagIsSetToChoice(), PPTL_Types::TrapFlag::Unknown);

    group.SetTitleComparisonFunction(PPTL_Types::ComparisonFunction::Contains);
    EXPECT_EQ(group.GetDict().Get("TitleComparisonFunction").GetNameValue(), "Contains");
    EXPECT_EQ(VX_ExceptionCode([&] { group.SetTitleComparisonFunction(PPTL_Types::ComparisonFunction::MoreThan); }),
              1151027);
    group.SetTitleComparisonFunction(PPTL_Types::ComparisonFunction::Equal);

    group.SetNewTitle("Brochure (final)");
    EXPECT_EQ(group.GetNewTitle(), "Brochure (final)");
    group.GetDict().PutCopied("TrapFlagIsSetToChoice", doc.NewName("True"));
    EXPECT_EQ(VX_ExceptionCode([&] { group.ValidateGroup(); }), 1151027);
}

TEST(PPTL_Groups, DocumentAndMetadata)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const PPTL_DocumentParams document(doc);
    EXPECT_EQ(document.GetReportNonOptimalCompression(), PPTL_ReportLevel::Notify);
    EXPECT_EQ(document.GetReportDocumentASCIIEncoded(), PPTL_ReportLevel::Notify);
    EXPECT_EQ(document.GetReportDocumentIsDamaged(), PPTL_ReportLevel::Notify);
    EXPECT_EQ(document.GetReportEncryption(), PPTL_ReportLevel::Ignore);
    EXPECT_TRUE(document.GetCompressStreamsWithZIP());
    EXPECT_TRUE(document.GetRemoveASCIIEncoding());

    document.SetPDFVersionCompatibilityOptions(PPTL_Types::PDFVersion::PDFVersion15);
    EXPECT_EQ(document.GetDict().Get("PDFVersionCompatibilityOptions").GetNameValue(), "PDFVersion15");
    // The document group allows only Equal and NotEqual, although it converts
    // with the same converter as the information group.
    EXPECT_EQ(VX_ExceptionCode([&] { document.SetPrintingComparisonFunction(PPTL_Types::ComparisonFunction::Contains); }),
              1151027);
    // These two flags only store.
    document.SetCompressStreamsWithZIP(false);
    EXPECT_FALSE(document.GetCompressStreamsWithZIP());

    const PPTL_MetadataParams metadata(doc);
    EXPECT_EQ(metadata.GetReportJavaScript(), PPTL_ReportLevel::Ignore);
    metadata.SetRemoveActions(true);
    EXPECT_TRUE(metadata.GetRemoveActions());
    metadata.GetDict().PutCopied("ReportBookmarks", doc.NewBoolean(true));
    EXPECT_EQ(VX_ExceptionCode([&] { metadata.ValidateGroup(); }), 1151026);
}

TEST(PPTL_Groups, PageSizesAndOptionalEnumerations)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const PPTL_PageParams page(doc);
    EXPECT_EQ(page.GetDesiredPageSize(), (std::pair<double, double>(612.0, 792.0)));
    EXPECT_EQ(page.GetPageAlignment(), PPTL_Types::PageAlignment::Center);
    EXPECT_EQ(page.GetPageSizeFixType(), PPTL_Types::PageSizeFix::SetToXY);

    page.SetDesiredPageSize(595.276, 841.89);
    EXPECT_EQ(page.GetDesiredPageSize(), (std::pair<double, double>(595.276, 841.89)));
    const GLOB_Object size = page.GetDict().Get("DesiredPageSize");
    EXPECT_EQ(size.GetDoc().GetImpl(), doc.GetImpl());
    EXPECT_EQ(size.GetAt(0).GetType(), GLOB_TypeReal);

    page.GetDict().PutCopied("DesiredPageSize", doc.ParseObject("[612]", 0));
    EXPECT_EQ(VX_ExceptionCode([&] { page.ValidateGroup(); }), 1151024);
    page.SetDesiredPageSize(612, 792);
    page.GetDict().GetImpl()->DictRemove(page.GetDict(), "DesiredPageSize");
    EXPECT_EQ(VX_ExceptionCode([&] { page.GetDesiredPageSize(); }), 1151008);
    page.SetDesiredPageSize(612, 792);

    // The annotation choices may be absent; their getters then fail.
    page.GetDict().GetImpl()->DictRemove(page.GetDict(), "AnnotationComparisonFunction");
    page.GetDict().GetImpl()->DictRemove(page.GetDict(), "AnnotationOpeationForSetToPrint");
    EXPECT_NO_THROW(page.ValidateGroup());
    EXPECT_EQ(VX_ExceptionCode([&] { page.GetAnnotationComparisonFunction(); }), 1151008);
    page.SetAnnotationOpeationForSetToPrint(PPTL_Types::AnnotationOperation::RemoveAnnotation);
    EXPECT_EQ(page.GetAnnotationOpeationForSetToPrint(), PPTL_Types::AnnotationOperation::RemoveAnnotation);
}
