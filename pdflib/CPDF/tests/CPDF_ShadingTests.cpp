// Shadings of types 1 to 3: reading and checking, bounds, building and the
// handle.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <typeinfo>

#include "CPDF/shading/CPDF_AxialShading.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/shading/CPDF_FunctionBasedShading.h"
#include "CPDF/shading/CPDF_RadialShading.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "CPDF_ContentTestSupport.h"
#include "GLOB/GLOB_Doc.h"

namespace {

const char* const kFunction = "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>";

GLOB_Object Parse(const GLOB_Doc& doc, const std::string& text) { return doc.ParseObject(text.c_str(), 0); }

std::string Axial(const std::string& extra)
{
    return std::string("<< /ShadingType 2 /ColorSpace /DeviceGray ") + kFunction + " " + extra + " >>";
}

std::string Radial(const std::string& extra)
{
    return std::string("<< /ShadingType 3 /ColorSpace /DeviceGray ") + kFunction + " " + extra + " >>";
}

// The construction failure's code and text, or "ok".
std::string BuildResult(const GLOB_Object& object)
{
    try {
        CPDF_Shading shading(object);
        return "ok";
    } catch (const CPDF_Exception& e) {
        return std::to_string(e.GetCode()) + ": " + e.GetNarrowMessage();
    }
}

TEST(CPDF_ShadingTest, BoundsOfEachKind)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const double lo = -32768, hi = 32767;
    const std::string kHuge = std::string(300, '9') + ".0";
    struct Case {
        const char* name;
        std::string shading;
        GRPH_Rect bounds;
    } cases[] = {
        {"axial band along x", Axial("/Coords [0 0 100 0]"), {0, lo, 100, hi}},
        {"axial extended before", Axial("/Coords [0 0 100 0] /Extend [true false]"), {lo, lo, 100, hi}},
        {"axial extended beyond", Axial("/Coords [0 0 100 0] /Extend [false true]"), {0, lo, hi, hi}},
        {"axial slanted axis", Axial("/Coords [0 0 100 100]"), {lo, lo, hi, hi}},
        {"axial of one point", Axial("/Coords [5 7 5 7] /Extend [true true]"), {5, 7, 5, 7}},
        {"radial equal radii", Radial("/Coords [0 0 10 50 0 10]"), {-10, -10, 60, 10}},
        {"radial equal radii beyond", Radial("/Coords [0 0 10 50 0 10] /Extend [false true]"), {-10, -10, hi, 10}},
        {"radial equal radii before", Radial("/Coords [0 0 10 50 0 10] /Extend [true false]"), {lo, -10, 60, 10}},
        {"radial contained, extended", Radial("/Coords [5 0 10 0 0 50] /Extend [false true]"), {lo, lo, hi, hi}},
        {"radial contained", Radial("/Coords [5 0 10 0 0 50]"), {-50, -50, 50, 50}},
        {"radial apex", Radial("/Coords [0 0 20 100 0 10] /Extend [false true]"), {-20, -20, 200, 20}},
        // Extending the larger circle widens into the cone of the outer
        // tangents, which opens to the left and up and down.
        {"radial cone", Radial("/Coords [0 0 20 100 0 10] /Extend [true false]"), {lo, lo, 110, hi}},
        {"function-based default", std::string("<< /ShadingType 1 /ColorSpace /DeviceGray ") + kFunction + " >>",
         {0, 0, 1, 1}},
        {"function-based Matrix",
         std::string("<< /ShadingType 1 /ColorSpace /DeviceGray /Matrix [2 0 0 2 10 10] ") + kFunction + " >>",
         {10, 10, 12, 12}},
        {"function-based Domain order",
         std::string("<< /ShadingType 1 /ColorSpace /DeviceGray /Domain [0 4 1 3] ") + kFunction + " >>",
         {0, 1, 4, 3}},
        {"BBox limits", Axial("/Coords [0 0 100 0] /BBox [10 20 50 60]"), {10, 20, 50, 60}},
        // Either pair of opposite corners names the same box.
        {"reversed BBox", Axial("/Coords [0 0 100 0] /BBox [100 100 0 0]"), {0, 0, 100, 100}},
        {"huge numbers", Axial("/Coords [-" + kHuge + " 0 " + kHuge + " 0] /BBox [-" + kHuge + " -1 " + kHuge + " 1]"),
         {lo, -1, hi, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPDF_Shading shading;
        try {
            shading = CPDF_Shading(Parse(doc, c.shading));
        } catch (const GLIB_Exception& e) {
            FAIL() << e.GetNarrowMessage();
        }
        const GRPH_Rect bounds = shading.GetBounds();
        EXPECT_NEAR(bounds.x0, c.bounds.x0, 1e-9);
        EXPECT_NEAR(bounds.y0, c.bounds.y0, 1e-9);
        EXPECT_NEAR(bounds.x1, c.bounds.x1, 1e-9);
        EXPECT_NEAR(bounds.y1, c.bounds.y1, 1e-9);
    }
}

TEST(CPDF_ShadingTest, BoundsStayFiniteForNonNumbers)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    CPDF_RadialShading radial(Parse(doc, Radial("/Coords [0 0 20 100 0 10] /Extend [true true]")));
    CPDF_AxialShading axial(Parse(doc, Axial("/Coords [0 0 100 0] /Extend [true true]")));
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (double bad : {nan, inf, -inf}) {
        radial.SetEndRadius(bad);
        radial.SetStartCentre(GRPH_Point(bad, 0));
        axial.SetEndPoint(GRPH_Point(bad, bad));
        for (const GRPH_Rect& r : {radial.GetBounds(), axial.GetBounds()})
            for (double v : {r.x0, r.y0, r.x1, r.y1}) {
                EXPECT_TRUE(std::isfinite(v)) << bad;
                EXPECT_GE(v, -32768);
                EXPECT_LE(v, 32767);
            }
    }
}

TEST(CPDF_ShadingTest, TypeReadingFailures)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const struct {
        const char* object;
        const char* text;
    } cases[] = {
        {"<< /ShadingType 0 >>", "Unknown Shading type: 0"},
        {"<< /ShadingType 8 >>", "Unknown Shading type: 8"},
        {"<< /ShadingType -1 >>", "Unknown Shading type: -1"},
        {"<< /ShadingType 2.0 >>", "ShadingType must be an Integer, found: Real"},
        {"<< /ColorSpace /DeviceGray >>", "Shading missing ShadingType entry"},
        {"[1 2]", "A Shading must be a Stream or Dictionary, found: Array"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildResult(Parse(doc, c.object)), std::string("1128012: ") + c.text) << c.object;
        std::string messages;
        EXPECT_FALSE(CPDF_Shading::Validate(Parse(doc, c.object), &messages));
        EXPECT_EQ(messages, c.text);
    }
}

