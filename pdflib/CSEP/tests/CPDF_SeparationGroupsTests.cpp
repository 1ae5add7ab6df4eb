// Grouping of a document's pages into composite pages and plate sets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "COSF/COSF_PDFLibrary.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "CSEP/CPDF_SeparationGroups.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "PDFL/PDFL_HostBinding.h"
#include "host/HOST_Session.h"
#include "COSF/tests/COSF_TestHost.h"

namespace {

using Indices = std::vector<int32_t>;

class CPDF_SeparationGroupsTest : public ::testing::Test {
protected:
    COSF_TestHost host;
    CPDF_Doc doc = CPDF_NewPDFLDoc();

    void SetUp() override { doc.Create(); }
    void AddPages(int count)
    {
        for (int i = 0; i < count; ++i)
            doc.NewPage(doc.GetPageCount(), GRPH_Rect(0, 0, 100, 100));
    }
    // Makes the pages of the indices one plate set listing the given pages.
    void MakePlates(const Indices& plates, const std::vector<GLOB_Object>& listed)
    {
        const GLOB_Object pages = doc.NewArray(0, true);
        for (const GLOB_Object& page : listed)
            pages.GetImpl()->ArrayInsert(pages, pages.GetImpl()->ArrayLength(pages), page);
        for (int32_t index : plates) {
            const GLOB_Object info = doc.NewDict(2, false);
            info.PutCopied("Pages", pages);
            info.PutCopied("DeviceColorant", doc.NewName("Cyan"));
            doc.GetPage(static_cast<uint32_t>(index)).GetDict().PutCopied("SeparationInfo", info);
        }
    }
    std::vector<GLOB_Object> Pages(int32_t first, int32_t count) const
    {
        std::vector<GLOB_Object> out;
        for (int32_t i = first; i < first + count; ++i)
            out.push_back(doc.GetPage(static_cast<uint32_t>(i)).GetDict());
        return out;
    }
};

TEST_F(CPDF_SeparationGroupsTest, CompositePagesAndPlateSetsInOrder)
{
    AddPages(3);
    CPDF_SeparationGroups groups(doc);
    ASSERT_EQ(groups.GetGroupCount(), 3);
    for (int32_t g = 0; g < 3; ++g) {
        EXPECT_EQ(groups.GetGroupKind(g), CPDF_SeparationGroups::kSinglePage);
        EXPECT_EQ(groups.GetGroup(g), Indices{g});
    }
    EXPECT_TRUE(groups.HasCompositePages());
    EXPECT_FALSE(groups.HasSeparatedPages());

    AddPages(6);  // pages 3 to 8: two plate sets after composite pages
    MakePlates({1, 2, 3, 4}, Pages(1, 4));
    MakePlates({5, 6, 7, 8}, Pages(5, 4));
    groups.Build(doc);
    ASSERT_EQ(groups.GetGroupCount(), 3);
    EXPECT_EQ(groups.GetGroup(0), Indices{0});
    EXPECT_EQ(groups.GetGroup(1), (Indices{1, 2, 3, 4}));
    EXPECT_EQ(groups.GetGroup(2), (Indices{5, 6, 7, 8}));
    EXPECT_EQ(groups.GetGroupKind(1), CPDF_SeparationGroups::kPlateSet);
    EXPECT_TRUE(groups.HasCompositePages());
    EXPECT_TRUE(groups.HasSeparatedPages());
    EXPECT_EQ(groups.FindGroupOfPage(6), 2);
    EXPECT_EQ(groups.FindGroupOfPage(42), -1);
    EXPECT_EQ(groups.GetPageCount(), 9);
    EXPECT_TRUE(groups.IsBuilt());
}

TEST_F(CPDF_SeparationGroupsTest, PagesOutsideTheTreeAndInvalidInfo)
{
    AddPages(2);
    const GLOB_Object stranger = doc.NewDict(1, true);
    MakePlates({1}, {stranger});
    CPDF_SeparationGroups groups(doc);
    ASSERT_EQ(groups.GetGroupCount(), 2);
    EXPECT_EQ(groups.GetGroup(1), Indices{0});  // the unknown page enters as page 0

    doc.GetPage(1).GetDict().PutInteger("SeparationInfo", 3);
    try {
        groups.Build(doc);
        FAIL() << "an invalid SeparationInfo was grouped";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128014);
        EXPECT_EQ(GLIB_WideToNarrow(e.GetMessage()).rfind("Invalid SeparationInfo object ", 0), 0u);
    }
    EXPECT_FALSE(groups.IsBuilt());
    EXPECT_EQ(groups.GetGroupCount(), 1);  // the groups completed before that page

    // Grouping validates every rule of the plate's SeparationInfo.
    MakePlates({1}, Pages(1, 1));
    doc.GetPage(1).GetDict().Get("SeparationInfo").PutInteger("DeviceColorant", 5);
    try {
        groups.Build(doc);
        FAIL() << "a bad /DeviceColorant was grouped";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128014);
        EXPECT_EQ(GLIB_WideToNarrow(e.GetMessage()),
                  "Invalid SeparationInfo object SeparationInfo/DeviceColorant objects must be either a name or "
                  "string; got type Integer");
    }
}

} // namespace
