// Documents over the host's PD documents: a multi-level page tree read,
// changed through the host and saved, with qpdf as the judge of the saved
// file; the binding of the back ends; optional-content properties carried
// through a saved and reopened file.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_OptContentProperties.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Rect.h"
#include "PDFL/PDFL_HostBinding.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_StreamBytes.h"
#include "testsupport/VX_Tools.h"

namespace {

std::string Stream(const std::string& bytes)
{
    return "<< /Length " + std::to_string(bytes.size()) + " >>\nstream\n" + bytes + "\nendstream";
}

// Three pages under two levels: the root gives MediaBox and Rotate, the inner
// node a CropBox; page 1 has its own MediaBox and Rotate. Page 0 has two
// content streams, a font and a saved resource set naming that font and an
// old one.
std::string TreeFixture()
{
    return VX_MakePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 3 /MediaBox [0 0 612 792] /Rotate 90 >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R] /Count 2 /CropBox [10 10 600 780] >>",
        "<< /Type /Page /Parent 3 0 R /Contents [7 0 R 8 0 R] /Resources << /Font << /F1 9 0 R >> >> "
        "/VAXO_Tools << /Step 3 /SaveResource << /Font << /F1 9 0 R /F9 10 0 R >> >> >> >>",
        "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 300 400] /Rotate 180 >>",
        "<< /Type /Page /Parent 2 0 R >>",
        Stream("q"),
        Stream("Q"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
    });
}

class TempPath {
public:
    explicit TempPath(const char* suffix)
    {
        static int serial = 0;
        m_Path = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/cpdf_hostdoc_") +
                 std::to_string(getpid()) + "_" + std::to_string(++serial) + suffix;
    }
    ~TempPath() { std::remove(m_Path.c_str()); }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

int RunCommand(const std::string& command, std::string* output)
{
    return VX_RunTool(command, output);
}

bool HaveTool(const char* name)
{
    return VX_HaveTool(name);
}

std::string ReadAll(const GLOB_StreamData& data)
{
    return VX_ReadWholeStream(data);
}

int CodeOf(const std::function<void()>& work, std::string* message = nullptr)
{
    try {
        work();
    } catch (const GLIB_Exception& e) {
        if (message)
            *message = e.GetNarrowMessage();
        return e.GetCode();
    }
    return 0;
}

bool SameObject(const GLOB_Object& a, const GLOB_Object& b)
{
    return a.GetImpl() == b.GetImpl() && a.GetImpl()->IsSameObject(a, b);
}

// The saved file as qpdf sees it: per page, "width height rotate" of its
// effective MediaBox and Rotate, one line a page.
const char* const kPagesScript = R"PY(
import json, sys
doc = json.load(sys.stdin)
objs = doc["qpdf"][1]
def val(ref):
    return objs[("obj:" + ref) if not ref.startswith("obj:") else ref]["value"]
def get(d, key):
    while True:
        if key in d:
            v = d[key]
            return val(v) if isinstance(v, str) and v.endswith(" R") else v
        if "/Parent" not in d:
            return None
        d = val(d["/Parent"])
for page in doc["pages"]:
    d = val(page["object"])
    box = get(d, "/MediaBox")
    rot = get(d, "/Rotate") or 0
    print("%g %g %d" % (box[2] - box[0], box[3] - box[1], rot))
)PY";

std::string QpdfPages(const std::string& path)
{
    TempPath script(".py");
    WriteFile(script.Path(), kPagesScript);
    std::string output;
    if (RunCommand("qpdf --json=2 '" + path + "' | python3 '" + script.Path() + "'", &output) != 0)
        return "qpdf or python3 failed: " + output;
    return output;
}

class HostDocTest : public ::testing::Test {
protected:
    ~HostDocTest() override { COSF_ResetPDFLibrary(); }

