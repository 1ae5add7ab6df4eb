// The locator in the stand-in host: a report link clicked in a report PDF,
// the checked file opened, the problem's outlines on the page view and the
// locator dialog stepping through them; links the locator leaves alone, the
// menu item that switches it off, and start-up without editing rights.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ADMC/ADMC_WinLockDialogs.h"
#include "COSF/COSF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/GLOB_Object.h"
#include "PFLC/PFLC_ADMDialog.h"
#include "PFLC/PFLC_Plugin.h"
#include "PFLC/PFLC_Resources.h"
#include "PFLC_TestReports.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/tests/XCHG_TestHost.h"
#include "adm/ADM_Model.h"
#include "adm/ADM_Suites.h"
#include "host/HOST_PluginLoader.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_Tools.h"

using namespace pflc_test;

extern const char* gXCHG_TestExtraResources;

namespace {

constexpr std::int32_t kWillPerform = 11;
constexpr std::int32_t kDidPerform = 12;
constexpr std::int32_t kFrontChanged = 2;
constexpr std::int32_t kWillClose = 7;
constexpr std::int32_t kDidOpen = 4;
constexpr std::int32_t kPageViewChanged = 14;

// A "GoToR" link of a report to the checked file.
std::string Link(int code, const std::string& dest, const std::string& file = "<< /Type /Filespec /F (" +
                                                                               std::string(kCheckedFile) + ") >>")
{
    return "<< /S /GoToR /ID " + std::to_string(code) + " /F " + file + " /D " + dest + " >>";
}

// The checked file: three pages.
std::string CheckedPdf()
{
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>",
                       "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"});
}

// Device rectangle of a page rectangle at zoom 1 on a 612 x 792 page
// (left, top, right, bottom in pixels), worked out by hand.
struct Dev {
    int left, top, right, bottom;
    bool operator==(const Dev&) const = default;
};
Dev D(const HOST_DevRect& r) { return {r.left, r.top, r.right, r.bottom}; }

std::string Text(ADMItemRef item) { return std::string(item->text.begin(), item->text.end()); }

class LocatorTest : public ::testing::Test {
protected:
    LocatorTest()
    {
        // The plug-in's own resources stay with the module through its start-up.
        gXCHG_TestExtraResources = PFLC_ResourceText();
        ADM_ResetModel();
        gXCHG_TestFactory = [this] { return plugin.get(); };
    }
    ~LocatorTest() override
    {
        loader.reset();
        plugin.reset();  // its dialog goes with the dialog manager's record
        for (CPDF_Doc* doc : {&report, &checked}) {
            if (doc->IsOpen()) {
                doc->Close();
            }
        }
        ADM_ResetModel();
        gXCHG_TestExtraResources = nullptr;
    }

    bool Start()
    {
        std::string error;
        const bool loaded = loader->Load(&XCHG_TestPlugInMain, "TestPlug.api", nullptr, &error);
        loader->StartupFinished();
        return loaded && !loader->Plugins().empty() && loader->Plugins()[0]->initialized;
    }

    // Opens a report PDF with the links as the front document.
    void OpenReport(const std::vector<std::string>& links, const std::string& xml = SampleReport(),
                    bool withKey = true)
    {
        reportFile.Write(ReportPdf("", Deflate(xml), links, withKey));
        report = CPDF_NewPDFLDoc();
        report.Open(GFIL_FileSpec(reportFile.Path()), COSF_OpenWritable, "");
        viewer().SetFrontDocument(CPDF_GetPDDoc(report));
        viewer().PageView().SetPageNumber(0);
    }
    HOST_CosObj Action(int index)
    {
        const std::string path = "/Pages/Kids[0]/Annots[" + std::to_string(index) + "]/A";
        return COSF_GetCosObj(report.GetRoot().GetPath(path.c_str()));
    }
    // The checked file comes to the front in a window of its own.
    void OpenChecked()
    {
        checkedFile.Write(CheckedPdf());
        checked = CPDF_NewPDFLDoc();
        checked.Open(GFIL_FileSpec(checkedFile.Path()), COSF_OpenWritable, "");
        viewer().SetFrontDocument(CPDF_GetPDDoc(checked));
        viewer().PageView().SetPageNumber(0);
    }
    // Click on link i, the checked file opens in front, the host reports the
    // action done.
    void FollowLink(int index)
    {
        const HOST_CosObj action = Action(index);
        viewer().SendWith(kWillPerform, HOST_Word(1), action);
        OpenChecked();
        viewer().SendWith(kFrontChanged, HOST_Word(1));
        viewer().SendWith(kDidPerform, HOST_Word(1), action, std::int32_t(0));
    }

