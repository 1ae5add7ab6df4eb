// The report XML layer: markup recognition, tag parsing, the element tree as
// built from report text, matching a link target, writing and counting.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>

#include "PPRP/PPRP_XmlCallbacks.h"
#include "PPRP/PPRP_XmlFileReader.h"
#include "PPRP/PPRP_XmlIF.h"
#include "PPRP/PPRP_XmlLexer.h"
#include "testsupport/VX_Tools.h"

namespace {
void PprpFeed(PPRP_XmlIF& xml, const std::string& text)
{
    PPRP_ScanReportText(&xml, text.data(), text.size());
}

const char* const kPprpReport =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
    "<vaxo_pfc_report>\n"
    " <global_doc_info full_path=\"/jobs/a.pdf\" name_to_display=\"a.pdf\" pfc_profile_name=\"P\"/>\n"
    " <!-- a comment -->\n"
    " <page_info pageId=\"Page 2\">\n"
    "  <FontInfo>\n"
    "   <Not_Embedded_Font PPTL_ErrorCode=\"1464100\" ReportLevel=\"Error\" Fix=\"No\" FontName=\"A&amp;B\">\n"
    "    <Report_Message_Text>Font &x; not embedded</Report_Message_Text>\n"
    "    <Referred_Messages_BB_List>\n"
    "     <Bounding_Box_Struct destination-file-name=\"/jobs/a.pdf\" page-index=\"1\" top=\"20\" left=\"10\" bottom=\"5\" right=\"30\"/>\n"
    "     <Bounding_Box_Struct destination-file-name=\"/jobs/a.pdf\" page-index=\"1\" top=\"120\" left=\"110\" bottom=\"105\" right=\"130\"/>\n"
    "    </Referred_Messages_BB_List>\n"
    "   </Not_Embedded_Font>\n"
    "  </FontInfo>\n"
    " </page_info>\n"
    "</vaxo_pfc_report>\n";
}  // namespace

TEST(PPRP_XmlLexer, ClassifiesRuns)
{
    struct Case {
        const wchar_t* run;
        bool tag, end, empty, comment, pi;
    } cases[] = {
        {L"<a>", true, false, false, false, false},
        {L"</a>", true, true, false, false, false},
        {L"< / a >", true, true, false, false, false},
        {L"<a b=\"c\"/>", true, false, true, false, false},
        {L"<!-- x -->", false, false, false, true, false},
        {L"<!---->", false, false, false, true, false},
        {L"<!--->", true, false, false, false, false},
        {L"<?xml version=\"1.0\"?>", false, false, false, false, true},
        {L"< \t>", false, false, false, false, false},
        {L"text", false, false, false, false, false},
        {L">a<", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.run).size());
        EXPECT_EQ(PPRP_IsTagMarkup(c.run), c.tag);
        EXPECT_EQ(PPRP_IsEndTag(c.run), c.end);
        EXPECT_EQ(PPRP_IsEmptyElementTag(c.run), c.empty);
        EXPECT_EQ(PPRP_IsComment(c.run), c.comment);
        EXPECT_EQ(PPRP_IsProcessingInstruction(c.run), c.pi);
        EXPECT_EQ(PPRP_IsCharacterData(c.run), !c.tag);
    }
    EXPECT_EQ(PPRP_FirstNonBlank(L" \t x y "), 3);
    EXPECT_EQ(PPRP_LastNonBlank(L" \t x y "), 5);
    EXPECT_EQ(PPRP_FirstBlank(L"xy z"), 2);
    EXPECT_EQ(PPRP_FirstNonBlank(L" \n"), -1);
}

TEST(PPRP_XmlLexer, EscapesButKeepsPredefinedReferences)
{
    EXPECT_EQ(PPRP_EscapeText(std::string("a<b>\"c'&d&amp;e&lt;&bogus;")),
              "a&lt;b&gt;&quot;c&apos;&amp;d&amp;e&lt;&amp;bogus;");
}

