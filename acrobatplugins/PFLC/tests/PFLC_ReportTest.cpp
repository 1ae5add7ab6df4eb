// The embedded report: extraction from report PDFs, the runs delivered to the
// callbacks, the errors of unreadable reports, and the matching of link
// targets to the report's problems.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "COSF/COSF_PDFLibrary.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "GFIL/GFIL_Exception.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "PDFL/PDFL_HostBinding.h"
#include "PFLC/PFLC_Exception.h"
#include "PFLC/PFLC_XMLParser.h"
#include "PFLC/PFLC_XMLReader.h"
#include "PFLC_TestReports.h"
#include "PPRP/PPRP_XmlFileReader.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_Tools.h"

using namespace pflc_test;

namespace {

// Records what a reader delivers, one line per callback.
class RecordingCallbacks : public PPRP_XmlCallbacks {
public:
    bool OnStartTag(const PPRP_XmlElementTag& tag) override
    {
        events.push_back("start " + tag.ToText());
        return true;
    }
    bool OnCharacterData(const std::wstring& text) override
    {
        events.push_back("text " + GLIB_WideToNarrow(text));
        return true;
    }
    bool OnEndTag(const PPRP_XmlElementTag& tag) override
    {
        events.push_back("end " + tag.GetName());
        return true;
    }
    std::vector<std::string> events;
};

class ReportPdfTest : public ::testing::Test {
protected:
    ~ReportPdfTest() override { COSF_ResetPDFLibrary(); }

    // Reads a report PDF made of the bytes through the reader.
    int Read(const std::string& pdf, PPRP_XmlCallbacks* callbacks)
    {
        file.Write(pdf);
        PFLC_XMLReader reader{GFIL_FileSpec(file.Path())};
        reader.SetCallbacks(callbacks);
        return reader.ReadReport();
    }

    // The code of the GLIB_Exception that reading throws, 0 when none.
    int ReadError(const std::string& pdf, std::string* text = nullptr)
    {
        RecordingCallbacks sink;
        try {
            Read(pdf, &sink);
        } catch (const GLIB_Exception& e) {
            if (text) {
                *text = GLIB_WideToNarrow(e.GetMessage());
            }
            return e.GetCode();
        }
        return 0;
    }

    HOST_Session session;
    PDFL_HostBinding binding{session};
    VX_LogCapture log;
    VX_TempPath file{"pflc-report", ".pdf"};
};

TEST_F(ReportPdfTest, RunsOfTheInflatedReportReachTheCallbacks)
{
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<!-- written by the preflight -->\n<a x=\"1\">\n  <b></b>\n  <c y=\"2\"/>\n"
        "  <d>\n   caf&amp;e  \n  </d>\n</a>\ntrailing text";
    RecordingCallbacks sink;
    ASSERT_EQ(Read(ReportPdfOf(xml), &sink), 0);
    // The declaration and the comment are refused; white space between tags
    // gives nothing; an entity reference stays as written; an empty-element
    // tag is a start and an end; text after the last '>' is not delivered.
    const std::vector<std::string> expected = {"start a x=\"1\"", "start b", "end b",
                                               "start c y=\"2\"", "end c", "start d",
                                               "text caf&e", "end d", "end a"};
    EXPECT_EQ(sink.events, expected);
}

TEST_F(ReportPdfTest, DeclaredFiltersAreAppliedBeforeTheReportIsInflated)
{
    std::string hex;
    for (unsigned char c : Deflate("<r><e/></r>")) {
        char two[3];
        std::snprintf(two, sizeof two, "%02X", c);
        hex += two;
    }
    RecordingCallbacks sink;
    ASSERT_EQ(Read(ReportPdf("/Filter /ASCIIHexDecode", hex + ">"), &sink), 0);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"start r", "start e", "end e", "end r"}));
}