    HOST_ViewerModel& viewer() { return host.session.Viewer(); }
    HOST_PageViewModel& view() { return viewer().PageView(); }
    PFLC_LocatorTool& tool() { return plugin->GetLocatorTool(); }
    ADMDialogRef dialog() { return ADM_FindDialog(PFLC_ADMDialog::kResourceID); }
    ADMItemRef item(std::int32_t id) { return ADM_DialogGetItem(dialog(), id); }
    // The outlines painted, each once (a repaint paints them again).
    std::vector<Dev> Outlines()
    {
        std::vector<Dev> out;
        for (const auto& o : view().Outlines()) {
            if (std::find(out.begin(), out.end(), D(o.rect)) == out.end()) {
                out.push_back(D(o.rect));
            }
        }
        return out;
    }
    std::string SelectedNumber()
    {
        ADMEntryRef entry = ADM_ListGetActiveEntry(ADM_ItemGetList(item(PFLC_ADMDialog::kNumberList)));
        if (entry == nullptr) {
            return "";
        }
        char text[16] = {0};
        ADM_EntryGetText(entry, text, sizeof text);
        return text;
    }
    void Press(std::int32_t id)
    {
        view().ClearRecord();
        ADM_SendNotification(dialog(), item(id), kADMUserChangedNotifier);
    }

    XCHG_TestHost host{PFLC_ResourceText()};
    std::unique_ptr<PFLC_Plugin> plugin = std::make_unique<PFLC_Plugin>();
    std::unique_ptr<HOST_PluginLoader> loader = std::make_unique<HOST_PluginLoader>();
    VX_TempPath reportFile{"pflc-report", ".pdf"};
    VX_TempPath checkedFile{"pflc-checked", ".pdf"};
    CPDF_Doc report = CPDF_NewPDFLDoc();
    CPDF_Doc checked = CPDF_NewPDFLDoc();
    VX_LogCapture log;
};

TEST_F(LocatorTest, ReportLinkOutlinesTheProblemAndOpensTheDialog)
{
    ASSERT_TRUE(Start());
    OpenReport({Link(1464010, "[0 /FitR 300.5 400.25 320 410]")});
    FollowLink(0);

    EXPECT_TRUE(host.AlertTexts().empty()) << host.AlertTexts()[0];
    EXPECT_EQ(viewer().ActiveTool(), tool().GetRecord());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(tool().IsDialogShown());
    EXPECT_EQ(Text(item(PFLC_ADMDialog::kLevel)), "Error:");
    EXPECT_EQ(Text(item(PFLC_ADMDialog::kMessage)), "Text smaller than 5 pt & more");
    EXPECT_EQ(Text(item(PFLC_ADMDialog::kPage)), "Page: 1");
    EXPECT_EQ(ADM_ListNumberOfEntries(ADM_ItemGetList(item(PFLC_ADMDialog::kNumberList))), 3);
    EXPECT_EQ(SelectedNumber(), "2");
    EXPECT_TRUE(item(PFLC_ADMDialog::kPrevious)->enabled);
    EXPECT_TRUE(item(PFLC_ADMDialog::kNext)->enabled);
    EXPECT_TRUE(item(PFLC_ADMDialog::kShowAll)->enabled);

    // The link's own rectangle, outlined in the plug-in's colour (green).
    ASSERT_FALSE(view().Outlines().empty());
    for (const auto& outline : view().Outlines()) {
        EXPECT_EQ(D(outline.rect), (Dev{301, 382, 320, 392}));
        EXPECT_EQ(outline.width, 1);
        EXPECT_EQ(outline.color.space, 1);
        EXPECT_EQ(outline.color.value[0], 0);
        EXPECT_EQ(outline.color.value[1], 0x10000);
    }
    // A repaint draws it again; with the dialog hidden nothing is painted.
    view().ClearRecord();
    view().Draw();
    EXPECT_EQ(Outlines(), (std::vector<Dev>{{301, 382, 320, 392}}));
    tool().Reset();
    view().ClearRecord();
    view().Draw();
    EXPECT_TRUE(view().Outlines().empty());
}

