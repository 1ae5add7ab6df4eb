// Image XObject and inline image elements: boxes, resolution, masks and the
// operators written back.

#include <gtest/gtest.h>

#include <sstream>

#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDE/CPDE_InlineImageElement.h"
#include "CPDE_TestSupport.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/image/CPDF_InlineImage.h"

namespace {

GLOB_Object Image(const GLOB_Doc& doc, const char* dict, const std::string& samples)
{
    return doc.NewStream(GLOB_StreamData(samples), doc.ParseObject(dict, 0));
}

CPDF_GraphicsState WithCTM(const GRPH_Matrix& m)
{
    CPDF_GraphicsState s;
    s.SetCTM(m);
    return s;
}

}  // namespace

TEST(CPDE_ImageElement, BoxAndResolution)
{
    const GLOB_Doc doc = CPDE_NewTestDoc();
    const GLOB_Object object = Image(doc, "<< /Type /XObject /Subtype /Image /Width 300 /Height 150 "
                                          "/BitsPerComponent 8 /ColorSpace /DeviceGray >>",
                                     std::string(300 * 150, '\0'));
    const CPDE_Element placed = CPDE_Element::MakeImageXObject(
        "I", object, WithCTM(GRPH_Matrix(100, 0, 0, 50, 10, 20)), CPDF_MarkList(), CPDF_ResourcesDict());
    EXPECT_EQ(placed.GetBBox(true), GRPH_Rect(10, 20, 110, 70));
    EXPECT_EQ(placed.GetBBox(false), GRPH_Rect(0, 0, 1, 1));

    const struct { GRPH_Matrix m; double h, v; } cases[] = {
        {GRPH_Matrix(100, 0, 0, 50, 0, 0), 3, 3},
        {GRPH_Matrix(0, 100, -100, 0, 0, 0), 3, 1.5},
    };
    for (const auto& c : cases)
    {
        const CPDE_Element e = CPDE_Element::MakeImageXObject("I", object, WithCTM(c.m), CPDF_MarkList(),
                                                              CPDF_ResourcesDict());
        double h = 0, v = 0;
        e.AsImageElementBase()->GetResolution(h, v);
        EXPECT_DOUBLE_EQ(h, c.h);
        EXPECT_DOUBLE_EQ(v, c.v);
    }
}

TEST(CPDE_ImageElement, MasksOfImageXObjects)
{
    const GLOB_Doc doc = CPDE_NewTestDoc();
    const GLOB_Object keyed = Image(doc, "<< /Type /XObject /Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 "
                                         "/ColorSpace /DeviceGray /Mask [0 10] >>",
                                    std::string("\x05\x80", 2));
    const GLOB_Object stencil = Image(doc, "<< /Type /XObject /Subtype /Image /Width 8 /Height 1 /ImageMask true >>",
                                      std::string("\xF0", 1));
    const GLOB_Object plain = Image(doc, "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 "
                                         "/ColorSpace /DeviceGray >>",
                                    std::string("\x10", 1));
    const struct { GLOB_Object object; bool masked, imageMask; } cases[] = {
        {keyed, true, false}, {stencil, true, true}, {plain, false, false}};
    const GLOB_Doc target = CPDE_NewTestDoc();
    for (const auto& c : cases)
    {
        const CPDE_Element e = CPDE_Element::MakeImageXObject("I", c.object, CPDF_GraphicsState(), CPDF_MarkList(),
                                                              CPDF_ResourcesDict());
        const CPDE_ImageElementBase* image = e.AsImageElementBase();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->IsMasked(), c.masked);
        EXPECT_EQ(image->IsImageMask(), c.imageMask);
        const GLOB_Object mask = image->GetMaskObject(target);
        EXPECT_EQ(mask.GetType(), GLOB_TypeStream);
        EXPECT_EQ(mask.GetImpl(), target.GetImpl());
    }

    // Two elements over one object are the same image under any name.
    const CPDE_Element a = CPDE_Element::MakeImageXObject("A", plain, CPDF_GraphicsState(), CPDF_MarkList(),
                                                          CPDF_ResourcesDict());
    const CPDE_Element b = CPDE_Element::MakeImageXObject("B", plain, CPDF_GraphicsState(), CPDF_MarkList(),
                                                          CPDF_ResourcesDict());
    const CPDE_Element c = CPDE_Element::MakeImageXObject("A", keyed, CPDF_GraphicsState(), CPDF_MarkList(),
                                                          CPDF_ResourcesDict());
    EXPECT_TRUE(a.AsImageXObjectElement()->IsSameImage(*b.AsImageXObjectElement()));
    EXPECT_FALSE(a.AsImageXObjectElement()->IsSameImage(*c.AsImageXObjectElement()));
}

