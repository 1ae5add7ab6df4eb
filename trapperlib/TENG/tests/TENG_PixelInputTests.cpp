// Pixel objects and blends through element input into the real planar map:
// images, image masks, shadings, shading-pattern fills and blends become
// engine objects whose outlines GEOS compares with the element's own
// geometry, with their processor registered as the object's sampling
// source; the cases that are not entered, or entered as a rectangle.

#include <gtest/gtest.h>

#include <geos_c.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CPDF/content/CPDF_PathList.h"
#include "TENG/TENG_Exception.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/input/TENG_BlendCollection.h"
#include "TENG/input/TENG_ImageInput.h"
#include "TENG/input/TENG_PixelInput.h"
#include "TENG/input/iTENG_ProcessorCoreBase.h"
#include "TENG_BooleanTestSupport.h"
#include "TENG_InputTestSupport.h"
#include "TENG_ProcessorTestSupport.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "testsupport/VX_LogCapture.h"

namespace {

// An 8 x 8 image mask, rows top first, '#' painted (clear bits paint).
const char* const kMaskRows[8] = {"##......", "##......", "##......", "##....##",
                                  "##....##", "########", "########", "........"};

std::string MaskBytes()
{
    std::string bytes;
    for (const char* row : kMaskRows) {
        unsigned char b = 0;
        for (int x = 0; x < 8; ++x)
            if (row[x] != '#')
                b |= static_cast<unsigned char>(0x80 >> x);
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

std::string Hex(const std::string& bytes)
{
    std::string out;
    char two[3];
    for (unsigned char c : bytes) {
        std::snprintf(two, sizeof(two), "%02X", c);
        out += two;
    }
    return out + ">";
}

// An axial shading over x 0 .. 200, extended both ways, grey 0 to 0.3.
constexpr const char* kAxial = "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 200 0] /Extend [true true] "
                               "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [0.3] /N 1 >> >>";

std::string PixelResources()
{
    return std::string("/Shading << /Sh ") + kAxial + " >> /Pattern << /P1 << /PatternType 2 /Shading " + kAxial +
           " >> >>";
}

class GeosShapes
{
public:
    GeosShapes() : g(GEOS_init_r()) {}
    ~GeosShapes()
    {
        for (GEOSGeometry* s : owned)
            GEOSGeom_destroy_r(g, s);
        GEOS_finish_r(g);
    }
    GeosShapes(const GeosShapes&) = delete;
    GeosShapes& operator=(const GeosShapes&) = delete;

    GEOSGeometry* Keep(GEOSGeometry* s)
    {
        owned.push_back(s);
        return s;
    }
    GEOSGeometry* Polygon(const std::vector<TENG_Point>& ring)
    {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(g, static_cast<unsigned>(ring.size() + 1), 2);
        for (std::size_t i = 0; i <= ring.size(); ++i)
            GEOSCoordSeq_setXY_r(g, seq, static_cast<unsigned>(i), ring[i % ring.size()].x, ring[i % ring.size()].y);
        return Keep(GEOSGeom_createPolygon_r(g, GEOSGeom_createLinearRing_r(g, seq), nullptr, 0));
    }
    GEOSGeometry* Box(double x0, double y0, double x1, double y1)
    {
        return Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    }
    GEOSGeometry* Union(GEOSGeometry* a, GEOSGeometry* b) { return Keep(GEOSUnion_r(g, a, b)); }
    GEOSGeometry* Minus(GEOSGeometry* a, GEOSGeometry* b) { return Keep(GEOSDifference_r(g, a, b)); }
    double Area(const GEOSGeometry* s)
    {
        double a = 0.0;
        GEOSArea_r(g, s, &a);
        return a;
    }
    // Area where the two shapes differ.
    double Difference(GEOSGeometry* a, GEOSGeometry* b) { return Area(Keep(GEOSSymDifference_r(g, a, b))); }

    // The outlines of an object of the map: clockwise rings (y up) enclose,
    // counter-clockwise rings are holes.
    GEOSGeometry* ObjectShape(const TENG_EngineContext& c, int32_t object)
    {
        const TENG_ObjectRecord& o = c.objects.At<TENG_ObjectRecord>(object);
        GEOSGeometry* shells = Keep(GEOSGeom_createEmptyPolygon_r(g));
        GEOSGeometry* holes = Keep(GEOSGeom_createEmptyPolygon_r(g));
        for (int32_t s = o.firstSpath; s < o.firstSpath + o.spathCount; ++s) {
            const std::vector<TENG_Point> ring = teng_bool_test::Ring(c, s);
            if (ring.size() < 3)
                continue;
            GEOSGeometry* p = Polygon(ring);
            if (teng_bool_test::RingArea(ring) < 0)
                shells = Union(shells, p);
            else
                holes = Union(holes, p);
        }
        return Minus(shells, holes);
    }

    GEOSContextHandle_t g;
    std::vector<GEOSGeometry*> owned;
};

// The painted pixel squares of the mask under [80 0 0 80 x0 y0].
GEOSGeometry* MaskSquares(GeosShapes& s, double x0, double y0)
{
    GEOSGeometry* out = s.Keep(GEOSGeom_createEmptyPolygon_r(s.g));
    for (int r = 0; r < 8; ++r)
        for (int x = 0; x < 8; ++x)
            if (kMaskRows[r][x] == '#')
                out = s.Union(out, s.Box(x0 + 10 * x, y0 + 70 - 10 * r, x0 + 10 * x + 10, y0 + 80 - 10 * r));
    return out;
}

bool Logged(const VX_LogCapture& log, const std::string& part)
{
    for (const std::string& t : log.Texts())
        if (t.find(part) != std::string::npos)
            return true;
    return false;
}

std::string Tagged(int32_t id, int32_t kind, const std::string& content)
{
    return "/" + TPDF_MakeObjectTag(id, kind) + " BMC " + content + " EMC ";
}

class TENG_PixelInput : public ::testing::Test, public TENG_InputPage {
protected:
    void SetUp() override
    {
        TENG_SetInsertObjectPaths(nullptr);  // the engine core's insertion
        const TENG_TestSeparations s = TENG_CMYKSeparations();
        c.parameters.separationNames = s.names;
        c.parameters.separationColorSpaces = s.spaces;
        c.parameters.separationRecipeColors = s.colors;
        for (auto& r : c.parameters.separationRecords)
            r.colorantType = 1;
        TENG_BlendCollection::ResetInstance();
    }
    void TearDown() override
    {
        TENG_BlendCollection::ResetInstance();
        TENG_RegionScratch::ResetForTests();
        TENG_EngineGlobals::ResetForTests();
    }

    // Inputs every element of the content; the objects each one added. The
    // resources hold the shading Sh, the shading pattern P1, the tiling
    // pattern T, the 2 x 2 DeviceCMYK image Im1 of samples 0x80, the
    // colour-keyed image Key and the image Masked with the mask as its Mask.
    std::vector<std::vector<int32_t>> InputAll(const std::string& content)
    {
        std::vector<std::vector<int32_t>> added;
        int32_t id = 1;
        const auto tiling = [this](GLOB_Object& r) {
            GLOB_Object xobjects = doc.NewDict(1);
            xobjects.PutCopied("Im1", doc.NewStream(GLOB_StreamData(std::string(16, '\x80')),
                                                    doc.ParseObject("<< /Type /XObject /Subtype /Image /Width 2 "
                                                                    "/Height 2 /BitsPerComponent 8 "
                                                                    "/ColorSpace /DeviceCMYK >>",
                                                                    0)));
            xobjects.PutCopied("Key", doc.NewStream(GLOB_StreamData(std::string(4, '\x40')),
                                                    doc.ParseObject("<< /Type /XObject /Subtype /Image /Width 1 "
                                                                    "/Height 1 /BitsPerComponent 8 /ColorSpace "
                                                                    "/DeviceCMYK /Mask [0 80 0 80 0 80 0 80] >>",
                                                                    0)));
            const GLOB_Object mask = doc.NewStream(GLOB_StreamData(MaskBytes()),
                                                   doc.ParseObject("<< /Type /XObject /Subtype /Image /Width 8 "
                                                                   "/Height 8 /ImageMask true >>",
                                                                   0));
            GLOB_Object masked = doc.NewStream(GLOB_StreamData(std::string(4, '\x40')),
                                               doc.ParseObject("<< /Type /XObject /Subtype /Image /Width 1 "
                                                               "/Height 1 /BitsPerComponent 8 /ColorSpace "
                                                               "/DeviceCMYK >>",
                                                               0));
            masked.PutCopied("Mask", mask);
            xobjects.PutCopied("Masked", masked);
            r.PutCopied("XObject", xobjects);
            GLOB_Object patterns = r.Get("Pattern");
            patterns.PutCopied("T", doc.NewStream(GLOB_StreamData("0 0 2 2 re f"),
                                                  doc.ParseObject("<< /PatternType 1 /PaintType 1 /TilingType 1 "
                                                                  "/BBox [0 0 4 4] /XStep 5 /YStep 5 "
                                                                  "/Resources << >> >>",
                                                                  0)));
        };
        for (const CPDE_Element& e : Elements(Page(content, PixelResources(), tiling))) {
            const int32_t before = c.objects.count;
            Input(e, id++);
            added.emplace_back();
            for (int32_t o = before; o < c.objects.count; ++o)
                added.back().push_back(o);
        }
        return added;
    }

    int32_t Type(int32_t o) { return c.Object(o).description[0]; }
    int32_t Flags(int32_t o) { return c.Object(o).description[TENG_kObjectFlagsWord]; }
    // The object's sampling source; null when it has none.
    iTENG_ProcessorCoreBase* Source(int32_t o)
    {
        const int32_t p = c.Object(o).imagePlacement;
        if (p < 0 || p >= static_cast<int32_t>(c.samplingSources.size()))
            return nullptr;
        return c.samplingSources[static_cast<std::size_t>(p)].core.get();
    }

    GeosShapes geos;
};

}  // namespace

TEST_F(TENG_PixelInput, PageObjectsBecomeEngineObjectsWithTheirSources)
{
    const std::string mask = "q 0 1 0 0 k 80 0 0 80 10 110 cm BI /W 8 /H 8 /IM true /F /AHx ID " + Hex(MaskBytes()) +
                             " EI Q ";
    const std::string content =
        "0 0 0 1 k 10 10 40 40 re f q 60 0 0 40 100 10 cm /Im1 Do Q " + mask + "q 110 110 80 80 re W n /Sh sh Q " +
        "/Pattern cs /P1 scn 150 60 m 190 60 l 170 100 l h f " +
        Tagged(40, 1, "0.2 0 0 0 k 10 60 10 40 re f") + Tagged(40, 1, "0.5 0 0 0 k 20 60 10 40 re f") +
        Tagged(40, 2, "0.8 0 0 0 k 30 60 10 40 re f");
    // Each element adds at most one object; the blend's steps only at the
    // last one.
    std::vector<int32_t> objects;
    for (const std::vector<int32_t>& a : InputAll(content)) {
        EXPECT_LE(a.size(), 1u);
        objects.insert(objects.end(), a.begin(), a.end());
    }
    ASSERT_EQ(objects.size(), 6u);
    EXPECT_EQ(objects.back(), c.objects.count - 1);
    const std::vector<std::vector<int32_t>> added = {{objects[0]}, {objects[1]}, {objects[2]},
                                                     {objects[3]}, {objects[4]}, {},
                                                     {},           {objects[5]}};

    struct Expect {
        const char* name;
        int32_t object;
        int32_t type;
        int32_t flags;  // of the mask bits
        bool sampled;
        GEOSGeometry* shape;
        double tolerance;  // area
    };
    const Expect expects[] = {
        {"vector", added[0][0], TENG_kObjectVector, 0, false, geos.Box(10, 10, 50, 50), 0.01},
        {"image", added[1][0], TENG_kObjectImage, 0, true, geos.Box(100, 10, 160, 50), 0.01},
        {"mask", added[2][0], TENG_kObjectVector, TENG_kFlagTracedMask, true, MaskSquares(geos, 10, 110), 2.0},
        {"shading", added[3][0], TENG_kObjectShading, 0, true, geos.Box(110, 110, 190, 190), 0.01},
        {"pattern", added[4][0], TENG_kObjectShading, 0, true, geos.Polygon({{150, 60}, {190, 60}, {170, 100}}),
         0.01},
        // Eroded by 1.5 pardlim all round.
        {"blend", added[7][0], TENG_kObjectBlend, 0, true, geos.Box(10, 60, 40, 100), 0.05 * 140 + 0.1},
    };
    for (const Expect& x : expects) {
        SCOPED_TRACE(x.name);
        EXPECT_EQ(Type(x.object), x.type);
        EXPECT_EQ(Flags(x.object) & (TENG_kFlagTracedMask | TENG_kFlagRectangleMask), x.flags);
        EXPECT_EQ(Source(x.object) != nullptr, x.sampled);
        const double area = geos.Area(x.shape);
        EXPECT_LT(geos.Difference(geos.ObjectShape(c, x.object), x.shape), x.tolerance) << "area " << area;
    }

    // The painting order: one step per object, one for the whole blend.
    for (std::size_t i = 1; i < 6; ++i)
        EXPECT_EQ(c.Object(expects[i].object).order, c.Object(expects[i - 1].object).order + 1);

    // The mask paints its fill colour; the blend's colour is its steps'
    // average cyan, the others unpainted.
    const float* maskRow = TENG_ObjectColourRow(c, added[2][0]);
    ASSERT_NE(maskRow, nullptr);
    EXPECT_FLOAT_EQ(maskRow[1], 1.0f);
    EXPECT_FLOAT_EQ(maskRow[0], 0.0f);
    const float* blendRow = TENG_ObjectColourRow(c, added[7][0]);
    ASSERT_NE(blendRow, nullptr);
    EXPECT_NEAR(blendRow[0], 0.5, 0.02);

    // The image's source answers its samples (0x80 on every plate).
    TENG_TintVector tint;
    Source(added[1][0])->GetColorAt(GRPH_Point(0.5, 0.5), tint);
    ASSERT_EQ(tint.size(), 4u);
    for (const CPDF_PaintedColorant& t : tint)
        EXPECT_NEAR(t.tint, 128.0 / 255.0, 1e-3);
}

TEST_F(TENG_PixelInput, TranslatedPlacementsShareOneProcessor)
{
    const auto added = InputAll("q 40 0 0 40 20 20 cm /Im1 Do Q q 40 0 0 40 120 70 cm /Im1 Do Q");
    ASSERT_EQ(added.size(), 2u);
    ASSERT_EQ(added[0].size(), 1u);
    ASSERT_EQ(added[1].size(), 1u);
    const TENG_ProcessorTable& table = TENG_ContextProcessors(c);
    EXPECT_EQ(table.entries.size(), 1u);
    ASSERT_EQ(table.links.size(), 2u);
    const int32_t second = c.Object(added[1][0]).imagePlacement;
    ASSERT_EQ(second, 1);
    EXPECT_EQ(c.samplingSources[1].dx, 100.0);
    EXPECT_EQ(c.samplingSources[1].dy, 50.0);
    EXPECT_EQ(c.samplingSources[0].core, c.samplingSources[1].core);
    EXPECT_NEAR(geos.Difference(geos.ObjectShape(c, added[1][0]), geos.Box(120, 70, 160, 110)), 0.0, 0.01);
}

TEST_F(TENG_PixelInput, ObjectsNotEnteredOrEnteredAsTheirRectangle)
{
    const std::string maskData = " /F /AHx ID " + Hex(MaskBytes()) + " EI Q";
    struct Case {
        const char* name;
        std::string content;
        int32_t bitmapMode;
        bool entered;
        int32_t flags;
        int32_t complexCount;
        const char* logged;
        bool maskShape = false;  // the object is the mask's painted pixels under [80 0 0 80 10 10]
    };
    const Case cases[] = {
        {"colour-keyed image", "q 50 0 0 50 10 10 cm /Key Do Q", 0, false, 0, 0, ""},
        {"image with a mask stream", "q 80 0 0 80 10 10 cm /Masked Do Q", 0, true, TENG_kFlagTracedMask, 0, "",
         true},
        {"image with a mask stream, masks not traced", "q 80 0 0 80 10 10 cm /Masked Do Q", 2, true,
         TENG_kFlagRectangleMask, 1, ""},
        {"mask filled with a tiling pattern", "q /Pattern cs /T scn 80 0 0 80 10 10 cm BI /W 8 /H 8 /IM true" + maskData,
         0, false, 0, 0, "Ignoring mask filled with a tiling pattern"},
        {"masks not traced", "q 0 0 0 1 k 80 0 0 80 10 10 cm BI /W 8 /H 8 /IM true" + maskData, 2, true,
         TENG_kFlagRectangleMask, 1, ""},
        {"mask too wide to trace",
         "q 0 0 0 1 k 180 0 0 1 10 10 cm BI /W 65535 /H 1 /IM true /F /AHx ID " + Hex(std::string(8192, '\x0F')) +
             " EI Q",
         0, true, TENG_kFlagRectangleMask, 1, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        VX_LogCapture log;
        c.bailOut.Init();
        c.bailOut.trapMode = k.bitmapMode;
        const auto added = InputAll(k.content);
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(added[0].size(), k.entered ? 1u : 0u);
        EXPECT_EQ(c.bailOut.complexCount, k.complexCount);
        if (k.entered && !added[0].empty()) {
            EXPECT_EQ(Flags(added[0][0]) & (TENG_kFlagTracedMask | TENG_kFlagRectangleMask), k.flags);
            if (k.maskShape) {
                EXPECT_LT(geos.Difference(geos.ObjectShape(c, added[0][0]), MaskSquares(geos, 10, 10)), 2.0);
            }
        }
        if (*k.logged) {
            EXPECT_TRUE(Logged(log, k.logged));
        }
    }
}

TEST_F(TENG_PixelInput, ImageInAColourMatchedSpaceIsRefused)
{
    VX_LogCapture log;
    const auto elements =
        Elements(Page("q 50 0 0 50 10 10 cm BI /W 1 /H 1 /BPC 8 /CS /RGB /F /AHx ID 102030> EI Q", ""));
    ASSERT_EQ(elements.size(), 1u);
    int32_t code = 0;
    try {
        Input(elements[0], 9);
    } catch (const TENG_Exception& e) {
        code = e.GetCode();
    }
    EXPECT_EQ(code, TENG_ErrColorMatching);
    EXPECT_TRUE(Logged(log, "OBJECT NUMBER 9 REFUSED"));
    EXPECT_EQ(c.objects.count, 1);
}

TEST_F(TENG_PixelInput, ShadingClipIsTheWholeClipRegion)
{
    // Two disjoint rectangles filled with the pattern: the processor's clip
    // is one path holding both, not two paths clipping each other away.
    const auto added = InputAll("/Pattern cs /P1 scn 10 10 30 30 re 100 100 30 30 re f");
    ASSERT_EQ(added.size(), 1u);
    ASSERT_EQ(added[0].size(), 1u);
    iTENG_ProcessorCoreBase* core = Source(added[0][0]);
    ASSERT_NE(core, nullptr);
    const CPDF_PathList clip = core->GetGraphicsState().GetClipPath();
    ASSERT_EQ(clip.GetCount(), 1u);
    const GRPH_Rect box = clip.GetPathConst(0).GetBoundingBox();
    EXPECT_NEAR(box.x0, 10, 1e-9);
    EXPECT_NEAR(box.x1, 130, 1e-9);
    GEOSGeometry* expected = geos.Union(geos.Box(10, 10, 40, 40), geos.Box(100, 100, 130, 130));
    EXPECT_LT(geos.Difference(geos.ObjectShape(c, added[0][0]), expected), 0.01);
}

TEST_F(TENG_PixelInput, ShadingOutlineOfManyPiecesIsUnited)
{
    // A free-form mesh of 64 separate triangles, 8 bits per flag,
    // coordinate and component, decoded onto 0 .. 255.
    std::string mesh;
    for (int i = 0; i < 64; ++i) {
        const unsigned char x = static_cast<unsigned char>(10 + 25 * (i % 8)), y = static_cast<unsigned char>(10 + 25 * (i / 8));
        const unsigned char v[3][2] = {{x, y}, {static_cast<unsigned char>(x + 10), y}, {x, static_cast<unsigned char>(y + 10)}};
        for (const auto& p : v) {
            mesh.push_back('\0');
            mesh.push_back(static_cast<char>(p[0]));
            mesh.push_back(static_cast<char>(p[1]));
            mesh.push_back('\x80');
        }
    }
    const GLOB_Doc doc = TENG_NewTestDoc();
    const GLOB_Object stream =
        doc.NewStream(GLOB_StreamData(mesh), doc.ParseObject("<< /ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 "
                                                             "/BitsPerComponent 8 /BitsPerFlag 8 "
                                                             "/Decode [0 255 0 255 0 1] >>",
                                                             0));
    const CPDF_Shading shading(stream);
    TENG_PathSet out(kInputTestSteps), w1(kInputTestSteps), w2(kInputTestSteps);
    for (TENG_PathSet* s : {&out, &w1, &w2}) {
        s->pardlim = 0.03;
        s->zeroTolerance = 1e-11;
    }
    teng_bool_test::AddRect(out, 0, 0, 250, 250);
    out.groupSplit = 1;
    int32_t option = -1;
    ASSERT_EQ(TENG_ShadingOutline(shading, GRPH_Matrix(), out, w1, w2, option), 1);
    EXPECT_EQ(option, 0);
    EXPECT_EQ(out.groupSplit, 1);
    EXPECT_EQ(out.subPathCount, 65);
    EXPECT_NEAR(teng_bool_test::ClockwiseArea(out, 1), 64 * 50.0, 1e-6);
}

TEST_F(TENG_PixelInput, BlendsThroughElementInput)
{
    const auto steps = [](int32_t id, const char* a, const char* b, const char* c, const std::string& clip = "") {
        return "q " + clip + Tagged(id, 1, std::string(a) + " 10 60 10 40 re f") +
               Tagged(id, 1, std::string(b) + " 20 60 10 40 re f") + Tagged(id, 2, std::string(c) + " 30 60 10 40 re f") +
               "Q ";
    };
    struct Case {
        const char* name;
        std::string content;
        std::vector<int32_t> types;  // of the objects entered, in order
        std::vector<bool> sampled;
    };
    const Case cases[] = {
        {"varying steps", steps(5, "0.2 0 0 0 k", "0.5 0 0 0 k", "0.8 0 0 0 k"), {TENG_kObjectBlend}, {true}},
        {"one colour", steps(5, "0 0.4 0 0 k", "0 0.4 0 0 k", "0 0.4 0 0 k"), {TENG_kObjectVector}, {false}},
        // A blend clipped away is dropped; the next one starts clean.
        {"clipped away, then another",
         steps(5, "0.2 0 0 0 k", "0.5 0 0 0 k", "0.8 0 0 0 k", "500 500 10 10 re W n ") +
             steps(6, "0.2 0 0 0 k", "0.5 0 0 0 k", "0.8 0 0 0 k"),
         {TENG_kObjectBlend},
         {true}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const int32_t first = c.objects.count;
        const int32_t orderBefore = order;
        InputAll(k.content);
        ASSERT_EQ(c.objects.count - first, static_cast<int32_t>(k.types.size()));
        for (std::size_t i = 0; i < k.types.size(); ++i) {
            const int32_t o = first + static_cast<int32_t>(i);
            EXPECT_EQ(Type(o), k.types[i]);
            EXPECT_EQ(Source(o) != nullptr, k.sampled[i]);
            EXPECT_LT(geos.Difference(geos.ObjectShape(c, o), geos.Box(10, 60, 40, 100)), 0.05 * 140 + 0.1);
        }
        EXPECT_EQ(c.blendState, 0);
        // The painting order: once per blend.
        EXPECT_EQ(order - orderBefore, k.content.find("500 500") == std::string::npos ? 1 : 2);
        if (k.types[0] == TENG_kObjectVector) {
            const float* row = TENG_ObjectColourRow(c, first);
            ASSERT_NE(row, nullptr);
            EXPECT_FLOAT_EQ(row[1], 0.4f);
        }
    }
}

TEST_F(TENG_PixelInput, MaskRectangleUnderASplitClipKeepsEveryPart)
{
    // Masks are not traced: the masked image is its rectangle, cut by a clip
    // of two separate parts; both parts stay the object.
    c.bailOut.trapMode = TENG_BailOutState::kIgnoreAll;
    const auto added =
        InputAll("q 0 0 30 200 re 60 0 30 200 re W n q 80 0 0 80 10 10 cm /Masked Do Q Q");
    ASSERT_EQ(added.size(), 2u);  // the clip's own path, then the image
    ASSERT_EQ(added[1].size(), 1u);
    EXPECT_EQ(Flags(added[1][0]) & TENG_kFlagRectangleMask, TENG_kFlagRectangleMask);
    GEOSGeometry* expected = geos.Union(geos.Box(10, 10, 30, 90), geos.Box(60, 10, 90, 90));
    EXPECT_LT(geos.Difference(geos.ObjectShape(c, added[1][0]), expected), 0.01);
}