TEST(PPRP_XmlElementTag, ParsesAttributes)
{
    PPRP_XmlElementTag tag;
    ASSERT_TRUE(tag.Parse(L"<Box  a = \"1\" b=\"x&amp;y\" c='no' d=\"4\"/>"));
    EXPECT_EQ(tag.GetName(), "Box");
    EXPECT_EQ(tag.GetAttribute("a"), "1");
    EXPECT_EQ(tag.GetAttribute("b"), "x&y");  // the predefined references are decoded
    // An apostrophe-quoted value is not read: the piece runs on to the next
    // pair of double quotes, so "c" takes the value written for "d".
    EXPECT_EQ(tag.GetAttribute("c"), "4");
    EXPECT_EQ(tag.GetAttribute("d"), "");
    EXPECT_TRUE(tag.IsValid());
    EXPECT_EQ(tag.ToText().substr(0, 17), "Box a=\"1\" b=\"x&am");  // and escaped again

    PPRP_XmlElementTag end;
    ASSERT_TRUE(end.Parse(L"</anything>"));
    EXPECT_FALSE(end.Parse(L"<!-- c -->"));
    EXPECT_EQ(end.GetName(), "");

    PPRP_XmlElementTag broken;
    ASSERT_TRUE(broken.Parse(L"<t k=\"v\" \"x\" z=\"w\">"));
    EXPECT_EQ(broken.GetAttribute("k"), "v");
    EXPECT_EQ(broken.GetAttributes().size(), 1u);

    PPRP_XmlElementTag a("t");
    a.SetAttribute("x", "1");
    a.SetAttribute("y", "");
    a.SetAttribute("x", "2");
    EXPECT_EQ(a.GetAttributes().size(), 1u);
    EXPECT_EQ(a.GetAttribute("x"), "2");
}

TEST(PPRP_XmlIF, BuildsTreeFromReportTextResolvingNoDeclaredEntity)
{
    PPRP_XmlIF xml;
    PprpFeed(xml, kPprpReport);
    EXPECT_EQ(xml.GetFullPath(), "/jobs/a.pdf");
    EXPECT_EQ(xml.GetDisplayName(), "a.pdf");
    EXPECT_EQ(xml.GetProfileName(), "P");
    EXPECT_EQ(xml.GetPageIndex(), 1);
    EXPECT_TRUE(xml.GetCurrentPath().empty());

    const PPRP_XmlElement& root = xml.GetManager()->GetRoot();
    EXPECT_EQ(root.GetTag().GetName(), "vaxo_pfc_report");
    ASSERT_EQ(root.Children().size(), 2u);
    const PPRP_XmlElement* page = root.FindChild("page_info");
    ASSERT_NE(page, nullptr);
    const PPRP_XmlElement* problem = page->FindChild("FontInfo")->FindChild("Not_Embedded_Font");
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->GetParent()->GetParent(), page);
    EXPECT_EQ(problem->FindChild("Report_Message_Text")->GetText(), L"Font &x; not embedded");
    EXPECT_EQ(problem->GetTag().GetAttribute("FontName"), "A&B");
    EXPECT_EQ(problem->FindChild("Referred_Messages_BB_List")->Children().size(), 2u);
    EXPECT_TRUE(problem->GetText().empty());  // white space between tags gives no text
}

TEST(PPRP_XmlIF, MergesRepeatedSiblingsAndClosesInnermostOnAnyEndTag)
{
    PPRP_XmlIF xml;
    PprpFeed(xml, "<vaxo_pfc_report><page_info pageId=\"Page 1\"><x a=\"1\"></x><x a=\"1\"/>"
                  "<x a=\"2\"></wrong><y>t</y></page_info></vaxo_pfc_report>trailing");
    const PPRP_XmlElement* page = xml.GetManager()->GetRoot().FindChild("page_info");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Children().size(), 3u);
    EXPECT_EQ(page->FindChild("y")->GetText(), L"t");
    EXPECT_EQ(xml.GetPageIndex(), 0);
}

TEST(PPRP_XmlIF, RefusesTextOutsideElementsAndUnknownRoot)
{
    PPRP_XmlIF xml;
    EXPECT_FALSE(xml.OnCharacterData(L"loose"));
    EXPECT_FALSE(xml.OnEndTag(PPRP_XmlElementTag("x")));
    EXPECT_FALSE(xml.OnStartTag(PPRP_XmlElementTag()));
    // A page number below 1 leaves the page index unset.
    PprpFeed(xml, "<vaxo_pfc_report><page_info pageId=\"Page 0\"></page_info>");
    EXPECT_EQ(xml.GetPageIndex(), -1);
    EXPECT_EQ(xml.GetPageIndexText(), "-1");
}

