// Page resource scans over nested resources, with the pattern and font
// handles and the nested walk of resources dictionaries.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/font/CPDF_Font.h"
#include "CPDF/content/CPDF_FormXObject.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/shading/CPDF_Pattern.h"
#include "CPDF/resource/CPDF_ResourceScans.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF_TestStreams.h"
#include "CPDF_TestTrees.h"
#include "CPDF_TestTrees.h"
#include "testsupport/VX_LogCapture.h"

namespace {

// A page whose resources hold a form, whose resources hold a second form.
class ResourceScanTest : public ::testing::Test {
protected:
    ResourceScanTest()
    {
        int32_t next = 0;
        CPDF_FillTree(doc, doc.GetPagesRoot(), 1, 1, next);
        page = doc.GetPage(0);
        page.SetResources(pageResources);
        AddEntry(pageResources, CPDF_PdfKeyXObject, "Fm1", outer);
        AddEntry(outerResources, CPDF_PdfKeyXObject, "Fm2", inner);
    }

    GLOB_Object NewForm(const GLOB_Object& resources)
    {
        const CPDF_FormXObject form(CPDF_NewTestStream(doc), GRPH_Rect(0, 0, 10, 10), GRPH_Matrix());
        form.GetObject().PutCopied(CPDF_PdfKeyResources, resources);
        return form.GetObject();
    }

    void AddEntry(const GLOB_Object& resources, const std::string& category, const std::string& name,
                  const GLOB_Object& value)
    {
        GLOB_Object entries = resources.Get(category);
        if (entries.GetType() != GLOB_TypeDict) {
            entries = doc.NewDict(0, false);
            resources.PutCopied(category, entries);
        }
        entries.PutCopied(name, value);
    }

    GLOB_Object NewFont(const std::string& subtype, bool withResources = false)
    {
        GLOB_Object font = doc.NewDict(0, true);
        font.GetImpl()->DictPut(font, CPDF_PdfKeyType, doc.NewName(CPDF_PdfKeyFont));
        font.GetImpl()->DictPut(font, CPDF_PdfKeySubtype, doc.NewName(subtype));
        if (withResources)
            font.PutCopied(CPDF_PdfKeyResources, doc.NewDict(0, true));
        return font;
    }

    GLOB_Object NewPattern(int32_t type)
    {
        GLOB_Object pattern = type == 1 ? CPDF_NewTestStream(doc) : doc.NewDict(0, true);
        pattern.GetImpl()->DictPut(pattern, CPDF_PdfKeyType, doc.NewName(CPDF_PdfKeyPattern));
        pattern.PutInteger(CPDF_PdfKeyPatternType, type);
        pattern.PutInteger(CPDF_PdfKeyPaintType, 1);
        pattern.PutCopied(CPDF_PdfKeyResources, doc.NewDict(0, true));
        return pattern;
    }

    CPDF_Doc doc = CPDF_NewTestDoc();
    CPDF_Page page;
    GLOB_Object pageResources = doc.NewDict(0, true);
    GLOB_Object outerResources = doc.NewDict(0, true);
    GLOB_Object innerResources = doc.NewDict(0, true);
    GLOB_Object outer = NewForm(outerResources);
    GLOB_Object inner = NewForm(innerResources);
};

bool SameObject(const GLOB_Object& a, const GLOB_Object& b)
{
    return a.GetImpl() && a.GetImpl() == b.GetImpl() && a.GetImpl()->IsSameObject(a, b);
}

TEST_F(ResourceScanTest, NestedWalkIsDepthFirstAndFollowsUnselectedKinds)
{
    CPDF_ResourceList list;
    page.GetResources().GetNestedResourceList(list, CPDF_ROK_FormXObject);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(SameObject(list[1].GetDictionary(), outerResources));
    EXPECT_TRUE(SameObject(list[1].GetOwner(), outer));
    EXPECT_EQ(list[1].GetOwnerKind(), CPDF_ROK_FormXObject);
    EXPECT_TRUE(SameObject(list[2].GetDictionary(), innerResources));

    // A Type 3 font inside the inner form is found below two unselected forms.
    const GLOB_Object type3 = NewFont(CPDF_PdfKeyType3, true);
    AddEntry(innerResources, CPDF_PdfKeyFont, "T3", type3);
    page.GetResources().GetNestedResourceList(list, CPDF_ROK_Type3Font);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(SameObject(list[1].GetOwner(), type3));
    EXPECT_EQ(list[1].GetOwnerKind(), CPDF_ROK_Type3Font);
}

TEST_F(ResourceScanTest, FormThatHoldsItselfIsWalkedOnce)
{
    AddEntry(innerResources, CPDF_PdfKeyXObject, "Back", outer);
    VX_LogCapture log;
    CPDF_ResourceList list;
    page.GetResources().GetNestedResourceList(list, 15);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(log.Size(), 1u);
    EXPECT_FALSE(CPDF_PageHasNonType3Font(page));
}

TEST_F(ResourceScanTest, TilingPatternsAnywhereAreFound)
{
    EXPECT_FALSE(CPDF_PageHasTilingPattern(page));
    AddEntry(pageResources, CPDF_PdfKeyPattern, "P1", NewPattern(2));
    EXPECT_FALSE(CPDF_PageHasTilingPattern(page));
    AddEntry(innerResources, CPDF_PdfKeyPattern, "P2", NewPattern(1));
    EXPECT_TRUE(CPDF_PageHasTilingPattern(page));

    AddEntry(pageResources, CPDF_PdfKeyPattern, "P0", NewPattern(3));
    try {
        CPDF_PageHasTilingPattern(page);
        ADD_FAILURE() << "no exception";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128013);
        EXPECT_EQ(e.GetNarrowMessage(), "Unknown pattern type: 3");
    }
}

