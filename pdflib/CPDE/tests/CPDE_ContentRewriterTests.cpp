// Content rewriter and WriteElement: what an empty page gets, procedure sets
// by element kind, the chain around the WriteElement, Finish and resources.

#include <gtest/gtest.h>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_RawElement.h"
#include "CPDE/WriteElement.h"
#include "CPDE_TestSupport.h"
#include "CPDF/content/CPDF_FormXObject.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/document/CPDF_Page.h"

namespace {

constexpr int32_t kRebuild = CPDE_ContentRewriter::NewResources | CPDE_ContentRewriter::ResourceOptions;

struct TestPage {
    GLOB_Doc doc = CPDE_NewTestDoc();
    GLOB_Object resources = doc.ParseObject("<< /Font << >> >>", 0);
    CPDF_Page page;
    TestPage()
    {
        GLOB_Object dict = doc.ParseObject("<< /Type /Page /MediaBox [0 0 100 100] >>", 0);
        dict.PutCopied("Resources", resources);
        page = CPDF_Page(dict);
    }
    std::string Content() const
    {
        return VX_ReadWholeStream(CPDF_FormXObject(page.GetDict().Get("Contents")).GetStreamData());
    }
};

std::string ProcSetNames(const GLOB_Object& resources)
{
    std::string s;
    const GLOB_Object array = resources.Get("ProcSet");
    for (int32_t i = 0; i < array.GetImpl()->ArrayLength(array); ++i)
        s += "/" + array.GetAt(i).GetNameValue();
    return s;
}

CPDE_Element Raw(int32_t code)
{
    return CPDE_Element::MakeRaw(CPDE_RawOperator(code, GLOB_OperandStack()), CPDF_GraphicsState(),
                                 CPDF_MarkList(), CPDF_ResourcesDict());
}

// Remembers that it saw an element and passes it on.
class Pass : public CPDE_ElementProcessorBase {
public:
    explicit Pass(int tag) : tag(tag) {}
    int tag;
    CPDE_ElementProcessorBase* Clone() const override { return new Pass(*this); }
};

}  // namespace

TEST(CPDE_ContentRewriter, EmptyPageGetsStartSettingsAndNewResources)
{
    TestPage t;
    {
        CPDE_ContentRewriter rewriter(t.page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                      GLOB_Object(), kRebuild);
        rewriter.Finish();
        // A second Finish writes nothing more.
        const std::string once = VX_ReadWholeStream(rewriter.GetStreamData());
        rewriter.Finish();
        EXPECT_EQ(VX_ReadWholeStream(rewriter.GetStreamData()), once);
    }
    const std::string content = t.Content();
    // No stroke adjustment: a page that never set it keeps the renderer's
    // own choice, so nothing goes through an ExtGState.
    EXPECT_EQ(content, "0 G\n1 w\n0 g\n") << content;
    const GLOB_Object now = t.page.GetDict().Get("Resources");
    EXPECT_FALSE(now == t.resources);
    EXPECT_EQ(ProcSetNames(now), "/PDF");
    EXPECT_EQ(now.Get("ExtGState").GetType(), GLOB_TypeNull);
    EXPECT_EQ(t.resources.Get("ProcSet").GetType(), GLOB_TypeNull);
}

TEST(CPDE_ContentRewriter, OwnResourcesStayThePagesEntry)
{
    TestPage t;
    const GLOB_Object before = t.page.GetDict().Get("Resources");
    CPDE_ContentRewriter rewriter(t.page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                  GLOB_Object(), CPDE_ContentRewriter::ResourceOptions);
    CPDE_Element path = CPDE_Element::MakePath(22, -1, CPDE_Rect(0, 0, 10, 10), CPDF_GraphicsState(),
                                               CPDF_MarkList(), CPDF_ResourcesDict());
    rewriter.ProcessElement(path);
    rewriter.Finish();
    EXPECT_TRUE(t.page.GetDict().Get("Resources") == before);
    EXPECT_EQ(ProcSetNames(before), "/PDF");
    EXPECT_NE(t.Content().find("0 0 10 10 re\nf\n"), std::string::npos) << t.Content();
}

