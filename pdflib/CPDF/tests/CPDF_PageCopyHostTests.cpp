// Copying pages between host documents and saving the result through the
// host: a four-plate separation set, its labels and outline item, and a note
// stamp, read back from the saved file by qpdf.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/annot/CPDF_NoteStamp.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_PageCopy.h"
#include "GFIL/GFIL_FileSpec.h"
#include "PDFL/PDFL_HostBinding.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace {

// Eight pages told apart by rotation (page i turns (i % 4) * 90); pages 4-7
// (objects 7-10) are the plates of one set (array object 14). Labels are
// lower-case roman from page 0; the outline has an item on the first plate
// and one on page 1.
std::string PlateFixture()
{
    std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R /PageLabels << /Nums [0 << /S /r >>] >> /Outlines 11 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R 8 0 R 9 0 R 10 0 R] /Count 8 "
        "/MediaBox [0 0 612 792] >>",
    };
    for (int i = 0; i < 8; ++i) {
        std::string page = "<< /Type /Page /Parent 2 0 R /Resources << >> /Rotate " + std::to_string(i % 4 * 90);
        if (i >= 4)
            page += " /SeparationInfo << /Pages 14 0 R /DeviceColorant /Cyan >>";
        bodies.push_back(page + " >>");
    }
    bodies.push_back("<< /Type /Outlines /First 12 0 R /Last 13 0 R /Count 2 >>");
    bodies.push_back("<< /Title (Cyan plate) /Parent 11 0 R /Next 13 0 R /Dest [7 0 R /XYZ 0 792 0] >>");
    bodies.push_back("<< /Title (Elsewhere) /Parent 11 0 R /Prev 12 0 R /Dest [4 0 R /XYZ 0 792 0] >>");
    bodies.push_back("[7 0 R 8 0 R 9 0 R 10 0 R]");
    return VX_MakePdf(bodies);
}

class TempPath {
public:
    explicit TempPath(const char* suffix)
    {
        static int serial = 0;
        m_Path = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/cpdf_copyhost_") +
                 std::to_string(getpid()) + "_" + std::to_string(++serial) + suffix;
    }
    ~TempPath() { std::remove(m_Path.c_str()); }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

int RunCommand(const std::string& command, std::string* output)
{
    return VX_RunTool(command, output);
}

bool HaveTool(const char* name)
{
    return VX_HaveTool(name);
}

const char* const kCheckScript = R"PY(
import json, subprocess, sys
j = json.loads(subprocess.run(["qpdf", "--json", sys.argv[1]], capture_output=True, text=True).stdout)
objs = j["qpdf"][1]
def val(ref): return objs["obj:" + ref].get("value") or objs["obj:" + ref]["stream"]["dict"]
def deref(v): return val(v) if isinstance(v, str) and v.endswith(" R") else v
pages = [val(p["object"]) for p in j["pages"]]
print("pages", [p.get("/Rotate", 0) for p in pages])
infos = [deref(p["/SeparationInfo"]) for p in pages]
shared = {i["/Pages"] for i in infos}
print("shared", len(shared), [p["object"] for p in j["pages"]] == val(next(iter(shared))))
print("labels", [p.get("label", {}).get("/P") for p in j["pages"]])
print("outline", [(o["title"], [k["title"] for k in o["kids"]]) for o in j["outlines"]])
annots = deref(pages[0]["/Annots"])
stamp = deref(annots[0])
print("stamp", stamp["/Subtype"], "stream" in objs["obj:" + deref(stamp["/AP"])["/N"]], deref(annots[1])["/Subtype"])
)PY";

class PageCopyHostTest : public ::testing::Test {
protected:
    ~PageCopyHostTest() override { COSF_ResetPDFLibrary(); }

    HOST_Session session;
    PDFL_HostBinding binding{session};
    VX_LogCapture log;
};

TEST_F(PageCopyHostTest, CopiedPlateSetSavedThroughTheHostReadsBackWithQpdf)
{
    TempPath input(".pdf"), output(".pdf");
    std::ofstream(input.Path(), std::ios::binary) << PlateFixture();
    CPDF_Doc source = CPDF_NewPDFLDoc();
    source.Open(GFIL_FileSpec(input.Path()), COSF_OpenWritable, "");
    CPDF_Doc dest = CPDF_NewPDFLDoc();
    dest.Create();

    CPDF_CopyPages(dest, source, 5, 3, 0, 1, true);  // starts inside the set: brings all four plates
    ASSERT_EQ(dest.GetPageCount(), 4u);
    const double rgb[3] = {0, 1, 1};
    CPDF_AddNoteStamp(dest.GetPage(0), "Trapped", false, "trap", "Trapping", CPDF_NoteIconWarning, 4, rgb,
                      GRPH_Rect(0, 0, 20.5, 20), CPDF_NoteIconBox, 0.3);
    dest.SaveAs(GFIL_FileSpec(output.Path()), 0);
    dest.Close();
    source.Close();

    if (!HaveTool("qpdf") || !HaveTool("python3"))
        GTEST_SKIP() << "qpdf or python3 not installed";
    std::string check;
    EXPECT_EQ(RunCommand("qpdf --check '" + output.Path() + "' 2>&1", &check), 0) << check;
    TempPath script(".py");
    std::ofstream(script.Path()) << kCheckScript;
    std::string report;
    EXPECT_EQ(RunCommand("python3 '" + script.Path() + "' '" + output.Path() + "' 2>&1", &report), 0) << report;
    EXPECT_EQ(report,
              "pages [0, 90, 180, 270]\n"
              "shared 1 True\n"
              "labels ['u:v', 'u:vi', 'u:vii', 'u:viii']\n"
              "outline [('Bookmarks', ['Cyan plate'])]\n"
              "stamp /Stamp True /Popup\n");
}

}  // namespace
