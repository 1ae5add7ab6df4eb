// Form, PostScript, mark-point, raw and shading elements, and PostScript
// XObjects.

#include <gtest/gtest.h>

#include <sstream>

#include "CPDE/CPDE_FormXObjectElement.h"
#include "CPDE/CPDE_MarkPointElement.h"
#include "CPDE/CPDE_PSXObjectElement.h"
#include "CPDE/CPDE_RawElement.h"
#include "CPDE/CPDE_ShadingElement.h"
#include "CPDE_TestSupport.h"
#include "CPDF/content/CPDF_PSXObject.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

GLOB_Object Form(const GLOB_Doc& doc, const char* bbox, const char* matrix)
{
    std::string dict = std::string("<< /Type /XObject /Subtype /Form /BBox ") + bbox;
    if (matrix)
        dict += std::string(" /Matrix ") + matrix;
    dict += " >>";
    return doc.NewStream(GLOB_StreamData(std::string("0 0 m 1 1 l S")), doc.ParseObject(dict.c_str(), 0));
}

}  // namespace

TEST(CPDE_FormXObjectElement, BoxesUnderTheFormMatrixAndTheCTM)
{
    const GLOB_Doc doc = CPDE_NewTestDoc();
    CPDF_GraphicsState state;
    state.SetCTM(GRPH_Matrix(1, 0, 0, 1, 100, 50));
    const CPDE_Element form = CPDE_Element::MakeFormXObject("F", Form(doc, "[0 0 10 10]", "[2 0 0 2 0 0]"), state,
                                                            CPDF_MarkList(), CPDF_ResourcesDict());
    EXPECT_EQ(form.GetBBox(false), GRPH_Rect(0, 0, 20, 20));
    EXPECT_EQ(form.GetBBox(true), GRPH_Rect(100, 50, 120, 70));
    // The form matrix applies before the CTM: a rotation then a scaling.
    state.SetCTM(GRPH_Matrix(3, 0, 0, 1, 0, 0));
    const CPDE_Element rotated = CPDE_Element::MakeFormXObject(
        "F", Form(doc, "[0 0 10 5]", "[0 1 -1 0 0 0]"), state, CPDF_MarkList(), CPDF_ResourcesDict());
    EXPECT_EQ(rotated.GetBBox(true), GRPH_Rect(-15, 0, 0, 10));
    const CPDE_Element none = CPDE_Element::MakeFormXObject("F", GLOB_Object(), state, CPDF_MarkList(),
                                                            CPDF_ResourcesDict());
    EXPECT_EQ(none.GetBBox(true), GRPH_Rect());
}

TEST(CPDE_FormXObjectElement, SameFormTwiceGetsOneName)
{
    CPDE_Output out;
    const GLOB_Object object = Form(out.doc, "[0 0 10 10]", nullptr);
    const CPDE_Element a = CPDE_Element::MakeFormXObject("Source", object, out.written.Top(), CPDF_MarkList(),
                                                         CPDF_ResourcesDict());
    const CPDE_Element b = a.Clone();
    EXPECT_EQ(out.Write(a), "/Fm1 Do\n");
    EXPECT_EQ(out.Write(b), "/Fm1 Do\n");
    EXPECT_TRUE(out.resources.GetXObject("Source").GetType() == GLOB_TypeNull);
    // A form without object writes only its state.
    EXPECT_EQ(out.Write(CPDE_Element::MakeFormXObject("F", GLOB_Object(), out.written.Top(), CPDF_MarkList(),
                                                      CPDF_ResourcesDict())),
              "");
}

TEST(CPDE_PSXObjectElement, WritesUnderXObjAndHasNoExtent)
{
    CPDE_Output out;
    const CPDF_PSXObject ps = CPDF_PSXObject::Create(GLOB_StreamData(std::string("showpage")), out.doc);
    const CPDE_Element e = CPDE_Element::MakePSXObject("P0", ps.GetObject(), out.written.Top(), CPDF_MarkList(),
                                                       CPDF_ResourcesDict());
    EXPECT_EQ(e.GetBBox(true), GRPH_Rect());
    EXPECT_EQ(out.Write(e), "/XObj1 Do\n");
    EXPECT_TRUE(CPDF_PSXObject::IsPSXObject(e.AsPSXObjectElement()->GetPSXObject().GetObject()));
    std::ostringstream dump;
    e.Dump(dump);
    EXPECT_EQ(dump.str().rfind("\n*****CPDE PostScript XObject Element*****\nXObject Name: P0\n\n", 0), 0u);
}

