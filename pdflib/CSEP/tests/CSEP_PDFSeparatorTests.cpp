// Plate pages: boxes, rotation and order of the pages made, the shared
// pages array and SeparationInfo, progress, cancel and nested content.

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "CPDF/CPDF_Doc.h"
#include "CPDF/CPDF_Function.h"
#include "CPDF/CPDF_GraphicsState.h"
#include "CPDF/CPDF_PDFL_Impl.h"
#include "CPDF/CPDF_Page.h"
#include "CPDF/CPDF_ResourcesDict.h"
#include "CPDF/CPDF_SeparationInfo.h"
#include "COSF/tests/COSF_TestHost.h"
#include "CSEP/CSEP_PDFSeparator.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_StreamData.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GFIL/GFIL_UtilsWin32.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "MATH/MATH_FunctionCore.h"
#include "testsupport/VX_LogCapture.h"

namespace {

std::vector<double> Numbers(const GLOB_Object& array)
{
    std::vector<double> out;
    for (int32_t i = 0, n = array.GetType() == GLOB_TypeArray ? array.GetImpl()->ArrayLength(array) : 0; i < n; ++i)
        out.push_back(array.GetAt(i).GetImpl()->RealValue(array.GetAt(i)));
    return out;
}

std::string Message(const GLIB_Exception& e)
{
    return GLIB_WideToNarrow(e.GetMessage());
}

class CSEP_PDFSeparatorTest : public ::testing::Test {
protected:
    COSF_TestHost host;
    CPDF_Doc target = CPDF_NewPDFLDoc();
    GLOB_Doc source = GLOB_NewMemoryDoc();
    CSEP_SepJobContext job;
    VX_LogCapture log;

    void SetUp() override
    {
        target.Create();
        job.Init(target, {"Spot"});
        job.SetUncompressed(1);
    }
    void TearDown() override { target.Close(); }