TEST_F(LocatorTest, DialogStepsThroughTheOccurrences)
{
    ASSERT_TRUE(Start());
    OpenReport({Link(1464010, "[0 /FitR 300.5 400.25 320 410]")});
    FollowLink(0);
    ASSERT_TRUE(tool().IsDialogShown());

    // Next: only the third occurrence, the second erased by four one-pixel
    // strips, and the view scrolled to the new one.
    Press(PFLC_ADMDialog::kNext);
    EXPECT_EQ(Outlines(), (std::vector<Dev>{{10, 752, 30, 772}}));
    std::vector<Dev> strips;
    for (const HOST_DevRect& r : view().Invalidated()) {
        strips.push_back(D(r));
    }
    EXPECT_EQ(strips, (std::vector<Dev>{{301, 382, 320, 383}, {301, 391, 320, 392}, {301, 382, 302, 392},
                                        {319, 382, 320, 392}}));
    ASSERT_EQ(view().ScrolledTo().size(), 1u);
    EXPECT_EQ(D(view().ScrolledTo()[0]), (Dev{10, 752, 30, 772}));
    EXPECT_FALSE(item(PFLC_ADMDialog::kNext)->enabled);
    EXPECT_TRUE(item(PFLC_ADMDialog::kPrevious)->enabled);
    EXPECT_EQ(SelectedNumber(), "3");

    // Show all: every occurrence, no scrolling, the selection kept.
    Press(PFLC_ADMDialog::kShowAll);
    EXPECT_EQ(Outlines(), (std::vector<Dev>{{100, 572, 150, 592}, {301, 382, 320, 392}, {10, 752, 30, 772}}));
    EXPECT_TRUE(view().ScrolledTo().empty());
    EXPECT_EQ(SelectedNumber(), "3");

    // The operator pages away, then picks entry 1 in the list: back on the
    // problem's page, the first occurrence only, scrolled to.
    view().SetPageNumber(2);
    ADMListRef list = ADM_ItemGetList(item(PFLC_ADMDialog::kNumberList));
    ADM_EntryActivate(ADM_ListIndexEntry(list, 0), true);
    Press(PFLC_ADMDialog::kNumberList);
    EXPECT_EQ(view().PageNumber(), 0);
    EXPECT_EQ(Outlines(), (std::vector<Dev>{{100, 572, 150, 592}}));
    ASSERT_EQ(view().ScrolledTo().size(), 1u);
    EXPECT_FALSE(item(PFLC_ADMDialog::kPrevious)->enabled);

    // The close box hides the dialog and erases the outline; the default tool returns.
    ADM_SendNotification(dialog(), nullptr, "ADM Close Hit Notifier");
    EXPECT_FALSE(tool().IsDialogShown());
    EXPECT_EQ(viewer().ActiveTool(), viewer().DefaultTool());
}

TEST_F(LocatorTest, SingleOccurrenceAndGoingBackToTheReport)
{
    ASSERT_TRUE(Start());
    OpenReport({Link(1464012, "[0 /FitR 50 60 70 80]")});
    FollowLink(0);
    ASSERT_TRUE(tool().IsDialogShown());
    EXPECT_EQ(Text(item(PFLC_ADMDialog::kLevel)), "Warning:");
    for (std::int32_t id : {PFLC_ADMDialog::kPrevious, PFLC_ADMDialog::kNext, PFLC_ADMDialog::kShowAll}) {
        EXPECT_FALSE(item(id)->enabled) << id;
    }
    EXPECT_EQ(ADM_ListNumberOfEntries(ADM_ItemGetList(item(PFLC_ADMDialog::kNumberList))), 1);
    EXPECT_EQ(SelectedNumber(), "1");

    // Stepping back brings the report to the front after three views: no alert.
    int steps = 0;
    view().SetGoBackHook([&] {
        if (++steps == 3) {
            viewer().SetFrontDocument(CPDF_GetPDDoc(report));
        }
    });
    HOST_PDDoc front = viewer().FrontDocument();
    Press(PFLC_ADMDialog::kGoToReport);
    EXPECT_EQ(steps, 3);
    EXPECT_NE(viewer().FrontDocument(), front);
    EXPECT_TRUE(host.AlertTexts().empty());
    EXPECT_FALSE(tool().IsDialogShown());
    EXPECT_EQ(viewer().ActiveTool(), viewer().DefaultTool());
}

