#include "EXGM/EXGM_RectTool.h"

#include "EXGM/EXGM_ArtBoxTool.h"
#include "EXGM/EXGM_BleedBoxTool.h"
#include "EXGM/EXGM_CropBoxTool.h"
#include "EXGM/EXGM_MediaBoxTool.h"
#include "EXGM/EXGM_TrimBoxTool.h"
#include "EXGM/EXGM_EditDialog.h"
#include "EXGM/EXGM_EditDialogTool.h"
#include "EXGM/EXGM_PageBoxes.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"

#include <algorithm>

namespace
{
// The colours of the box types when the plug-in has no colour resource.
constexpr int kDefaultColours[5][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}};
HOST_DevRect BoxDevRect(int left, int top, int right, int bottom)
{
    HOST_DevRect r;
    r.left = static_cast<std::int16_t>(left);
    r.top = static_cast<std::int16_t>(top);
    r.right = static_cast<std::int16_t>(right);
    r.bottom = static_cast<std::int16_t>(bottom);
    return r;
}

// The page shown in the view, acquired afresh by its number from its
// document and released when the holder goes (also on a host error).
class BoxPageHolder
{
public:
    explicit BoxPageHolder(HOST_Word pageView)
    {
        const HOST_PDPage shown = EXGM_PageOfView(pageView);
        if (!shown)
            return;
        m_Page = PDFL_PDCall84(PDFL_PDCall139(shown), PDFL_PDCall137(shown));
    }
    ~BoxPageHolder()
    {
        if (m_Page)
            PDFL_PDCall138(m_Page);
    }
    BoxPageHolder(const BoxPageHolder&) = delete;
    BoxPageHolder& operator=(const BoxPageHolder&) = delete;
    HOST_PDPage Get() const { return m_Page; }

private:
    HOST_PDPage m_Page = nullptr;
};

HOST_DevRect BoxToDevice(HOST_Word pageView, const HOST_FixedRect& rect)
{
    HOST_DevRect device{};
    XCHG_AVCall413(pageView, &rect, &device);
    return device;
}

HOST_DevRect PageBounds(HOST_Word pageView)
{
    HOST_DevRect device{};
    XCHG_AVCall406(pageView, &device);
    return device;
}
}  // namespace

void EXGM_RectTool::OnRegister() { LoadColour(); }

void EXGM_RectTool::OnActivate(bool)
{
    if (const HOST_Word pageView = EXGM_FrontPageView())
        DrawBox(pageView);
}

void EXGM_RectTool::OnDeactivate()
{
    if (const HOST_Word pageView = EXGM_FrontPageView())
        DrawBox(pageView);
}

void EXGM_RectTool::DrawBox(HOST_Word pageView)
{
    BoxPageHolder page(pageView);
    if (!page.Get())
        return;
    GetBox(page.Get(), &m_Box);
    const HOST_DevRect b = BoxToDevice(pageView, m_Box);
    const HOST_DevRect p = PageBounds(pageView);
    XCHG_AVCall114(pageView, reinterpret_cast<HOST_Word>(&m_DimColour));
    const HOST_DevRect across = BoxDevRect(b.left, p.top - 2, b.right, p.bottom + 2);
    const HOST_DevRect down = BoxDevRect(p.left - 2, b.top, p.right + 2, b.bottom);
    XCHG_AVCall410(pageView, &across, 1, nullptr, 0);
    XCHG_AVCall410(pageView, &down, 1, nullptr, 0);
    if (!IsActive())
        return;
    XCHG_AVCall114(pageView, reinterpret_cast<HOST_Word>(&m_Colour));
    XCHG_AVCall410(pageView, &b, 1, nullptr, 0);
}

void EXGM_RectTool::EraseBox(HOST_Word pageView)
{
    const HOST_DevRect b = BoxToDevice(pageView, m_Box);
    const HOST_DevRect p = PageBounds(pageView);
    const HOST_DevRect strips[4] = {BoxDevRect(b.left, p.top - 1, b.left + 1, p.bottom + 1),
                                    BoxDevRect(b.right - 1, p.top - 1, b.right, p.bottom + 1),
                                    BoxDevRect(p.left - 1, b.top, p.right + 1, b.top + 1),
                                    BoxDevRect(p.left - 1, b.bottom - 1, p.right + 1, b.bottom)};
    for (const HOST_DevRect& strip : strips)
        XCHG_AVCall408(pageView, &strip);
}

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
