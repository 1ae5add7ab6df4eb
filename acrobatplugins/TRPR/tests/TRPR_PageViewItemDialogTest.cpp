// The page view item inside a dialog: created as a user item, driven by the
// dialog manager's tracker, its right click asking the plug-in's queries and
// sending the picked entry's message, and a selection sent when the dialog
// manager reports the change.

#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_Observable.h"
#include "TINF/TINF_ObjectsAtXYInterface.h"
#include "TINF/TINF_PagePropertiesInterface.h"
#include "TRPR/view/TRPR_ContextMenuSelect.h"
#include "TRPR/view/TRPR_PageViewItem.h"
#include "TRPR/view/TRPR_Render.h"
#include "TRPR/messages/TRPR_SelectByPositionMsg.h"
#include "TRPR/messages/TRPR_SelectByPropertyMsg.h"
#include "TRPR/messages/TRPR_SelectTrapsOrBordersMsg.h"
#include "TRPR/screening/TTSL_ContextMenuSelectMsg.h"
#include "TRPR_TestSupport.h"
#include "win/WIN_Script.h"

#include <gtest/gtest.h>

namespace
{
// Answers the page view's queries with one filled object and no boundary.
class FakeQueries : public TINF_ObjectsAtXYInterface
{
public:
    void GetObjectsAtXY(const double& x, const double& y, bool includeUnselectable,
                        std::vector<TSIF_ObjectSpec>& objects) override
    {
        asked.push_back("objects " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) +
                        (includeUnselectable ? " all" : ""));
        objects = {TSIF_ObjectSpec(42, TRPR_ContextMenuSelect::kFilled, true, {{1.0, 1, 0}}, 0, -2, -2, {})};
    }
    bool GetBoundaryAtXY(const double&, const double&, std::vector<TPDF_BoundaryID>&, std::vector<TPDF_BoundaryID>&,
                         std::vector<int32_t>&, std::vector<int32_t>&) override
    {
        asked.push_back("boundary");
        return false;
    }
    void QuerySelectionAtXY(bool& traps, bool& borders, bool& oneSided) override
    {
        asked.push_back("selection");
        traps = true, borders = oneSided = false;
    }
    std::vector<CPDF_Color> GetColorantColors() const override { return {}; }
    std::vector<std::string> asked;
};

// The page's screening state: paths and images on the page's own screen.
class FakePageProperties : public TINF_PagePropertiesInterface
{
public:
    void SetObjectKinds(uint32_t kinds) override { stored = kinds; }
    std::vector<int32_t> GetCalibrationCurves() const override { return {}; }
    std::vector<int32_t> GetScreens() const override { return {-2}; }
    TPDF_PageScreenInfo GetPageScreenInfo() const override { return TPDF_PageScreenInfo(-2, -2, {}); }
    uint32_t GetObjectKinds() const override { return stored; }
    uint32_t stored = 0x5;
};

class Receiver : public GLIB_MessageTarget
{
public:
    void OnScreening(const TTSL_ContextMenuSelectMsg& m)
    {
        log.push_back("screening " + std::to_string(m.type) + " " + std::to_string(m.objectSpec.GetKind()));
    }
    void OnProperty(const TRPR_SelectByPropertyMsg& m) { log.push_back("property " + std::to_string(m.type)); }
    void OnTraps(const TRPR_SelectTrapsOrBordersMsg& m) { log.push_back("traps " + std::to_string(m.type)); }
    void OnPosition(const TRPR_SelectByPositionMsg& m)
    {
        log.push_back(std::string("position ") + (m.pointSelection ? "point" : "region"));
    }
    // Every message the page view sends goes into the log.
    void ListenTo(GLIB_Observable& sender)
    {
        sender.AddCallback(GLIB_NEW GLIB_Callback<Receiver, TRPR_SelectByPropertyMsg>(this, &Receiver::OnProperty));
        sender.AddCallback(GLIB_NEW GLIB_Callback<Receiver, TRPR_SelectTrapsOrBordersMsg>(this, &Receiver::OnTraps));
        sender.AddCallback(GLIB_NEW GLIB_Callback<Receiver, TRPR_SelectByPositionMsg>(this, &Receiver::OnPosition));
        sender.AddCallback(GLIB_NEW GLIB_Callback<Receiver, TTSL_ContextMenuSelectMsg>(this, &Receiver::OnScreening));
    }
    std::vector<std::string> log;
};

// A floating window of 900 x 700 that holds the page view item.
ADMDialogRef MakeEditorWindow()
{
    ADM_GetModel().AddDialogResource(3000, ADM_DialogTemplate{900, 700, 0, 0, {}});
    return ADM_DialogCreate(nullptr, "VAXO:TrapEditor", 3000, kADMFloatingDialogStyle, nullptr, nullptr);
}

// The plug-in loaded, the editor window made, and every message the page view
// sends logged; the window model and render cache let go afterwards.
class TRPR_PageViewItemDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Load());
        dialog = MakeEditorWindow();
        ASSERT_NE(dialog, nullptr);
        receiver.ListenTo(sender);
    }
    void TearDown() override
    {
        TRPR_ReleaseRenderCache();
        ADM_ResetModel();
    }

    TRPR_TestHost host;
    GLIB_Observable sender;
    Receiver receiver;
    FakeQueries queries;
    ADMDialogRef dialog = nullptr;
};
}  // namespace

