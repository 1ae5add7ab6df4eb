// Plate pages: boxes, rotation and order of the pages made, the shared
// pages array and SeparationInfo, progress, cancel and nested content.

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/document/CPDF_SeparationInfo.h"
#include "COSF/tests/COSF_TestHost.h"
#include "CSEP/CSEP_PDFSeparator.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GFIL/GFIL_UtilsWin32.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "MATH/MATH_FunctionCore.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_StreamBytes.h"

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

namespace {

// The recipe's program evaluated at tint 1 by the project's calculator.
std::vector<double> EvaluateRecipe(const GLOB_Object& info)
{
    const GLOB_Object function = info.Get("ColorSpace").GetAt(3);
    const CPDF_Function calculator(function);
    double tint = 1.0, out[4] = {-1, -1, -1, -1};
    calculator.GetCore()->Evaluate(&tint, out, 1);
    return std::vector<double>(out, out + 4);
}

TEST_F(CSEP_PDFSeparatorTest, SeparationInfoCarriesTheRecipeOfEachInk)
{
    const GLOB_Object form = Stream("<< /Subtype /Form /BBox [0 0 1 1] /Resources << /ColorSpace << /Red "
                                    "[/Separation /Red /DeviceRGB << /FunctionType 2 /Domain [0 1] /C0 [1 1 1] "
                                    "/C1 [1 0 0] /N 1 >>] >> >> >>",
                                    "");
    const GLOB_Object resources = source.ParseObject(
        "<< /ColorSpace << /I1 [/Indexed [/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] "
        "/C0 [0 0 0 0] /C1 [0 0.2 0.9 0.1] /N 1 >>] 1 <00ff>] "
        "/Faint [/Separation /Faint /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
        "/C1 [0.00001 0.5 0 0] /N 1 >>] "
        "/Pair [/DeviceN [/Gold /Violet] /DeviceCMYK 0] >> >>",
        0);
    const GLOB_Object pair = resources.Get("ColorSpace").Get("Pair");
    pair.GetImpl()->ArrayPut(
        pair, 3, Stream("<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1] >>", "{ 0 exch 0 exch }"));
    resources.PutCopied("XObject", source.NewDict(1, false));
    resources.Get("XObject").PutCopied("Fm1", form);
    CSEP_PDFSeparator separator;
    separator.SetJobContext(job);
    const GLOB_Object pages = target.NewArray(1, true);

    struct Case {
        const char* ink;
        std::vector<double> recipe;  // empty: no recipe
    };
    const Case cases[] = {
        {"Cyan", {1, 0, 0, 0}},      {"Black", {0, 0, 0, 1}},     {"Gold", {0, 0.2, 0.9, 0.1}},
        {"Red", {0, 1, 1, 0}},       {"Faint", {0.00001, 0.5, 0, 0}}, {"Violet", {0, 0, 0, 1}},
        {"Nowhere", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ink);
        const GLOB_Object info = separator.MakeSeparationInfo(c.ink, CPDF_ResourcesDict(resources), pages);
        EXPECT_TRUE(info.Get("Pages") == pages);
        EXPECT_EQ(info.Get("DeviceColorant").GetNameValue(), c.ink);
        std::vector<std::string> keys;
        info.GetImpl()->DictGetKeys(info, keys, false);  // sorted
        if (c.recipe.empty()) {
            EXPECT_EQ(keys, (std::vector<std::string>{"DeviceColorant", "Pages"}));
            continue;
        }
        EXPECT_EQ(keys, (std::vector<std::string>{"ColorSpace", "DeviceColorant", "Pages", "VAXO_Recipe"}));
        const std::vector<double> recipe = Numbers(info.Get("VAXO_Recipe"));
        const std::vector<double> evaluated = EvaluateRecipe(info);
        ASSERT_EQ(recipe.size(), 4u);
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(recipe[k], c.recipe[k], 1e-4);  // the host stores reals in 16.16
            EXPECT_NEAR(evaluated[k], c.recipe[k], 1e-9);
        }
        const GLOB_Object space = info.Get("ColorSpace");
        EXPECT_EQ(space.GetAt(0).GetNameValue(), "Separation");
        EXPECT_EQ(space.GetAt(1).GetNameValue(), c.ink);
        EXPECT_EQ(space.GetAt(2).GetNameValue(), "DeviceCMYK");
    }
    const GLOB_Object cyan = separator.MakeSeparationInfo("Cyan", CPDF_ResourcesDict(resources), pages);
    std::string program;
    const GLOB_StreamData data = cyan.Get("ColorSpace").GetAt(3).GetStreamData();
    EXPECT_EQ(cyan.Get("ColorSpace").GetAt(3).Get("Filter").GetType(), GLOB_TypeNull);
    EXPECT_EQ(VX_ReadWholeStream(data), "{  dup 1 mul exch\n dup 0 mul exch\n dup 0 mul exch\n dup 0 mul exch\n pop }");
}

}  // namespace