TEST_F(ReportPdfTest, TheInflatedTextIsTheStreamAsQpdfAndZlibFlateGiveIt)
{
    if (!VX_HaveTool("qpdf") || !VX_HaveTool("zlib-flate")) {
        GTEST_SKIP() << "qpdf or zlib-flate is not installed";
    }
    // UTF-8 text beyond ASCII, under a declared filter over the zlib data.
    const std::string xml = SampleReport() + "<!-- Pr\xC3\xBC" "fbericht \xE2\x80\x93 Seite 1 -->\n";
    std::string hex;
    for (unsigned char c : Deflate(xml)) {
        char two[3];
        std::snprintf(two, sizeof two, "%02X", c);
        hex += two;
    }
    file.Write(ReportPdf("/Filter /ASCIIHexDecode", hex + ">"));
    std::string expected;
    ASSERT_EQ(VX_RunTool("qpdf --show-object=4 --filtered-stream-data " + file.Path() + " | zlib-flate -uncompress",
                         &expected),
              0);
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    doc.Open(GFIL_FileSpec(file.Path()), 1, "");
    const std::string text =
        PFLC_XMLReader::InflateReport(doc.GetRoot().Get(PFLC_XMLReader::kReportKey).GetStreamData());
    doc.Close();
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.size(), xml.size());
}

TEST_F(ReportPdfTest, EmptyStreamAndMissingCallbacks)
{
    RecordingCallbacks sink;
    EXPECT_EQ(Read(ReportPdf("", ""), &sink), 0);
    EXPECT_TRUE(sink.events.empty());
    EXPECT_EQ(Read(ReportPdfOf("<r/>"), nullptr), -1);
}

// Report XML compresses far better than ten to one: the whole of a large
// report is read, not the first ten times its stored length.
TEST_F(ReportPdfTest, HighlyCompressedReportIsReadWhole)
{
    std::string xml = "<r>";
    for (int i = 0; i < 20000; ++i) {
        xml += "<e/>";
    }
    xml += "<last/></r>";
    const std::string packed = Deflate(xml);
    ASSERT_GT(xml.size(), packed.size() * 10);
    RecordingCallbacks sink;
    ASSERT_EQ(Read(ReportPdf("", packed), &sink), 0);
    ASSERT_EQ(sink.events.size(), 2u * 20002u);
    EXPECT_EQ(sink.events[sink.events.size() - 3], "start last");
}

TEST_F(ReportPdfTest, UnreadableReportsAreRefusedWithClearErrors)
{
    std::string text;
    // No file.
    {
        RecordingCallbacks sink;
        PFLC_XMLReader reader{GFIL_FileSpec(file.Path() + ".missing")};
        reader.SetCallbacks(&sink);
        try {
            reader.ReadReport();
            FAIL() << "no exception";
        } catch (const GFIL_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1158001);
            EXPECT_EQ(GLIB_WideToNarrow(e.GetMessage()), "Bad preflight PDF report file");
        }
    }
    // Not a PDF.
    EXPECT_EQ(ReadError("this is no PDF at all", &text), 1158003);
    EXPECT_EQ(text.rfind("ERROR: Unable to open file " + file.Path() + " ': ", 0), 0u) << text;
    EXPECT_EQ(text.back(), '\n');
    // No report in the catalog, or a report that is no stream.
    EXPECT_NE(ReadError(ReportPdf("", Deflate("<r/>"), {}, false)), 0);
    EXPECT_NE(ReadError(VX_MakePdf({"<< /Type /Catalog /VaxoPreflightReport (text) >>"})), 0);
    // Damaged zlib data, and zlib data cut short.
    EXPECT_EQ(ReadError(ReportPdf("", "not zlib data at all")), 1130012);
    const std::string packed = Deflate(SampleReport());
    EXPECT_EQ(ReadError(ReportPdf("", packed.substr(0, packed.size() / 2))), 1130012);
}

// --- matching ---

constexpr int32_t Fixed(double v) { return static_cast<int32_t>(v * 65536.0 + (v < 0 ? -0.5 : 0.5)); }

struct Target {
    int32_t page;
    int32_t code;
    double left, top, right, bottom;
    std::string file = kCheckedFile;
};

class ReportMatchTest : public ::testing::Test {
protected:
    static PFLC_XMLParser Parse(const std::string& xml)
    {
        return PFLC_XMLParser([&xml](PPRP_XmlCallbacks& callbacks) {
            PPRP_ScanReportText(&callbacks, xml.data(), xml.size());
        });
    }
    static bool Find(PFLC_XMLParser& parser, const Target& t, PFLC_ReportItem*& item)
    {
        return parser.FindReportItems(t.page, t.code, Fixed(t.left), Fixed(t.top), Fixed(t.right), Fixed(t.bottom),
                                      t.file, item);
    }
    VX_LogCapture log;
};