    CPDF_Doc OpenFixture(const std::string& bytes, int32_t flags = COSF_OpenWritable)
    {
        WriteFile(m_Input.Path(), bytes);
        CPDF_Doc doc = CPDF_NewPDFLDoc();
        doc.Open(GFIL_FileSpec(m_Input.Path()), flags, "");
        return doc;
    }

    HOST_Session session;
    PDFL_HostBinding binding{session};
    VX_LogCapture log;
    TempPath m_Input{".pdf"};
};

TEST_F(HostDocTest, TreeIsReadWithInheritedBoxesRotationAndJoinedContents)
{
    CPDF_Doc doc = OpenFixture(TreeFixture());
    ASSERT_NE(CPDF_GetPDDoc(doc), nullptr);
    ASSERT_EQ(doc.GetPageCount(), 3u);
    const struct {
        GRPH_Rect media, crop;
        int32_t rotate;
    } cases[] = {
        {{0, 0, 612, 792}, {10, 10, 600, 780}, 90},
        {{0, 0, 300, 400}, {10, 10, 600, 780}, 180},
        {{0, 0, 612, 792}, {0, 0, 612, 792}, 90},  // no CropBox: the MediaBox
    };
    for (uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CPDF_Page page = doc.GetPage(i);
        EXPECT_EQ(page.GetMediaBox(), cases[i].media);
        EXPECT_EQ(page.GetCropBox(), cases[i].crop);
        EXPECT_EQ(page.GetRotate(), cases[i].rotate);

        HOST_PDPage pdPage = nullptr;
        HOST_PDDoc pdDoc = nullptr;
        CPDF_GetPDPage(page, &pdPage, &pdDoc);
        EXPECT_EQ(pdDoc, CPDF_GetPDDoc(doc));
        ASSERT_NE(pdPage, nullptr);
        EXPECT_EQ(PDFL_PDCall141(PDFL_PDCall140(pdPage)), static_cast<int32_t>(i));
        PDFL_PDCall138(pdPage);
    }
    EXPECT_EQ(ReadAll(doc.GetPage(0).GetContentStreamData()), "q Q");
    doc.Close();
}

TEST_F(HostDocTest, PagesAreAddedMovedDeletedAndCopiedAndTheSavedFileAgrees)
{
    CPDF_Doc doc = OpenFixture(TreeFixture());
    // Start, middle, past the end; each media box width names its page.
    const CPDF_Page first = doc.NewPage(0, GRPH_Rect(0, 0, 101, 50));
    EXPECT_EQ(doc.GetPageCount(), 4u);
    doc.NewPage(2, GRPH_Rect(0, 0, 102, 50));
    doc.NewPage(99, GRPH_Rect(0, 0, 612.25, 792));
    ASSERT_EQ(doc.GetPageCount(), 6u);
    EXPECT_EQ(doc.GetPagesRoot().GetRequiredInteger(CPDF_PdfKeyCount), 6);
    const double widths[] = {101, 612, 102, 300, 612, 612.25};
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(doc.GetPage(i).GetMediaBox().x1, widths[i]) << i;
    // The fixed-point box keeps the quarter point.
    EXPECT_EQ(doc.GetPage(5).GetMediaBox(), GRPH_Rect(0, 0, 612.25, 792));
    // A new page has its own empty resources.
    GLOB_Object resources;
    ASSERT_TRUE(first.GetDict().GetImpl()->DictGetIfKnown(first.GetDict(), CPDF_PdfKeyResources, resources));
    EXPECT_EQ(resources.GetImpl()->DictCountKeys(resources), 0);

    // The first new page takes the fixture's first page's attributes; the
    // saved resource set is remapped onto the page's own copies.
    const CPDF_Page source = doc.GetPage(1);
    first.CopyAttributesFrom(source);
    EXPECT_EQ(first.GetMediaBox(), GRPH_Rect(0, 0, 612, 792));
    EXPECT_EQ(first.GetCropBox(), GRPH_Rect(10, 10, 600, 780));
    EXPECT_EQ(ReadAll(first.GetContentStreamData()), "q Q");
    const GLOB_Object font = first.GetResources().GetFontDictionary().Get("F1");
    EXPECT_EQ(font.GetRequiredName("BaseFont"), "Helvetica");
    const GLOB_Object tools = first.GetDict().Get(CPDF_PdfKeyVAXO_Tools);
    EXPECT_EQ(tools.GetRequiredInteger("Step"), 3);
    const GLOB_Object saved = tools.Get(CPDF_PdfKeySaveResource).Get(CPDF_PdfKeyFont);
    EXPECT_TRUE(SameObject(saved.Get("F1"), font));
    EXPECT_EQ(saved.Get("F9").GetRequiredName("BaseFont"), "Courier");

    // Move: the last page to the front, then the (now) second page to the end;
    // a target in between puts the page before the page at that position.
    doc.MovePage(5, 0);
    doc.MovePage(1, 6);
    doc.MovePage(4, 2);
    const double moved[] = {612.25, 612, 612, 102, 300, 612};
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(doc.GetPage(i).GetMediaBox().x1, moved[i]) << i;
    doc.DeletePages(3, 4);
    ASSERT_EQ(doc.GetPageCount(), 4u);

    TempPath out(".pdf");
    doc.SaveAs(GFIL_FileSpec(out.Path()), 0);
    doc.Close();

    if (!HaveTool("qpdf") || !HaveTool("python3"))
        GTEST_SKIP() << "qpdf or python3 not installed";
    // Pages added through the host carry no rotation; the others keep 90.
    EXPECT_EQ(QpdfPages(out.Path()), "612.25 792 0\n612 792 90\n612 792 90\n612 792 90\n");
    std::string check;
    EXPECT_EQ(RunCommand("qpdf --check '" + out.Path() + "' 2>&1", &check), 0) << check;
}

