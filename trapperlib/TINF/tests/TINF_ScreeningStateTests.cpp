// The page screening state: the screen and curve tallies of the page core,
// the rule that tells whether a page uses screening, and how builds, screen
// changes and screening mementos move the state and its dirty flag.

#include <gtest/gtest.h>

#include <map>

#include "TINF/iTINF_DisplayListCore.h"
#include "TPDF/TSIF_ObjectSpec.h"
#include "TINF/tests/TINF_TestSupport.h"
#include "testsupport/VX_LogCapture.h"

namespace {

using Ids = std::vector<int32_t>;

TEST(TINF_ScreenTally, CountsMoveWithEveryChange)
{
    iTINF_DisplayListCore core(CPDF_Doc(), 0);
    EXPECT_TRUE(core.GetPageScreens().empty());
    EXPECT_EQ(-2, core.GetPageScreenInfo().GetScreenID());

    core.ResetScreenCounts(12);
    EXPECT_EQ((TINF_IdTally{{-2, 12}}), core.GetScreenTally());
    EXPECT_EQ((TINF_IdTally{{-2, 12}}), core.GetCurveTally());

    core.SetScreenTally({4, 4, -2});
    EXPECT_EQ((TINF_IdTally{{-2, 1}, {4, 2}}), core.GetScreenTally());
    EXPECT_EQ((Ids{-2, 4}), core.GetPageScreens());

    struct Step {
        int32_t oldScreen, oldCurve, newScreen, newCurve;
        TINF_IdTally screens, curves;
    };
    core.SetScreenTally({3, -2, -2});
    core.SetCurveTally({7, 7, -2});
    const Step steps[] = {
        // The last object of screen 3 moves to 5: 3 goes, 5 comes.
        {3, 7, 5, 7, {{-2, 2}, {5, 1}}, {{-2, 1}, {7, 2}}},
        // Nothing changes where old and new agree.
        {5, 7, 5, 7, {{-2, 2}, {5, 1}}, {{-2, 1}, {7, 2}}},
        // An identifier the tally lacks loses nothing; the new one counts.
        {9, -2, 8, 7, {{-2, 2}, {5, 1}, {8, 1}}, {{7, 3}}},
    };
    for (const Step& s : steps) {
        core.ChangeObjectScreen(s.oldScreen, s.oldCurve, s.newScreen, s.newCurve);
        EXPECT_EQ(s.screens, core.GetScreenTally()) << s.oldScreen << " -> " << s.newScreen;
        EXPECT_EQ(s.curves, core.GetCurveTally()) << s.oldCurve << " -> " << s.newCurve;
    }

    // Clearing counts every object as unscreened and forgets the page screen.
    core.SetPageScreenInfo(TPDF_PageScreenInfo(3, 1, {0, 1}));
    core.ClearAllScreens();
    EXPECT_EQ((TINF_IdTally{{-2, 4}}), core.GetScreenTally());
    EXPECT_EQ((TINF_IdTally{{-2, 3}}), core.GetCurveTally());
    EXPECT_EQ(TPDF_PageScreenInfo(), core.GetPageScreenInfo());
    EXPECT_EQ((Ids{-2}), core.GetPageCalibrationCurves());
}

class TINF_ScreeningTest : public TINF_DocumentTest {
protected:
    void SetUp() override { Open(TINF_OnePagePdf("/Contents 4 0 R /Resources << >>", TINF_TwoSquaresPage())); }

