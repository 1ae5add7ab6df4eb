// Platemend driven from vxhost's command line: a separated file of four
// plate pages in two alternating plate sets, two pages chosen in the
// palette's list and grouped, the saved copy read back with qpdf; a click
// the list cannot take and a palette that is not open are one line each.

#include <gtest/gtest.h>

#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
class EXSR_OperatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!VX_HaveTool("qpdf"))
            GTEST_SKIP() << "qpdf is not installed";
        // The process id keeps runs of the suite from two trees apart.
        folder = testing::TempDir() + "exsr-operator-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Pages 1 and 3 are one plate set, pages 2 and 4 the other.
        input = folder + "/separated.pdf";
        std::ofstream(input, std::ios::binary) << VX_MakePdf({
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R] /Count 4 /MediaBox [0 0 100 100] >>",
            "<< /Type /Page /Parent 2 0 R /SeparationInfo << /Pages 7 0 R /DeviceColorant /Cyan >> >>",
            "<< /Type /Page /Parent 2 0 R /SeparationInfo << /Pages 8 0 R /DeviceColorant /Cyan >> >>",
            "<< /Type /Page /Parent 2 0 R /SeparationInfo << /Pages 7 0 R /DeviceColorant /Magenta >> >>",
            "<< /Type /Page /Parent 2 0 R /SeparationInfo << /Pages 8 0 R /DeviceColorant /Magenta >> >>",
            "[3 0 R 5 0 R]",
            "[4 0 R 6 0 R]",
        });
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Exit status; standard error in err, standard output in *out.
    int Host(const std::string& arguments, std::string* err, std::string* out = nullptr)
    {
        const std::string errFile = folder + "/err.txt", outFile = folder + "/out.txt";
        const int status = VX_RunTool("LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0 XDG_CONFIG_HOME=" +
                                          folder + "/config " EXSR_VXHOST " --plugin " EXSR_PLUGIN_FILE " " + input +
                                          " " + arguments + " 2>" + errFile + " >" + outFile,
                                      nullptr);
        *err += VX_ReadHostErrors(errFile);
        if (out)
        {
            std::ifstream text(outFile);
            out->assign(std::istreambuf_iterator<char>(text), std::istreambuf_iterator<char>());
        }
        return status;
    }

    std::string folder;
    std::string input;
};

// From qpdf's QDF text: each page's plate set, as the page numbers of the
// "Pages" array its SeparationInfo names, and that array's object number.
struct PlateSet
{
    int array = 0;
    std::vector<int> pages;
};

std::vector<PlateSet> PlateSets(const std::string& file)
{
    std::string qdf;
    VX_RunTool("qpdf --qdf --object-streams=disable " + file + " -", &qdf);
    std::map<int, int> pageOfObject;
    std::vector<int> arrays;
    const std::regex page("%% Page ([0-9]+)\n%% Original object ID: [0-9]+ [0-9]+\n([0-9]+) 0 obj\n([^]*?)endobj");
    for (std::sregex_iterator it(qdf.begin(), qdf.end(), page), end; it != end; ++it)
    {
        pageOfObject[std::stoi((*it)[2].str())] = std::stoi((*it)[1].str());
        std::smatch ref;
        const std::string dict = (*it)[3].str();
        arrays.push_back(std::regex_search(dict, ref, std::regex("/SeparationInfo <<[^>]*/Pages ([0-9]+) 0 R"))
                             ? std::stoi(ref[1].str())
                             : 0);
    }
    std::vector<PlateSet> sets;
    for (int array : arrays)
    {
        PlateSet set{array, {}};
        std::smatch body;
        const std::string head = "\n" + std::to_string(array) + " 0 obj\n";
        const std::size_t at = qdf.find(head);
        if (at != std::string::npos)
        {
            const std::string text = qdf.substr(at + head.size(), qdf.find("endobj", at) - at - head.size());
            const std::regex element("([0-9]+) 0 R");
            for (std::sregex_iterator it(text.begin(), text.end(), element), end; it != end; ++it)
                set.pages.push_back(pageOfObject[std::stoi((*it)[1].str())]);
        }
        sets.push_back(set);
    }
    return sets;
}
}  // namespace

