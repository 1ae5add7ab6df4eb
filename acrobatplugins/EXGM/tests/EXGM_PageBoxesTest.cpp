// Page boxes on real files: inheritance and fallbacks with the warnings for
// malformed entries, the setters and what they hand to the host, the
// document stamp, each checked in the saved file with qpdf.

#include <gtest/gtest.h>

#include "EXGM/EXGM_PageBoxes.h"
#include "EXGM_TestSupport.h"
#include "PDFL/PDFL_CosCalls5.h"
#include "host/HOST_PDModelEntries.h"
#include "testsupport/VX_LogCapture.h"

#include <regex>

namespace
{
constexpr HOST_Fixed F(double points) { return static_cast<HOST_Fixed>(points * 65536.0); }

HOST_FixedRect R(double left, double top, double right, double bottom) { return {F(left), F(top), F(right), F(bottom)}; }

bool Same(const HOST_FixedRect& a, const HOST_FixedRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const HOST_FixedRect& r)
{
    return std::to_string(r.left / 65536.0) + " " + std::to_string(r.top / 65536.0) + " " +
           std::to_string(r.right / 65536.0) + " " + std::to_string(r.bottom / 65536.0);
}

// The calls of the host's box setters and change notices.
struct HostBoxCalls
{
    std::vector<std::pair<int, HOST_FixedRect>> setters;
    int contentNotices = 0;
};
HostBoxCalls* gCalls = nullptr;
HOST_PDModelEntry<145>::Proc gRealSetMedia = nullptr;
HOST_PDModelEntry<147>::Proc gRealSetCrop = nullptr;
void RecordSetMedia(HOST_PDPage page, HOST_FixedRect box)
{
    gCalls->setters.push_back({145, box});
    gRealSetMedia(page, box);
}
void RecordSetCrop(HOST_PDPage page, HOST_FixedRect box)
{
    gCalls->setters.push_back({147, box});
    gRealSetCrop(page, box);
}
void RecordNotice(HOST_PDPage) { ++gCalls->contentNotices; }

// Object 2 is the page tree (media and crop boxes inherited), 3 to 5 pages.
const std::vector<std::string> kObjects = {
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 600 800] /CropBox [10 10 590 790] >>",
    "<< /Type /Page /Parent 2 0 R /TrimBox [0 0 100] /VAXO_TrimBox [1 2 3 /x] /ArtBox [1 2 /x 4] >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 -40000 40000 7.5] /CropBox [0 0 50 50] /BleedBox 7 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] >>",
};

class EXGM_PageBoxesTest : public ::testing::Test
{
protected:
    EXGM_DocHost host;
    HOST_PDDoc doc = nullptr;
    HostBoxCalls calls;

    void SetUp() override
    {
        doc = host.OpenObjects(kObjects);
        gCalls = &calls;
        gRealSetMedia = host.session.PDModel().Install<HOST_PDModelEntry<145>>(&RecordSetMedia);
        gRealSetCrop = host.session.PDModel().Install<HOST_PDModelEntry<147>>(&RecordSetCrop);
        host.session.PDModel().Install<HOST_PDModelEntry<136>>(&RecordNotice);
    }
    void TearDown() override
    {
        PDFL_PDCall71(doc);
        gCalls = nullptr;
    }
    HOST_PDPage Page(int index) { return PDFL_PDCall84(doc, index); }
};

