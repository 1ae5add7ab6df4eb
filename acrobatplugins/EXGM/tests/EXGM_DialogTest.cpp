// The box palettes over real documents: values shown in every unit and
// display mode, unit switches that never drift, typed values kept or
// converted, refused fields with the alert that names them, and boxes
// applied to a scope of pages, checked in the saved file with qpdf, under the
// host's progress and with the page view's drawing suspended, both ended also
// when a page cannot be acquired.

#include <gtest/gtest.h>

#include "EXGM/EXGM_EditGeomDialog.h"
#include "EXGM/EXGM_RectTool.h"
#include "EXGM/EXGM_PageBoxes.h"
#include "EXGM/EXGM_Resources.h"
#include "EXGM/EXGM_Units.h"
#include "EXGM_TestSupport.h"
#include "XCHG/XCHG_AVCalls5.h"

#include <regex>

namespace
{
constexpr HOST_Fixed F(double points) { return static_cast<HOST_Fixed>(points * 65536.0); }

// Five pages of 612 x 792; the first has its own trim box.
const std::vector<std::string> kFivePages = {
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R] /Count 5 /MediaBox [0 0 612 792] >>",
    "<< /Type /Page /Parent 2 0 R /TrimBox [10.25 20 600.5 780] >>",
    "<< /Type /Page /Parent 2 0 R >>",
    "<< /Type /Page /Parent 2 0 R >>",
    "<< /Type /Page /Parent 2 0 R >>",
    "<< /Type /Page /Parent 2 0 R >>",
};

class EXGM_DialogTest : public ::testing::Test
{
protected:
    EXGM_DocHost host{EXGM_ResourceText()};
    EXGM_EditGeomDialog dialog;
    HOST_PDDoc doc = nullptr;

    void SetUp() override
    {
        doc = host.OpenObjects(kFivePages);
        host.session.Viewer().SetFrontDocument(doc);
        dialog.Create(EXGM_EditGeomDialog::kResourceId, 0, false, 0);
        ASSERT_TRUE(dialog.IsOpen());
    }
    void TearDown() override
    {
        host.session.Viewer().SetFrontDocument(nullptr);
        PDFL_PDCall71(doc);
    }
    void ShowPage(int index)
    {
        HOST_PDPage page = PDFL_PDCall84(doc, index);
        dialog.RefreshFromPage(page);
        PDFL_PDCall138(page);
    }
    std::vector<std::string> Fields()
    {
        std::vector<std::string> texts;
        for (int id : {1002, 1003, 1004, 1005})
        {
            char text[64] = {0};
            dialog.GetItemText(id, text, sizeof text);
            texts.push_back(text);
        }
        return texts;
    }
    void Type(const std::vector<std::string>& texts)
    {
        int id = 1002;
        for (const std::string& text : texts)
            dialog.SetItemText(id++, text.c_str());
    }
    void Choose(int item, int index)
    {
        dialog.SetComboSelection(item, index);
        dialog.OnCommand(item, 0);
    }
    std::string PageObject(const std::string& file, int page)
    {
        std::string listing;
        VX_RunTool("qpdf --show-pages '" + file + "' 2>&1", &listing);
        std::smatch m;
        const std::regex line("page " + std::to_string(page) + R"(: (\d+) 0 R)");
        if (!std::regex_search(listing, m, line))
            return "no page " + std::to_string(page);
        return EXGM_DocHost::ShowObject(file, std::stoi(m[1]));
    }
};

TEST_F(EXGM_DialogTest, ValuesInEveryUnitAndSwitchesThatNeverDrift)
{
    ShowPage(0);
    const HOST_FixedRect stored = dialog.GetRect();
    EXPECT_EQ(stored.left, F(10.25));
    EXPECT_EQ(stored.top, F(780));
    // Offsets: width, height, X offset, Y offset.
    EXPECT_EQ(Fields(), (std::vector<std::string>{"590.25", "760.00", "-10.25", "-20.00"}));
    struct Case
    {
        int units;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {1, {"8.198", "10.556", "-0.142", "-0.278"}},
        {2, {"20.823", "26.811", "-0.362", "-0.706"}},
        {3, {"208.23", "268.11", "-3.62", "-7.06"}},
    };
    for (const Case& c : cases)
    {
        Choose(EXGM_EditDialog::kUnits, c.units);
        EXPECT_EQ(Fields(), c.fields) << c.units;
        Choose(EXGM_EditDialog::kUnits, 0);
        const HOST_FixedRect back = dialog.GetRect();
        EXPECT_TRUE(back.left == stored.left && back.top == stored.top && back.right == stored.right &&
                    back.bottom == stored.bottom)
            << c.units;
    }
    Choose(EXGM_EditDialog::kDisplayMode, 1);
    EXPECT_EQ(Fields(), (std::vector<std::string>{"600.50", "780.00", "10.25", "20.00"}));
    EXPECT_EQ(dialog.GetFieldLabel(1002), "Right");
    EXPECT_EQ(dialog.GetFieldLabel(1005), "Bottom");
}

