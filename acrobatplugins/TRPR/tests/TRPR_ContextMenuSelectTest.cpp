// The select-by-property context menu: its entries, their numbers and
// enabled states, and the message each entry hands back when picked.

#include "GLIB/GLIB_FatalException.h"
#include "TRPR/view/TRPR_ContextMenuSelect.h"
#include "TRPR/messages/TRPR_SelectByPropertyMsg.h"
#include "TRPR/messages/TRPR_SelectTrapsOrBordersMsg.h"
#include "TRPR_TestSupport.h"
#include "testsupport/VX_LogCapture.h"
#include "win/WIN_Api.h"
#include "win/WIN_Script.h"

#include <gtest/gtest.h>

namespace
{
TSIF_ObjectSpec Object(std::uintptr_t id, std::int32_t type, std::int32_t mode, const TPDF_TintList& tints = {})
{
    return TSIF_ObjectSpec(id, type, true, tints, mode, -2, -2, {});
}

class TRPR_ContextMenuSelectTest : public ::testing::Test
{
protected:
    TRPR_ContextMenuSelectTest()
    {
        host.Load();
        owner = WIN_CreateWindow(nullptr);
    }

    // The data of the entry at the path of positions, or null.
    TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase> Pick(XCHG_ContextMenu& menu, std::vector<int> path)
    {
        WIN_ScriptPopupMenu(std::move(path));
        return menu.Track(owner, 0, 0, 0);
    }

    const TRPR_SelectByPropertyMsg* AsProperty(const TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase>& data)
    {
        return data ? dynamic_cast<const TRPR_SelectByPropertyMsg*>(data.get()) : nullptr;
    }
    const TRPR_SelectTrapsOrBordersMsg* AsTraps(const TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase>& data)
    {
        return data ? dynamic_cast<const TRPR_SelectTrapsOrBordersMsg*>(data.get()) : nullptr;
    }

    // Every text the open menus drew, in drawing order.
    std::vector<std::string> DrawnTexts(XCHG_ContextMenu& menu, std::vector<int> path)
    {
        WIN_ClearDrawLog();
        Pick(menu, std::move(path));
        std::vector<std::string> texts;
        for (const WIN_DrawRecord& record : WIN_DrawLog())
            if (record.text)
                texts.push_back(record.content);
        return texts;
    }

    TRPR_TestHost host;
    HWND owner = nullptr;
};
}  // namespace

TEST_F(TRPR_ContextMenuSelectTest, NothingUnderThePoint)
{
    TRPR_ContextMenuSelect menu(TRPR_ContextMenuSelect::kMenuId, {}, false, "Cyan/Yellow", {}, {}, true, false,
                                false, {}, 0);
    HMENU handle = menu.GetMenuHandle();
    ASSERT_EQ(GetMenuItemCount(handle), 9);
    // Separator, two border entries, separator, three for the selection, separator, deselect: 2301 to 2309.
    for (int position = 0; position < 9; ++position)
    {
        MENUITEMINFOA info;
        info.fMask = MIIM_ID;
        ASSERT_TRUE(GetMenuItemInfoA(handle, position, 1, &info));
        EXPECT_EQ(info.wID, static_cast<UINT>(2301 + position));
    }
    EXPECT_EQ(DrawnTexts(menu, {}),
              // The border entries show the two sides' swatches before their text.
              (std::vector<std::string>{" Select Cyan/Yellow border", " Select all Cyan/Yellow borders",
                                        "Select traps for selected objects", "Select borders for selected objects",
                                        "Select spread/choke for selected objects", "Deselect all"}));

    struct Case
    {
        int position;
        int type;  // -1: disabled, nothing picked
    };
    for (const Case& c : {Case{1, -1}, Case{2, -1}, Case{4, 3}, Case{5, -1}, Case{6, -1}, Case{8, 6}})
    {
        const auto data = Pick(menu, {c.position});
        if (c.type < 0)
        {
            EXPECT_FALSE(data) << c.position;
            continue;
        }
        const TRPR_SelectTrapsOrBordersMsg* message = AsTraps(data);
        ASSERT_NE(message, nullptr) << c.position;
        EXPECT_EQ(message->type, c.type);
        EXPECT_EQ(message->action, 0);
    }
}