TEST_F(TRPR_PageViewItemDialogTest, TrackerEventsReachTheItemAndItsMessagesTheDialog)
{
    {
        TRPR_PageViewItem item(TRPR_kTrapEditorMode);
        ADMItemRef ref = item.Create(dialog, 1250, ADM_Rect{0, 30, 800, 630}, &queries, nullptr, sender.GetDispatcher());
        ASSERT_NE(ref, nullptr);
        item.SetUp(GRPH_Point(306, 396), 1, GRPH_Rect(0, 0, 612, 792), 0);
        EXPECT_EQ(item.GetPageView().GetViewWidth(), 800);
        EXPECT_EQ(item.GetPageView().GetViewHeight(), 600);

        // Right click at view (400, 300), the page's middle: the submenu's "Select object".
        WIN_ScriptPopupMenu({0, 0});
        EXPECT_FALSE(ADM_TrackAction(ref, TRPR_PageViewItem::kRightButtonDown, ADM_Point{400, 300}));
        EXPECT_EQ(queries.asked, (std::vector<std::string>{"objects 306 396 all", "boundary", "selection"}));
        // "Select traps for selected objects", enabled by the selection query.
        WIN_ScriptPopupMenu({5});
        ADM_TrackAction(ref, TRPR_PageViewItem::kRightButtonDown, ADM_Point{400, 300});
        // Nothing picked: nothing sent.
        WIN_ScriptPopupMenu({});
        ADM_TrackAction(ref, TRPR_PageViewItem::kRightButtonDown, ADM_Point{400, 300});
        EXPECT_EQ(item.GetEffectiveMode(), TRPR_kSelectObjectsMode);

        // A click: the tracker answers true and the dialog manager's notification sends the selection.
        ADM_TrackAction(ref, TRPR_PageViewItem::kButtonDown, ADM_Point{100, 100});
        EXPECT_TRUE(ADM_TrackAction(ref, TRPR_PageViewItem::kButtonUp, ADM_Point{100, 100}));
        EXPECT_EQ(item.GetPendingSelection(), nullptr);

        // Without context menus the right click is no menu.
        item.SetContextMenuEnabled(false);
        queries.asked.clear();
        ADM_TrackAction(ref, TRPR_PageViewItem::kRightButtonDown, ADM_Point{400, 300});
        EXPECT_TRUE(queries.asked.empty());

        // Suspended, the item ignores the mouse.
        item.SetSuspended(true);
        EXPECT_FALSE(ADM_TrackAction(ref, TRPR_PageViewItem::kButtonDown, ADM_Point{100, 100}));
        EXPECT_FALSE(ADM_TrackAction(ref, TRPR_PageViewItem::kButtonUp, ADM_Point{100, 100}));
        item.SetSuspended(false);
        item.Destroy();
    }
    EXPECT_EQ(receiver.log, (std::vector<std::string>{"property 0", "traps 3", "position point"}));
}

TEST_F(TRPR_PageViewItemDialogTest, DrawingPaintsGreyAroundThePageArea)
{
    {
        TRPR_PageViewItem item(TRPR_kTrapEditorMode);
        ADMItemRef ref = item.Create(dialog, 1250, ADM_Rect{0, 30, 800, 630}, nullptr, nullptr, sender.GetDispatcher());
        auto greyBands = [&] {
            WIN_ClearDrawLog();
            ADM_DrawItem(ref);
            std::vector<std::vector<int>> bands;
            for (const WIN_DrawRecord& record : WIN_DrawLog())
                if (!record.text && record.brush == RGB(100, 100, 100))
                    bands.push_back({record.rect.left, record.rect.top, record.rect.right, record.rect.bottom});
            return bands;
        };
        // Without a page nothing is painted grey.
        EXPECT_TRUE(greyBands().empty());

        // At 0.5 the page covers (247, 102) - (553, 498): grey above, below, left and right of it.
        item.SetUp(GRPH_Point(306, 396), 0.5, GRPH_Rect(0, 0, 612, 792), 0);
        EXPECT_EQ(greyBands(), (std::vector<std::vector<int>>{
                                   {0, 0, 800, 102}, {0, 498, 800, 600}, {0, 102, 247, 498}, {553, 102, 800, 498}}));

        // A scroll preview shifts the page area by the offset (the page is larger than the view at 2).
        item.SetMagnification(2);
        EXPECT_TRUE(greyBands().empty());
        item.PreviewScrollTo(GRPH_Point(406, 396));  // 100 points right: the content moves 200 pixels left
        EXPECT_EQ(greyBands(), (std::vector<std::vector<int>>{{600, 0, 800, 600}}));

        // Suspended: nothing at all.
        item.SetSuspended(true);
        WIN_ClearDrawLog();
        ADM_DrawItem(ref);
        EXPECT_TRUE(WIN_DrawLog().empty());
        item.Destroy();
    }
}

TEST_F(TRPR_PageViewItemDialogTest, InTheScreeningModeTheRightClickOpensTheScreeningMenu)
{
    FakePageProperties properties;
    {
        TRPR_PageViewItem item(TRPR_kScreeningMode);
        ADMItemRef ref =
            item.Create(dialog, 1250, ADM_Rect{0, 30, 800, 630}, &queries, &properties, sender.GetDispatcher());
        ASSERT_NE(ref, nullptr);
        item.SetUp(GRPH_Point(306, 396), 1, GRPH_Rect(0, 0, 612, 792), 0);
        // The object under the pointer heads the menu; after the separator the
        // page's kinds, whose second entry is "Image" (kind 2).
        WIN_ScriptPopupMenu({2, 1});
        ADM_TrackAction(ref, TRPR_PageViewItem::kRightButtonDown, ADM_Point{400, 300});
        EXPECT_EQ(queries.asked, (std::vector<std::string>{"objects 306 396 all", "boundary", "selection"}));
        EXPECT_EQ(properties.stored, 0x5u) << "the page's object kinds were overwritten";
        item.Destroy();
    }
    EXPECT_EQ(receiver.log, (std::vector<std::string>{"screening 1 2"}));
}