TEST_F(ReportMatchTest, LinkTargetFindsItsProblemAndAllItsOccurrences)
{
    PFLC_XMLParser parser = Parse(SampleReport());
    PFLC_ReportItem* item = nullptr;
    // The second occurrence of the small-text problem.
    ASSERT_TRUE(Find(parser, {0, 1464010, 300.5, 410, 320, 400.25}, item));
    ASSERT_EQ(item, &parser.GetReportItem());
    EXPECT_EQ(item->GetElement().GetTag().GetName(), "Detected_Small_Text");
    EXPECT_EQ(item->GetCategory(), PFLC_CategoryText);
    EXPECT_EQ(item->GetErrorCode(), 1464010);
    EXPECT_EQ(item->GetLevelText(), "Error");
    EXPECT_FALSE(item->IsFixed());
    EXPECT_FALSE(item->IsFixFailed());
    EXPECT_EQ(GLIB_WideToNarrow(item->GetMessage()), "Text smaller than 5 pt & more");
    EXPECT_EQ(item->GetPage(), 0);
    EXPECT_EQ(item->GetFileName(), kCheckedFile);
    ASSERT_EQ(item->GetRectCount(), 3u);
    EXPECT_EQ(item->GetRects()[0], (PFLC_Rect{100, 200, 150, 220}));
    EXPECT_EQ(item->GetRects()[1], (PFLC_Rect{300.5, 400.25, 320, 410}));
    EXPECT_EQ(item->GetCurrentNumber(), 2);

    // One occurrence: exactly the link's rectangle.
    ASSERT_TRUE(Find(parser, {0, 1464012, 50.004, 80, 70, 60}, item));
    EXPECT_EQ(item->GetLevelText(), "Warning");
    EXPECT_TRUE(item->IsFixed());
    ASSERT_EQ(item->GetRectCount(), 1u);
    EXPECT_NEAR(item->GetRects()[0].left, 50.004, 1e-4);
    EXPECT_EQ(item->GetCurrentNumber(), 1);

    // The colour problem of the second page, whose fix failed.
    ASSERT_TRUE(Find(parser, {1, 1464090, 5, 8, 7, 6}, item));
    EXPECT_EQ(item->GetCategory(), PFLC_CategoryColor);
    EXPECT_EQ(item->GetLevelText(), "Information");
    EXPECT_TRUE(item->IsFixFailed());
    EXPECT_EQ(item->GetCurrentNumber(), 2);
}

