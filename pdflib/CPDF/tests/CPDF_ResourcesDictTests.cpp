// Resources dictionaries: adding under new names with and without the lookup
// cache, the colorant and shading searches, procedure sets and shallow copies.

#include <gtest/gtest.h>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"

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

    // Only a key that the prefix and a number print as takes that number.
    struct Case {
        const char* keys;
        const char* prefix;
        const char* names;  // the next two new names
    };
    const Case cases[] = {{"/GS01 1 /GS1 1 /GS2x 1 /GS+3 1 /GS3 1 /GS 1", "GS", "GS2 GS4"},
                          {"/P11 1 /P13 1", "P1", "P12 P14"},
                          {"/1 1 /2 1", "", "3 4"},
                          {"/CS1 1 /CS4294967297 1", "CS", "CS2 CS3"}};
    for (const Case& c : cases) {
        CPDF_ResourcesDict resources(Parse((std::string("<< /Properties << ") + c.keys + " >> >>").c_str()));
        const std::string first = resources.AddProperties(Parse("<< >>"), c.prefix);
        EXPECT_EQ(first + " " + resources.AddProperties(Parse("<< >>"), c.prefix), c.names) << c.keys;
    }
}

// A described add comes back without making its dictionary only while the
// lookup would still find the name it got: not once the entry has gone or
// was replaced, nor when an earlier name of its signature now holds an
// equal entry.
TEST_F(ResourcesDictTest, DescribedExtGStatesAreMadeOnlyWhenTheLookupMightAnswerOtherwise)
{
    CPDF_ResourcesDict resources(doc.NewDict(), CPDF_RCO_All);
    int made = 0;
    const auto add = [&](const char* description, const char* text) {
        return resources.AddDescribedExtGState(description, [&] { ++made; return Parse(text); }, "GS");
    };
    const GLOB_Object category = [&] {
        EXPECT_EQ(add("lw1", "<< /LW 1 >>"), "GS1");
        return resources.GetExtGStateDictionary();
    }();
    EXPECT_EQ(add("lw2", "<< /LW 2 >>"), "GS2");
    EXPECT_EQ(made, 2);
    EXPECT_EQ(add("lw2", "<< /LW 2 >>"), "GS2");
    EXPECT_EQ(add("lw1", "<< /LW 1 >>"), "GS1");
    EXPECT_EQ(made, 3);  // lw1 was forgotten when lw2 was recorded
    EXPECT_EQ(add("lw1", "<< /LW 1 >>"), "GS1");
    EXPECT_EQ(add("lw2", "<< /LW 2 >>"), "GS2");
    EXPECT_EQ(made, 3);

    // GS1 now holds what GS2 holds, so the lookup answers GS1 for both.
    category.GetImpl()->DictPut(category, "GS1", Parse("<< /LW 2 >>"));
    EXPECT_EQ(add("lw2", "<< /LW 2 >>"), "GS1");
    EXPECT_EQ(made, 4);

    category.GetImpl()->DictRemove(category, "GS1");
    EXPECT_EQ(add("lw2", "<< /LW 2 >>"), "GS2");
    EXPECT_EQ(add("lw1", "<< /LW 1 >>"), "GS3");
    EXPECT_EQ(made, 6);
    EXPECT_EQ(Keys(category), "GS2 GS3");
    EXPECT_EQ(resources.GetExtGState("GS3").GetNumber(CPDF_PdfKeyLW, 0), 1);

    // Without a cache every add makes its dictionary and stores it.
    CPDF_ResourcesDict plain(doc.NewDict());
    made = 0;
    for (const char* name : {"GS1", "GS2"})
        EXPECT_EQ(plain.AddDescribedExtGState("lw1", [&] { ++made; return Parse("<< /LW 1 >>"); }, "GS"), name);
    EXPECT_EQ(made, 2);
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

TEST_F(ResourcesDictTest, ColorantColourSpacesAreFoundByExactColorantsInOrder)
{
    const char* const text =
        "<< /ColorSpace << /N1 [/DeviceN [/Cyan] /DeviceCMYK 1] /S1 [/Separation /Cyan /DeviceCMYK 1]"
        "                  /N2 [/DeviceN [/Yellow /Magenta] /DeviceCMYK 1] /RGB /DeviceRGB >> >>";
    for (const int32_t options : {0, static_cast<int32_t>(CPDF_RCO_All)}) {
        CPDF_ResourcesDict resources(Parse(text), options);
        const GLOB_Object cyan = resources.FindColorantColorSpace({"Cyan"});
        ASSERT_EQ(cyan.GetType(), GLOB_TypeArray) << options;
        EXPECT_EQ(cyan.GetAt(0).GetNameValue(), "Separation");
        EXPECT_TRUE(resources.FindColorantColorSpace({"Magenta", "Yellow"}).IsEmpty()) << options;
        EXPECT_EQ(resources.FindColorantColorSpace({"Yellow", "Magenta"}).GetType(), GLOB_TypeArray) << options;
        EXPECT_TRUE(resources.FindColorantColorSpace({}).IsEmpty()) << options;

        // A space added later is found as well.
        resources.AddColorSpace(Parse("[/DeviceN [/Magenta /Yellow] /DeviceCMYK 1]"), "CS");
        EXPECT_EQ(resources.FindColorantColorSpace({"Magenta", "Yellow"}).GetType(), GLOB_TypeArray) << options;
    }
    // Without the cache every entry is read: an unreadable one fails the search.
    CPDF_ResourcesDict broken(Parse("<< /ColorSpace << /X /Spot >> >>"));
    EXPECT_THROW(broken.FindColorantColorSpace({"Cyan"}), CPDF_Exception);
}

TEST_F(ResourcesDictTest, ShadingsAreFoundByDeepEquality)
{
    const char* const text = "<< /Shading << /Sh1 << /ShadingType 3 /ColorSpace /DeviceGray /Coords [0 0 0 0 0 1] >>"
                             "               /Sh2 << /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 0] >> >> >>";
    const GLOB_Object wanted = Parse("<< /Coords [0 0 1 0.0] /ColorSpace /DeviceGray /ShadingType 2 >>");
    for (const int32_t options : {0, static_cast<int32_t>(CPDF_RCO_All)}) {
        CPDF_ResourcesDict resources(Parse(text), options);
        std::string name = "unchanged";
        EXPECT_EQ(resources.FindShading(Parse("<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 2 0] >>"), &name)
                      .IsEmpty(),
                  true);
        EXPECT_EQ(name, "unchanged");
        const GLOB_Object found = resources.FindShading(wanted, &name);
        EXPECT_EQ(name, "Sh2") << options;
        EXPECT_TRUE(GLOB_Object::CompareDeep(found, wanted));
        EXPECT_EQ(resources.AddShading(wanted, "Sh"), options ? "Sh2" : "Sh3");
    }
    // Without the cache every entry's type is read.
    CPDF_ResourcesDict broken(Parse("<< /Shading << /X 1 >> >>"));
    EXPECT_THROW(broken.FindShading(wanted), CPDF_Exception);
}

TEST_F(ResourcesDictTest, XObjectsCopiedFromAnotherDocumentAreFoundAgainByTheirCopy)
{
    const GLOB_Doc other = GLOB_NewMemoryDoc();
    const GLOB_Object image = other.NewStream(GLOB_StreamData(std::string("\xff")),
                                              other.ParseObject("<< /Subtype /Image /Width 1 >>", 0));
    CPDF_ResourcesDict resources(doc.NewDict(), CPDF_RCO_All);
    EXPECT_EQ(resources.AddXObject(image, "XObj"), "XObj1");
    const GLOB_Object stored = resources.GetXObject("XObj1");
    EXPECT_EQ(stored.GetImpl(), doc.GetImpl());
    // The copy has its own number, so it is known under its own signature too.
    EXPECT_EQ(resources.GetCache()->GetSize(), 2u);
    EXPECT_EQ(resources.AddXObject(stored, "XObj"), "XObj1");
    EXPECT_EQ(resources.AddXObject(image, "XObj"), "XObj1");

    CPDF_ResourcesDict formsOnly(doc.NewDict(), CPDF_RCO_FormXObject);
    EXPECT_EQ(formsOnly.AddXObject(image, "XObj"), "XObj1");
    EXPECT_EQ(formsOnly.GetCache()->GetSize(), 0u);
}

TEST_F(ResourcesDictTest, ProcedureSets)
{
    CPDF_ResourcesDict resources(Parse("<< /ProcSet [/PDF /Text 3 /ImageC /Bogus] >>"));
    EXPECT_EQ(resources.GetProcSets(), 11);
    CPDF_ResourcesDict fresh;
    EXPECT_EQ(fresh.GetProcSets(), 0);
    fresh.AddProcSets(CPDF_PSF_PDF | CPDF_PSF_Text);
    fresh.AddProcSet("PDF");
    const GLOB_Object procSet = fresh.GetProcSet();
    ASSERT_EQ(procSet.GetImpl()->ArrayLength(procSet), 2);
    EXPECT_EQ(procSet.GetAt(1).GetNameValue(), "Text");
    fresh.AddProcSets(CPDF_PSF_ImageI | CPDF_PSF_ImageB);
    EXPECT_EQ(fresh.GetProcSets(), 1 | 2 | 4 | 16);
    EXPECT_EQ(fresh.GetProcSet().GetAt(2).GetNameValue(), "ImageB");
    CPDF_ResourcesDict notArray(Parse("<< /ProcSet /PDF >>"));
    EXPECT_EQ(notArray.GetProcSets(), 0);
    notArray.AddProcSet("ImageC");
    EXPECT_EQ(notArray.GetProcSets(), 8);
}

TEST_F(ResourcesDictTest, ShallowCopyLeavesTheSourceAlone)
{
    CPDF_ResourcesDict source(
        Parse("<< /ExtGState << /GS1 << /LW 1 >> >> /ProcSet [/PDF] /Name /R /Count 3 >>"), CPDF_RCO_All);
    CPDF_ResourcesDict copy = CPDF_ResourcesDict::MakeShallowCopy(source, true);
    EXPECT_EQ(copy.GetCacheOptions(), 0);
    EXPECT_TRUE(copy.GetOwner().IsEmpty());
    EXPECT_TRUE(copy.GetDictionary().GetImpl()->IsIndirect(copy.GetDictionary()));
    EXPECT_EQ(Keys(copy.GetDictionary()), "ExtGState ProcSet");
    EXPECT_EQ(copy.AddExtGState(Parse("<< /LW 2 >>"), "GS"), "GS2");
    copy.AddProcSet("Text");
    EXPECT_EQ(Keys(source.GetExtGStateDictionary()), "GS1");
    EXPECT_EQ(source.GetProcSets(), CPDF_PSF_PDF);
    EXPECT_EQ(Keys(copy.GetExtGStateDictionary()), "GS1 GS2");
    EXPECT_TRUE(GLOB_Object::CompareDeep(copy.GetExtGState("GS1"), source.GetExtGState("GS1")));

    EXPECT_THROW(CPDF_ResourcesDict::MakeShallowCopy(CPDF_ResourcesDict(), false), CPDF_Exception);
}

TEST_F(ResourcesDictTest, ConstructionLookupsAndCacheSharing)
{
    try {
        CPDF_ResourcesDict wrong(Parse("[1]"));
        ADD_FAILURE() << "no exception";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128005);
        EXPECT_EQ(e.GetNarrowMessage(), "Resources dictionary must be a dictionary, found Array");
    }
    EXPECT_THROW(CPDF_ResourcesDict{GLOB_Object()}, CPDF_Exception);

    const CPDF_ResourcesDict spaces(Parse("<< /ColorSpace << /CS0 [/DeviceN [/A /B] /DeviceCMYK 1] /N null /X /Foo >> >>"));
    EXPECT_EQ(spaces.GetColorSpace("CS0").GetFamily(), CPDF_CST_DeviceN);
    EXPECT_EQ(spaces.GetColorSpace("CS0").GetColorantIndex("B"), 1);
    EXPECT_TRUE(spaces.GetColorSpace("Missing").IsNull());
    EXPECT_TRUE(spaces.GetColorSpace("N").IsNull());
    EXPECT_TRUE(CPDF_ResourcesDict().GetColorSpace("CS0").IsNull());
    EXPECT_THROW(spaces.GetColorSpace("X"), CPDF_Exception);

    CPDF_ResourcesDict resources(Parse("<< /Font 3 /ExtGState << /GS1 << >> >> >>"), CPDF_RCO_All);
    EXPECT_EQ(resources.GetFont("F1").GetType(), GLOB_TypeNull);
    EXPECT_EQ(resources.GetFontDictionary().GetType(), GLOB_TypeInteger);
    EXPECT_EQ(resources.GetExtGState("GS1").GetType(), GLOB_TypeDict);
    EXPECT_EQ(resources.GetCache()->GetSize(), 1u);
    CPDF_ResourcesDict copy = resources;
    EXPECT_EQ(copy.GetCache(), resources.GetCache());
    copy.Assign(resources.GetDictionary());
    EXPECT_EQ(copy.GetCache(), nullptr);
    EXPECT_EQ(copy.GetCacheOptions(), 0);
    EXPECT_EQ(CPDF_ResourcesDict::GetCategoryKey(6), "Properties");
    EXPECT_EQ(CPDF_ResourcesDict::GetCategoryKey(8), "");

    // A broken entry of a covered category fails the construction.
    EXPECT_THROW(CPDF_ResourcesDict(Parse("<< /Shading << /Sh1 << >> >> >>"), CPDF_RCO_All), CPDF_Exception);
    EXPECT_NO_THROW(CPDF_ResourcesDict(Parse("<< /Shading << /Sh1 << >> >> >>"), CPDF_RCO_ExtGState));
}