    void SetObjectScreens(bool value) const { TPDF_PageTrapInfo(Page()).SetScreenInfo(TPDF_Halftone(), value); }
};

TEST_F(TINF_ScreeningTest, HasScreensFollowsTalliesPageScreenAndPageState)
{
    TINF_DisplayList list = MakeList();
    // No tally yet: the page's own state decides.
    EXPECT_FALSE(list.HasScreens());
    SetObjectScreens(true);
    EXPECT_TRUE(list.HasScreens());
    list.SetPageScreenInfo(TPDF_PageScreenInfo(3, -2, {}));
    EXPECT_TRUE(list.HasScreens());
    SetObjectScreens(false);
    EXPECT_TRUE(list.HasScreens());

    // Every screen removed before the engine was built: the page's state no
    // longer counts, and the next build resets the objects.
    SetObjectScreens(true);
    list.ClearAllScreens();
    EXPECT_TRUE(list.AreObjectScreensDeleted());
    EXPECT_EQ(-2, list.GetPageScreenInfo().GetScreenID());
    EXPECT_FALSE(list.HasScreens());

    Build(list);
    const Ids objects = list.GetScreenObjectIDs();
    ASSERT_EQ(2u, objects.size());
    EXPECT_EQ((Ids{-2}), list.GetPageScreens());
    EXPECT_FALSE(list.HasScreens());
    list.SetObjectScreen(objects[1], 4, 6, {0, 1});
    EXPECT_EQ((Ids{-2, 4}), list.GetPageScreens());
    EXPECT_EQ((Ids{-2, 6}), list.GetPageCalibrationCurves());
    EXPECT_TRUE(list.HasScreens());
    list.SetObjectScreen(objects[1], -2, -2, {});
    EXPECT_FALSE(list.HasScreens());
    // A page screen counts even when no object has one.
    list.SetPageScreenInfo(TPDF_PageScreenInfo(3, -2, {}));
    EXPECT_TRUE(list.HasScreens());
}

TEST_F(TINF_ScreeningTest, BuildResetsScreensWhenAskedOrWhenTheyWereDeleted)
{
    // The engine is process-wide: one built list at a time.
    {
        TINF_DisplayList list = MakeList();
        Build(list, true);
        const Ids objects = list.GetScreenObjectIDs();
        list.SetObjectScreen(objects[0], 5, 1, {2});
        ASSERT_EQ((Ids{-2, 5}), list.GetPageScreens());

        // Another bitmap mode sets the engine up anew; a plain build leaves
        // the tallies alone and the screening clean.
        list.SetTrappingParameters(list.GetTrappingParameters(), 2, 30.0);
        ASSERT_FALSE(list.HasEngine());
        list.MarkDirty();
        Build(list);
        EXPECT_FALSE(list.IsDirty());
        EXPECT_EQ((Ids{-2, 5}), list.GetPageScreens());

        // The reset flag counts every object as unscreened.
        list.SetTrappingParameters(list.GetTrappingParameters(), 1, 30.0);
        Build(list, true);
        EXPECT_EQ((Ids{-2}), list.GetPageScreens());
        EXPECT_EQ((Ids{-2}), list.GetPageCalibrationCurves());
    }
    // Screens removed before the build: the build resets without the flag.
    TINF_DisplayList fresh = MakeList();
    fresh.ClearAllScreens();
    EXPECT_TRUE(fresh.GetPageScreens().empty());
    Build(fresh);
    EXPECT_EQ((Ids{-2}), fresh.GetPageScreens());
    for (int32_t id : fresh.GetScreenObjectIDs()) {
        TSIF_ObjectSpec spec;
        fresh.GetObjectProperties(id, spec);
        EXPECT_EQ(-2, spec.GetScreenID());
        EXPECT_EQ(-2, spec.GetCalibrationID());
    }
}

TEST_F(TINF_ScreeningTest, UpdatePageScreensMarksChangesAndRecounts)
{
    TINF_DisplayList list = MakeList();
    Build(list);
    const Ids objects = list.GetScreenObjectIDs();
    list.SetObjectScreen(objects[0], 4, -2, {1});
    list.SetObjectScreen(objects[1], 4, 2, {1});

    list.UpdatePageScreens(TPDF_PageScreenInfo());
    EXPECT_FALSE(list.IsDirty());
    EXPECT_EQ((Ids{4}), list.GetPageScreens());
    EXPECT_EQ((Ids{-2, 2}), list.GetPageCalibrationCurves());

    const TPDF_PageScreenInfo record(7, 1, {0, 0, 1, 1});
    list.UpdatePageScreens(record);
    EXPECT_TRUE(list.IsDirty());
    EXPECT_EQ(record, list.GetPageScreenInfo());
    list.ClearDirty();
    list.UpdatePageScreens(record);
    EXPECT_FALSE(list.IsDirty());
}

TEST_F(TINF_ScreeningTest, ScreeningMementoRoundTrips)
{
    SetObjectScreens(true);
    TINF_DisplayList list = MakeList();
    Build(list);
    const Ids objects = list.GetScreenObjectIDs();
    list.SetObjectScreen(objects[0], 4, 6, {0, 1});
    list.SetObjectScreen(objects[1], 9, -2, {3});
    const TPDF_PageScreenInfo record(9, 2, {1, 0});
    list.UpdatePageScreens(record);
    list.ClearDirty();
    const TINF_TesselaMemento memento = list.CreateTesselaMemento();
    ASSERT_FALSE(memento.IsUnchanged());
    EXPECT_EQ(2u, memento.GetObjectScreens().size());

    // Copies of the list share the state the memento is restored into.
    TINF_DisplayList copy = list;
    copy.ClearAllScreens();
    copy.SetObjectScreen(objects[1], 5, 5, {});
    EXPECT_EQ((Ids{-2, 5}), list.GetPageScreens());

    VX_LogCapture log;
    copy.RestoreTesselaMemento(memento);
    EXPECT_TRUE(list.IsDirty());
    EXPECT_EQ(record, list.GetPageScreenInfo());
    EXPECT_EQ((Ids{4, 9}), list.GetPageScreens());
    EXPECT_EQ((Ids{-2, 6}), list.GetPageCalibrationCurves());
    const int32_t expected[][3] = {{4, 6, 2}, {9, -2, 1}};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        TSIF_ObjectSpec spec;
        list.GetObjectProperties(objects[i], spec);
        EXPECT_EQ(expected[i][0], spec.GetScreenID()) << i;
        EXPECT_EQ(expected[i][1], spec.GetCalibrationID()) << i;
        EXPECT_EQ(static_cast<std::size_t>(expected[i][2]), spec.GetAngles().size()) << i;
    }
    ASSERT_EQ(2u, log.Lines().size());
    EXPECT_EQ(L"Num Screens on page : 2", log.Lines()[0].text);
    EXPECT_EQ(L"Num Calibration Curves on page : 2", log.Lines()[1].text);
    EXPECT_EQ(GLIB_LOG_INFO, log.Lines()[0].level);

    // Restoring the same state again still leaves the screening to commit.
    list.ClearDirty();
    list.RestoreTesselaMemento(memento);
    EXPECT_TRUE(list.IsDirty());
}

} // namespace
