#pragma once
// XCHG_ToolBar: a tool bar of the suite's own, made from a name, a title and
// a placement record, with an end separator (hosts above 5) and a separator
// menu item; both live until the tool bar is destroyed.

#include "XCHG/XCHG_AVToolBarObj.h"

#include <cstdint>

class XCHG_AVMenuItemObj;

// The placement record that the host takes with a new tool bar (40 bytes,
// little-endian).
struct XCHG_ToolBarPlacement
{
    std::uint32_t size = 40;
    std::uint16_t reserved1 = 0;
    std::uint16_t reserved2 = 0;
    std::uint32_t reserved3 = 0;
    std::uint32_t docked = 1;
    std::int32_t limit1 = 2147483647;
    std::int32_t limit2 = 2147483647;
    std::uint32_t reserved4[4] = {0, 0, 0, 0};
};
static_assert(sizeof(XCHG_ToolBarPlacement) == 40);

extern const char* const gXCHG_ToolsMenuBarSeparatorName;  // "VAXO:VaxoToolsMenuBarSeparator"
extern const char* const gXCHG_EndToolBarSeparatorName;    // "VAXO:EndToolBarSeparator"

class XCHG_ToolBar : public XCHG_AVToolBarObj
{
public:
    XCHG_ToolBar() = default;
    ~XCHG_ToolBar() override;

    HOST_Word GetHostToolBar() override { return m_HostToolBar; }

    void Create(const char* name, const char* title, XCHG_ToolBarPlacement& placement);
    // Puts the item at the top of the host menu that belongs to the name,
    // above a separator made when the menu holds a single item.
    void AddMenuItem(const char* name, XCHG_AVMenuItemObj& item);

    HOST_Word GetEndSeparator() const { return m_EndSeparator; }
    HOST_Word GetSeparatorMenuItem() const { return m_SeparatorItem; }

private:
    HOST_Word m_HostToolBar = 0;
    HOST_Word m_EndSeparator = 0;
    HOST_Word m_SeparatorItem = 0;
};