TEST(CPDE_ContentRewriter, ProcSetsByElementKind)
{
    const GLOB_Doc doc = CPDE_NewTestDoc();
    const CPDF_ResourcesDict none;
    auto image = [&](const char* dict) {
        const GLOB_Object object = doc.NewStream(GLOB_StreamData(std::string(64, '\0')), doc.ParseObject(dict, 0));
        return CPDE_Element::MakeImageXObject("Im", object, CPDF_GraphicsState(), CPDF_MarkList(), none);
    };
    auto inlineImage = [&](const char* dict) {
        const CPDF_InlineImage img(doc.ParseObject(dict, 0), none, GLOB_StreamData(std::string(8, '\0')));
        return CPDE_Element::MakeInlineImage(img, CPDF_GraphicsState(), CPDF_MarkList(), none);
    };
    auto form = [&](const char* dict) {
        const GLOB_Object object = doc.NewStream(GLOB_StreamData(std::string("0 0 1 1 re f")), doc.ParseObject(dict, 0));
        return CPDE_Element::MakeFormXObject("Fm", object, CPDF_GraphicsState(), CPDF_MarkList(), none);
    };
    const GLOB_Object stencil = doc.NewStream(GLOB_StreamData(std::string(8, '\0')),
                                              doc.ParseObject("<< /Subtype /Image /Width 8 /Height 8 "
                                                              "/ImageMask true >>", 0));
    GLOB_Object rgbMaskedDict = doc.ParseObject("<< /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 "
                                                "/ColorSpace /DeviceRGB >>", 0);
    rgbMaskedDict.PutCopied("Mask", stencil);
    const CPDE_Element rgbMasked = CPDE_Element::MakeImageXObject(
        "Im", doc.NewStream(GLOB_StreamData(std::string(12, '\0')), rgbMaskedDict), CPDF_GraphicsState(),
        CPDF_MarkList(), none);

    const struct {
        const char* what;
        CPDE_Element element;
        int32_t procSets;
    } cases[] = {
        {"text", CPDE_Element::MakeTextObject({}, CPDF_GraphicsState(), CPDF_MarkList(), none), 1 | 2},
        {"path", CPDE_Element::MakePath(22, -1, CPDE_Rect(0, 0, 1, 1), CPDF_GraphicsState(), CPDF_MarkList(), none), 1},
        {"image mask",
         image("<< /Subtype /Image /Width 8 /Height 8 /ImageMask true >>"), 1 | 4},
        {"gray", image("<< /Subtype /Image /Width 8 /Height 8 /BitsPerComponent 8 /ColorSpace /DeviceGray >>"),
         1 | 4},
        {"indexed",
         image("<< /Subtype /Image /Width 8 /Height 8 /BitsPerComponent 8 "
               "/ColorSpace [/Indexed /DeviceRGB 1 <000000FFFFFF>] >>"),
         1 | 16},
        {"rgb", image("<< /Subtype /Image /Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceRGB >>"),
         1 | 8},
        {"cmyk", image("<< /Subtype /Image /Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceCMYK >>"),
         1 | 8},
        {"rgb with stencil mask", rgbMasked, 1 | 4 | 8},
        {"inline gray", inlineImage("<< /W 8 /H 1 /BPC 8 /CS /G >>"), 1 | 4},
        {"inline mask", inlineImage("<< /W 8 /H 8 /IM true >>"), 1 | 4},
        {"form with ProcSet",
         form("<< /Subtype /Form /BBox [0 0 1 1] /Resources << /ProcSet [/PDF /ImageC] >> >>"), 1 | 8},
        {"form without resources", form("<< /Subtype /Form /BBox [0 0 1 1] >>"), 1},
    };
    for (const auto& c : cases)
    {
        GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
        CPDE_ContentRewriter rewriter(data, doc.NewDict(0, true), CPDE_ContentRewriter::ResourceOptions);
        CPDE_Element e = c.element;
        rewriter.ProcessElement(e);
        WriteElement::Result result;
        rewriter.GetProcessors().QueryResult(result, rewriter.GetWriterIndex());
        EXPECT_EQ(result.count, 1) << c.what;
        EXPECT_EQ(result.procSets, c.procSets) << c.what;
        rewriter.Finish();
        EXPECT_EQ(rewriter.GetWriteContext().GetProcSets(), c.procSets) << c.what;
    }
}

TEST(CPDE_ContentRewriter, InstalledProcessorsKeepOrderAndCountContinues)
{
    const GLOB_Doc doc = CPDE_NewTestDoc();
    GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
    CPDE_ContentRewriter rewriter(data, doc.NewDict(0, true), 0);
    CPDE_Element raw = Raw(22);
    rewriter.ProcessElement(raw);

    EXPECT_EQ(rewriter.InstallWriter(Pass(1)), 0);
    EXPECT_EQ(rewriter.InstallWriter(Pass(2)), 1);
    CPDE_ProcessorChain& chain = rewriter.GetProcessors();
    ASSERT_EQ(chain.Count(), 3);
    EXPECT_EQ(dynamic_cast<Pass*>(chain.GetAt(0))->tag, 1);
    EXPECT_EQ(dynamic_cast<Pass*>(chain.GetAt(1))->tag, 2);
    EXPECT_NE(dynamic_cast<WriteElement*>(chain.GetAt(2)), nullptr);
    EXPECT_EQ(rewriter.GetWriterIndex(), 2);

    rewriter.ProcessElement(raw);
    WriteElement::Result result;
    chain.QueryResult(result, 2);
    EXPECT_EQ(result.count, 2);
    // Asked from a processor that is not a WriteElement, the result stays.
    WriteElement::Result untouched;
    chain.QueryResult(untouched, 0);
    EXPECT_EQ(untouched.count, 0);
    EXPECT_EQ(untouched.procSets, 1);

    rewriter.RemoveProcessors();
    EXPECT_EQ(chain.Count(), 1);
    EXPECT_EQ(rewriter.GetWriterIndex(), 0);
    rewriter.ProcessElement(raw);
    chain.QueryResult(result, 0);
    EXPECT_EQ(result.count, 3);
}

TEST(CPDE_ContentRewriter, FinishClosesMarksAndStateLevels)
{
    const GLOB_Doc doc = CPDE_NewTestDoc();
    GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
    CPDE_ContentRewriter rewriter(data, doc.NewDict(0, true), CPDE_ContentRewriter::ResourceOptions);
    CPDF_GraphicsState clipped;
    CPDF_Path clip = CPDE_Rect(0, 0, 50, 50);
    clip.SetFillRule(GRPH_Path::kNonZero);
    clipped.IntersectClipPath(clip);
    CPDE_Element path = CPDE_Element::MakePath(22, -1, CPDE_Rect(0, 0, 10, 10), clipped, CPDE_Marks({"A", "B"}),
                                               CPDF_ResourcesDict());
    rewriter.ProcessElement(path);
    EXPECT_EQ(rewriter.GetWrittenMarks().GetCount(), 2u);
    EXPECT_EQ(rewriter.GetGraphicsState().GetClipPath().GetCount(), 1u);
    rewriter.Finish();
    const std::string text = VX_ReadWholeStream(rewriter.GetStreamData());
    const std::string tail = "0 0 10 10 re\nf\nEMC\nEMC\nQ\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    EXPECT_EQ(rewriter.GetWrittenMarks().GetCount(), 0u);
}