TEST_F(ResourceScanTest, FontsOtherThanType3AnywhereAreFound)
{
    EXPECT_FALSE(CPDF_PageHasNonType3Font(page));
    AddEntry(pageResources, CPDF_PdfKeyFont, "F1", NewFont(CPDF_PdfKeyType3));
    EXPECT_FALSE(CPDF_PageHasNonType3Font(page));
    AddEntry(innerResources, CPDF_PdfKeyFont, "F2", NewFont(CPDF_PdfKeyTrueType));
    EXPECT_TRUE(CPDF_PageHasNonType3Font(page));
    // A "Font" category that is no dictionary is skipped.
    innerResources.PutInteger(CPDF_PdfKeyFont, 4);
    EXPECT_FALSE(CPDF_PageHasNonType3Font(page));
}

TEST(CPDF_ResourceScanPageTest, PageWithoutResourcesHasNeither)
{
    CPDF_Doc doc = CPDF_NewTreeDoc(1, 1);
    EXPECT_FALSE(CPDF_PageHasTilingPattern(doc.GetPage(0)));
    EXPECT_FALSE(CPDF_PageHasNonType3Font(doc.GetPage(0)));
}

TEST(CPDF_FontTest, SubtypesAndRefusals)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    EXPECT_EQ(CPDF_Font::SubtypeFromName("CIDFontType2"), CPDF_FT_CIDFontType2);
    EXPECT_EQ(CPDF_Font::SubtypeFromName("type1"), CPDF_FT_None);
    EXPECT_EQ(CPDF_Font::SubtypeName(CPDF_FT_MMType1), "MMType1");
    {
        VX_LogCapture log;
        EXPECT_EQ(CPDF_Font::SubtypeName(7), "");
        EXPECT_EQ(log.Size(), 0u);
        EXPECT_EQ(CPDF_Font::SubtypeName(8), "");
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"Unexpected font type: 8"});
    }

    const GLOB_Object font = doc.NewDict();
    font.GetImpl()->DictPut(font, CPDF_PdfKeyType, doc.NewName(CPDF_PdfKeyFont));
    font.GetImpl()->DictPut(font, CPDF_PdfKeySubtype, doc.NewName("Type0"));
    EXPECT_EQ(CPDF_Font(font).GetCore()->GetFontType(), CPDF_FT_Type0);

    font.GetImpl()->DictPut(font, CPDF_PdfKeySubtype, doc.NewName("OpenType"));
    try {
        CPDF_Font f(font);
        ADD_FAILURE() << "no exception";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128007);
        EXPECT_EQ(e.GetNarrowMessage(), "The font dictionary has an unsupport CPDF_PdfKeySubtype value: OpenType");
    }
    font.GetImpl()->DictPut(font, CPDF_PdfKeyType, doc.NewName(CPDF_PdfKeyFontDescriptor));
    try {
        CPDF_Font f(font);
        ADD_FAILURE() << "no exception";
    } catch (const CPDF_Exception& e) {
        EXPECT_THAT(e.GetNarrowMessage(), ::testing::StartsWith("The font dictionary has an incorrect Type value: "));
    }
}

}  // namespace