TEST_F(EXGM_DialogTest, AnUnchangedLookingValueKeepsTheStoredOne)
{
    ShowPage(1);  // the trim box falls back on the media box: 612 wide
    Choose(EXGM_EditDialog::kUnits, 1);
    EXPECT_EQ(Fields()[0], "8.500");
    HOST_FixedRect r;
    dialog.SetItemText(1002, "8.5");  // typed, within the unit's tolerance of 612 points
    dialog.GetFieldRect(&r);
    EXPECT_EQ(r.right, F(612));
    dialog.SetItemText(1002, "8.6");
    dialog.GetFieldRect(&r);
    EXPECT_NEAR(r.right, 8.6 * 72 * 65536, 64);
    EXPECT_NE(r.right, F(612));
}

TEST_F(EXGM_DialogTest, CoordinatesAreAppliedProperToAllPages)
{
    ShowPage(1);
    Choose(EXGM_EditDialog::kDisplayMode, 1);
    Choose(EXGM_EditDialog::kScope, 1);
    // Right, top, left, bottom: left and right typed the wrong way round.
    Type({"100", "700", "500", "50"});
    dialog.OnCommand(EXGM_EditDialog::kApply, 0);
    EXPECT_TRUE(host.session.Viewer().Alerts().empty());
    EXPECT_EQ(dialog.GetRect().left, F(100));
    EXPECT_EQ(dialog.GetRect().right, F(500));
    EXPECT_TRUE(dialog.IsEnabled());
    const std::string file = host.Save(doc);
    ASSERT_TRUE(EXGM_DocHost::Check(file));
    for (int page = 1; page <= 5; ++page)
    {
        const std::string object = PageObject(file, page);
        EXPECT_NE(object.find("/TrimBox [ 100 50 500 700 ]"), std::string::npos) << object;
        EXPECT_NE(object.find("/VAXO_TrimBox [ 100 50 500 700 ]"), std::string::npos) << object;
    }
}

TEST_F(EXGM_DialogTest, EvenPagesAreTheSecondAndTheFourth)
{
    ShowPage(1);
    Choose(EXGM_EditDialog::kScope, 2);
    Choose(EXGM_EditDialog::kBoxChoice, 4);  // bleed box
    Type({"620", "800", "4", "4"});
    dialog.OnCommand(EXGM_EditDialog::kApply, 0);
    const std::string file = host.Save(doc);
    ASSERT_TRUE(EXGM_DocHost::Check(file));
    for (int page = 1; page <= 5; ++page)
    {
        const bool even = page % 2 == 0;
        const std::string object = PageObject(file, page);
        EXPECT_EQ(object.find("/BleedBox [ -4 -4 616 796 ]") != std::string::npos, even) << page << ": " << object;
    }
    // No page in view: no page applied through a view, so nothing is stamped.
    EXPECT_EQ(EXGM_DocHost::ShowObject(file, 1).find("VAXO_Tools"), std::string::npos);
}

TEST_F(EXGM_DialogTest, FieldsThatAreNoNumbersAreNamedAndNothingIsApplied)
{
    struct Case
    {
        std::vector<std::string> typed;
        std::string alert;
    };
    const Case cases[] = {
        {{"abc", "700", "0", "0"}, "The following field does not contain a valid number:\n\nWidth\n"},
        {{"", "700", "0", "1 2"}, "The following fields do not contain valid numbers:\n\nWidth\nY Offset\n"},
        {{"+5", "(7)", "0", "0"}, "The following fields do not contain valid numbers:\n\nWidth\nHeight\n"},
    };
    ShowPage(0);
    Choose(EXGM_EditDialog::kScope, 1);
    for (const Case& c : cases)
    {
        host.session.Viewer().ClearAlerts();
        Type(c.typed);
        dialog.OnCommand(EXGM_EditDialog::kApply, 0);
        ASSERT_EQ(host.session.Viewer().Alerts().size(), 1u);
        EXPECT_EQ(host.session.Viewer().Alerts()[0].text, c.alert);
        EXPECT_EQ(host.session.Viewer().Alerts()[0].kind, 1);
        EXPECT_EQ(host.session.Viewer().Alerts()[0].buttons[0], "OK");
    }
    HOST_PDPage page = PDFL_PDCall84(doc, 1);
    HOST_FixedRect trim;
    EXPECT_FALSE(EXGM_GetTrimBox(page, &trim));  // still none of its own
    PDFL_PDCall138(page);
}