TEST_F(LocatorTest, GoingBackGivesUpAfterSixtySixViews)
{
    ASSERT_TRUE(Start());
    OpenReport({Link(1464012, "[0 /FitR 50 60 70 80]")});
    FollowLink(0);
    ASSERT_TRUE(tool().IsDialogShown());
    int steps = 0;
    view().SetGoBackHook([&] { ++steps; });
    Press(PFLC_ADMDialog::kGoToReport);
    EXPECT_EQ(steps, 66);
    EXPECT_EQ(host.AlertTexts(), std::vector<std::string>{"User has changed so many views that vaxo preflight "
                                                          "plug-in can not go back to report. Please open the "
                                                          "report by yourself."});
    EXPECT_FALSE(tool().IsDialogShown());
}

TEST_F(LocatorTest, LinksTheLocatorDoesNotTake)
{
    ASSERT_TRUE(Start());
    const struct {
        const char* what;
        std::string link;
        bool withKey;
        std::vector<std::string> alerts;
        bool pending;
    } cases[] = {
        {"no report in the catalog", Link(1464010, "[0 /FitR 300.5 400.25 320 410]"), false, {}, false},
        {"a plain string as the file", Link(1464010, "[0 /FitR 300.5 400.25 320 410]", "(brochure.pdf)"), true,
         {}, false},
        {"no error code", "<< /S /GoToR /F (x.pdf) /D [0 /FitR 1 2 3 4] >>", true, {}, false},
        {"not a GoToR action", "<< /S /URI /URI (http://example.com) >>", true, {}, false},
        {"a named destination", Link(1464010, "(problem1)"), true, {}, false},
        {"an empty rectangle",
         Link(1464010, "[0 /FitR 0 0 0 0]"),
         true,
         {" Vaxo Flawscout detected that destination rectangle is invalid. "},
         false},
        {"one positive value", Link(1464010, "[0 /FitR 0 0 0 5]"), true, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        viewer().ClearAlerts();
        OpenReport({c.link}, SampleReport(), c.withKey);
        viewer().SendWith(kWillPerform, HOST_Word(1), Action(0));
        EXPECT_EQ(host.AlertTexts(), c.alerts);
        EXPECT_EQ(plugin->GetEvents().TargetPending, c.pending);
        report.Close();
    }
    // A stale action (its document closed) is refused with an alert.
    OpenReport({Link(1464010, "[0 /FitR 300.5 400.25 320 410]")});
    const HOST_CosObj stale = Action(0);
    report.Close();
    OpenChecked();
    viewer().ClearAlerts();
    viewer().SendWith(kWillPerform, HOST_Word(1), stale);
    EXPECT_EQ(host.AlertTexts(), std::vector<std::string>{"Action is not valid. Notification AVDocWillPerform failed."});
}

TEST_F(LocatorTest, MenuItemSwitchesTheLocatorOffAndOn)
{
    ASSERT_TRUE(Start());
    PFLC_LocatorMenuItemObj item;
    EXPECT_TRUE(item.IsMarked());
    item.Execute();
    EXPECT_FALSE(plugin->IsLocatorOn());
    EXPECT_EQ(host.AlertTexts(),
              std::vector<std::string>{" Vaxo Flawscout has been disabled. To enable it, check menu entry again. "});
    OpenReport({Link(1464010, "[0 /FitR 300.5 400.25 320 410]")});
    FollowLink(0);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_NE(viewer().ActiveTool(), tool().GetRecord());

    item.Execute();
    EXPECT_TRUE(plugin->IsLocatorOn());
    report.Close();
    OpenReport({Link(1464010, "[0 /FitR 300.5 400.25 320 410]")});
    FollowLink(0);
    EXPECT_TRUE(tool().IsDialogShown());
}

TEST_F(LocatorTest, ReportReplacedByTheCheckedFileOnNewerHosts)
{
    viewer().SetVersion(6, 0);
    ASSERT_TRUE(Start());
    OpenReport({Link(1464090, "[1 /FitR 5 6 7 8]")});
    const HOST_CosObj action = Action(0);
    viewer().SendWith(kWillPerform, HOST_Word(1), action);
    // The report's window shows the checked file instead.
    viewer().SendWith(kWillClose, HOST_Word(1));
    report.Close();
    OpenChecked();
    view().SetPageNumber(1);
    viewer().SendWith(kDidOpen, HOST_Word(1));
    EXPECT_TRUE(plugin->GetEvents().DocOpenedAfterClose);
    viewer().SendWith(kDidPerform, HOST_Word(1), action, std::int32_t(0));
    EXPECT_TRUE(host.AlertTexts().empty());
    EXPECT_TRUE(tool().IsDialogShown());
    EXPECT_EQ(Text(item(PFLC_ADMDialog::kPage)), "Page: 2");
    EXPECT_EQ(SelectedNumber(), "2");
}

TEST_F(LocatorTest, HostErrorAfterTheActionLoadsNothing)
{
    viewer().SetVersion(6, 0);
    ASSERT_TRUE(Start());
    OpenReport({Link(1464010, "[0 /FitR 300.5 400.25 320 410]")});
    const HOST_CosObj action = Action(0);
    viewer().SendWith(kWillPerform, HOST_Word(1), action);
    viewer().SendWith(kFrontChanged, HOST_Word(1));
    viewer().SendWith(kDidPerform, HOST_Word(1), action, std::int32_t(42));
    EXPECT_EQ(host.AlertTexts(), std::vector<std::string>{"Notification AVDocDidPerformAction error: 42"});
    EXPECT_EQ(tool().GetParser(), nullptr);
}

TEST_F(LocatorTest, ReportsThatCannotBeUsed)
{
    ASSERT_TRUE(Start());
    // The report names no such problem: the tool says so and resets.
    OpenReport({Link(1464010, "[0 /FitR 1 2 3 4]")});
    FollowLink(0);
    EXPECT_EQ(host.AlertTexts(), std::vector<std::string>{"Warning: The specified PDF element(s) is(are) not found "
                                                          "by Locator parser. Deactivate Vaxo Flawscout!"});
    EXPECT_FALSE(tool().IsDialogShown());
    report.Close();
    checked.Close();

    // Damaged zlib data: the reading error ends the notification, reported
    // by its guard; the tool is not activated and keeps no parser.
    viewer().ClearAlerts();
    viewer().SetActiveTool(viewer().DefaultTool(), true);
    reportFile.Write(ReportPdf("", "damaged", {Link(1464010, "[0 /FitR 300.5 400.25 320 410]")}));
    report = CPDF_NewPDFLDoc();
    report.Open(GFIL_FileSpec(reportFile.Path()), COSF_OpenWritable, "");
    viewer().SetFrontDocument(CPDF_GetPDDoc(report));
    FollowLink(0);
    EXPECT_EQ(tool().GetParser(), nullptr);
    EXPECT_NE(viewer().ActiveTool(), tool().GetRecord());
    ASSERT_EQ(host.AlertTexts().size(), 1u);
    EXPECT_EQ(host.AlertTexts()[0].rfind("PFLC_Plugin::Notification_AVDocDidPerformAction caught an exception: ", 0),
              0u);
    EXPECT_NE(host.AlertTexts()[0].find("code 1130012"), std::string::npos);

    // A report nested deeper than the layer reads: refused with the
    // locator's own alert, the link followed as any link, nothing located.
    report.Close();
    checked.Close();
    viewer().ClearAlerts();
    viewer().SetActiveTool(viewer().DefaultTool(), true);
    std::string deep = "<vaxo_pfc_report>";
    for (int i = 0; i < 100; ++i) {
        deep += "<n" + std::to_string(i) + ">";
    }
    OpenReport({Link(1464010, "[0 /FitR 300.5 400.25 320 410]")}, deep);
    FollowLink(0);
    EXPECT_EQ(host.AlertTexts(), std::vector<std::string>{"Error: Preflight xml report is nested too deeply. "
                                                          "Vaxo Flawscout does not locate its elements."});
    EXPECT_EQ(tool().GetParser(), nullptr);
    EXPECT_NE(viewer().ActiveTool(), tool().GetRecord());
    EXPECT_FALSE(tool().IsDialogShown());

    // A report path that names no file.
    EXPECT_FALSE(tool().LoadReport(reportFile.Path() + ".gone"));
    EXPECT_EQ(host.AlertTexts().back(), "Error: Preflight xml report is not embedded in Preflight PDF report !");
    // Activation without a parser.
    viewer().ClearAlerts();
    XCHG_AVCall21(tool().GetRecord(), 1);
    EXPECT_EQ(host.AlertTexts(),
              std::vector<std::string>{"Warning: XML parser is invalid. Can not activate Vaxo Flawscout!"});
}

TEST_F(LocatorTest, AnotherDocumentInFrontHidesDialogAndOutlines)
{
    ASSERT_TRUE(Start());
    OpenReport({Link(1464010, "[0 /FitR 300.5 400.25 320 410]")});
    FollowLink(0);
    ASSERT_TRUE(tool().IsDialogShown());
    view().ClearRecord();
    viewer().SendWith(kFrontChanged, HOST_Word(2));
    EXPECT_FALSE(tool().IsDialogShown());
    EXPECT_EQ(view().Invalidated().size(), 4u);
    EXPECT_EQ(viewer().ActiveTool(), viewer().DefaultTool());
    // Back to the checked file: nothing comes back by itself.
    view().ClearRecord();
    viewer().SendWith(kFrontChanged, HOST_Word(1));
    view().Draw();
    EXPECT_TRUE(view().Outlines().empty());
    EXPECT_FALSE(tool().IsDialogShown());
    // A page-view change of the checked file redraws and shows the dialog again.
    viewer().SendWith(kPageViewChanged, HOST_PageViewModel::kPageView, std::int32_t(2));
    EXPECT_TRUE(tool().IsDialogShown());
}

TEST_F(LocatorTest, UnmappableRectangleHalvesTheZoom)
{
    ASSERT_TRUE(Start());
    OpenReport({Link(1464010, "[0 /FitR 300.5 400.25 320 410]")});
    view().SetZoom(100);  // 392 points below the top: 39200 pixels, beyond 16 bits
    const HOST_CosObj action = Action(0);
    viewer().SendWith(kWillPerform, HOST_Word(1), action);
    OpenChecked();
    view().SetZoom(100);
    viewer().SendWith(kFrontChanged, HOST_Word(1));
    viewer().SendWith(kDidPerform, HOST_Word(1), action, std::int32_t(0));
    EXPECT_TRUE(tool().IsDialogShown());
    EXPECT_DOUBLE_EQ(view().Zoom(), 50);
    EXPECT_EQ(Outlines().back(), (Dev{15025, 19100, 16000, 19588}));
}

TEST_F(LocatorTest, StartUpAndUnload)
{
    host.session.SetConfig("CanEdit", 0);
    EXPECT_FALSE(Start());
    EXPECT_EQ(host.AlertTexts(), std::vector<std::string>{"The Vaxo Flawscout plugin only works with Vaxo Host. It will "
                                                          "not run in a viewer that cannot edit documents."});
}

TEST_F(LocatorTest, UnloadRemovesDrawProcedureAndToolNotifications)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(view().DrawProcs().size(), 1u);
    const std::size_t registered = viewer().Notifications().size();
    loader->Finish();
    EXPECT_TRUE(view().DrawProcs().empty());
    EXPECT_EQ(viewer().Notifications().size(), registered - 3 - 6 - 2);
}

}  // namespace

