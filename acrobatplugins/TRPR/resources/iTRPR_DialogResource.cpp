#include "TRPR/resources/iTRPR_DialogResource.h"

#include "win/WIN_Api.h"

void iTRPR_RegisterDialogResource(std::int32_t resourceID, std::int32_t cx, std::int32_t cy,
                                  std::initializer_list<iTRPR_ItemUnits> items)
{
    ADM_Model& model = ADM_GetModel();
    if (model.resources.count(resourceID))
        return;
    const auto units = static_cast<std::int32_t>(GetDialogBaseUnits());
    const std::int32_t baseX = units & 0xFFFF;
    const std::int32_t baseY = (units >> 16) & 0xFFFF;
    ADM_DialogTemplate t;
    t.width = cx * baseX / 4;
    t.height = cy * baseY / 8;
    for (const iTRPR_ItemUnits& item : items)
    {
        const std::int32_t left = item.x * baseX / 4;
        const std::int32_t top = item.y * baseY / 8;
        t.items.push_back({item.id, item.type,
                           ADM_Rect{left, top, left + item.cx * baseX / 4, top + item.cy * baseY / 8},
                           item.text, 0});
    }
    model.AddDialogResource(resourceID, std::move(t));
}