TEST_F(EXGM_DialogTest, WithoutAPageThePaletteIsEmptyAndDisabled)
{
    dialog.RefreshFromPage(nullptr);
    EXPECT_FALSE(dialog.IsEnabled());
    EXPECT_EQ(Fields(), (std::vector<std::string>{"", "", "", ""}));
    // The front document's page view shows its first page.
    dialog.RefreshFromFrontDoc();
    EXPECT_TRUE(dialog.IsEnabled());
    EXPECT_EQ(Fields(), (std::vector<std::string>{"590.25", "760.00", "-10.25", "-20.00"}));
}
TEST_F(EXGM_DialogTest, ApplyCountsPagesUnderTheHostProgressWithDrawingSuspended)
{
    struct Case
    {
        int scope;
        HOST_Word duration;
        std::vector<HOST_Word> values;
        bool shownPageApplied;
    };
    // Five pages, the first shown: 0 that page, 1 all, 2 indices 1 and 3 of
    // the range 1-5, 3 indices 0, 2 and 4 of 0-5; a value is index - start + 1.
    const Case cases[] = {
        {0, 1, {1}, true},
        {1, 5, {1, 2, 3, 4, 5}, true},
        {2, 4, {1, 3}, false},
        {3, 5, {1, 3, 5}, true},
    };
    HOST_ViewerModel& viewer = host.session.Viewer();
    EXGM_HostStateListener listener;
    EXGM_GetBoxTool(EXGM_kTrimBox)->AddListener(&listener);
    int width = 500;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scope);
        ShowPage(0);
        Choose(EXGM_EditDialog::kScope, c.scope);
        Type({std::to_string(++width), "700", "0", "0"});  // a new box each time
        viewer.ClearProgress();
        viewer.PageView().ClearRecord();
        listener.seen.clear();
        dialog.OnCommand(EXGM_EditDialog::kApply, 0);
        const HOST_ViewerModel::Progress& progress = viewer.ProgressRecord();
        EXPECT_EQ(progress.begun, 1);
        EXPECT_EQ(progress.ended, 1);
        EXPECT_EQ(progress.durations, std::vector<HOST_Word>{c.duration});
        EXPECT_EQ(progress.values, c.values);
        EXPECT_EQ(viewer.PageView().Suspensions(), 1);
        EXPECT_EQ(viewer.PageView().DrawingSuspended(), 0);
        EXPECT_EQ(viewer.PageView().UnmatchedResumes(), 0);
        EXPECT_TRUE(dialog.IsEnabled());
        // The shown page takes its box inside the suspension and the progress.
        ASSERT_EQ(listener.seen.empty(), !c.shownPageApplied);
        for (const EXGM_HostStateListener::Seen& seen : listener.seen)
        {
            EXPECT_EQ(seen.suspended, 1);
            EXPECT_TRUE(seen.progressRunning);
        }
    }
    EXGM_GetBoxTool(EXGM_kTrimBox)->RemoveListener(&listener);
}

TEST_F(EXGM_DialogTest, APageThatCannotBeAcquiredEndsTheProgressAndResumesDrawing)
{
    HOST_ViewerModel& viewer = host.session.Viewer();
    // While the shown first page takes its box, the last two pages go: the
    // fourth of the five counted cannot be acquired.
    EXGM_HostStateListener listener;
    listener.atFirstChange = [&] { PDFL_PDCall86(doc, 3, 4, 0, 0); };
    EXGM_GetBoxTool(EXGM_kTrimBox)->AddListener(&listener);
    ShowPage(0);
    Choose(EXGM_EditDialog::kScope, 1);
    Type({"500", "700", "0", "0"});
    viewer.ClearProgress();
    viewer.PageView().ClearRecord();
    EXPECT_TRUE(EXGM_RaisesHostError([&] { dialog.OnCommand(EXGM_EditDialog::kApply, 0); }));
    EXGM_GetBoxTool(EXGM_kTrimBox)->RemoveListener(&listener);
    ASSERT_FALSE(listener.seen.empty());
    EXPECT_EQ(listener.seen[0].suspended, 1);
    EXPECT_EQ(viewer.PageView().DrawingSuspended(), 0);
    EXPECT_EQ(viewer.PageView().Suspensions(), 1);
    EXPECT_FALSE(viewer.ProgressRunning());
    EXPECT_EQ(viewer.ProgressRecord().begun, 1);
    EXPECT_EQ(viewer.ProgressRecord().values, (std::vector<HOST_Word>{1, 2, 3}));
    // The palette stays disabled until its next refresh.
    EXPECT_FALSE(dialog.IsEnabled());
    ShowPage(0);
    EXPECT_TRUE(dialog.IsEnabled());
}
}  // namespace
