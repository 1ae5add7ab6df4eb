// The screening context menu of the page view, picked through the scripted
// popup menu: its layout with and without objects under the pointer, the
// texts and colour swatches of the entries, which entries are enabled, and
// the message each entry carries.

#include <gtest/gtest.h>

#include "TRPR/screening/TTSL_ContextMenuSelect.h"
#include "TRPR/screening/TTSL_ContextMenuSelectMsg.h"
#include "TRPR_TestSupport.h"
#include "TSIF/TSIF_ScreeningTables.h"
#include "testsupport/VX_LogCapture.h"
#include "win/WIN_Api.h"
#include "win/WIN_Script.h"

namespace
{
const std::vector<CPDF_Color> kMenuColors{CPDF_Color({1, 0, 0, 0}), CPDF_Color({0, 1, 0, 0})};
const TPDF_TintList kMenuCyan{{1.0, 1, 0}, {0, 0, 0}};

struct Picked
{
    bool picked = false;
    std::int32_t action = -1, selectType = -1;
    TSIF_ObjectSpec spec;
    std::string describe;
};

class TTSL_ContextMenuSelectTest : public ::testing::Test
{
protected:
    TRPR_TestHost host;
    HWND owner = nullptr;

    void SetUp() override
    {
        TSIF_ClearTables();
        TSIF_AddCalibrationName("Linear");
        TSIF_AddCalibrationName("Press");
        TSIF_AddScreenSystem(TSIF_ScreenSystem("Alpha 150", "", "Round", 0, "", 150, 2400, 2400, "Press", true, "",
                                               false, {}, 0, 0, 0, "", "", ""));
        owner = WIN_CreateWindow(nullptr);
    }
    void TearDown() override { TSIF_ClearTables(); }