TEST_F(ReportMatchTest, TargetsThatMatchNoProblem)
{
    PFLC_XMLParser parser = Parse(SampleReport());
    const struct {
        const char* what;
        Target target;
        bool found;
    } cases[] = {
        {"exactly 0.01 off", {0, 1464012, 50.01, 80, 70, 60}, true},
        {"0.011 off", {0, 1464012, 50.011, 80, 70, 60}, false},
        {"0.011 off at the top", {0, 1464012, 50, 80.011, 70, 60}, false},
        {"another error code", {0, 1464011, 50, 80, 70, 60}, false},
        {"another page", {1, 1464012, 50, 80, 70, 60}, false},
        {"another file", {0, 1464012, 50, 80, 70, 60, "/work/jobs/Brochure.pdf"}, false},
        {"no file name", {0, 1464012, 50, 80, 70, 60, ""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PFLC_ReportItem* item = nullptr;
        EXPECT_EQ(Find(parser, c.target, item), c.found);
        if (!c.found) {
            EXPECT_EQ(parser.GetReportItem().GetRectCount(), 0u);
            EXPECT_EQ(parser.GetReportItem().GetPage(), -1);
        }
    }
}

TEST_F(ReportMatchTest, MalformedReportsMatchNothing)
{
    const std::string f = kCheckedFile;
    const Box box{50, 60, 70, 80};
    const Target target{0, 7, 50, 80, 70, 60};
    const std::string page = "<vaxo_pfc_report><page_info pageId=\"Page 1\">";
    const struct {
        const char* what;
        std::string xml;
    } cases[] = {
        {"page index with a leading zero",
         page + "<TextInfo>" + ProblemText("P", 7, "Error", "No", "m", f, "00", {box}) + "</TextInfo></page_info>"},
        {"category outside the table",
         page + "<FormInfo>" + ProblemText("P", 7, "Error", "No", "m", f, "0", {box}) + "</FormInfo></page_info>"},
        {"problem without a message",
         page + "<TextInfo><P PPTL_ErrorCode=\"7\"><Referred_Messages_BB_List>" + BoxText(f, "0", box) +
             "</Referred_Messages_BB_List></P></TextInfo></page_info>"},
        {"occurrence without a category above its problem",
         "<vaxo_pfc_report><P PPTL_ErrorCode=\"7\"><L>" + BoxText(f, "0", box) + "</L></P>"},
        {"nothing at all", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PFLC_XMLParser parser = Parse(c.xml);
        PFLC_ReportItem* item = nullptr;
        EXPECT_FALSE(Find(parser, target, item));
        EXPECT_EQ(item, nullptr);
    }
}

// A box with the link's coordinates under a problem of another error code is
// skipped, and the search goes on to the problem that has the code.
TEST_F(ReportMatchTest, SameRectangleUnderAnotherCodeIsSkipped)
{
    const std::string f = kCheckedFile;
    const Box box{50, 60, 70, 80};
    const std::string xml = "<vaxo_pfc_report><page_info pageId=\"Page 1\"><TextInfo>" +
                            ProblemText("A", 5, "Error", "No", "first", f, "0", {box}) +
                            ProblemText("B", 6, "Bogus", "Maybe", "second", f, "0", {box, {1, 2, 3, 4}}) +
                            "</TextInfo></page_info></vaxo_pfc_report>";
    PFLC_XMLParser parser = Parse(xml);
    PFLC_ReportItem* item = nullptr;
    ASSERT_TRUE(Find(parser, {0, 6, 50, 80, 70, 60}, item));
    EXPECT_EQ(GLIB_WideToNarrow(item->GetMessage()), "second");
    EXPECT_EQ(item->GetLevel(), PFLC_LevelNone);
    EXPECT_EQ(item->GetLevelText(), "");
    EXPECT_FALSE(item->IsFixed());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(GLIB_WideToNarrow(log.Lines()[0].text), "Can not get information of whether we should fix it or not.");
}

TEST_F(ReportMatchTest, SteppingThroughOccurrences)
{
    PFLC_XMLParser parser = Parse(SampleReport());
    PFLC_ReportItem* item = nullptr;
    ASSERT_TRUE(Find(parser, {0, 1464010, 100, 220, 150, 200}, item));
    EXPECT_EQ(item->GetCurrentNumber(), 1);
    EXPECT_FALSE(item->HasPrevious());
    EXPECT_TRUE(item->HasNext());
    EXPECT_EQ(item->Next(), (PFLC_Rect{300.5, 400.25, 320, 410}));
    EXPECT_EQ(item->Next(), (PFLC_Rect{10, 20, 30, 40}));
    EXPECT_FALSE(item->HasNext());
    EXPECT_TRUE(item->HasPrevious());
    EXPECT_EQ(item->Next(), (PFLC_Rect{10, 20, 30, 40}));  // stays at the last
    EXPECT_EQ(item->GetCurrentNumber(), 3);
    for (int32_t refused : {0, 4, -1}) {
        EXPECT_FALSE(item->SelectByNumber(refused));
    }
    EXPECT_EQ(item->GetCurrentNumber(), 3);
    EXPECT_TRUE(item->SelectByNumber(1));
    EXPECT_EQ(item->Previous(), (PFLC_Rect{100, 200, 150, 220}));
    item->Reset();
    EXPECT_EQ(item->GetCurrentNumber(), -1);
    EXPECT_FALSE(item->HasNext());
    EXPECT_FALSE(item->HasPrevious());
}

TEST_F(ReportPdfTest, ReportPdfAndPlainXmlFileGiveTheSameMatch)
{
    file.Write(ReportPdfOf(SampleReport()));
    PFLC_XMLReader reader{GFIL_FileSpec(file.Path())};
    PFLC_XMLParser fromPdf(reader);
    VX_TempPath xml("pflc-report", ".xml");
    xml.Write(SampleReport());
    PPRP_XmlFileReader plain(xml.Path());
    PFLC_XMLParser fromXml(plain);
    for (PFLC_XMLParser* parser : {&fromPdf, &fromXml}) {
        PFLC_ReportItem* item = nullptr;
        ASSERT_TRUE(parser->FindReportItems(0, 1464010, Fixed(10), Fixed(40), Fixed(30), Fixed(20), kCheckedFile,
                                            item));
        EXPECT_EQ(item->GetCurrentNumber(), 3);
        // The document information is kept without the profile name.
        EXPECT_EQ(parser->GetFullPath(), kCheckedFile);
        EXPECT_EQ(parser->GetProfileName(), "");
    }
}

}  // namespace