TEST(CPDF_PSXObject, RecognitionAndData)
{
    const GLOB_Doc doc = CPDE_NewTestDoc();
    const struct { const char* dict; bool stream; bool expected; } cases[] = {
        {"<< /Type /XObject /Subtype /PS >>", true, true},
        {"<< /Subtype /PS >>", true, true},
        {"<< /Type /Foo /Subtype /PS >>", true, false},
        {"<< /Type /XObject /Subtype /Form >>", true, false},
        {"<< /Type /XObject /Subtype /PS /Level1 << >> >>", true, false},
        {"<< /Type /XObject /Subtype /PS >>", false, false},
    };
    for (const auto& c : cases)
    {
        const GLOB_Object dict = doc.ParseObject(c.dict, 0);
        const GLOB_Object object = c.stream ? doc.NewStream(GLOB_StreamData(std::string("x")), dict) : dict;
        EXPECT_EQ(CPDF_PSXObject::IsPSXObject(object), c.expected) << c.dict << c.stream;
    }
    EXPECT_FALSE(CPDF_PSXObject::IsPSXObject(GLOB_Object()));

    CPDF_PSXObject ps = CPDF_PSXObject::Create(GLOB_StreamData(std::string("old")), doc);
    ps.SetLevel1Data(GLOB_StreamData(std::string("level1")));
    EXPECT_TRUE(CPDF_PSXObject::IsPSXObject(ps.GetObject()));
    const GLOB_Object before = ps.GetObject();
    ps.SetData(GLOB_StreamData(std::string("new")));
    EXPECT_FALSE(ps.GetObject() == before);
    EXPECT_EQ(VX_ReadWholeStream(ps.GetData()), "new");
    ASSERT_TRUE(ps.HasLevel1());
    EXPECT_EQ(VX_ReadWholeStream(ps.GetLevel1Data()), "level1");
    EXPECT_EQ(VX_ReadWholeStream(CPDF_PSXObject().GetData()), " ");
    EXPECT_FALSE(CPDF_PSXObject().HasLevel1());
}

TEST(CPDE_MarkPointElement, NamedAndInlineProperties)
{
    CPDE_Output out;
    const GLOB_Object props = out.doc.ParseObject("<< /MCID 3 >>", 0);
    const struct { const char* tag; GLOB_Object properties; bool inlined; int32_t code; const char* text; } cases[] = {
        {"Tag", GLOB_Object(), false, 38, "/Tag MP\n"},
        {"Tag", props, false, 17, "/Tag /Prop1 DP\n"},
        {"Tag", props, true, 17, "/Tag << /MCID 3 >> DP\n"},
    };
    for (const auto& c : cases)
    {
        const CPDE_Element e = CPDE_Element::MakeMarkPoint(CPDF_Mark(c.tag, c.properties, c.inlined),
                                                           out.written.Top(), CPDF_MarkList(), CPDF_ResourcesDict());
        EXPECT_EQ(e.AsMarkPointElement()->GetOperatorCode(), c.code);
        EXPECT_EQ(out.Write(e), c.text);
    }
}

TEST(CPDE_RawElement, WritesOperandsAndOperator)
{
    CPDE_Output out;
    GLOB_OperandStack operands;
    operands.PushName("Span");
    operands.PushInteger(7);
    const struct { int32_t code; bool withOperands; const char* text; } cases[] = {
        {38, false, "MP\n"},
        {38, true, "/Span 7 MP\n"},
        {-1, true, "/Span 7"},
        {5000, false, ""},
    };
    for (const auto& c : cases)
    {
        const CPDE_Element e = CPDE_Element::MakeRaw(
            CPDE_RawOperator(c.code, c.withOperands ? operands : GLOB_OperandStack()), out.written.Top(),
            CPDF_MarkList(), CPDF_ResourcesDict());
        EXPECT_EQ(out.Write(e), c.text) << c.code;
        std::ostringstream dump;
        e.Dump(dump);
        EXPECT_EQ(dump.str().rfind("\n****CPDE Raw Element***\n", 0), 0u);
    }
}

TEST(CPDE_ShadingElement, BoxAndWrite)
{
    CPDE_Output out;
    const GLOB_Object object = out.doc.ParseObject(
        "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 100 0] "
        "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> /BBox [0 0 100 40] >>",
        0);
    const CPDF_Shading shading(object);
    CPDF_GraphicsState state = out.written.Top();
    const CPDE_Element e = CPDE_Element::MakeShading("S0", shading, state, CPDF_MarkList(), CPDF_ResourcesDict());
    // An axial shading without Extend paints the band 0 <= x <= 100, cut by
    // its BBox to 0 <= y <= 40.
    EXPECT_EQ(e.GetBBox(false), GRPH_Rect(0, 0, 100, 40));
    EXPECT_EQ(out.Write(e), "/Sh1 sh\n");
    EXPECT_EQ(out.Write(e.Clone()), "/Sh1 sh\n");
    std::ostringstream dump;
    e.Dump(dump);
    EXPECT_EQ(dump.str().rfind("\n****CPDE Shading Element***\nSource Name        : S0\nShading            : ", 0),
              0u);

    const CPDE_Element empty = CPDE_Element::MakeShading("S1", CPDF_Shading(), state, CPDF_MarkList(),
                                                         CPDF_ResourcesDict());
    EXPECT_EQ(empty.GetBBox(true), GRPH_Rect());
    EXPECT_EQ(out.Write(empty), "");
}
