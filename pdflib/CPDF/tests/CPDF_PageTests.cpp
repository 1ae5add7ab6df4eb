// Pages: boxes and their fallbacks, rotation, the private orientation and
// scale, resources, contents, and copying attributes between pages.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "CPDF/CPDF_Exception.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF_TestTrees.h"
#include "GLIB/GLIB_FatalException.h"
#include "testsupport/VX_LogCapture.h"

using ::testing::StartsWith;

namespace {

bool SameObject(const GLOB_Object& a, const GLOB_Object& b)
{
    return a.GetImpl() && a.GetImpl() == b.GetImpl() && a.GetImpl()->IsSameObject(a, b);
}

std::string PageErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128005) << e.GetNarrowMessage();
        return e.GetNarrowMessage();
    }
    ADD_FAILURE() << "no exception";
    return std::string();
}

GLOB_Object Numbers(const GLOB_Doc& doc, std::initializer_list<double> values, bool integers = false)
{
    GLOB_ObjectVector elements;
    for (double v : values)
        elements.push_back(integers ? doc.NewInteger(static_cast<int32_t>(v)) : doc.NewReal(v));
    return elements.MakeArray(&doc);
}

// A page under a node under the root: the usual place for inherited entries.
class PageTest : public ::testing::Test {
protected:
    CPDF_Doc doc = CPDF_NewTreeDoc(2, 1);
    GLOB_Object node = CPDF_TreeNodeAt(doc.GetPagesRoot(), {0});
    CPDF_Page page = doc.GetPage(0);
    GLOB_Object dict = page.GetDict();
};

TEST_F(PageTest, ConstructorRefusesAnythingButADictionary)
{
    EXPECT_EQ(PageErrorOf([&] { CPDF_Page p(doc.NewArray()); }), "Page object must be a dictionary, found Array");
    EXPECT_EQ(PageErrorOf([&] { CPDF_Page p{GLOB_Object()}; }), "Page object must be a dictionary, found Null");
}

TEST_F(PageTest, BoxesFallBackAlongTheirChains)
{
    node.PutCopied(CPDF_PdfKeyMediaBox, Numbers(doc, {0, 0, 612, 792}, true));
    for (auto get : {&CPDF_Page::GetMediaBox, &CPDF_Page::GetCropBox, &CPDF_Page::GetBleedBox,
                     &CPDF_Page::GetTrimBox, &CPDF_Page::GetArtBox})
        EXPECT_EQ((page.*get)(), GRPH_Rect(0, 0, 612, 792));

    // A crop box on the parent is inherited; a trim box there is not.
    node.PutCopied(CPDF_PdfKeyCropBox, Numbers(doc, {10, 10, 600, 780}));
    node.PutCopied(CPDF_PdfKeyTrimBox, Numbers(doc, {20, 20, 500, 700}));
    EXPECT_EQ(page.GetCropBox(), GRPH_Rect(10, 10, 600, 780));
    EXPECT_EQ(page.GetTrimBox(), GRPH_Rect(10, 10, 600, 780));
    dict.PutCopied(CPDF_PdfKeyBleedBox, Numbers(doc, {5, 5, 605, 785}));
    EXPECT_EQ(page.GetBleedBox(), GRPH_Rect(5, 5, 605, 785));

    // An unreadable crop box of the page hides the parent's, and counts as missing.
    dict.PutCopied(CPDF_PdfKeyCropBox, Numbers(doc, {1, 2, 3}));
    EXPECT_EQ(page.GetCropBox(), GRPH_Rect(0, 0, 612, 792));

    // A box is returned as stored, not normalised.
    dict.PutCopied(CPDF_PdfKeyMediaBox, Numbers(doc, {612, 792, 0, 0}));
    EXPECT_EQ(page.GetMediaBox(), GRPH_Rect(612, 792, 0, 0));

    page.SetBox(CPDF_PdfKeyArtBox, GRPH_Rect(1, 2, 3, 4.5));
    const GLOB_Object art = dict.Get(CPDF_PdfKeyArtBox);
    EXPECT_EQ(art.GetAt(0).GetType(), GLOB_TypeReal);
    EXPECT_EQ(page.GetArtBox(), GRPH_Rect(1, 2, 3, 4.5));
}