TEST(PPRP_XmlElement, CopyRelinksParents)
{
    PPRP_XmlIF xml;
    PprpFeed(xml, kPprpReport);
    const PPRP_XmlElement copy = xml.GetManager()->GetRoot();
    const PPRP_XmlElement* page = copy.FindChild("page_info");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetParent(), &copy);
    EXPECT_EQ(page->FindChild("FontInfo")->GetParent(), page);
}

TEST(PPRP_XmlElement, FindElementMatchesLinkTarget)
{
    PPRP_XmlIF xml;
    PprpFeed(xml, kPprpReport);
    const PPRP_XmlElement& root = xml.GetManager()->GetRoot();
    struct Case {
        const char* file;
        const char* page;
        const char* top;
        const char* code;
        bool found;
    } cases[] = {
        {"/jobs/a.pdf", "1", "120.01", "1464100", true},
        {"/jobs/a.pdf", "1", "120.011", "1464100", false},
        {"/jobs/a.pdf", "01", "120", "1464100", false},
        {"/jobs/A.pdf", "1", "120", "1464100", false},
        {"/jobs/a.pdf", "1", "120", "1464101", false},
        {"", "1", "120", "1464100", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.top + " " + c.code);
        PPRP_XmlElementTag query("Bounding_Box_Struct");
        query.SetAttribute("destination-file-name", c.file);
        query.SetAttribute("page-index", c.page);
        query.SetAttribute("top", c.top);
        query.SetAttribute("left", "110");
        query.SetAttribute("bottom", "105");
        query.SetAttribute("right", "130");
        query.SetAttribute("PPTL_ErrorCode", c.code);
        const PPRP_XmlElement* found = nullptr;
        EXPECT_EQ(root.FindElement(query, found), c.found);
        if (c.found) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->GetTag().GetAttribute("left"), "110");
        }
    }
}

TEST(PPRP_XmlIF, WrittenReportReadsBackAndCounts)
{
    PPRP_XmlIF writer;
    writer.SetDisplayName("a.pdf");
    writer.WriteGlobalDocInfo("/jobs/a.pdf");
    writer.AddPageInfo(0);
    ASSERT_TRUE(writer.AddCategory(4));
    EXPECT_FALSE(writer.AddCategory(5));
    PPRP_XmlElementTag problem("Detected_RGB_Black");
    problem.SetAttribute("PPTL_ErrorCode", "1464050");
    problem.SetAttribute("ReportLevel", "Warning");
    problem.SetAttribute("Fix", "Failed");
    ASSERT_TRUE(writer.AddCategory(4));
    ASSERT_TRUE(writer.AddProblem(problem));
    ASSERT_TRUE(writer.SetMessageText(std::wstring(3000, L'm') + L"<&>"));
    ASSERT_TRUE(writer.AddBoundingBox(1, 2, 3, 4));
    ASSERT_TRUE(writer.AddBoundingBox(5, 6, 7, 8.5));
    std::ostringstream out;
    writer.Write(out);
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
    EXPECT_NE(text.find("&lt;&amp;&gt;"), std::string::npos);

    PPRP_XmlIF reader;
    PprpFeed(reader, text);
    const PPRP_XmlElement* read = reader.GetManager()->GetRoot().FindChild("page_info");
    ASSERT_NE(read, nullptr);
    const PPRP_XmlElement* p = read->FindChild("ColorInfo")->FindChild("Detected_RGB_Black");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->FindChild("Report_Message_Text")->GetText().size(), 3000u + 3u);  // "<&>" decoded again
    EXPECT_EQ(p->FindChild("Referred_Messages_BB_List")->Children().back().GetTag().GetAttribute("top"),
              "8.5");

    PPRP_ProblemCounts errors, warnings, information;
    reader.CountProblems(errors, warnings, information);
    EXPECT_EQ(warnings.failed, 2);
    EXPECT_EQ(warnings.all, 2);
    EXPECT_EQ(errors.all + information.all, 0);
}