TEST_F(EXSR_OperatorTest, GroupingTwoPagesMakesThemOneNewPlateSet)
{
    // The list: row 0 the header of the first set, 1 Cyan of page 1, 2 Magenta
    // of page 3, row 3 the second header, 4 Cyan of page 2, 5 Magenta of page 4;
    // rows are 13 pixels high.
    const std::string out = folder + "/out.pdf";
    std::string err;
    ASSERT_EQ(Host("--button VAXO:EXSR_ToolButton --click 128:1003:5,20 --click 128:1003:5,58+ctrl "
                   "--press 128:1002 --save " + out,
                   &err),
              0)
        << err;
    const std::vector<PlateSet> sets = PlateSets(out);
    ASSERT_EQ(sets.size(), 4u);
    // Pages 1 and 2 share one new array holding exactly them; pages 3 and 4
    // keep their old arrays, each without the page that left it.
    EXPECT_EQ(sets[0].array, sets[1].array);
    EXPECT_EQ(sets[0].pages, (std::vector<int>{1, 2}));
    EXPECT_EQ(sets[2].pages, std::vector<int>{3});
    EXPECT_EQ(sets[3].pages, std::vector<int>{4});
    EXPECT_NE(sets[2].array, sets[0].array);
    EXPECT_NE(sets[3].array, sets[0].array);
    EXPECT_NE(sets[2].array, sets[3].array);
    std::string check;
    EXPECT_EQ(VX_RunTool("qpdf --check " + out, &check), 0) << check;

    // The file as it came: two sets, alternating.
    const std::vector<PlateSet> before = PlateSets(input);
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(before[0].pages, (std::vector<int>{1, 3}));
    EXPECT_EQ(before[1].pages, (std::vector<int>{2, 4}));
}

TEST_F(EXSR_OperatorTest, ARefusedActionIsOneLineAndNothingIsSaved)
{
    struct Case
    {
        const char* name;
        std::string arguments;
        std::string err;
    };
    const Case cases[] = {
        // Below the last of the six rows.
        {"no row", "--button VAXO:EXSR_ToolButton --click 128:1003:5,500", "128: item 1003 refuses the action\n"},
        {"not open", "--press 128:1002", "128: no such dialog open (none is open)\n"},
        {"no item", "--button VAXO:EXSR_ToolButton --press 128:1999", "128: item 1999: no such item\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string out = folder + "/out.pdf";
        std::string err;
        EXPECT_EQ(Host(c.arguments + " --save " + out, &err), 1);
        EXPECT_EQ(err, c.err);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST_F(EXSR_OperatorTest, ThePaletteListsTheTwoPlateSetsAsGroups)
{
    std::string err, out;
    ASSERT_EQ(Host("--button VAXO:EXSR_ToolButton --show 128 --click 128:1003:5,20 --click 128:1003:5,58+ctrl --press 128:1002 --show 128", &err, &out), 0) << err;
    // Before: the two plate sets, pages 1 and 3, then 2 and 4, each a header
    // row and its plates. After pages 1 and 2 are grouped: three sets.
    const std::string before = "128:1003 list: \n"
                               "128:1003 #0: PAGE 1\n"
                               "128:1003 #1:      Cyan [page 1]\n"
                               "128:1003 #2:      Magenta [page 3]\n"
                               "128:1003 #3: PAGE 2\n"
                               "128:1003 #4:      Cyan [page 2]\n"
                               "128:1003 #5:      Magenta [page 4]\n"
                               "128:1002 button: Group\n"
                               "128:1001 button: Go To Page\n";
    const std::string after = "128:1003 list: \n"
                              "128:1003 #0: PAGE 1\n"
                              "128:1003 #1:      Cyan [page 1]\n"
                              "128:1003 #2:      Cyan [page 2]\n"
                              "128:1003 #3: PAGE 2\n"
                              "128:1003 #4:      Magenta [page 3]\n"
                              "128:1003 #5: PAGE 3\n"
                              "128:1003 #6:      Magenta [page 4]\n"
                              "128:1002 button: Group\n"
                              "128:1001 button: Go To Page\n";
    const std::size_t lists = out.find("128:");
    ASSERT_NE(lists, std::string::npos) << out;
    EXPECT_EQ(out.substr(lists), before + after);
}

// The separated two-page sample that ships (samples/separated-sample.pdf,
// written by vxtrap's SeparatePage): each page's five plates are one plate set.
TEST_F(EXSR_OperatorTest, ThePaletteListsEachPageOfTheSeparatedSampleAsOnePlateSet)
{
    input = EXSR_SAMPLES "/separated-sample.pdf";
    std::string err, out;
    ASSERT_EQ(Host("--button VAXO:EXSR_ToolButton --show 128", &err, &out), 0) << err;
    std::string expected = "128:1003 list: \n";
    int row = 0;
    for (int page = 0; page < 2; ++page)
    {
        expected += "128:1003 #" + std::to_string(row++) + ": PAGE " + std::to_string(page + 1) + "\n";
        int plate = 0;
        for (const char* ink : {"Cyan", "Magenta", "Yellow", "Black", "PANTONE 185 C"})
            expected += "128:1003 #" + std::to_string(row++) + ":      " + ink + " [page " +
                        std::to_string(page * 5 + ++plate) + "]\n";
    }
    const std::size_t lists = out.find("128:");
    ASSERT_NE(lists, std::string::npos) << out;
    EXPECT_EQ(out.substr(lists), expected + "128:1002 button: Group\n128:1001 button: Go To Page\n");
    const std::vector<PlateSet> sets = PlateSets(input);
    ASSERT_EQ(sets.size(), 10u);
    for (std::size_t i = 0; i < sets.size(); ++i)
        EXPECT_EQ(sets[i].pages, (i < 5 ? std::vector<int>{1, 2, 3, 4, 5} : std::vector<int>{6, 7, 8, 9, 10})) << i;
}
