// Mesh shadings of types 4 to 7: checks, building, encodings and bounds.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <typeinfo>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/shading/CPDF_CoonsPatchShading.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/shading/CPDF_GouraudLatticeShading.h"
#include "CPDF/shading/CPDF_GouraudShading.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "CPDF/shading/CPDF_TensorPatchShading.h"
#include "CPDF_MeshTestSupport.h"
#include "CPDF_TestPdfWriter.h"
#include "GLOB/GLOB_Doc.h"
#include "testsupport/VX_Ppm.h"

namespace {

GLOB_Object MeshStream(const GLOB_Doc& doc, const std::string& dict, const std::string& data = std::string())
{
    return doc.NewStream(GLOB_StreamData(data), doc.ParseObject(dict.c_str(), 0));
}

const char* const kEncoding = "/ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 ";

std::vector<GRPH_Point> SlantedPatch()
{
    return {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 2}, {6, 3}, {4, 3}, {2, 3}, {0, 3}, {0, 2}, {0, 1}};
}

TEST(CPDF_MeshShadingTest, ValidationMessages)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const std::string decode = "/Decode [0 10 0 10 0 1] ";
    const struct {
        GLOB_Object object;
        std::string text;
    } cases[] = {
        {doc.ParseObject(("<< /ShadingType 4 /BitsPerFlag 8 " + std::string(kEncoding) + decode + ">>").c_str(), 0),
         "Expected Mesh shading to be a Stream, found Dict"},
        {MeshStream(doc, "<< /ShadingType 6 /BitsPerFlag 8 /ColorSpace /DeviceGray /BitsPerCoordinate 8 "
                         "/BitsPerComponent 3 " + decode + ">>"),
         "Mesh shading has invalid encoding parameters: Mesh encoding BitsPerComponent should be 1, 2, 4, 8, 12, "
         "or 16. Found 3"},
        {MeshStream(doc, "<< /ShadingType 5 " + std::string(kEncoding) + decode + ">>"),
         "GouraudLattice shading missing VerticesPerRow"},
        {MeshStream(doc, "<< /ShadingType 5 /VerticesPerRow 1 " + std::string(kEncoding) + decode + ">>"),
         "Mesh shading has invalid encoding parameters: Mesh encoding VerticesPerRow should be at least 2, found: 1"},
    };
    for (const auto& c : cases) {
        std::string messages;
        EXPECT_FALSE(CPDF_Shading::Validate(c.object, &messages));
        EXPECT_EQ(messages, c.text);
        try {
            CPDF_Shading shading(c.object);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const CPDF_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128012);
            EXPECT_EQ(e.GetNarrowMessage(), c.text);
        }
    }
    std::string messages;
    EXPECT_FALSE(CPDF_TensorPatchShading::IsValid(
        MeshStream(doc, "<< /ShadingType 6 /BitsPerComponent 3 " + std::string(kEncoding) + ">>"), &messages));
    EXPECT_EQ(messages, "Shading ShadingType mismatch, expecting 7, found6");
}

TEST(CPDF_MeshShadingTest, BuildingAndEncodings)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const double ranges[] = {0, 100, 0, 50, 0, 1};
    const CPDF_MeshEncoding encoding(4, 16, 12, CPDF_DecodeArray(ranges, 3), 5);
    const GLOB_Object function = doc.ParseObject("<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>", 0);
    const CPDF_GouraudLatticeShading lattice(doc, CPDF_ColorSpace::MakeDeviceGray(), encoding,
                                             GLOB_StreamData(std::string()), GLOB_Object(), function);
    const CPDF_GouraudShading gouraud(doc, CPDF_ColorSpace::MakeDeviceGray(), encoding,
                                      GLOB_StreamData(std::string()), GLOB_Object(), GLOB_Object());
    const GLOB_Object latticeDict = lattice.GetObject().GetStreamDict();
    EXPECT_FALSE(latticeDict.GetImpl()->DictKnown(latticeDict, "BitsPerFlag"));
    EXPECT_EQ(lattice.GetVerticesPerRow(), 5);
    EXPECT_TRUE(lattice.FindFunction(nullptr));
    EXPECT_FALSE(gouraud.FindFunction(nullptr));
    EXPECT_EQ(gouraud.GetObject().GetInteger("BitsPerFlag", -1), 4);
    for (const CPDF_MeshShading* mesh : {static_cast<const CPDF_MeshShading*>(&lattice),
                                         static_cast<const CPDF_MeshShading*>(&gouraud)}) {
        std::string messages;
        EXPECT_TRUE(CPDF_Shading::Validate(mesh->GetObject(), &messages)) << messages;
        const CPDF_MeshEncoding back = mesh->GetMeshEncoding();
        EXPECT_EQ(back.GetBitsPerCoordinate(), 16);
        EXPECT_EQ(back.GetBitsPerComponent(), 12);
        EXPECT_TRUE(back.GetDecodeValues() == encoding.GetDecodeValues());
    }
    EXPECT_EQ(lattice.GetMeshEncoding().GetBitsPerFlag(), 0);

    const CPDF_Shading handle(lattice.GetObject());
    EXPECT_TRUE(handle.IsMeshShading());
    EXPECT_EQ(handle.AsMeshShading().GetObject(), lattice.GetObject());
    EXPECT_THROW(handle.AsGouraudShading(), std::bad_cast);
    std::ostringstream dump;
    handle.Dump(dump);
    EXPECT_EQ(dump.str(), "Shading: GouraudLattice");
}