TEST_F(PageTest, UnreadableMediaBoxesAreMissing)
{
    GLOB_ObjectVector withString{doc.NewInteger(0), doc.NewInteger(0), doc.NewString("x"), doc.NewInteger(5)};
    for (const GLOB_Object& box : {Numbers(doc, {0, 0, 612}), withString.MakeArray(&doc), doc.NewNull()}) {
        dict.PutCopied(CPDF_PdfKeyMediaBox, box);
        EXPECT_EQ(PageErrorOf([&] { page.GetTrimBox(); }), "Page missing media box");
    }
    // The read stops at the first element that is no number, keeping what it read.
    GRPH_Rect box(9, 9, 9, 9);
    EXPECT_FALSE(CPDF_Page::ReadBox(withString.MakeArray(&doc), box));
    EXPECT_EQ(box, GRPH_Rect(0, 0, 9, 9));
}

TEST_F(PageTest, RotationIsInheritedAndReduced)
{
    struct Case {
        int32_t stored;
        int32_t read;
    };
    for (const Case& c : {Case{-90, 270}, Case{450, 90}, Case{720, 0}, Case{-540, 180}, Case{270, 270}}) {
        dict.PutInteger(CPDF_PdfKeyRotate, c.stored);
        EXPECT_EQ(page.GetRotate(), c.read) << c.stored;
    }
    dict.PutInteger(CPDF_PdfKeyRotate, 45);
    EXPECT_EQ(PageErrorOf([&] { page.GetRotate(); }), "Invalid page rotation found: 45");
    dict.PutReal(CPDF_PdfKeyRotate, 90.0);
    EXPECT_THAT(PageErrorOf([&] { page.GetRotate(); }), StartsWith("Page rotation must be an integer, found "));

    dict.GetImpl()->DictRemove(dict, CPDF_PdfKeyRotate);
    EXPECT_EQ(page.GetRotate(), 0);
    node.PutInteger(CPDF_PdfKeyRotate, 180);
    EXPECT_EQ(page.GetRotate(), 180);
    EXPECT_FALSE(page.HasRotate());

    page.SetRotate(90);
    int32_t rotation = 0;
    EXPECT_TRUE(page.HasRotate(&rotation));
    EXPECT_EQ(rotation, 90);
    VX_LogCapture log;
    EXPECT_THROW(page.SetRotate(-90), GLIB_FatalException);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Invalid page rotation -90"});
    EXPECT_EQ(page.GetRotate(), 90);
}

TEST_F(PageTest, OrientationAndScaleFactor)
{
    EXPECT_EQ(page.GetOrientation(), 0);
    EXPECT_FALSE(page.HasOrientation());
    dict.PutInteger(CPDF_PdfKeyVAXO_Orientation, 0x10005);
    EXPECT_EQ(page.GetOrientation(), 5);
    dict.PutReal(CPDF_PdfKeyVAXO_Orientation, 1.0);
    EXPECT_THAT(PageErrorOf([&] { page.GetOrientation(); }), StartsWith("Page orientation must be an integer, found "));
    page.SetOrientation(-3);
    int16_t orientation = 0;
    EXPECT_TRUE(page.HasOrientation(&orientation));
    EXPECT_EQ(orientation, -3);

    struct Case {
        GLOB_Object stored;
        GRPH_Point read;
    };
    const Case cases[] = {{Numbers(doc, {2, 2}, true), {2, 2}},
                          {Numbers(doc, {2.0, 3.5}), {2, 3.5}},
                          {Numbers(doc, {2, 2, 2}), {1, 1}},
                          {doc.NewName("x"), {1, 1}}};
    for (const Case& c : cases) {
        dict.PutCopied(CPDF_PdfKeyVAXO_ScaleFactor, c.stored);
        EXPECT_EQ(page.GetScaleFactor(), c.read);
        EXPECT_TRUE(page.HasScaleFactor());
    }
    page.SetScaleFactor(GRPH_Point(0.5, 4));
    EXPECT_EQ(page.GetScaleFactor(), GRPH_Point(0.5, 4));
    VX_LogCapture log;
    EXPECT_THROW(page.SetScaleFactor(GRPH_Point(0, 1)), GLIB_FatalException);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Invalid page scale factor ( 0, 1 )"});
    EXPECT_EQ(page.GetScaleFactor(), GRPH_Point(0.5, 4));
}