TEST(CPDF_ShadingTest, ValidationMessages)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const std::string common = "<< /ShadingType 2 ";
    const struct {
        std::string object;
        std::string text;
    } cases[] = {
        // Without a colour space neither Background nor the axial entries
        // are looked at.
        {"<< /ShadingType 2 /Background [1 2 3] >>", "Shading missing ColorSpace."},
        {Axial("/Coords [0 0 1 0] /ColorSpace /DeviceCMYK /Background [1 0 0]"),
         "Shading has invalid background color: Expected Array of length 4, found 3"},
        {Axial("/Coords [0 0 1 0] /ColorSpace /Pattern"),
         "Shading has invalid colorspace: Shadings cannot be in a Pattern colorspace."},
        {Axial("/Coords [0 0 1 0] /ColorSpace /NoSuchSpace"), "Shading has invalid colorspace: "},
        {"<< /ShadingType 2 /ColorSpace /DeviceGray /AntiAlias 1 /BBox [0 0 1] >>",
         "Shading AntiAlias flag must be a Boolean, found Integer\n"
         "Shading has invalid BBox: Expected Array of length 4, found 3"},
        {"<< /ShadingType 2 /ColorSpace /DeviceGray >>",
         "AxialShadding missing Coords entry\nAxialShading missing Function entry."},
        {Axial("/Coords [0 0 1] /Domain [0] /Extend [true 3]"),
         "AxialShading has invalid Coords: Expected Array of length 4, found 3\n"
         "AxialShading has invalid Domain: Expected Array of length 2, found 1\n"
         "AxialShading has invalid Extend parameter: Extend mode should be an Array of booleans, at index 1 "
         "found type Integer"},
        {Radial("/Coords [0 0 -1 10 10 5]"),
         "RadialShading has invalid start radius: Radial shading radius must be non negative, not -1"},
        {"<< /ShadingType 3 /ColorSpace /DeviceGray /Extend true >>",
         "RadialShadding missing Coords entry\nRadialShading missing Function entry.\n"
         "RadialShading has invalid Extend parameter: Extend mode should be an Array, found Boolean"},
        {"<< /ShadingType 1 /ColorSpace /DeviceGray /Domain [0 1] /Matrix [1 0 0 1 0 /x] >>",
         "Shading has invalid Domain: Expected Array of length 4, found 2\n"
         "Shading has invalid Matrix: Expected array entry 5 to be a number, found Name\n"
         "FunctionBasedShading missing Function entry."},
    };
    for (const auto& c : cases) {
        std::string messages;
        EXPECT_FALSE(CPDF_Shading::Validate(Parse(doc, c.object), &messages)) << c.object;
        EXPECT_EQ(messages.substr(0, c.text.size()), c.text) << c.object;
        // Construction fails with the same text and keeps nothing.
        EXPECT_EQ(BuildResult(Parse(doc, c.object)), "1128012: " + messages);
    }
}