TEST_F(EXGM_PageBoxesTest, GettersInheritAndFallBackWithWarnings)
{
    VX_LogCapture log;
    struct Case
    {
        int page;
        int box;
        bool found;
        HOST_FixedRect rect;
    };
    const HOST_FixedRect parentCrop = R(10, 790, 590, 10);
    const Case cases[] = {
        {0, EXGM_kMediaBox, true, R(0, 800, 600, 0)},  // from the page tree
        {0, EXGM_kCropBox, true, parentCrop},
        {0, EXGM_kTrimBox, false, parentCrop},  // both trim entries malformed
        {0, EXGM_kArtBox, false, parentCrop},
        {0, EXGM_kBleedBox, false, parentCrop},
        // 40000 and -40000 are beyond 16.16: held at its limits; reals as they are.
        {1, EXGM_kMediaBox, true, {0, F(7.5), 0x7FFFFFFF, static_cast<HOST_Fixed>(0x80000000u)}},
        {1, EXGM_kCropBox, true, R(0, 50, 50, 0)},
        {1, EXGM_kBleedBox, false, R(0, 50, 50, 0)},
        {2, EXGM_kMediaBox, true, R(0, 300, 200, 0)},
    };
    for (const Case& c : cases)
    {
        HOST_PDPage page = Page(c.page);
        HOST_FixedRect rect{1, 1, 1, 1};
        EXPECT_EQ(EXGM_GetBox(c.box, page, &rect), c.found) << c.page << "/" << c.box;
        EXPECT_TRUE(Same(rect, c.rect)) << c.page << "/" << c.box << ": " << Show(rect);
        PDFL_PDCall138(page);
    }
    std::vector<std::wstring> warnings;
    for (const VX_LogLine& line : log.Lines())
        if (line.level == GLIB_LOG_WARNING)
            warnings.push_back(line.text);
    EXPECT_EQ(warnings, (std::vector<std::wstring>{
                            L"EXGM_GetRect: Key TrimBox isn't an array of length 4",
                            L"EXGM_GetRect: VAXO_TrimBox[ 3 ] isn't a numeric type",
                            L"EXGM_GetRect: ArtBox[ 2 ] isn't a numeric type",
                            L"EXGM_GetRect: Key BleedBox isn't an array of length 4",
                        }));
}

TEST_F(EXGM_PageBoxesTest, AMediaBoxNowhereInTheTreeComesFromTheHost)
{
    HOST_PDDoc bare = host.OpenObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                        "<< /Type /Page /Parent 2 0 R >>"},
                                       "bare.pdf");
    HOST_PDPage page = PDFL_PDCall84(bare, 0);
    HOST_FixedRect rect;
    EXPECT_FALSE(EXGM_GetMediaBox(page, &rect));
    EXPECT_TRUE(Same(rect, R(0, 792, 612, 0))) << Show(rect);
    EXPECT_FALSE(EXGM_GetTrimBox(page, &rect));
    EXPECT_TRUE(Same(rect, R(0, 792, 612, 0))) << Show(rect);
    PDFL_PDCall138(page);
    PDFL_PDCall71(bare);
}

TEST_F(EXGM_PageBoxesTest, SettersWriteThePageDictionaries)
{
    HOST_PDPage first = Page(0);
    EXGM_SetTrimBox(first, R(20, 700, 500.5, 30));
    EXGM_SetArtBox(first, R(1, 4, 3, 2));
    EXGM_SetBleedBox(first, R(-9, 809, 609, -9));
    PDFL_PDCall138(first);
    const std::string file = host.Save(doc);
    ASSERT_TRUE(EXGM_DocHost::Check(file));
    const std::string page = EXGM_DocHost::ShowObject(file, 3);
    EXPECT_NE(page.find("/TrimBox [ 20 30 500.5 700 ]"), std::string::npos) << page;
    EXPECT_NE(page.find("/VAXO_TrimBox [ 20 30 500.5 700 ]"), std::string::npos) << page;
    EXPECT_NE(page.find("/ArtBox [ 1 2 3 4 ]"), std::string::npos) << page;
    EXPECT_NE(page.find("/BleedBox [ -9 -9 609 809 ]"), std::string::npos) << page;
    EXPECT_TRUE(calls.setters.empty());
}

