// Resources added to a page of a host document and saved through the host:
// qpdf checks the file and lists the names the page's resources hold.

#include <gtest/gtest.h>

#include "testsupport/VX_Tools.h"

#include <string>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/content/CPDF_FormXObject.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "PDFL/PDFL_HostBinding.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace {

// Per category of the first page's resources: its names in sorted order;
// then the ProcSet array.
const char* const kResourcesScript = R"PY(
import json, sys
j = json.load(sys.stdin)
objs = j["qpdf"][1]
def val(v):
    if isinstance(v, str) and v.endswith(" R"):
        o = objs["obj:" + v]
        return o["value"] if "value" in o else o["stream"]["dict"]
    return v
page = val(j["pages"][0]["object"])
res = val(page["/Resources"])
for key in sorted(res):
    entry = val(res[key])
    print(key, " ".join(entry) if key == "/ProcSet" else " ".join(sorted(entry)))
form = val(val(res["/XObject"])["/XObj1"])
print("form", form["/Subtype"], form["/BBox"], val(form["/Resources"]))
)PY";

class ResourcesHostTest : public ::testing::Test {
protected:
    ~ResourcesHostTest() override { COSF_ResetPDFLibrary(); }

    HOST_Session session;
    PDFL_HostBinding binding{session};
    VX_LogCapture log;
};

TEST_F(ResourcesHostTest, AddedResourcesAreSavedUnderTheirNewNames)
{
    VX_TempPath input("cpdf_resources", ".pdf"), output("cpdf_resources", ".pdf");
    input.Write(VX_MakePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 200 200] >>",
        "<< /Type /Page /Parent 2 0 R /Resources << /ExtGState << /GS1 4 0 R >> >> >>",
        "<< /Type /ExtGState /LW 2 >>",
    }));
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    doc.Open(GFIL_FileSpec(input.Path()), COSF_OpenWritable, "");
    CPDF_ResourcesDict resources(doc.GetPage(0).GetResources().GetDictionary(), CPDF_RCO_All);

    // Objects made apart from the document are copied into it.
    const GLOB_Doc scratch = GLOB_NewMemoryDoc();
    EXPECT_EQ(resources.AddExtGState(scratch.ParseObject("<< /LW 2.0 /Type /ExtGState >>", 0), "GS"), "GS1");
    EXPECT_EQ(resources.AddExtGState(scratch.ParseObject("<< /LW 3 >>", 0), "GS"), "GS2");
    EXPECT_EQ(resources.AddFont(scratch.ParseObject("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                                                    GLOB_IndirectDicts),
                                "F"),
              "F1");
    const GLOB_Object spot = scratch.ParseObject("[/Separation /Spot1 /DeviceCMYK << /FunctionType 2 /Domain [0 1] "
                                                 "/C0 [0 0 0 0] /C1 [0 0.5 1 0] /N 1 >>]",
                                                 0);
    EXPECT_EQ(resources.AddColorSpace(spot, "CS"), "CS1");
    EXPECT_EQ(resources.AddColorSpace(spot, "CS"), "CS1");
    EXPECT_EQ(resources.FindColorantColorSpace({"Spot1"}).GetType(), GLOB_TypeArray);
    EXPECT_EQ(resources.AddProperties(scratch.ParseObject("<< /MCID 0 >>", 0), "Prop"), "Prop1");
    const GLOB_Object shading = scratch.ParseObject(
        "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 100 0] /Function << /FunctionType 2 "
        "/Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >>",
        0);
    EXPECT_EQ(resources.AddShading(shading, "Sh"), "Sh1");
    EXPECT_EQ(resources.AddPattern(scratch.ParseObject("<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace "
                                                       "/DeviceGray /Coords [0 0 1 0] /Function << /FunctionType 2 "
                                                       "/Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >> >>",
                                                       0),
                                  "Pat"),
              "Pat1");
    std::string name;
    EXPECT_FALSE(resources.FindShading(shading, &name).IsEmpty());
    EXPECT_EQ(name, "Sh1");

    const CPDF_FormXObject form(scratch.NewStream(GLOB_StreamData(std::string("/GS1 gs 0 0 m 10 10 l S")),
                                                  GLOB_Object()),
                                GRPH_Rect(0, 0, 10, 10), GRPH_Matrix());
    CPDF_ResourcesDict formResources;
    formResources.AddExtGState(scratch.ParseObject("<< /LW 1 >>", 0), "GS");
    form.SetResources(formResources);
    EXPECT_EQ(resources.AddXObject(form.GetObject(), "XObj"), "XObj1");
    EXPECT_EQ(resources.AddXObject(form.GetObject(), "XObj"), "XObj1");
    EXPECT_EQ(resources.AddXObject(resources.GetXObject("XObj1"), "XObj"), "XObj1");
    resources.AddProcSets(CPDF_PSF_PDF | CPDF_PSF_ImageC);

    doc.SaveAs(GFIL_FileSpec(output.Path()), 0);
    doc.Close();

    if (!VX_HaveTool("qpdf") || !VX_HaveTool("python3"))
        GTEST_SKIP() << "qpdf or python3 not installed";
    std::string check;
    EXPECT_EQ(VX_RunTool("qpdf --check '" + output.Path() + "' 2>&1", &check), 0) << check;
    VX_TempPath script("cpdf_resources", ".py");
    script.Write(kResourcesScript);
    std::string listing;
    EXPECT_EQ(VX_RunTool("qpdf --json=2 '" + output.Path() + "' | python3 '" + script.Path() + "' 2>&1", &listing),
              0)
        << listing;
    EXPECT_EQ(listing,
              "/ColorSpace /CS1\n"
              "/ExtGState /GS1 /GS2\n"
              "/Font /F1\n"
              "/Pattern /Pat1\n"
              "/ProcSet /PDF /ImageC\n"
              "/Properties /Prop1\n"
              "/Shading /Sh1\n"
              "/XObject /XObj1\n"
              "form /Form [0, 0, 10, 10] {'/ExtGState': {'/GS1': {'/LW': 1}}}\n");
}

}  // namespace