TEST(CPDF_ShadingTest, KindValidatorChecksTheType)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    std::string messages;
    EXPECT_FALSE(CPDF_AxialShading::IsValid(Parse(doc, Radial("/Coords [0 0 1 0]")), &messages));
    EXPECT_EQ(messages, "Shading ShadingType mismatch, expecting 2, found3");
    EXPECT_FALSE(CPDF_AxialShading::IsValid(Parse(doc, "<< /ShadingType /Two /ColorSpace /DeviceGray >>"), &messages));
    EXPECT_EQ(messages, "Shading ShadingType entry should be an Itnteger, found Name");
    EXPECT_FALSE(CPDF_RadialShading::IsValid(Parse(doc, "(text)"), &messages));
    EXPECT_EQ(messages, "Shadings must be a Stream or Dictionary, found String");
}

TEST(CPDF_ShadingTest, ExtendReading)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const CPDF_ShadingExtend extend(Parse(doc, "[false true]"));
    EXPECT_FALSE(extend[0]);
    EXPECT_TRUE(extend[1]);
    try {
        CPDF_ShadingExtend bad(Parse(doc, "[true true true]"));
        FAIL() << "three flags accepted";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128012);
        EXPECT_EQ(e.GetNarrowMessage(), "Extend mode should be an Array of length 2, found length 3");
    }
    EXPECT_EQ(CPDF_ShadingExtend(CPDF_ShadingExtend(true, false).MakeObject(doc)), CPDF_ShadingExtend(true, false));
}

TEST(CPDF_ShadingTest, HandleCastsAndDumps)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const CPDF_Shading empty;
    EXPECT_EQ(empty.Type(), 0);
    std::ostringstream text;
    text << empty;
    EXPECT_EQ(text.str(), "Shading: Null");

    const CPDF_Shading radial(Parse(doc, Radial("/Coords [0 0 1 0 0 2]")));
    EXPECT_EQ(radial.Type(), 3);
    EXPECT_FALSE(radial.IsMeshShading());
    EXPECT_THROW(radial.AsAxialShading(), std::bad_cast);
    EXPECT_THROW(radial.AsFunctionBasedShading(), std::bad_cast);
    // A cast is a second view of the same object.
    CPDF_RadialShading view = radial.AsRadialShading();
    view.SetEndRadius(7);
    EXPECT_EQ(radial.AsRadialShading().GetEndRadius(), 7);
    EXPECT_TRUE(view == *radial.GetCore());
    std::ostringstream dump;
    radial.Dump(dump);
    EXPECT_EQ(dump.str(), "Shading: Radial");

    // Wrapping a body picks the class by its type; a body of another class
    // under that type is refused.
    const CPDF_Shading wrapped = CPDF_Shading::FromMeshShading(view);
    EXPECT_EQ(wrapped.Type(), 3);
    view.GetObject().PutInteger("ShadingType", 2);
    EXPECT_THROW(CPDF_Shading::FromMeshShading(view), std::bad_cast);
}