TEST(EXGM_PageBoxSettersTest, CropAndMediaBoxesGoThroughTheHostWhenTheVisibleAreaChanges)
{
    struct Case
    {
        const char* what;
        bool crop;
        HOST_FixedRect requested;
        std::vector<std::pair<int, HOST_FixedRect>> hostCalls;
        int notices;
        const char* written;
    };
    // Page 3: media 0 0 200 300, crop inherited 10 10 590 790, so visible 10 10 200 300.
    const Case cases[] = {
        {"crop wholly right of the media box: a 3-point strip at its right edge", true, R(300, 250, 400, 50),
         {{147, R(197, 250, 200, 50)}}, 0, "/CropBox [ 300 50 400 250 ]"},
        {"crop wholly above: a 3-point strip at the top", true, R(20, 500, 100, 400),
         {{147, R(20, 300, 100, 297)}}, 0, "/CropBox [ 20 400 100 500 ]"},
        {"crop whose visible part stays", true, R(10, 400, 300, 10), {}, 0, "/CropBox [ 10 10 300 400 ]"},
        {"crop that shows more", true, R(0, 300, 200, 0), {{147, R(0, 300, 200, 0)}}, 1, "/CropBox [ 0 0 200 300 ]"},
        {"media whose visible part stays", false, R(0, 300, 200, 5), {}, 0, "/MediaBox [ 0 5 200 300 ]"},
        {"media that shows more", false, R(0, 900, 700, 0), {{145, R(0, 900, 700, 0)}}, 1,
         "/MediaBox [ 0 0 700 900 ]"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        EXGM_DocHost fresh;
        HostBoxCalls calls;
        gCalls = &calls;
        HOST_PDDoc d = fresh.OpenObjects(kObjects);
        gRealSetMedia = fresh.session.PDModel().Install<HOST_PDModelEntry<145>>(&RecordSetMedia);
        gRealSetCrop = fresh.session.PDModel().Install<HOST_PDModelEntry<147>>(&RecordSetCrop);
        fresh.session.PDModel().Install<HOST_PDModelEntry<136>>(&RecordNotice);
        HOST_PDPage page = PDFL_PDCall84(d, 2);
        if (c.crop)
            EXGM_SetCropBox(page, c.requested);
        else
            EXGM_SetMediaBox(page, c.requested);
        PDFL_PDCall138(page);
        ASSERT_EQ(calls.setters.size(), c.hostCalls.size()) << c.what;
        for (std::size_t i = 0; i < c.hostCalls.size(); ++i)
        {
            EXPECT_EQ(calls.setters[i].first, c.hostCalls[i].first) << c.what;
            EXPECT_TRUE(Same(calls.setters[i].second, c.hostCalls[i].second))
                << c.what << ": " << Show(calls.setters[i].second);
        }
        EXPECT_EQ(calls.contentNotices, c.notices) << c.what;
        const std::string file = fresh.Save(d, "case" + std::to_string(n++) + ".pdf");
        EXPECT_TRUE(EXGM_DocHost::Check(file)) << c.what;
        const std::string object = EXGM_DocHost::ShowObject(file, 5);
        EXPECT_NE(object.find(c.written), std::string::npos) << c.what << ": " << object;
        PDFL_PDCall71(d);
        gCalls = nullptr;
    }
}

TEST_F(EXGM_PageBoxesTest, TheStampIsOneIndirectDictionaryReplacedInPlace)
{
    EXGM_SetModDate(doc);
    const std::string once = host.Save(doc, "once.pdf");
    EXGM_SetModDate(doc);
    const std::string twice = host.Save(doc, "twice.pdf");
    for (const std::string& file : {once, twice})
    {
        ASSERT_TRUE(EXGM_DocHost::Check(file));
        const std::string catalog = EXGM_DocHost::ShowObject(file, 1);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(catalog, m, std::regex(R"(/VAXO_Tools (\d+) 0 R)"))) << catalog;
        const std::string tools = EXGM_DocHost::ShowObject(file, std::stoi(m[1]));
        EXPECT_TRUE(std::regex_match(tools, std::regex(R"(<< /Geometry << /ModDate \(D:\d{14}(Z|[+-]\d\d'\d\d')\) >> >>)")))
            << tools;
    }
    // The second stamp adds no object.
    std::string count1, count2;
    VX_RunTool("qpdf --show-npages --show-xref '" + once + "' | wc -l", &count1);
    VX_RunTool("qpdf --show-npages --show-xref '" + twice + "' | wc -l", &count2);
    EXPECT_EQ(count1, count2);
}

TEST(EXGM_PdfDateTest, OffsetsFromUtc)
{
    struct Case
    {
        long offset;
        const char* expected;
    };
    for (const Case& c : {Case{0, "D:20260102030405Z"}, Case{330, "D:20260102030405+05'30'"},
                          Case{-300, "D:20260102030405-05'00'"}, Case{-30, "D:20260102030405-00'30'"},
                          Case{780, "D:20260102030405+13'00'"}, Case{-780, "D:20260102030405+11'00'"}})
        EXPECT_EQ(EXGM_FormatPDFDateAt(2026, 1, 2, 3, 4, 5, c.offset), c.expected) << c.offset;
    EXPECT_TRUE(std::regex_match(EXGM_FormatPDFDate(), std::regex(R"(D:\d{14}(Z|[+-]\d\d'\d\d'))")));
}
}  // namespace
