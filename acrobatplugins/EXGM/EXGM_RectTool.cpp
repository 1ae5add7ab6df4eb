#include "EXGM/EXGM_RectTool.h"

#include "EXGM/EXGM_ArtBoxTool.h"
#include "EXGM/EXGM_BleedBoxTool.h"
#include "EXGM/EXGM_CropBoxTool.h"
#include "EXGM/EXGM_MediaBoxTool.h"
#include "EXGM/EXGM_TrimBoxTool.h"
#include "EXGM/EXGM_EditDialog.h"
#include "EXGM/EXGM_PageBoxes.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"

#include <algorithm>

namespace
{
// The colours of the box types when the plug-in has no colour resource.
constexpr int kDefaultColours[5][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}};
}  // namespace

void EXGM_RectTool::OnRegister() { LoadColour(); }

void EXGM_RectTool::AddListener(EXGM_GeometryListener* listener)
{
    if (listener && std::find(m_Listeners.begin(), m_Listeners.end(), listener) == m_Listeners.end())
        m_Listeners.push_back(listener);
}

void EXGM_RectTool::RemoveListener(EXGM_GeometryListener* listener)
{
    m_Listeners.erase(std::remove(m_Listeners.begin(), m_Listeners.end(), listener), m_Listeners.end());
}

void EXGM_RectTool::NotifyListeners(const HOST_FixedRect& rect)
{
    const std::vector<EXGM_GeometryListener*> listeners = m_Listeners;
    for (EXGM_GeometryListener* listener : listeners)
        listener->OnGeometryChanged(rect, GetBoxType());
}

void EXGM_RectTool::SetBoxInView(const HOST_FixedRect& rect, HOST_Word pageView)
{
    if (rect.left == m_Box.left && rect.top == m_Box.top && rect.right == m_Box.right && rect.bottom == m_Box.bottom)
        return;
    const HOST_PDPage page = EXGM_PageOfView(pageView);
    if (!page)
        return;
    EXGM_SetModDate(PDFL_PDCall139(page));
    NotifyListeners(rect);
    SetBox(page, rect);
    m_Box = rect;
}

void EXGM_RectTool::LoadColour()
{
    HOST_ColorValue colour;
    const int type = GetBoxType();
    colour.space = 1;
    for (int i = 0; i < 3; ++i)
        colour.value[i] = type >= 0 && type < 5 ? kDefaultColours[type][i] * 0x10000 / 255 : 0;
    XCHG_GetPDCLResource(GetResourceID(), &colour);
    m_Colour = colour;
    m_DimColour = colour;
    for (int i = 0; i < 4; ++i)
        m_DimColour.value[i] = colour.value[i] / 2;
}

EXGM_RectTool* EXGM_GetBoxTool(int boxType)
{
    static EXGM_MediaBoxTool media;
    static EXGM_CropBoxTool crop;
    static EXGM_TrimBoxTool trim;
    static EXGM_ArtBoxTool art;
    static EXGM_BleedBoxTool bleed;
    switch (boxType)
    {
    case 0: return &media;
    case 1: return &crop;
    case 2: return &trim;
    case 3: return &art;
    case 4: return &bleed;
    default: return nullptr;
    }
}