TEST(CPDF_ShadingTest, BuiltShadingsAreValidAndTakeDefaults)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const GLOB_Doc other = CPDF_NewContentTestDoc();
    const GLOB_Object fn = Parse(other, "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 0 0] /N 1 >>");

    CPDF_AxialShading axial(doc, CPDF_ColorSpace::MakeDeviceRGB(), fn, GRPH_Point(0, 0), GRPH_Point(100, 0));
    std::string messages;
    EXPECT_TRUE(CPDF_AxialShading::IsValid(axial.GetObject(), &messages)) << messages;
    EXPECT_EQ(axial.GetObject().GetImpl(), doc.GetImpl());
    EXPECT_EQ(axial.GetFunctionObject().GetImpl(), doc.GetImpl());
    double domain[2];
    EXPECT_FALSE(axial.FindDomain(nullptr));
    axial.GetDomain(domain);
    EXPECT_EQ(domain[1], 1.0);
    EXPECT_EQ(axial.GetExtend(), CPDF_ShadingExtend(false, false));
    axial.SetExtend(CPDF_ShadingExtend(true, true));
    const double newDomain[2] = {0.25, 0.5};
    axial.SetDomain(newDomain);
    axial.SetStartPoint(GRPH_Point(-5, 3));
    const CPDF_AxialShading reread(axial.GetObject());
    EXPECT_EQ(reread.GetExtend(), CPDF_ShadingExtend(true, true));
    reread.GetDomain(domain);
    EXPECT_EQ(domain[0], 0.25);
    EXPECT_EQ(reread.GetStartPoint().x, -5);
    EXPECT_EQ(reread.GetEndPoint().x, 100);

    CPDF_RadialShading radial(doc, CPDF_ColorSpace::MakeDeviceRGB(), fn, GRPH_Point(1, 2), 3, GRPH_Point(4, 5), 6);
    EXPECT_TRUE(CPDF_RadialShading::IsValid(radial.GetObject(), &messages)) << messages;
    EXPECT_EQ(radial.GetEndCentre().y, 5);
    EXPECT_EQ(radial.GetStartRadius(), 3);

    CPDF_FunctionBasedShading based(doc, CPDF_ColorSpace::MakeDeviceRGB(), fn, GRPH_Rect(0, 1, 4, 3));
    EXPECT_TRUE(CPDF_FunctionBasedShading::IsValid(based.GetObject(), &messages)) << messages;
    EXPECT_EQ(based.GetObject().Get("Domain").GetAt(1).GetImpl()->RealValue(based.GetObject().Get("Domain").GetAt(1)),
              4.0);
    EXPECT_FALSE(based.FindMatrix(nullptr));
    EXPECT_EQ(based.GetDomain(), GRPH_Rect(0, 1, 4, 3));
    based.SetMatrix(GRPH_Matrix());
    EXPECT_TRUE(based.FindMatrix(nullptr));

    // Common setters.
    axial.SetBBox(GRPH_Rect(1, 2, 3, 4));
    axial.SetAntiAlias(true);
    axial.SetBackground(CPDF_Color(std::vector<double>{1, 0.5, 0}));
    EXPECT_TRUE(CPDF_AxialShading::IsValid(axial.GetObject(), &messages)) << messages;
    EXPECT_TRUE(axial.IsAntiAlias());
    CPDF_Color background;
    EXPECT_TRUE(axial.GetBackground(&background));
    EXPECT_EQ(background.GetNumComponents(), 3);
    CPDF_Shading handle(axial.GetObject());
    handle.RemoveBackground();
    handle.RemoveBBox();
    EXPECT_FALSE(axial.GetBackground(nullptr));
    EXPECT_FALSE(axial.GetBBox(nullptr));
}

TEST(CPDF_ShadingTest, SetFunctionCopiesIntoTheShadingsDocument)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const GLOB_Doc other = CPDF_NewContentTestDoc();
    CPDF_AxialShading axial(Parse(doc, Axial("/Coords [0 0 1 0]")));
    const CPDF_Function function(Parse(other, "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 2 >>"));
    axial.SetFunction(function);
    GLOB_Object stored;
    ASSERT_TRUE(axial.FindFunction(&stored));
    EXPECT_EQ(stored.GetImpl(), doc.GetImpl());
    EXPECT_EQ(stored.GetNumber("N", 0), 2.0);
    EXPECT_TRUE(GLOB_Object::CompareDeep(stored, function.GetObject()));
}

TEST(CPDF_ShadingTest, ColorDimensionCheck)
{
    std::string messages;
    EXPECT_TRUE(CPDF_ShadingCore::CheckColorDimension(CPDF_Color(std::vector<double>{1, 0, 0}),
                                                      CPDF_ColorSpace::MakeDeviceRGB(), &messages));
    EXPECT_FALSE(CPDF_ShadingCore::CheckColorDimension(CPDF_Color(std::vector<double>{1}),
                                                       CPDF_ColorSpace::MakeDeviceCMYK(), &messages));
    EXPECT_EQ(messages, "Color dimension should match colorspace dimensionExpecting 4 found 1");
}

}  // namespace