    Picked Pick(TTSL_ContextMenuSelect& menu, const std::vector<int>& path)
    {
        WIN_ScriptPopupMenu(path);
        const auto data = menu.Track(owner, 5, 5, 0);
        Picked p;
        if (const auto* message = dynamic_cast<const TTSL_ContextMenuSelectMsg*>(data.get()))
            p = {true, message->type, message->action, message->objectSpec, message->Describe()};
        return p;
    }
    // The texts drawn while the pick opens its menus: the top menu's, then the submenu's.
    std::vector<std::string> Texts(TTSL_ContextMenuSelect& menu, const std::vector<int>& path)
    {
        WIN_ClearDrawLog();
        WIN_ScriptPopupMenu(path);
        menu.Track(owner, 5, 5, 0);
        std::vector<std::string> texts;
        for (const WIN_DrawRecord& record : WIN_DrawLog())
            if (record.text)
                texts.push_back(record.content);
        return texts;
    }
    static std::vector<std::string> Tail(const std::vector<std::string>& texts, std::size_t n)
    {
        return std::vector<std::string>(texts.end() - static_cast<std::ptrdiff_t>(std::min(n, texts.size())),
                                        texts.end());
    }
};

TEST_F(TTSL_ContextMenuSelectTest, WithoutObjectsTheMenuOpensWithTheKindsAndEndsWithDeselect)
{
    // Paths and images on the page, all on the page's screen; curves unknown and "Press".
    TTSL_ContextMenuSelect menu(3400, std::bitset<8>("00000101"), TPDF_PageScreenInfo(-2, -2, {}), {-2},
                                {-1, 1}, {}, kMenuColors, 0);
    EXPECT_EQ(GetMenuItemCount(menu.GetMenuHandle()), 5);
    EXPECT_EQ(menu.GetPageScreenLabel(), "From Process Plan");
    const std::vector<std::string> top = {"Select all objects of type...", "Select all objects using Screen...",
                                          "Select all objects using Calibration Curve...", "Deselect all"};
    EXPECT_EQ(Tail(Texts(menu, {0, 1}), 8),
              (std::vector<std::string>{top[0], top[1], top[2], top[3], "Text", "Image", "Path", "Gradient"}));

    // Kinds: only those on the page can be picked; each carries the kind alone.
    struct KindCase
    {
        int position;
        bool enabled;
        std::int32_t kind;
    };
    for (const KindCase& c : {KindCase{0, false, 1}, KindCase{1, true, 2}, KindCase{2, true, 0}, KindCase{3, false, 3}})
    {
        const Picked p = Pick(menu, {0, c.position});
        EXPECT_EQ(p.picked, c.enabled) << c.position;
        if (!p.picked)
            continue;
        EXPECT_EQ(p.action, 1);
        EXPECT_EQ(p.spec.GetKind(), c.kind);
        EXPECT_EQ(p.spec.GetFlags(), 1u << TSIF_ObjectSpec::KindDefined);
    }

    // Screens: only the page's own is used.
    EXPECT_EQ(Tail(Texts(menu, {1, 0}), 2), (std::vector<std::string>{"From Process Plan", "Unknown Screens"}));
    const Picked pageScreen = Pick(menu, {1, 0});
    ASSERT_TRUE(pageScreen.picked);
    EXPECT_EQ(pageScreen.action, 3);
    EXPECT_EQ(pageScreen.spec.GetScreenID(), -2);
    EXPECT_EQ(pageScreen.spec.GetFlags(), 1u << TSIF_ObjectSpec::ScreenDefined);
    // Opened without Shift: the selection is replaced (type 0) by the same-screen query (action 3).
    EXPECT_EQ(pageScreen.describe, "TTSL_ContextMenuSelectMsg type 0 action 3");
    EXPECT_FALSE(Pick(menu, {1, 1}).picked);

    // Curves: the page's is not used, unknown ones and "Press" are.
    EXPECT_EQ(Tail(Texts(menu, {2, 0}), 3),
              (std::vector<std::string>{"From Process Plan", "Unknown Calibration Curves", "Press"}));
    EXPECT_FALSE(Pick(menu, {2, 0}).picked);
    const Picked press = Pick(menu, {2, 2});
    ASSERT_TRUE(press.picked);
    EXPECT_EQ(press.action, 4);
    EXPECT_EQ(press.spec.GetCalibrationID(), 1);

    EXPECT_FALSE(Pick(menu, {3}).picked);  // the separator
    const Picked none = Pick(menu, {4});
    ASSERT_TRUE(none.picked);
    EXPECT_EQ(none.action, 5);
    EXPECT_EQ(none.selectType, 0);
}

TEST_F(TTSL_ContextMenuSelectTest, EachObjectUnderThePointerGetsItsOwnSubmenu)
{
    // A cyan path on the page's screen and curve; a text on unknown ones.
    const TSIF_ObjectSpec path(11, 0, true, kMenuCyan, 0, -2, -2, {});
    const TSIF_ObjectSpec text(12, 2, true, kMenuCyan, 0, -1, -1, {});
    TTSL_ContextMenuSelect menu(3400, std::bitset<8>("00000011"), TPDF_PageScreenInfo(0, 1, {}), {-2, -1, 0},
                                {-2, -1}, {path, text}, kMenuColors, 1);
    EXPECT_EQ(GetMenuItemCount(menu.GetMenuHandle()), 8);
    EXPECT_EQ(menu.GetPageScreenLabel(), "Default Screen ( Alpha 150 ) ");
    EXPECT_EQ(menu.GetPageCalibrationLabel(), "Default Calibration Curve ( Press ) ");

    // The path has no calibration entry: its curve is the page's.
    EXPECT_EQ(Tail(Texts(menu, {0, 0}), 5),
              (std::vector<std::string>{"Select object", "Select all path objects", "Select all ", " objects",
                                        "Select all 'Default Screen ( Alpha 150 ) '"}));
    EXPECT_EQ(Tail(Texts(menu, {1, 0}), 6),
              (std::vector<std::string>{"Select object", "Select all text objects", "Select all ", " objects",
                                        "Select all 'Unknown Screens'", "Select all 'Unknown Calibration Curves'"}));

    struct Case
    {
        std::vector<int> path;
        std::int32_t action;
        std::uintptr_t object;
    };
    for (const Case& c : {Case{{0, 0}, 0, 11}, Case{{0, 1}, 1, 11}, Case{{0, 2}, 2, 11}, Case{{0, 3}, 3, 11},
                          Case{{1, 4}, 4, 12}})
    {
        const Picked p = Pick(menu, c.path);
        ASSERT_TRUE(p.picked) << c.action;
        EXPECT_EQ(p.action, c.action);
        EXPECT_EQ(p.selectType, 1);  // Shift was held
        EXPECT_EQ(p.spec.GetObject(), c.object);  // the object's whole description
    }
    EXPECT_FALSE(Pick(menu, {2}).picked);  // the separator after the objects
    // Screens: the page's, unknown ones and "Alpha 150" are all used.
    for (int position : {0, 1, 2})
        EXPECT_TRUE(Pick(menu, {4, position}).picked) << position;
    EXPECT_EQ(Tail(Texts(menu, {4, 2}), 1), (std::vector<std::string>{"Alpha 150"}));
}

TEST_F(TTSL_ContextMenuSelectTest, AnObjectOfNoKnownKindIsLoggedAndGetsNoKindEntry)
{
    // Element type 11 has no kind.
    const TSIF_ObjectSpec odd(13, 11, true, kMenuCyan, 0, -3, -3, {});
    VX_LogCapture log;
    TTSL_ContextMenuSelect menu(3400, std::bitset<8>(), TPDF_PageScreenInfo(), {}, {}, {odd}, kMenuColors, 0);
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Texts()[0], "Unexpected object property type 11");
    EXPECT_EQ(Tail(Texts(menu, {0, 0}), 1), (std::vector<std::string>{"Select object"}));
    EXPECT_TRUE(Pick(menu, {0, 0}).picked);
    EXPECT_FALSE(Pick(menu, {0, 1}).picked);
}
}  // namespace