TEST_F(PageTest, ResourcesComeFromThePageOrAnAncestor)
{
    EXPECT_EQ(PageErrorOf([&] { page.GetResources(); }), "Page missing resource dictionary.");
    const GLOB_Object inherited = doc.NewDict(0, true);
    node.PutCopied(CPDF_PdfKeyResources, inherited);
    CPDF_ResourcesDict resources;
    EXPECT_TRUE(page.GetResourcesDict(resources));
    EXPECT_TRUE(SameObject(resources.GetDictionary(), inherited));

    const GLOB_Object own = doc.NewDict();
    page.SetResources(own);
    EXPECT_FALSE(page.GetResourcesDict(resources));
    EXPECT_TRUE(SameObject(page.GetResources().GetDictionary(), dict.Get(CPDF_PdfKeyResources)));

    dict.PutCopied(CPDF_PdfKeyResources, doc.NewInteger(3));
    EXPECT_EQ(PageErrorOf([&] { page.GetResources(); }), "Resource dictionary must be a dictionary, found 3");
}

TEST_F(PageTest, ContentsAreAppendedAndPrepended)
{
    const GLOB_Object s = doc.NewDict(0, true);
    const GLOB_Object a = doc.NewDict(0, true);
    const GLOB_Object b = doc.NewDict(0, true);
    page.AppendContents(a);
    GLOB_Object contents = page.GetContents();
    ASSERT_EQ(contents.GetImpl()->ArrayLength(contents), 1);
    EXPECT_TRUE(SameObject(contents.GetAt(0), a));

    page.SetContents(s);
    page.AppendContents(a);
    page.PrependContents(b);
    contents = page.GetContents();
    ASSERT_EQ(contents.GetImpl()->ArrayLength(contents), 3);
    EXPECT_TRUE(SameObject(contents.GetAt(0), b));
    EXPECT_TRUE(SameObject(contents.GetAt(1), s));
    EXPECT_TRUE(SameObject(contents.GetAt(2), a));
}

TEST_F(PageTest, AnnotsMustBeAnArray)
{
    EXPECT_FALSE(page.GetAnnots());
    dict.PutCopied(CPDF_PdfKeyAnnots, doc.NewDict());
    EXPECT_THAT(PageErrorOf([&] { page.GetAnnots(); }), StartsWith("Annotations must be in an array, found "));
}

TEST_F(PageTest, ClearAttributesKeepsTypeParentMediaBoxAndANullResources)
{
    page.SetBox(CPDF_PdfKeyMediaBox, GRPH_Rect(0, 0, 10, 10));
    page.SetBox(CPDF_PdfKeyCropBox, GRPH_Rect(0, 0, 5, 5));
    page.SetRotate(90);
    dict.PutCopied(CPDF_PdfKeyThumb, doc.NewDict());
    page.SetResources(doc.NewDict());
    page.ClearAttributes();
    std::vector<std::string> keys;
    dict.GetImpl()->DictGetKeys(dict, keys, false);
    EXPECT_EQ(keys, (std::vector<std::string>{"MediaBox", "Parent", "Resources", "Type"}));
    EXPECT_EQ(dict.Get(CPDF_PdfKeyResources).GetType(), GLOB_TypeNull);
}

