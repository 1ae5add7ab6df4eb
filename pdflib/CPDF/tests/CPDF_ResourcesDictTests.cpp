// Resources dictionaries: adding under new names with and without the lookup
// cache, the colorant and shading searches, procedure sets and shallow copies.

#include <gtest/gtest.h>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ResourcesDict.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {

class ResourcesDictTest : public ::testing::Test {
protected:
    GLOB_Object Parse(const char* text, uint32_t flags = 0) const { return doc.ParseObject(text, flags); }

    // The keys of a category dictionary in stored order, space-separated.
    static std::string Keys(const GLOB_Object& category)
    {
        std::vector<std::string> keys;
        category.GetImpl()->DictGetKeys(category, keys, true);
        std::string text;
        for (const std::string& key : keys)
            text += (text.empty() ? "" : " ") + key;
        return text;
    }

    static bool Same(const GLOB_Object& a, const GLOB_Object& b)
    {
        return a.GetImpl() && a.GetImpl() == b.GetImpl() && a.GetImpl()->IsSameObject(a, b);
    }

    GLOB_Doc doc = GLOB_NewMemoryDoc();
};

TEST_F(ResourcesDictTest, FirstAddMakesTheDictionaryAndTheCategory)
{
    CPDF_ResourcesDict resources;
    EXPECT_EQ(resources.AddExtGState(Parse("<< /LW 2 >>"), "GS"), "GS1");
    ASSERT_EQ(resources.GetDictionary().GetType(), GLOB_TypeDict);
    EXPECT_EQ(resources.GetDictionary().GetImpl(), GLOB_GetDefaultImpl());
    EXPECT_EQ(Keys(resources.GetExtGStateDictionary()), "GS1");
    EXPECT_EQ(resources.GetExtGState("GS1").GetNumber(CPDF_PdfKeyLW, 0), 2);
}

TEST_F(ResourcesDictTest, EqualObjectsAreStoredOnceOnlyWithACacheThatCoversThem)
{
    const GLOB_Object gs = Parse("<< /Type /ExtGState /LW 2 /LC 1 >>");
    const GLOB_Object equal = Parse("<< /LC 1 /Type /ExtGState /LW 2.0 >>");
    struct Case {
        int32_t options;
        const char* second;
        const char* keys;
    };
    const Case cases[] = {{0, "GS2", "GS1 GS2"},
                          {CPDF_RCO_All, "GS1", "GS1"},
                          {CPDF_RCO_All & ~CPDF_RCO_ExtGState, "GS2", "GS1 GS2"}};
    for (const Case& c : cases) {
        CPDF_ResourcesDict resources(doc.NewDict(), c.options);
        EXPECT_EQ(resources.AddExtGState(gs, "GS"), "GS1");
        EXPECT_EQ(resources.AddExtGState(equal, "GS"), c.second) << c.options;
        EXPECT_EQ(Keys(resources.GetExtGStateDictionary()), c.keys) << c.options;
    }
}

TEST_F(ResourcesDictTest, CachedNamesCountOnWhileUncachedNamesTakeTheLowestFreeNumber)
{
    const GLOB_Object dict = Parse("<< /ExtGState << /GS3 << /LW 9 >> >> >>");
    CPDF_ResourcesDict cached(dict, CPDF_RCO_All);
    EXPECT_EQ(cached.AddExtGState(Parse("<< /LW 1 >>"), "GS"), "GS1");
    EXPECT_EQ(cached.AddExtGState(Parse("<< /LW 2 >>"), "GS"), "GS2");
    EXPECT_EQ(cached.AddExtGState(Parse("<< /LW 3 >>"), "GS"), "GS4");
    // A copy shares the counters.
    CPDF_ResourcesDict copy = cached;
    EXPECT_EQ(copy.AddExtGState(Parse("<< /LW 4 >>"), "GS"), "GS5");
    cached.GetExtGStateDictionary().GetImpl()->DictRemove(cached.GetExtGStateDictionary(), "GS1");
    EXPECT_EQ(cached.AddExtGState(Parse("<< /LW 5 >>"), "GS"), "GS6");
    // An entry recorded but since removed is not found again.
    EXPECT_EQ(cached.AddExtGState(Parse("<< /LW 1 >>"), "GS"), "GS7");

    CPDF_ResourcesDict plain(Parse("<< /ExtGState << /GS2 << >> >> >>"));
    EXPECT_EQ(plain.AddExtGState(Parse("<< >>"), "GS"), "GS1");
    EXPECT_EQ(plain.AddExtGState(Parse("<< >>"), "GS"), "GS3");
    plain.GetExtGStateDictionary().GetImpl()->DictRemove(plain.GetExtGStateDictionary(), "GS1");
    EXPECT_EQ(plain.AddExtGState(Parse("<< >>"), "GS"), "GS1");
}