TEST(PPRP_XmlIF, CountsByLevelAndFixState)
{
    PPRP_XmlIF xml;
    PprpFeed(xml, "<vaxo_pfc_report><page_info pageId=\"Page 1\"><TextInfo>"
                  "<a ReportLevel=\"Error\" Fix=\"No\"/>"
                  "<b ReportLevel=\"Error\" Fix=\"Yes\"><Referred_Messages_BB_List><q x=\"1\"/><q x=\"2\"/>"
                  "<q x=\"3\"/></Referred_Messages_BB_List></b>"
                  "<c ReportLevel=\"Information\" Fix=\"Maybe\"/>"
                  "<d ReportLevel=\"Bogus\"><e ReportLevel=\"Warning\" Fix=\"No\"/></d>"
                  "</TextInfo></page_info></vaxo_pfc_report>");
    PPRP_ProblemCounts errors, warnings, information;
    xml.CountProblems(errors, warnings, information);
    EXPECT_EQ(errors.notFixed, 1);
    EXPECT_EQ(errors.fixed, 3);
    EXPECT_EQ(errors.all, 4);
    EXPECT_EQ(information.all, 0);
    EXPECT_EQ(warnings.notFixed, 1);
}

TEST(PPRP_XmlFileReader, ReadsPlainFileAndNeedsCallbacks)
{
    const std::string path = ::testing::TempDir() + "pprp_xml_report.xml";
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(kPprpReport, f);
        std::fclose(f);
    }
    PPRP_XmlFileReader reader(path);
    EXPECT_EQ(reader.ReadReport(), -1);
    PPRP_XmlIF xml;
    reader.SetCallbacks(&xml);
    EXPECT_EQ(reader.ReadReport(), 0);
    EXPECT_EQ(xml.GetFullPath(), "/jobs/a.pdf");
    EXPECT_FALSE(reader.OnMarkup(L"<?pi?>"));
    EXPECT_FALSE(reader.OnText(L"  \n "));
    EXPECT_EQ(reader.ReadReport(path + ".missing"), -1);
    std::remove(path.c_str());
}

TEST(PPRP_XmlLexer, DecodesThePredefinedReferencesOnly)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a&amp;b", "a&b"},
        {"&lt;&gt;&quot;&apos;", "<>\"'"},
        {"&amp;lt;", "&lt;"},  // one pass: what a reference gives is not read again
        {"&bogus; &amp &", "&bogus; &amp &"},
        {"&#38;&x;", "&#38;&x;"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(PPRP_DecodeEntities(std::string(c.in)), c.out);
        const std::string in(c.in), out(c.out);
        EXPECT_EQ(PPRP_DecodeEntities(std::wstring(in.begin(), in.end())), std::wstring(out.begin(), out.end()));
    }
}

// What the writer escapes reads back as it was: a file name with an
// ampersand, a less-than sign and quotes matches its link again, and the
// text written from the tree read back is the text first written.
TEST(PPRP_XmlIF, EscapedNamesAndTextsRoundTrip)
{
    const std::string name = "/jobs/R&D <1> \"q\" 'a'.pdf";
    const std::wstring message = L"Font \"A&B\" <not> embedded & 'x'";
    PPRP_XmlIF writer;
    writer.SetDisplayName("R&D.pdf");
    writer.WriteGlobalDocInfo(name);
    writer.AddPageInfo(0);
    ASSERT_TRUE(writer.AddCategory(3));
    PPRP_XmlElementTag problem("Not_Embedded_Font");
    problem.SetAttribute("PPTL_ErrorCode", "1464100");
    problem.SetAttribute("ReportLevel", "Error");
    problem.SetAttribute("Fix", "No");
    problem.SetAttribute("FontName", "A&B<C>");
    ASSERT_TRUE(writer.AddProblem(problem));
    ASSERT_TRUE(writer.SetMessageText(message));
    ASSERT_TRUE(writer.AddBoundingBox(10, 5, 30, 20));
    std::ostringstream first;
    writer.Write(first);

    if (VX_HaveTool("xmllint")) {
        VX_TempPath file("pprp_round_trip", ".xml");
        file.Write(first.str());
        std::string errors;
        EXPECT_EQ(VX_RunTool("xmllint --noout '" + file.Path() + "' 2>&1", &errors), 0) << errors;
    }

    PPRP_XmlIF reader;
    PprpFeed(reader, first.str());
    EXPECT_EQ(reader.GetFullPath(), name);
    EXPECT_EQ(reader.GetDisplayName(), "R&D.pdf");
    const PPRP_XmlElement* p =
        reader.GetManager()->GetRoot().FindChild("page_info")->FindChild("FontInfo")->FindChild("Not_Embedded_Font");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetTag().GetAttribute("FontName"), "A&B<C>");
    EXPECT_EQ(p->FindChild("Report_Message_Text")->GetText(), message);

    PPRP_XmlElementTag query("Bounding_Box_Struct");
    query.SetAttribute("destination-file-name", name);
    query.SetAttribute("page-index", "0");
    query.SetAttribute("top", "20");
    query.SetAttribute("left", "10");
    query.SetAttribute("bottom", "5");
    query.SetAttribute("right", "30");
    query.SetAttribute("PPTL_ErrorCode", "1464100");
    const PPRP_XmlElement* found = nullptr;
    EXPECT_TRUE(reader.GetManager()->GetRoot().FindElement(query, found));

    std::ostringstream second;
    reader.Write(second);
    EXPECT_EQ(second.str(), first.str());
}