// Source page in its own document: inherited crop box and rotation, an
// annotation pointing back at its page, resources with a font, and a private
// tool dictionary whose saved resources name that font and a font no longer used.
TEST(CPDF_PageCopyTest, AttributesAreCopiedWithSavedResourcesRemapped)
{
    CPDF_Doc source = CPDF_NewTreeDoc(2, 1);
    const GLOB_Object sourceNode = CPDF_TreeNodeAt(source.GetPagesRoot(), {0});
    const CPDF_Page from = source.GetPage(0);
    const GLOB_Object fromDict = from.GetDict();
    sourceNode.PutCopied(CPDF_PdfKeyMediaBox, Numbers(source, {0, 0, 600, 800}));
    sourceNode.PutCopied(CPDF_PdfKeyCropBox, Numbers(source, {10, 10, 590, 790}));
    sourceNode.PutInteger(CPDF_PdfKeyRotate, 90);
    fromDict.PutCopied(CPDF_PdfKeyTrimBox, Numbers(source, {20, 20, 580, 780}));

    const GLOB_Object annot = source.NewDict(0, true);
    annot.GetImpl()->DictPut(annot, CPDF_PdfKeyP, fromDict);
    fromDict.PutCopied(CPDF_PdfKeyAnnots, GLOB_ObjectVector{annot}.MakeArray(&source));

    const GLOB_Object usedFont = source.NewDict(0, true);
    usedFont.PutText("Name", "used");
    const GLOB_Object oldFont = source.NewDict(0, true);
    oldFont.PutText("Name", "old");
    const GLOB_Object fonts = source.NewDict();
    fonts.PutCopied("F1", usedFont);
    const GLOB_Object resources = source.NewDict();
    resources.PutCopied(CPDF_PdfKeyFont, fonts);
    fromDict.PutCopied(CPDF_PdfKeyResources, resources);

    const GLOB_Object savedFonts = source.NewDict();
    savedFonts.PutCopied("F1", usedFont);
    savedFonts.PutCopied("F9", oldFont);
    const GLOB_Object saved = source.NewDict();
    saved.PutCopied(CPDF_PdfKeyFont, savedFonts);
    const GLOB_Object tools = source.NewDict(0, true);
    tools.PutCopied(CPDF_PdfKeySaveResource, saved);
    tools.PutInteger("Step", 3);
    fromDict.PutCopied(CPDF_PdfKeyVAXO_Tools, tools);

    const GLOB_Object separation = source.NewDict();
    separation.GetImpl()->DictPut(separation, CPDF_PdfKeyDeviceColorant, source.NewName("Cyan"));
    separation.PutCopied(CPDF_PdfKeyPages, source.NewArray());
    fromDict.PutCopied(CPDF_PdfKeySeparationInfo, separation);

    CPDF_Doc target = CPDF_NewTreeDoc(1, 1);
    const CPDF_Page to = target.GetPage(0);
    const GLOB_Object toDict = to.GetDict();
    toDict.PutInteger(CPDF_PdfKeyRotate, 270);
    to.CopyAttributesFrom(from);

    EXPECT_EQ(to.GetMediaBox(), GRPH_Rect(0, 0, 600, 800));
    EXPECT_EQ(to.GetCropBox(), GRPH_Rect(10, 10, 590, 790));
    EXPECT_EQ(to.GetTrimBox(), GRPH_Rect(20, 20, 580, 780));
    EXPECT_FALSE(toDict.GetImpl()->DictKnown(toDict, CPDF_PdfKeyArtBox));
    // Only an own rotation is copied.
    EXPECT_FALSE(to.HasRotate());

    const GLOB_Object copiedAnnot = toDict.Get(CPDF_PdfKeyAnnots).GetAt(0);
    EXPECT_EQ(copiedAnnot.GetImpl(), target.GetImpl());
    EXPECT_TRUE(SameObject(copiedAnnot.Get(CPDF_PdfKeyP), toDict));

    const GLOB_Object copiedFont = to.GetResources().GetFontDictionary().Get("F1");
    EXPECT_EQ(copiedFont.GetImpl(), target.GetImpl());
    const GLOB_Object copiedTools = toDict.Get(CPDF_PdfKeyVAXO_Tools);
    EXPECT_EQ(copiedTools.GetRequiredInteger("Step"), 3);
    const GLOB_Object remapped = copiedTools.Get(CPDF_PdfKeySaveResource).Get(CPDF_PdfKeyFont);
    // The font the page still uses is the page's own copy; the other is copied on its own.
    EXPECT_TRUE(SameObject(remapped.Get("F1"), copiedFont));
    EXPECT_EQ(remapped.Get("F9").GetImpl(), target.GetImpl());
    EXPECT_EQ(remapped.Get("F9").GetRequiredString("Name"), "old");

    const GLOB_Object copiedSeparation = toDict.Get(CPDF_PdfKeySeparationInfo);
    std::vector<std::string> keys;
    copiedSeparation.GetImpl()->DictGetKeys(copiedSeparation, keys, true);
    EXPECT_EQ(keys, std::vector<std::string>{"DeviceColorant"});
    // No contents on the source: a null object.
    EXPECT_EQ(to.GetContents().GetType(), GLOB_TypeNull);
    EXPECT_TRUE(toDict.GetImpl()->DictKnown(toDict, CPDF_PdfKeyContents));
}

TEST(CPDF_PageCopyTest, ParentLoopInInheritedLookupIsRefused)
{
    // Without its loop guard the lookup runs into the read bound.
    CPDF_Doc doc = CPDF_NewTreeDoc(2, 1, new CPDF_ReadBoundImpl(100000));
    const GLOB_Object root = doc.GetPagesRoot();
    root.GetImpl()->DictPut(root, CPDF_PdfKeyParent, CPDF_TreeNodeAt(root, {0}));
    EXPECT_THAT(PageErrorOf([&] { doc.GetPage(0).GetMediaBox(); }), StartsWith("Page tree loops back through Parent"));
}

}  // namespace
