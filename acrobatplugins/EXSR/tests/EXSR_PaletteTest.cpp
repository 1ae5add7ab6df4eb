// The separation repair palette on real documents: the list of plate sets
// (alternating sets, colorant texts of every kind, no separation pages), the
// guards of "Go To Page", and grouping selected pages into one new plate set,
// checked in the saved file with qpdf.

#include <gtest/gtest.h>

#include "EXSR/EXSR_EditDialog.h"
#include "EXSR/EXSR_Resources.h"
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/tests/XCHG_TestHost.h"
#include "host/HOST_PageViewModel.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Line = std::pair<std::string, std::int32_t>;

class EXSR_PaletteTest : public ::testing::Test
{
protected:
    XCHG_TestHost host{EXSR_ResourceText()};
    EXSR_EditDialog palette;
    HOST_PDDoc doc = nullptr;

    void TearDown() override
    {
        host.session.Viewer().SetFrontDocument(nullptr);
        if (doc)
            PDFL_PDCall71(doc);
    }

    void Open(const std::vector<std::string>& bodies)
    {
        const std::string file = host.PathIn("seps.pdf");
        std::ofstream(file, std::ios::binary) << VX_MakePdf(bodies);
        HOST_Path path = PDFL_ASCall23(PDFL_ASCall21(), file.c_str(), 0);
        doc = PDFL_PDCall66(path, PDFL_ASCall21(), 0, 0);
        PDFL_ASCall25(PDFL_ASCall21(), path);
        host.session.Viewer().SetFrontDocument(doc);
        palette.Create(EXSR_EditDialog::kResourceId, 0, false, 0);
        ASSERT_TRUE(palette.IsOpen());
        palette.FillList(XCHG_AVCall12());
    }

    std::vector<Line> Lines()
    {
        std::vector<Line> lines;
        for (int i = 0; i < palette.GetListCount(EXSR_EditDialog::kList); ++i)
        {
            char text[300] = {0};
            palette.GetComboEntryText(EXSR_EditDialog::kList, i, text, sizeof text);
            lines.push_back({text, palette.GetListValue(EXSR_EditDialog::kList, i)});
        }
        return lines;
    }

    void Select(std::initializer_list<int> lines)
    {
        for (int line : lines)
            palette.SelectListEntry(EXSR_EditDialog::kList, line);
    }

    std::string Save()
    {
        const std::string file = host.PathIn("grouped.pdf");
        HOST_PDSaveRec record;
        record.flags = 0x21;
        record.path = PDFL_ASCall23(PDFL_ASCall21(), file.c_str(), 0);
        PDFL_PDCall297(doc, &record);
        PDFL_ASCall25(PDFL_ASCall21(), record.path);
        return file;
    }

    static std::string ShowObject(const std::string& file, const std::string& object)
    {
        std::string out;
        VX_RunTool("qpdf --show-object=" + object + " '" + file + "' 2>&1", &out);
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }
};

// Four plates of two sets whose pages alternate (1 and 3, 2 and 4), and a
// fifth page that is no separation.
const std::vector<std::string> kAlternating = {
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 9 0 R] /Count 5 /MediaBox [0 0 100 100] >>",
    "<< /Type /Page /Parent 2 0 R /SeparationInfo << /Pages 7 0 R /DeviceColorant /Cyan >> >>",
    "<< /Type /Page /Parent 2 0 R /SeparationInfo << /Pages 8 0 R /DeviceColorant (Spot Red) >> >>",
    "<< /Type /Page /Parent 2 0 R /SeparationInfo << /Pages 7 0 R /DeviceColorant /Magenta >> >>",
    "<< /Type /Page /Parent 2 0 R /SeparationInfo << /Pages 8 0 R /DeviceColorant 5 >> >>",
    "[3 0 R 5 0 R]",
    "[4 0 R 6 0 R]",
    "<< /Type /Page /Parent 2 0 R >>",
};

TEST_F(EXSR_PaletteTest, PlateSetsAreListedUnderTheirHeaders)
{
    Open(kAlternating);
    EXPECT_EQ(Lines(), (std::vector<Line>{{"PAGE 1", -1},
                                          {"     Cyan [page 1]", 0},
                                          {"     Magenta [page 3]", 2},
                                          {"PAGE 2", -2},
                                          {"     Spot Red [page 2]", 1},
                                          {"     (Unknown Color) [page 4]", 3}}));
    EXPECT_EQ(palette.GetGroupCounter(), 2);
    EXPECT_TRUE(palette.IsListFilled());
    // A header gives no page; a page line gives its page.
    EXPECT_EQ(palette.GetLinePage(0), nullptr);
    HOST_PDPage page = palette.GetLinePage(2);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(PDFL_PDCall137(page), 2);
    PDFL_PDCall138(page);
}