// An in-memory back end that counts dictionary reads: keys looked up one
// by one, and entries read by enumerating a dictionary.
class ReadCountingImpl : public GLOB_Memory_Impl {
public:
    bool DictGetIfKnown(const GLOB_Object& dict, const std::string& key, GLOB_Object& out) override
    {
        ++m_Reads;
        return GLOB_Memory_Impl::DictGetIfKnown(dict, key, out);
    }
    void DictGetKeyValues(const GLOB_Object& dict, GLOB_KeyValueList& out, bool unsorted) override
    {
        GLOB_Memory_Impl::DictGetKeyValues(dict, out, unsorted);
        m_Reads += static_cast<int64_t>(out.size());
    }
    void DictGetKeys(const GLOB_Object& dict, std::vector<std::string>& out, bool unsorted) override
    {
        GLOB_Memory_Impl::DictGetKeys(dict, out, unsorted);
        m_Reads += static_cast<int64_t>(out.size());
    }
    int64_t m_Reads = 0;
};

// Distinct axial shadings in groups of 16 whose coordinates add up alike,
// so that each group shares a signature: an add compares the entries of its
// own group only, and the dictionary reads grow with the number of adds, not
// with its square (a page of 8,646 such shadings took minutes).
TEST_F(ResourcesDictTest, AddingManyShadingsReadsOnlyTheEntriesOfTheirSignature)
{
    const auto readsFor = [](int groups) {
        ReadCountingImpl* impl = new ReadCountingImpl();
        const GLOB_Doc counted(impl);
        std::vector<GLOB_Object> shadings;
        for (int g = 0; g < groups; ++g)
            for (int i = 0; i < 16; ++i) {
                const std::string text = "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [" + std::to_string(i) +
                                         " 0 " + std::to_string(g * 37 - i) + " 0] /Function << /FunctionType 2 "
                                         "/Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >> >>";
                shadings.push_back(counted.ParseObject(text.c_str(), 0));
            }
        CPDF_ResourcesDict resources(counted.NewDict(), CPDF_RCO_All);
        impl->m_Reads = 0;
        for (size_t i = 0; i < shadings.size(); ++i)
            EXPECT_EQ(resources.AddShading(shadings[i], "Sh"), "Sh" + std::to_string(i + 1));
        // Every one found again under its own name.
        for (size_t i = 0; i < shadings.size(); i += 97)
            EXPECT_EQ(resources.AddShading(shadings[i], "Sh"), "Sh" + std::to_string(i + 1));
        return impl->m_Reads;
    };
    const int64_t small = readsFor(32);
    const int64_t large = readsFor(128);
    EXPECT_LT(large, small * 6) << small << " reads for 512 adds, " << large << " for 2048";
}

}  // namespace