TEST(CPDF_MeshShadingTest, Bounds)
{
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    // An empty mesh covers nothing.
    const CPDF_Shading empty(MeshStream(doc, "<< /ShadingType 4 /BitsPerFlag 8 " + std::string(kEncoding) +
                                                 "/Decode [0 10 0 10 0 1] >>"));
    EXPECT_EQ(empty.GetBounds(), GRPH_Rect(0, 0, 0, 0));

    GRPH_Point interior[4];
    const std::vector<GRPH_Point> ring = SlantedPatch();
    CPDF_CoonsPatchShading::ComputeInteriorPoints(ring.data(), interior);
    const GRPH_Point expected[4] = {{4.0 / 3, 1}, {8.0 / 3, 1}, {10.0 / 3, 2}, {5.0 / 3, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(interior[i].x, expected[i].x, 1e-12) << i;
        EXPECT_NEAR(interior[i].y, expected[i].y, 1e-12) << i;
    }

    const double ranges[] = {0, 255, 0, 255, 0, 1};
    const CPDF_MeshEncoding encoding(8, 8, 8, CPDF_DecodeArray(ranges, 3), 0);
    const std::string patch =
        CPDF_WriteMesh(encoding, {CPDF_MakeRecord(0, SlantedPatch(), {{0}, {0.5}, {1}, {0.5}})});
    const CPDF_CoonsPatchShading coons(doc, CPDF_ColorSpace::MakeDeviceGray(), encoding, GLOB_StreamData(patch),
                                       GLOB_Object(), GLOB_Object());
    EXPECT_EQ(CPDF_Shading::FromMeshShading(coons).GetBounds(), GRPH_Rect(0, 0, 6, 3));
    // A tensor patch of 16 points bounds them all; a short tail is ignored.
    std::vector<GRPH_Point> sixteen = SlantedPatch();
    sixteen.insert(sixteen.end(), {{1, 1}, {2, 1}, {9, 7}, {1, 2}});
    const CPDF_TensorPatchShading tensor(
        doc, CPDF_ColorSpace::MakeDeviceGray(), encoding,
        GLOB_StreamData(CPDF_WriteMesh(encoding, {CPDF_MakeRecord(0, sixteen, {{0}, {0}, {0}, {0}})}) + "\x01\x02"),
        GLOB_Object(), GLOB_Object());
    EXPECT_EQ(tensor.GetBounds(), GRPH_Rect(0, 0, 9, 7));
}

// A triangle mesh and a Coons patch mesh written by the mesh writer render
// alike in poppler and MuPDF.
TEST(CPDF_MeshShadingOracleTest, WrittenMeshesRenderAlike)
{
    if (!CPDF_HaveTool("pdftoppm") || !CPDF_HaveTool("mutool") || !CPDF_HaveTool("qpdf"))
        GTEST_SKIP() << "pdftoppm, mutool or qpdf not installed";
    CPDF_OnePageDoc pdf;
    const double ranges[] = {0, 612, 0, 792, 0, 1, 0, 1, 0, 1};
    const CPDF_MeshEncoding encoding(8, 16, 8, CPDF_DecodeArray(ranges, 5), 0);
    // Two triangles sharing an edge (flags 0, then 1), and one Coons patch
    // whose edges bulge.
    const std::string triangles = CPDF_WriteMesh(
        encoding, {CPDF_MakeRecord(0, {{50, 50}}, {{1, 0, 0}}), CPDF_MakeRecord(0, {{300, 60}}, {{0, 1, 0}}),
                   CPDF_MakeRecord(0, {{120, 350}}, {{0, 0, 1}}), CPDF_MakeRecord(1, {{330, 330}}, {{1, 1, 0}})});
    const std::string patch = CPDF_WriteMesh(
        encoding, {CPDF_MakeRecord(0,
                                   {{350, 400}, {400, 380}, {480, 420}, {550, 400}, {570, 480}, {530, 560},
                                    {550, 650}, {480, 630}, {420, 670}, {350, 650}, {320, 560}, {370, 480}},
                                   {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}})});
    const CPDF_GouraudShading gouraud(pdf.doc, CPDF_ColorSpace::MakeDeviceRGB(), encoding,
                                      GLOB_StreamData(triangles), GLOB_Object(), GLOB_Object());
    const CPDF_CoonsPatchShading coons(pdf.doc, CPDF_ColorSpace::MakeDeviceRGB(), encoding, GLOB_StreamData(patch),
                                       GLOB_Object(), GLOB_Object());
    const GRPH_Rect bounds = gouraud.GetBounds();  // within the 16-bit steps of the encoding
    EXPECT_NEAR(bounds.x0, 50, 0.01);
    EXPECT_NEAR(bounds.y0, 50, 0.01);
    EXPECT_NEAR(bounds.x1, 330, 0.01);
    EXPECT_NEAR(bounds.y1, 350, 0.01);

    CPDF_ResourcesDict resources(pdf.page.Get("Resources"));
    std::string content;
    for (const GLOB_Object& shading : {gouraud.GetObject(), coons.GetObject()})
        content += "/" + resources.AddShading(shading, "Sh") + " sh\n";
    pdf.page.GetImpl()->DictPut(pdf.page, "Contents", pdf.doc.NewStream(GLOB_StreamData(content), GLOB_Object()));

    const std::string file = ::testing::TempDir() + "cpdf_mesh_oracle.pdf";
    const std::string poppler = ::testing::TempDir() + "cpdf_mesh_poppler";
    const std::string mupdf = ::testing::TempDir() + "cpdf_mesh_mupdf.ppm";
    CPDF_TestPdfWriter(pdf.doc).Write(file);
    std::string output;
    EXPECT_EQ(CPDF_RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;
    ASSERT_EQ(CPDF_RunCommand("pdftoppm -r 36 -singlefile '" + file + "' '" + poppler + "' 2>&1", &output), 0)
        << output;
    ASSERT_EQ(CPDF_RunCommand("mutool draw -q -r 36 -o '" + mupdf + "' '" + file + "' 1 2>&1", &output), 0)
        << output;
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    std::vector<unsigned char> a, b;
    ASSERT_TRUE(VX_ReadPpm(poppler + ".ppm", w1, h1, a));
    ASSERT_TRUE(VX_ReadPpm(mupdf, w2, h2, b));
    std::remove((poppler + ".ppm").c_str());
    std::remove(mupdf.c_str());
    ASSERT_EQ(w1, w2);
    ASSERT_EQ(h1, h2);
    size_t painted = 0, far = 0;
    double total = 0;
    for (size_t i = 0; i < a.size(); i += 3) {
        int worst = 0;
        for (size_t k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(a[i + k] - b[i + k]));
        total += worst;
        if (worst > 40)
            ++far;  // edge pixels anti-aliased differently
        if (a[i] < 240 || a[i + 1] < 240 || a[i + 2] < 240)
            ++painted;
    }
    const size_t pixels = a.size() / 3;
    // Near the red vertex the triangle is red; outside both meshes white.
    auto at = [&](double x, double y) { return &a[(static_cast<size_t>((792 - y) / 2) * w1 + static_cast<size_t>(x / 2)) * 3]; };
    EXPECT_GT(at(70, 70)[0], 200);
    EXPECT_LT(at(70, 70)[1], 80);
    EXPECT_EQ(at(500, 100)[0] & at(500, 100)[1] & at(500, 100)[2], 255);
    EXPECT_LT(at(450, 530)[0] & at(450, 530)[1] & at(450, 530)[2], 240);
    // Both meshes painted: about a fifth of the page.
    EXPECT_GT(painted, pixels / 8);
    EXPECT_LT(total / pixels, 2.0);
    EXPECT_LT(far, pixels / 100);
}

}  // namespace