TEST_F(HostDocTest, EveryFactorysDocumentCanAddPages)
{
    CPDF_Doc owner = OpenFixture(TreeFixture());
    const HOST_PDDoc pdDoc = CPDF_GetPDDoc(owner);
    for (const auto& wrap : {&CPDF_WrapPDDoc, &CPDF_WrapPDDocBound}) {
        const CPDF_Doc wrapped = wrap(pdDoc);
        EXPECT_EQ(CPDF_GetPDDoc(wrapped), pdDoc);
        EXPECT_TRUE(wrapped.IsSameDoc(owner));
        const uint32_t before = owner.GetPageCount();
        const CPDF_Page page = wrapped.NewPage(1, GRPH_Rect(0, 0, 200, 100));
        EXPECT_EQ(page.GetDict().GetImpl(), wrapped.GetImpl());
        EXPECT_EQ(owner.GetPageCount(), before + 1);
        EXPECT_EQ(owner.GetPage(1).GetMediaBox(), GRPH_Rect(0, 0, 200, 100));
    }
    // A new, freshly created document can add pages too.
    CPDF_Doc created = CPDF_NewPDFLDoc();
    created.Create();
    created.NewPage(0, GRPH_Rect(0, 0, 10, 20));
    EXPECT_EQ(created.GetPageCount(), 1u);
    EXPECT_FALSE(created.IsSameDoc(owner));
    // A media box beyond the host's 16.16 range is clamped, not wrapped.
    created.NewPage(1, GRPH_Rect(0, 0, 1e9, 20));
    const GRPH_Rect huge = created.GetPage(1).GetMediaBox();
    EXPECT_GT(huge.x1, 32000.0);
    EXPECT_LT(huge.x1, 32768.0);
    created.Close();
    owner.Close();
}

class OtherImpl : public CPDF_Impl {
public:
    bool IsSameDoc(const CPDF_Impl&) const override { return true; }
    void DeletePages(int32_t, int32_t) override {}
    void AttachCosDoc(GLOB_Impl*) override {}
    void MovePage(int32_t, int32_t) override {}
    CPDF_Page NewPage(uint32_t, const GRPH_Rect&) override { return CPDF_Page(); }
    void DetachCosDoc(GLOB_Impl*) override {}
};