// Thousands of occurrences under one problem: a repeated start tag is
// merged into the first sibling it repeats, wherever that sibling stands,
// and new ones keep document order.
TEST(PPRP_XmlIF, ManySiblingsMergeIntoTheFirstEqualOne)
{
    std::string text = "<vaxo_pfc_report><page_info pageId=\"Page 1\"><L>";
    for (int i = 0; i < 3000; ++i) {
        text += "<b i=\"" + std::to_string(i) + "\"/>";
    }
    text += "<b i=\"5\">five</b><b i=\"2999\" j=\"x\"/><c/><b i=\"0\"/></L></page_info></vaxo_pfc_report>";
    PPRP_XmlIF xml;
    PprpFeed(xml, text);
    const PPRP_XmlElement* list = xml.GetManager()->GetRoot().FindChild("page_info")->FindChild("L");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Children().size(), 3002u);
    auto it = list->Children().begin();
    std::advance(it, 5);
    EXPECT_EQ(it->GetTag().GetAttribute("i"), "5");
    EXPECT_EQ(it->GetText(), L"five");
    EXPECT_EQ(std::prev(list->Children().end(), 2)->GetTag().GetAttribute("j"), "x");
    EXPECT_EQ(list->Children().back().GetTag().GetName(), "c");
    // A copy's index leads into the copy: re-entering a sibling there changes
    // the copy only.
    PPRP_XmlElement copy = *list;
    PPRP_XmlElementTag again("b");
    again.SetAttribute("i", "7");
    PPRP_XmlElement* child = copy.AddChild(again);
    EXPECT_EQ(child->GetParent(), &copy);
    EXPECT_EQ(copy.Children().size(), 3002u);
}

// Nesting is read to the bound and no deeper; a report past it is marked
// too deep, and a hostile depth costs no more than the bound.
TEST(PPRP_XmlIF, NestingIsBounded)
{
    const auto nested = [](std::size_t levels) {
        std::string text = "<vaxo_pfc_report>";
        for (std::size_t i = 1; i < levels; ++i) {
            text += "<n" + std::to_string(i) + ">";
        }
        return text;
    };
    const auto depth = [](const PPRP_XmlIF& xml) {
        std::size_t d = 1;
        for (const PPRP_XmlElement* e = &xml.GetManager()->GetRoot(); !e->Children().empty();
             e = &e->Children().front()) {
            ++d;
        }
        return d;
    };
    for (const std::size_t levels : {PPRP_XmlIF::kMaxDepth, PPRP_XmlIF::kMaxDepth + 1, std::size_t(20000)}) {
        SCOPED_TRACE(levels);
        PPRP_XmlIF xml;
        PprpFeed(xml, nested(levels));
        EXPECT_EQ(xml.IsTooDeep(), levels > PPRP_XmlIF::kMaxDepth);
        EXPECT_EQ(depth(xml), std::min(levels, PPRP_XmlIF::kMaxDepth));
    }
}