// The plug-in library as the host loads it: its menu item in "Tools", its
// tool, its draw procedure and notifications; unloading takes them away.
TEST(FlawscoutLibraryTest, AReadOnlyHostThroughVxhostGetsTheRefusalAsOneLine)
{
    struct Case
    {
        const char* options;
        const char* out;
    };
    for (const Case& c : {Case{"--host-read-only", "note: The Vaxo Flawscout plugin only works with Vaxo Host. It will "
                                                    "not run in a viewer that cannot edit documents.\n"},
                          Case{"", ""}})
    {
        std::string out;
        EXPECT_EQ(VX_RunTool(std::string(PFLC_VXHOST " --plugin " PFLC_FLAWSCOUT_PLUGIN " ") + c.options + " 2>&1", &out), 0);
        EXPECT_EQ(out, c.out) << c.options;
    }
}

TEST(FlawscoutLibraryTest, HostLoadsAndUnloadsThePlugIn)
{
    HOST_Session session;
    HOST_PluginLoader loader;
    std::string error;
    ASSERT_TRUE(loader.Load(PFLC_FLAWSCOUT_PLUGIN, &error)) << error;
    ASSERT_EQ(loader.Plugins().size(), 1u);
    EXPECT_TRUE(loader.Plugins()[0]->initialized);
    loader.StartupFinished();
    HOST_MenuBar& bar = session.Viewer().Menus();
    const HOST_Word item = bar.FindItem("VAXO_Flawscout:PFLC_LocMenuItem");
    ASSERT_NE(item, 0u);
    EXPECT_EQ(bar.GetItem(item)->title, "Vaxo Flawscout");
    EXPECT_EQ(bar.GetItem(item)->menu, bar.FindMenu("Tools"));
    EXPECT_EQ(session.Viewer().Tools().size(), 1u);
    EXPECT_EQ(session.Viewer().PageView().DrawProcs().size(), 1u);
    loader.Finish();
    EXPECT_TRUE(session.Viewer().PageView().DrawProcs().empty());
    EXPECT_TRUE(session.Viewer().Notifications().empty());
}