TEST_F(ResourcesDictTest, CategoryEntriesThatAreNoDictionaryAreReplaced)
{
    CPDF_ResourcesDict nullCategory(Parse("<< /ColorSpace null >>"));
    EXPECT_EQ(nullCategory.AddResource(CPDF_RC_ColorSpace, Parse("/DeviceRGB"), "CS", 0), "CS1");
    EXPECT_EQ(Keys(nullCategory.GetColorSpaceDictionary()), "CS1");

    CPDF_ResourcesDict arrayCategory(Parse("<< /ColorSpace [/DeviceRGB] >>"));
    arrayCategory.AddResourceToKey(CPDF_PdfKeyColorSpace, "Mine", Parse("/DeviceGray"), 0);
    EXPECT_EQ(Keys(arrayCategory.GetColorSpaceDictionary()), "Mine");
    // Storing under a taken name replaces the entry.
    arrayCategory.AddResourceToKey(CPDF_PdfKeyColorSpace, "Mine", Parse("/DeviceCMYK"), 0);
    EXPECT_EQ(arrayCategory.GetColorSpaceDictionary().Get("Mine").GetNameValue(), "DeviceCMYK");
}

TEST_F(ResourcesDictTest, TheObjectItselfWinsOverAnEqualOneRecordedEarlier)
{
    const GLOB_Object first = Parse("<< /LW 1 >>", GLOB_IndirectDicts);
    const GLOB_Object second = Parse("<< /LW 1 >>", GLOB_IndirectDicts);
    CPDF_ResourcesDict resources(doc.NewDict(), CPDF_RCO_All);
    resources.AddResourceToKey(CPDF_PdfKeyExtGState, "A", first, CPDF_ScanExtGState(first, CPDF_RCO_All));
    resources.AddResourceToKey(CPDF_PdfKeyExtGState, "B", second, CPDF_ScanExtGState(second, CPDF_RCO_All));
    EXPECT_EQ(resources.AddExtGState(second, "GS"), "B");
    EXPECT_EQ(resources.AddExtGState(first, "GS"), "A");
    EXPECT_EQ(resources.AddExtGState(Parse("<< /LW 1 >>"), "GS"), "A");
    EXPECT_EQ(Keys(resources.GetExtGStateDictionary()), "A B");
}

TEST_F(ResourcesDictTest, ObjectsOfAnotherDocumentAreCopiedIn)
{
    const GLOB_Doc other = GLOB_NewMemoryDoc();
    const GLOB_Object font =
        other.ParseObject("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", GLOB_IndirectDicts);
    CPDF_ResourcesDict resources(doc.NewDict(), CPDF_RCO_All);
    EXPECT_EQ(resources.AddFont(font, "F"), "F1");
    const GLOB_Object stored = resources.GetFont("F1");
    EXPECT_EQ(stored.GetImpl(), doc.GetImpl());
    EXPECT_TRUE(GLOB_Object::CompareDeep(stored, font));
    EXPECT_EQ(resources.AddFont(font, "F"), "F1");
    EXPECT_EQ(resources.AddFont(stored, "F"), "F1");
}

}  // namespace
