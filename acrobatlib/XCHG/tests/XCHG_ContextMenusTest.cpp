// Context menus: picks through the scripted popup menu (entries, submenus,
// nothing), the submenu search of tracking, and the text-and-swatch drawer.

#include <gtest/gtest.h>

#include "XCHG/XCHG_ContextMenu.h"
#include "XCHG/XCHG_ContextTextSwatch.h"
#include "XCHG/XCHG_Utils.h"
#include "XCHG/iXCHG_WinContextMenuImpl.h"
#include "XCHG_TestHost.h"
#include "testsupport/VX_LogCapture.h"
#include "win/WIN_Api.h"
#include "win/WIN_Script.h"

#include <string>
#include <vector>

namespace
{
struct TagData : XCHG_ContextItemDataBase
{
    explicit TagData(int t) : tag(t) {}
    XCHG_ContextItemDataBase* Clone() const override { return new TagData(tag); }
    int tag;
};

XCHG_ContextItem Entry(int command, const std::string& text, int tag, bool enabled = true)
{
    XCHG_ContextItem item;
    item.commandId = command;
    item.enabled = enabled ? 1 : 0;
    item.drawer = TMPL_ReferenceCountPointer<XCHG_ContextItemDrawerBase>(
        new XCHG_ContextTextSwatch(text, 65535, 0, 0));
    item.data = TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase>(new TagData(tag));
    return item;
}

int TagOf(const TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase>& data)
{
    return data ? static_cast<TagData*>(data.get())->tag : 0;
}

TEST(XCHG_ContextMenuTest, PicksReturnTheirEntriesData)
{
    XCHG_TestHost host;
    HWND owner = WIN_CreateWindow(nullptr);
    LONG_PTR ownProc = GetWindowLongA(owner, GWL_WNDPROC);
    std::size_t objects = WIN_LiveGdiObjects();
    {
        XCHG_ContextMenu empty;
        EXPECT_FALSE(empty.Track(owner, 1, 1, 0));  // never got an entry
        EXPECT_FALSE(empty.IsBuilt());

        XCHG_ContextMenu menu;
        XCHG_ContextMenu sub(7, 0);
        ASSERT_TRUE(sub.AddItem(Entry(71, "Seventy-one", 71)));
        ASSERT_TRUE(sub.AddItem(Entry(72, "Grey", 72, false)));
        ASSERT_TRUE(menu.AddItem(Entry(1, "Cyan {swatch} ink", 1)));
        XCHG_ContextItem separator;
        separator.separator = 1;
        ASSERT_TRUE(menu.AddItem(separator));
        XCHG_ContextItem opener = Entry(0, "More", 0);
        opener.submenu = sub;
        ASSERT_TRUE(menu.AddItem(opener));
        ASSERT_TRUE(menu.AddItem(Entry(3, "Three", 3)));
        EXPECT_EQ(GetMenuItemCount(menu.GetMenuHandle()), 4);

        struct Case
        {
            std::vector<int> pick;
            int tag;
        };
        for (const Case& c : {Case{{0}, 1}, Case{{3}, 3}, Case{{2, 0}, 71}, Case{{2, 1}, 0}, Case{{1}, 0},
                              Case{{}, 0}, Case{{9}, 0}})
        {
            WIN_ClearDrawLog();
            WIN_ScriptPopupMenu(c.pick);
            EXPECT_EQ(TagOf(menu.Track(owner, 10.9, 20.2, 0)), c.tag) << c.pick.size();
            EXPECT_EQ(GetWindowLongA(owner, GWL_WNDPROC), ownProc);  // given back after tracking
        }
        // Every entry of an open menu was drawn by its drawer.
        WIN_ScriptPopupMenu({2, 0});
        WIN_ClearDrawLog();
        menu.Track(owner, 0, 0, 0);
        std::vector<std::string> texts;
        for (const WIN_DrawRecord& record : WIN_DrawLog())
            if (record.text)
                texts.push_back(record.content);
        EXPECT_EQ(texts, (std::vector<std::string>{"Cyan ", " ink", "More", "Three", "Seventy-one", "Grey"}));

        // A copy shares the popup menu.
        XCHG_ContextMenu copy = menu;
        EXPECT_EQ(copy.GetMenuHandle(), menu.GetMenuHandle());
    }
    EXPECT_EQ(WIN_LiveMenus(), 0u);
    EXPECT_EQ(WIN_LiveGdiObjects(), objects);
}

// Reports a scripted submenu identifier and command in place of tracking.
class ReportingMenu : public iXCHG_WinContextMenuImpl
{
public:
    ReportingMenu() : iXCHG_WinContextMenuImpl(5, 0) {}
    std::int32_t submenu = -1;
    std::int32_t command = 0;
    bool TrackMenu(HWND, double, double, std::int32_t& s, std::int32_t& c, std::int32_t) override
    {
        s = submenu;
        c = command;
        return c != 0;
    }
};

TEST(XCHG_ContextMenuTest, TrackingFindsTheSubmenuByItsIdentifier)
{
    XCHG_TestHost host;
    XCHG_ContextMenu sub(7, 0);
    sub.AddItem(Entry(71, "a", 71));
    ReportingMenu menu;
    menu.AddItem(Entry(1, "b", 1));
    XCHG_ContextItem opener = Entry(0, "c", 0);
    opener.submenu = sub;
    menu.AddItem(opener);

    menu.submenu = 5, menu.command = 1;  // its own identifier
    EXPECT_EQ(TagOf(menu.Track(nullptr, 0, 0, 0)), 1);
    menu.submenu = 7, menu.command = 71;
    EXPECT_EQ(TagOf(menu.Track(nullptr, 0, 0, 0)), 71);
    VX_LogCapture log;
    menu.submenu = 9;
    EXPECT_FALSE(menu.Track(nullptr, 0, 0, 0));
    menu.submenu = -1, menu.command = 404;
    EXPECT_FALSE(menu.Track(nullptr, 0, 0, 0));
    ASSERT_EQ(log.Size(), 2u);
    EXPECT_EQ(log.Texts()[0], "Contextual Menu Error : couldn't find submenu : 9");
    EXPECT_EQ(log.Texts()[1].rfind("Error ::GetMenuItemInfo() The specified resource name", 0), 0u) << log.Texts()[1];
}

TEST(XCHG_ContextTextSwatchTest, SizesAndColours)
{
    XCHG_TestHost host;
    HDC dc = GetDC(nullptr);
    auto extent = [&](const std::string& text) { return XCHG_GetTextExtent(text, dc); };
    double side = extent("").height - 2;
    ASSERT_GT(side, 0);
    struct Case
    {
        const char* text;
        bool twoColours;
        double width;
        double height;
    };
    for (const Case& c : {Case{"Plain", false, 4 + extent("Plain").width, 2 + extent("Plain").height},
                          Case{"Ink {swatch}", false, 4 + extent("Ink ").width + side + 2, 2 + extent("Ink ").height},
                          Case{"A{swatch}B", true, 4 + extent("A").width + 2 * side + 1 + extent("B").width,
                               2 + extent("A").height}})
    {
        XCHG_ContextTextSwatch swatch = c.twoColours ? XCHG_ContextTextSwatch(c.text, 1, 2, 3, 4, 5, 6)
                                                     : XCHG_ContextTextSwatch(c.text, 1, 2, 3);
        XCHG_ContextSize size = swatch.Measure({dc, nullptr});
        EXPECT_DOUBLE_EQ(size.width, c.width) << c.text;
        EXPECT_DOUBLE_EQ(size.height, c.height) << c.text;
    }
    ReleaseDC(nullptr, dc);

    XCHG_ContextTextSwatch::Color colour{32768, 0, 65535};
    EXPECT_EQ(XCHG_ContextTextSwatch::ToColorRef(colour), RGB(127, 0, 255));
}

TEST(XCHG_ContextTextSwatchTest, DrawingPlainSelectedAndGreyEntries)
{
    XCHG_TestHost host;
    HDC dc = GetDC(nullptr);
    DRAWITEMSTRUCT item;
    item.hDC = dc;
    item.rcItem = RECT{10, 20, 200, 40};
    auto rectangles = [] {
        std::vector<WIN_DrawRecord> found;
        for (const WIN_DrawRecord& record : WIN_DrawLog())
            if (!record.text)
                found.push_back(record);
        return found;
    };

    // Two colours: the squares share a border column, the text goes after them.
    XCHG_ContextTextSwatch two("Mix {swatch} done", 65535, 0, 0, 0, 0, 65535);
    two.Measure({dc, nullptr});
    int side = static_cast<int>(two.GetSwatchSide());
    WIN_ClearDrawLog();
    item.itemState = ODS_SELECTED;
    two.Draw({dc, &item});
    std::vector<WIN_DrawRecord> drawn = rectangles();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].brush, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(drawn[0].rect.left, 10);
    EXPECT_EQ(drawn[1].brush, RGB(255, 0, 0));
    EXPECT_EQ(drawn[1].pen, GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(drawn[2].brush, RGB(0, 0, 255));
    EXPECT_EQ(drawn[2].rect.left, drawn[1].rect.left + side - 1);
    EXPECT_EQ(drawn[1].rect.right - drawn[1].rect.left, side);
    EXPECT_EQ(drawn[1].rect.top, 20 + 1 + 1);
    ASSERT_EQ(WIN_DrawLog().back().content, " done");
    EXPECT_EQ(WIN_DrawLog().back().textColor, GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(WIN_DrawLog().back().rect.left, drawn[2].rect.right + 1);

    // Grey: the square is filled with the background, the text grey.
    XCHG_ContextTextSwatch grey("Off{swatch}", 0, 65535, 0);
    WIN_ClearDrawLog();
    item.itemState = ODS_GRAYED;
    grey.Draw({dc, &item});
    drawn = rectangles();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].brush, GetSysColor(COLOR_MENU));
    EXPECT_EQ(drawn[1].pen, GetSysColor(COLOR_GRAYTEXT));

    // No marker: plain text, no square.
    XCHG_ContextTextSwatch plain("Just text", 1, 1, 1);
    EXPECT_FALSE(plain.HasSwatch());
    WIN_ClearDrawLog();
    item.itemState = 0;
    plain.Draw({dc, &item});
    EXPECT_EQ(rectangles().size(), 1u);
    EXPECT_EQ(WIN_DrawLog().back().content, "Just text");
    EXPECT_EQ(WIN_DrawLog().back().textColor, GetSysColor(COLOR_MENUTEXT));
    EXPECT_EQ(WIN_DrawLog().back().rect.left, 12);
    ReleaseDC(nullptr, dc);
}
}  // namespace