TEST_F(EXSR_PaletteTest, GroupingMakesTheSelectedPagesOneNewPlateSet)
{
    Open(kAlternating);
    // Cyan of the first set, Spot Red of the second, and a header (ignored).
    Select({0, 1, 4});
    palette.OnCommand(EXSR_EditDialog::kGroupButton, 0);
    EXPECT_EQ(Lines(), (std::vector<Line>{{"PAGE 1", -1},
                                          {"     Cyan [page 1]", 0},
                                          {"     Spot Red [page 2]", 1},
                                          {"PAGE 2", -2},
                                          {"     Magenta [page 3]", 2},
                                          {"PAGE 3", -3},
                                          {"     (Unknown Color) [page 4]", 3}}));

    const std::string file = Save();
    std::string check;
    ASSERT_EQ(VX_RunTool("qpdf --check '" + file + "' 2>&1", &check), 0) << check;
    // Each page's plate set as the list of its pages' numbers (1-based), read with qpdf.
    std::string listing;
    VX_RunTool("qpdf --show-pages '" + file + "' 2>&1", &listing);
    std::vector<std::string> pageObjects;
    const std::regex pageLine(R"(page (\d+): (\d+) 0 R)");
    for (std::sregex_iterator it(listing.begin(), listing.end(), pageLine), end; it != end; ++it)
        pageObjects.push_back((*it)[2]);
    ASSERT_EQ(pageObjects.size(), 5u) << listing;
    auto setOf = [&](int page) {
        std::smatch m;
        const std::string object = ShowObject(file, pageObjects[page - 1]);
        if (!std::regex_search(object, m, std::regex(R"(/Pages (\d+) 0 R)")))
            return std::string("none");
        std::string members;
        const std::string array = ShowObject(file, m[1]);
        const std::regex reference(R"((\d+) 0 R)");
        for (std::sregex_iterator it(array.begin(), array.end(), reference), end; it != end; ++it)
            for (std::size_t i = 0; i < pageObjects.size(); ++i)
                if (pageObjects[i] == (*it)[1])
                    members += std::to_string(i + 1);
        return m[1].str() + ":" + members;
    };
    const std::string set1 = setOf(1), set2 = setOf(2), set3 = setOf(3), set4 = setOf(4);
    EXPECT_EQ(set1, set2);
    EXPECT_EQ(set1.substr(set1.find(':')), ":12");
    EXPECT_EQ(set3.substr(set3.find(':')), ":3");
    EXPECT_EQ(set4.substr(set4.find(':')), ":4");
    EXPECT_EQ(setOf(5), "none");
}

TEST_F(EXSR_PaletteTest, ADocumentWithoutSeparationsSaysSo)
{
    Open({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>"});
    EXPECT_EQ(Lines(), (std::vector<Line>{{"Document contains", 0}, {"no separation info.", 0}}));
    EXPECT_EQ(palette.GetGroupCounter(), 0);
    // Grouping nothing but these lines changes nothing in the document.
    Select({0});
    palette.GroupSelectedPages();
    // "Go To Page" on either line shows the first page.
    HOST_PageViewModel& view = host.session.Viewer().PageView();
    for (int line : {0, 1})
    {
        const std::size_t visits = view.History().size();
        view.SetPageNumber(5);
        palette.ResetList(EXSR_EditDialog::kList);
        palette.FillList(XCHG_AVCall12());
        Select({line});
        palette.GoToSelectedPage();
        EXPECT_EQ(view.History().size(), visits + 1) << line;
        EXPECT_EQ(view.PageNumber(), 0) << line;
    }
}

TEST_F(EXSR_PaletteTest, ColorantTextsAndGoToGuards)
{
    Open({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /SeparationInfo << /Pages 5 0 R >> >>",
          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /SeparationInfo << /Pages 5 0 R "
          "/DeviceColorant (Pantone 185 C) >> >>",
          "[3 0 R 4 0 R]"});
    EXPECT_EQ(Lines(), (std::vector<Line>{{"PAGE 1", -1},
                                          {"     (Invalid Separation) [page 1]", 0},
                                          {"     Pantone 185 C [page 2]", 1}}));
    // Two lines, or a header: nothing happens (no page view is asked).
    HOST_PageViewModel& view = host.session.Viewer().PageView();
    const std::size_t visits = view.History().size();
    Select({1, 2});
    EXPECT_NO_THROW(palette.GoToSelectedPage());
    palette.ResetList(EXSR_EditDialog::kList);
    palette.FillList(XCHG_AVCall12());
    Select({0});
    EXPECT_NO_THROW(palette.GoToSelectedPage());
    EXPECT_EQ(view.History().size(), visits);
    // One page line: its page is shown.
    palette.ResetList(EXSR_EditDialog::kList);
    palette.FillList(XCHG_AVCall12());
    Select({2});
    palette.GoToSelectedPage();
    EXPECT_EQ(view.History().size(), visits + 1);
    EXPECT_EQ(view.PageNumber(), 1);
}

TEST_F(EXSR_PaletteTest, InsertedOrDeletedPagesRebuildTheList)
{
    Open(kAlternating);
    palette.ResetList(EXSR_EditDialog::kList);
    palette.OnPagesChanged(doc, 7);  // another page operation
    EXPECT_EQ(palette.GetListCount(EXSR_EditDialog::kList), 0);
    palette.OnPagesChanged(doc, 1);  // deleted
    EXPECT_EQ(palette.GetListCount(EXSR_EditDialog::kList), 6);
}
}  // namespace