TEST_F(HostDocTest, ObjectLayerOnlyDocumentsAndForeignBackEndsAreRefused)
{
    std::string message;
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    WriteFile(m_Input.Path(), TreeFixture());
    EXPECT_EQ(CodeOf([&] { doc.Open(GFIL_FileSpec(m_Input.Path()), COSF_OpenAsCosDoc, ""); }, &message), 1128028);
    EXPECT_EQ(message, "Opening a non-PDF Cos document as PDF document");
    EXPECT_EQ(CPDF_GetPDDoc(doc), nullptr);
    doc.GetImpl()->Close();

    CPDF_PDFL_Impl unbound;
    OtherImpl other;
    EXPECT_FALSE(unbound.IsSameDoc(other));
    EXPECT_TRUE(unbound.IsSameDoc(CPDF_PDFL_Impl()));
    // Not bound to an object-layer back end: refused instead of used.
    EXPECT_EQ(CodeOf([&] { unbound.NewPage(0, GRPH_Rect(0, 0, 1, 1)); }), 1128028);
}

TEST_F(HostDocTest, OptionalContentPropertiesSurviveSaveAndReopen)
{
    TempPath out(".pdf");
    {
        CPDF_Doc doc = CPDF_NewPDFLDoc();
        doc.Create();
        doc.NewPage(0, GRPH_Rect(0, 0, 100, 100));
        EXPECT_FALSE(doc.HasOptContentProperties());
        CPDF_OptContentGroup text("Text", &doc);
        const CPDF_OptContentGroup images("Images", &doc);
        CPDF_OptContentConfig config(&doc);
        config.SetName("Default");
        config.SetOffGroups({images});
        CPDF_OptContentProperties properties({text, images}, config, &doc);
        CPDF_OptContentConfig proof(&doc);
        proof.SetName("Proof");
        proof.SetBaseState(CPDF_OCBaseStateOff);
        properties.SetConfigs({proof});
        doc.SetOptContentProperties(properties);
        EXPECT_TRUE(doc.HasOptContentProperties());
        doc.SaveAs(GFIL_FileSpec(out.Path()), 0);
        doc.Close();
    }
    CPDF_Doc back = CPDF_NewPDFLDoc();
    back.Open(GFIL_FileSpec(out.Path()), COSF_OpenWritable, "");
    ASSERT_TRUE(back.HasOptContentProperties());
    const CPDF_OptContentProperties read = back.GetOptContentProperties();
    std::string messages;
    EXPECT_TRUE(CPDF_OptContentProperties::Validate(read.GetDict(), &messages)) << messages;
    const CPDF_OptContentGroupList groups = read.GetGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].GetName(), "Text");
    EXPECT_EQ(groups[1].GetName(), "Images");
    const CPDF_OptContentConfig d = read.GetDefaultConfig();
    EXPECT_EQ(d.GetName(), "Default");
    ASSERT_EQ(d.GetOffGroups().size(), 1u);
    EXPECT_TRUE(d.GetOffGroups()[0].GetDict() == groups[1].GetDict());
    const CPDF_OptContentConfigList configs = read.GetConfigs();
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0].GetName(), "Proof");
    EXPECT_EQ(configs[0].GetBaseState(), CPDF_OCBaseStateOff);

    // Copied into a second host document, and removed again.
    CPDF_Doc other = CPDF_NewPDFLDoc();
    other.Create();
    other.CopyOptContentProperties(back);
    ASSERT_TRUE(other.HasOptContentProperties());
    EXPECT_EQ(other.GetOptContentProperties().GetGroups().size(), 2u);
    other.RemoveOptContentProperties();
    EXPECT_FALSE(other.HasOptContentProperties());
    other.Close();
    back.Close();
}

}  // namespace
