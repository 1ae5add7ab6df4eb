// Trap-set files written and read back through the host back end; PDF,
// plain-text and missing files.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "COSF/COSF_PDFLibrary.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "PDFL/PDFL_HostBinding.h"
#include "TPDF/TPDF_EnumNames.h"
#include "TPDF/parameters/TPDF_TrapSetFile.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_Tools.h"
#include "COSF/tests/COSF_TestHost.h"

namespace {

class TPDF_TrapSetFileTest : public ::testing::Test {
protected:
    COSF_TestHost host;
    VX_LogCapture log;
    std::string folder;

    void SetUp() override
    {
        char pattern[] = "/tmp/tpdf-trapset-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        for (const char* name : {"set.vxp", "copy.vxp", "page.pdf", "words.txt", "details.vxd"})
            std::remove((folder + "/" + name).c_str());
        rmdir(folder.c_str());
    }
    std::string Path(const char* name) const { return folder + "/" + name; }
    static void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(TPDF_TrapSetFileTest, WrittenSetReadsBackEqual)
{
    TPDF_TrappingParameters set(nullptr);
    set.SetTrapWidth(0.4);
    set.SetLineJoinStyle(TPDF_LJS_Round);
    set.SetColorantZoneDetails("Gold", TPDF_ColorantZoneDetail(0.3, 0.6));
    std::string error;
    ASSERT_TRUE(TPDF_WriteTrapSetFile(GFIL_FileSpec(Path("set.vxp")), set, &error)) << error;
    EXPECT_EQ(Read(Path("set.vxp")).substr(0, 20), "%VaxoTrapParams-1.0\n");

    TPDF_TrappingParameters read(nullptr);
    ASSERT_TRUE(TPDF_ReadTrapSetFile(GFIL_FileSpec(Path("set.vxp")), read, &error)) << error;
    // The host keeps reals in 16.16 fixed point: equal within the set's tolerance.
    EXPECT_TRUE(read.IsEqual(set));
    EXPECT_NEAR(read.GetTrapWidth(), 0.4, 1e-5);
    EXPECT_NEAR(read.GetColorantZoneDetails("Gold").GetStepLimit(), 0.3, 1e-5);
    // The set read lives on after the file is gone.
    std::remove(Path("set.vxp").c_str());
    EXPECT_EQ(read.GetLineJoinStyle(), TPDF_LJS_Round);
}

TEST_F(TPDF_TrapSetFileTest, FilesThatHoldNoSet)
{
    // A PDF opens but holds no set: false and no text.
    Write(Path("page.pdf"), "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                            "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n"
                            "xref\n0 3\n0000000000 65535 f \n0000000009 00000 n \n0000000058 00000 n \n"
                            "trailer << /Size 3 /Root 1 0 R >>\nstartxref\n109\n%%EOF\n");
    TPDF_TrappingParameters read(nullptr);
    std::string error = "untouched";
    EXPECT_FALSE(TPDF_ReadTrapSetFile(GFIL_FileSpec(Path("page.pdf")), read, &error));
    EXPECT_EQ(error, "untouched");

    // A missing file and a text file: the open failure with its reason.
    for (const char* name : {"missing.vxp", "words.txt"}) {
        if (std::string(name) == "words.txt")
            Write(Path(name), "hello\nworld\n");
        error.clear();
        EXPECT_FALSE(TPDF_ReadTrapSetFile(GFIL_FileSpec(Path(name)), read, &error)) << name;
        const std::string lead = "Failed to open COS parameter file " + Path(name) + ": ";
        EXPECT_EQ(error.substr(0, lead.size()), lead) << error;
        EXPECT_GT(error.size(), lead.size()) << name;
    }

    // A folder that does not exist cannot take a new file.
    EXPECT_FALSE(TPDF_WriteTrapSetFile(GFIL_FileSpec(Path("none/set.vxp")), TPDF_TrappingParameters(nullptr), &error));
    EXPECT_EQ(error.substr(0, 34), "Failed to open COS parameter file ");
}

TEST_F(TPDF_TrapSetFileTest, PdfMadeByQpdfHoldsNoSet)
{
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    // An object-stream PDF with a cross-reference stream, as qpdf writes it.
    const VX_TempPath pdf("tpdf-qpdf", ".pdf");
    ASSERT_EQ(VX_RunTool("qpdf --empty --object-streams=generate '" + pdf.Path() + "'"), 0);
    TPDF_TrappingParameters set(nullptr);
    TPDF_ColorantDetails details(nullptr);
    std::string error = "untouched";
    EXPECT_FALSE(TPDF_ReadTrapSetFile(GFIL_FileSpec(pdf.Path()), set, &error));
    EXPECT_FALSE(TPDF_ReadTrappingDetailsFile(GFIL_FileSpec(pdf.Path()), details, &error));
    EXPECT_EQ(error, "untouched");
}

TEST_F(TPDF_TrapSetFileTest, DetailsFilesAndSetFilesAreNotMixedUp)
{
    const TPDF_DeviceColorant gold("Gold", 0.4, TPDF_CT_Opaque, CPDF_ColorSpace::MakeDeviceRGB(),
                                   CPDF_Color(std::vector<double>{1, 0.75, 0}));
    const TPDF_ColorantDetails details(std::vector<TPDF_DeviceColorant>{gold, TPDF_DeviceColorant()},
                                       std::vector<std::string>{"Gold"}, nullptr);
    std::string error;
    ASSERT_TRUE(TPDF_WriteTrappingDetailsFile(GFIL_FileSpec(Path("details.vxd")), details, &error)) << error;
    EXPECT_EQ(Read(Path("details.vxd")).substr(0, 20), "%VaxoTrapParams-1.0\n");
    ASSERT_TRUE(TPDF_WriteTrapSetFile(GFIL_FileSpec(Path("set.vxp")), TPDF_TrappingParameters(nullptr), &error));

    TPDF_ColorantDetails read(nullptr);
    ASSERT_TRUE(TPDF_ReadTrappingDetailsFile(GFIL_FileSpec(Path("details.vxd")), read, &error)) << error;
    EXPECT_EQ(read.GetTrapOrder(), (std::vector<std::string>{"Gold", "Black"}));
    EXPECT_EQ(read.FindColorant("Gold").GetColorantType(), TPDF_CT_Opaque);
    EXPECT_NEAR(read.FindColorant("Gold").GetNeutralDensity(), 0.4, 1e-5);
    EXPECT_TRUE(TPDF_ColorantDetails::Validate(read.GetObject(), nullptr));

    // Each reader finds no entry of its key in the other kind of file.
    error = "untouched";
    TPDF_TrappingParameters set(nullptr);
    EXPECT_FALSE(TPDF_ReadTrapSetFile(GFIL_FileSpec(Path("details.vxd")), set, &error));
    EXPECT_FALSE(TPDF_ReadTrappingDetailsFile(GFIL_FileSpec(Path("set.vxp")), read, &error));
    EXPECT_EQ(error, "untouched");
    EXPECT_FALSE(TPDF_ReadTrappingDetailsFile(GFIL_FileSpec(Path("missing.vxd")), read, &error));
    EXPECT_EQ(error.substr(0, 34), "Failed to open COS parameter file ");
}

}  // namespace