TEST_F(TRPR_ContextMenuSelectTest, ObjectSubmenusAndTrapEntries)
{
    const TPDF_BoundaryID trap(std::vector<std::int32_t>{7}, std::vector<std::int32_t>{9});
    const std::vector<TSIF_ObjectSpec> objects{Object(7, TRPR_ContextMenuSelect::kFilled, 1, {{1.0, 1, 0}, {0.0, 1, 0}}),
                                               Object(9, TRPR_ContextMenuSelect::kCopydot, 0),
                                               Object(11, TRPR_ContextMenuSelect::kComplexBitmap, 0)};
    TRPR_ContextMenuSelect menu(TRPR_ContextMenuSelect::kMenuId, objects, true, "Cyan/Black", {trap}, {}, false,
                                false, false, {}, 1);
    ASSERT_EQ(GetMenuItemCount(menu.GetMenuHandle()), 3 + 1 + 2 + 1 + 3 + 1 + 1);

    EXPECT_EQ(DrawnTexts(menu, {0, 0}),
              (std::vector<std::string>{" Select filled object", " Select copydot image", " Select complex bitmap",
                                        " Select Cyan/Black trap", " Select all Cyan/Black traps",
                                        "Select traps for selected objects", "Select borders for selected objects",
                                        "Select spread/choke for selected objects", "Deselect all",
                                        "Select object", "Select object's traps", "Select object's traps and borders",
                                        "Select all filled objects set to overprint",
                                        " Select all 100/0 objects set to overprint",
                                        " Select all 100/0 fills set to overprint"}));
    EXPECT_EQ(DrawnTexts(menu, {1, 0})[9 + 1], "Select all Copydot images");
    const std::vector<std::string> bitmap = DrawnTexts(menu, {2, 0});
    EXPECT_EQ(std::vector<std::string>(bitmap.begin() + 9, bitmap.end()),
              (std::vector<std::string>{"Select object", "Select object's traps", "Select object's traps and borders",
                                        "Select object's spread/choke",
                                        "Select all complex bitmaps set to knock out"}));

    // Each object entry carries its kind, the action and the object.
    struct Case
    {
        std::vector<int> path;
        int kind;
        std::uintptr_t object;
    };
    for (const Case& c : {Case{{0, 0}, 0, 7}, Case{{0, 1}, 1, 7}, Case{{0, 2}, 2, 7}, Case{{0, 3}, 4, 7},
                          Case{{0, 4}, 5, 7}, Case{{0, 5}, 6, 7}, Case{{1, 1}, 4, 9}, Case{{2, 3}, 3, 11}})
    {
        const TRPR_SelectByPropertyMsg* message = AsProperty(Pick(menu, c.path));
        ASSERT_NE(message, nullptr) << c.path[0] << "," << c.path[1];
        EXPECT_EQ(message->type, c.kind);
        EXPECT_EQ(message->action, 1);
        EXPECT_EQ(message->objectSpec.GetObject(), c.object);
    }
    // The trap entries carry the trap list; with traps found, "all" is kind 2.
    for (auto [position, kind] : {std::pair{4, 0}, std::pair{5, 2}})
    {
        const TRPR_SelectTrapsOrBordersMsg* message = AsTraps(Pick(menu, {position}));
        ASSERT_NE(message, nullptr) << position;
        EXPECT_EQ(message->type, kind);
        EXPECT_EQ(message->action, 1);
        ASSERT_EQ(message->traps.size(), 1u);
        EXPECT_TRUE(message->traps[0] == trap);
        EXPECT_TRUE(message->borders.empty());
    }
}

TEST_F(TRPR_ContextMenuSelectTest, UnknownPropertyTypeIsFatal)
{
    VX_LogCapture log;
    EXPECT_THROW(TRPR_ContextMenuSelect(TRPR_ContextMenuSelect::kMenuId, {Object(1, 13, 0)}, false, "", {}, {},
                                        false, false, false, {}, 0),
                 GLIB_FatalException);
    ASSERT_FALSE(log.Texts().empty());
    EXPECT_EQ(log.Texts().back(), "Unexpected object property type 13");
}