    GLOB_Object Stream(const std::string& dict, const std::string& bytes) const
    {
        return source.NewStream(GLOB_StreamData(bytes), source.ParseObject(dict.c_str(), 0));
    }
    // A page dictionary from its text, with the content as its stream.
    CPDF_Page Page(const std::string& dict, const std::string& content) const
    {
        const GLOB_Object page = source.ParseObject(dict.c_str(), 0);
        page.PutCopied("Contents", Stream("<< >>", content));
        if (!page.GetImpl()->DictKnown(page, "Resources"))
            page.PutCopied("Resources", source.NewDict(0, false));
        return CPDF_Page(page);
    }
    std::vector<GLOB_Object> Separate(const CPDF_Page& page, int32_t at = -1)
    {
        CSEP_PDFSeparator separator;
        separator.SetJobContext(job);
        std::vector<GLOB_Object> plates;
        separator.Separate(page, at < 0 ? static_cast<int32_t>(target.GetPageCount()) : at, plates);
        return plates;
    }
};

TEST_F(CSEP_PDFSeparatorTest, PlatePagesTakeTheBoxesAndRotationOfTheSource)
{
    struct Case {
        const char* name;
        const char* page;
        const char* parent;
        std::vector<double> crop;  // empty: no /CropBox
        int32_t rotate;
    };
    const Case cases[] = {
        {"crop within 0.015", "<< /MediaBox [0 0 200 100] /CropBox [0.015 -0.015 199.985 100.015] >>", nullptr, {}, 0},
        {"crop off by 0.02", "<< /MediaBox [0 0 200 100] /CropBox [0 0 200 99.98] >>", nullptr, {0, 0, 200, 99.98}, 0},
        {"inherited crop and rotation", "<< /MediaBox [0 0 200 100] >>",
         "<< /Type /Pages /CropBox [10 10 150 90] /Rotate 450 >>", {10, 10, 150, 90}, 90},
        {"trim box only", "<< /MediaBox [0 0 200 100] /TrimBox [5 5 195 95] >>", nullptr, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPDF_Page page = Page(c.page, "0 0 1 0 k 0 0 10 10 re f");
        if (c.parent)
            page.GetDict().PutCopied("Parent", source.ParseObject(c.parent, 0));
        const std::vector<GLOB_Object> plates = Separate(page);
        ASSERT_EQ(plates.size(), 5u);
        for (const GLOB_Object& plate : plates) {
            EXPECT_EQ(Numbers(plate.Get("MediaBox")), (std::vector<double>{0, 0, 200, 100}));
            const std::vector<double> crop = Numbers(plate.Get("CropBox"));
            ASSERT_EQ(crop.size(), c.crop.size());
            for (size_t k = 0; k < crop.size(); ++k)
                EXPECT_NEAR(crop[k], c.crop[k], 1e-4);
            EXPECT_EQ(CPDF_Page(plate).GetRotate(), c.rotate);
            const bool trim = std::string(c.name) == "trim box only";
            EXPECT_EQ(plate.GetImpl()->DictKnown(plate, "TrimBox"), trim);
            EXPECT_FALSE(plate.GetImpl()->DictKnown(plate, "ArtBox"));
            EXPECT_FALSE(plate.GetImpl()->DictKnown(plate, "BleedBox"));
        }
    }
}

TEST_F(CSEP_PDFSeparatorTest, PlatesFollowEarlierPagesAndShareOnePagesArray)
{
    target.NewPage(0, GRPH_Rect(0, 0, 10, 10));
    target.NewPage(1, GRPH_Rect(0, 0, 10, 10));
    const std::vector<GLOB_Object> plates =
        Separate(Page("<< /MediaBox [0 0 100 100] >>", "0.2 0 0 1 k 0 0 10 10 re f"), 2);
    ASSERT_EQ(target.GetPageCount(), 7u);
    const std::vector<std::string> inks = {"Cyan", "Magenta", "Yellow", "Black", "Spot"};
    for (uint32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(inks[i]);
        EXPECT_TRUE(target.GetPage(2 + i).GetDict() == plates[i]);
        const CPDF_SeparationInfo info(plates[i].Get("SeparationInfo"));
        EXPECT_EQ(info.GetDeviceColorant(), inks[i]);
        const GLOB_Object pages = info.GetPages();
        EXPECT_TRUE(pages.GetImpl()->IsIndirect(pages));
        EXPECT_TRUE(pages == plates[0].Get("SeparationInfo").Get("Pages"));
        ASSERT_EQ(pages.GetImpl()->ArrayLength(pages), 5);
        EXPECT_TRUE(pages.GetAt(static_cast<int32_t>(i)) == plates[i]);
    }
}

// Records what the monitor watches whenever progress is reported, and
// cancels at the report given.
class RecordingCallback : public GNRC_CancelCallback {
public:
    explicit RecordingCallback(CSEP_SepJobContext& job, int cancelAt = -1) : m_Job(job), m_CancelAt(cancelAt) {}
    bool ReportProgress(double) override
    {
        m_MaxWatched = std::max(m_MaxWatched, m_Job.GetProgressMonitor().GetTotalBytes());
        return ++m_Reports == m_CancelAt;
    }
    int m_Reports = 0;
    uint32_t m_MaxWatched = 0;

private:
    CSEP_SepJobContext& m_Job;
    int m_CancelAt;
};

TEST_F(CSEP_PDFSeparatorTest, ProgressWatchesTheContentAndFiftyForms)
{
    const GLOB_Object xobjects = source.NewDict(60, false);
    std::string content;
    const std::string form(100, ' ');  // 100 bytes of content each
    for (int k = 0; k < 60; ++k) {
        const std::string name = "F" + std::to_string(k);
        xobjects.PutCopied(name, Stream("<< /Subtype /Form /BBox [0 0 1 1] >>", "0 0 1 1 re f" + form.substr(12)));
        content += "/" + name + " Do ";
    }
    const CPDF_Page page = Page("<< /MediaBox [0 0 100 100] >>", content);
    page.GetDict().PutCopied("Resources", source.NewDict(1, false));
    page.GetDict().Get("Resources").PutCopied("XObject", xobjects);

    RecordingCallback callback(job);
    job.SetProgressCallback(&callback, 0.0);
    const std::vector<GLOB_Object> plates = Separate(page);
    EXPECT_GT(callback.m_Reports, 1);
    EXPECT_EQ(callback.m_MaxWatched, content.size() + 50 * 100);
    std::vector<std::string> keys;
    const GLOB_Object platesXObjects = plates[0].Get("Resources").Get("XObject");
    platesXObjects.GetImpl()->DictGetKeys(platesXObjects, keys, true);
    EXPECT_EQ(keys.size(), 60u);  // every painted form is separated
}

TEST_F(CSEP_PDFSeparatorTest, CancelEndsWithoutPagesAndTheJobsFilesGo)
{
    job.SetUseTempFiles(1);
    std::string content;
    for (int k = 0; k < 4000; ++k)
        content += "0.5 0 0 0 k 0 0 10 10 re f ";
    const CPDF_Page page = Page("<< /MediaBox [0 0 100 100] >>", content);
    RecordingCallback callback(job, 2);
    job.SetProgressCallback(&callback, 0.0);
    try {
        Separate(page);
        FAIL() << "the cancel was not noticed";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), CSEP_kErrCancelRequested);
        EXPECT_EQ(Message(e), "Cancel Requested");
    }
    EXPECT_EQ(target.GetPageCount(), 0u);
    EXPECT_EQ(callback.m_Reports, 2);  // nothing read after the chunk that cancelled
    const std::vector<GFIL_FileSpec> files = job.GetTempFiles();
    EXPECT_FALSE(files.empty());
    job.ReleaseResources();
    for (const GFIL_FileSpec& file : files) {
        struct stat info;
        EXPECT_NE(::stat(GLIB_WideToNarrow(GFIL_FileSpecToPath(file)).c_str(), &info), 0);
    }
}

}  // namespace