TEST(CPDE_ImageElement, OnlyAnImageMaskWritesTheFillColour)
{
    CPDE_Output out;
    const GLOB_Object stencil = Image(out.doc, "<< /Type /XObject /Subtype /Image /Width 8 /Height 1 "
                                               "/ImageMask true >>",
                                      std::string("\xF0", 1));
    const GLOB_Object plain = Image(out.doc, "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 "
                                             "/BitsPerComponent 8 /ColorSpace /DeviceGray >>",
                                    std::string("\x10", 1));
    CPDF_GraphicsState state = out.written.Top();
    const double half = 0.5;
    state.SetFillColor(CPDF_Color(&half, 1));
    state.SetLineWidth(4);
    EXPECT_EQ(out.Write(CPDE_Element::MakeImageXObject("X", plain, state, CPDF_MarkList(), CPDF_ResourcesDict())),
              "/Im1 Do\n");
    EXPECT_EQ(out.Write(CPDE_Element::MakeImageXObject("X", stencil, state, CPDF_MarkList(), CPDF_ResourcesDict())),
              "0.5 g\n/Im2 Do\n");
}

TEST(CPDE_InlineImageElement, ParametersMasksAndWrite)
{
    CPDE_Output out;
    const CPDF_ResourcesDict none;
    const CPDF_InlineImage gray(out.doc.ParseObject("<< /W 2 /H 1 /BPC 8 /CS /G /Mask [0 10] >>", 0), none,
                                GLOB_StreamData(std::string("\x01\x02", 2)));
    const CPDF_InlineImage mask(out.doc.ParseObject("<< /W 8 /H 1 /IM true >>", 0), none,
                                GLOB_StreamData(std::string("\xAA", 1)));
    const CPDE_Element g = CPDE_Element::MakeInlineImage(gray, out.written.Top(), CPDF_MarkList(), none);
    const CPDE_Element m = CPDE_Element::MakeInlineImage(mask, out.written.Top(), CPDF_MarkList(), none);
    EXPECT_FALSE(g.AsImageElementBase()->IsMasked());
    EXPECT_TRUE(m.AsImageElementBase()->IsMasked());
    EXPECT_TRUE(m.AsImageElementBase()->IsImageMask());
    EXPECT_EQ(g.AsImageElementBase()->GetImageParams().GetWidth(), 2);
    EXPECT_EQ(m.AsImageElementBase()->GetImageParams().GetWidth(), 8);
    EXPECT_TRUE(m.AsImageElementBase()->GetImageParams().IsImageMask());
    const GLOB_Object made = m.AsImageElementBase()->GetMaskObject(out.doc);
    EXPECT_EQ(made.GetType(), GLOB_TypeStream);
    EXPECT_EQ(VX_ReadWholeStream(made.GetStreamData()), "\xAA");

    // The parameters in their short names, one space after ID, the samples
    // byte for byte and EI on a line of its own.
    const std::string text = out.Write(g);
    const std::string tail = std::string("ID \x01\x02\nEI\n", 9);
    EXPECT_EQ(text.rfind("BI\n/W 2\n/H 1\n/BPC 8\n/CS /G\n", 0), 0u) << text;
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    EXPECT_EQ(out.Write(g.Clone()), text);
    const CPDF_InlineImage plain(out.doc.ParseObject("<< /W 3 /H 1 /BPC 8 /CS /G >>", 0), none,
                                 GLOB_StreamData(std::string("E\nI", 3)));
    EXPECT_EQ(out.Write(CPDE_Element::MakeInlineImage(plain, out.written.Top(), CPDF_MarkList(), none)),
              "BI\n/W 3\n/H 1\n/BPC 8\n/CS /G\nID E\nI\nEI\n");

    std::ostringstream dump;
    g.Dump(dump);
    EXPECT_EQ(dump.str().rfind("\n****CPDE Inline Image Element***\n***** Element *****\n", 0), 0u);
    // A null inline image writes only its state and has no samples.
    const CPDE_Element empty = CPDE_Element::MakeInlineImage(CPDF_InlineImage(), out.written.Top(),
                                                             CPDF_MarkList(), none);
    EXPECT_EQ(out.Write(empty), "");
}
