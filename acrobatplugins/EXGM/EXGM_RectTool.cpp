#include "EXGM/EXGM_RectTool.h"

#include "EXGM/EXGM_ArtBoxTool.h"
#include "EXGM/EXGM_BleedBoxTool.h"
#include "EXGM/EXGM_CropBoxTool.h"
#include "EXGM/EXGM_DrawingSuspension.h"
#include "EXGM/EXGM_MediaBoxTool.h"
#include "EXGM/EXGM_TrimBoxTool.h"
#include "EXGM/EXGM_EditDialog.h"
#include "EXGM/EXGM_EditDialogTool.h"
#include "EXGM/EXGM_PageBoxes.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_Utils.h"

#include <algorithm>
#include <map>
#include <utility>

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

constexpr unsigned kCursorFallingDiagonal = 1001;
constexpr unsigned kCursorRisingDiagonal = 1002;
constexpr unsigned kCursorHorizontal = 1003;
constexpr unsigned kCursorVertical = 1004;
constexpr unsigned kCursorMove = 1005;

// A drag cursor, loaded once and kept (0 when the plug-in has none).
HOST_Word DragCursor(unsigned id)
{
    static std::map<unsigned, HOST_Word> loaded;
    auto found = loaded.find(id);
    if (found == loaded.end())
        found = loaded.emplace(id, reinterpret_cast<HOST_Word>(XCHG_LoadCursor(id))).first;
    return found->second;
}

XCHG_Rect16 AsRect16(const HOST_DevRect& r)
{
    XCHG_Rect16 out;
    out.left = r.left;
    out.top = r.top;
    out.right = r.right;
    out.bottom = r.bottom;
    return out;
}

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
    const HOST_DevRect old = BoxToDevice(pageView, m_Box);
    EXGM_SetModDate(PDFL_PDCall139(page));
    NotifyListeners(rect);
    SetBox(page, rect);
    m_Box = rect;
    DrawBox(pageView);

    const HOST_DevRect now = BoxToDevice(pageView, rect);
    const HOST_DevRect p = PageBounds(pageView);
    auto repaint = [&](const HOST_DevRect& strip) {
        XCHG_AVCall408(pageView, &strip);
        XCHG_AVCall127(pageView);
    };
    if (now.top != old.top)
        repaint(BoxDevRect(p.left - 2, old.top, p.right + 2, old.top + 1));
    if (now.left != old.left)
        repaint(BoxDevRect(old.left, p.top - 2, old.left + 1, p.bottom + 2));
    if (now.bottom != old.bottom)
        repaint(BoxDevRect(p.left - 2, old.bottom - 1, p.right + 2, old.bottom));
    if (now.right != old.right)
        repaint(BoxDevRect(old.right - 1, p.top - 2, old.right, p.bottom + 2));
    DrawBox(pageView);
}

HOST_FixedRect EXGM_RectTool::DeviceToPageRect(HOST_Word pageView, const HOST_DevRect& device,
                                               const HOST_DevRect& start, const HOST_FixedRect& startPage)
{
    HOST_DevRect d = device;
    if (d.left > d.right)
        std::swap(d.left, d.right);
    if (d.top > d.bottom)
        std::swap(d.top, d.bottom);
    HOST_FixedRect r{};
    XCHG_AVCall414(pageView, &d, &r);
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.bottom > r.top)
        std::swap(r.bottom, r.top);

    const HOST_PDPage page = EXGM_PageOfView(pageView);
    const int rotation = page ? PDFL_PDPageGetRotate(page) : 0;
    // For each device edge (top, bottom, left, right): the page edge it shows.
    HOST_Fixed HOST_FixedRect::* const byRotation[4][4] = {
        {&HOST_FixedRect::top, &HOST_FixedRect::bottom, &HOST_FixedRect::left, &HOST_FixedRect::right},
        {&HOST_FixedRect::left, &HOST_FixedRect::right, &HOST_FixedRect::bottom, &HOST_FixedRect::top},
        {&HOST_FixedRect::bottom, &HOST_FixedRect::top, &HOST_FixedRect::right, &HOST_FixedRect::left},
        {&HOST_FixedRect::right, &HOST_FixedRect::left, &HOST_FixedRect::top, &HOST_FixedRect::bottom}};
    int row = -1;
    switch (rotation)
    {
    case 0: row = 0; break;
    case 90: row = 1; break;
    case 180: row = 2; break;
    case 270: row = 3; break;
    default: return r;
    }
    const bool same[4] = {d.top == start.top, d.bottom == start.bottom, d.left == start.left,
                          d.right == start.right};
    for (int edge = 0; edge < 4; ++edge)
        if (same[edge])
            r.*byRotation[row][edge] = startPage.*byRotation[row][edge];
    return r;
}

bool EXGM_RectTool::OnAdjustCursor(HOST_Word pageView, std::int16_t x, std::int16_t y)
{
    if (!IsActive())
        return false;
    const HOST_DevRect b = BoxToDevice(pageView, m_Box);
    unsigned id = 0;
    switch (XCHG_RectEdgeHitWide(x, y, AsRect16(b)))
    {
    case 1:
    case 4: id = kCursorVertical; break;
    case 2:
    case 8: id = kCursorHorizontal; break;
    case 3:
    case 12: id = kCursorFallingDiagonal; break;
    case 6:
    case 9: id = kCursorRisingDiagonal; break;
    case 15: id = kCursorMove; break;
    default: break;
    }
    HOST_Word cursor = id ? DragCursor(id) : 0;
    if (!cursor)
        cursor = XCHG_AVCall159(0);
    XCHG_AVCall160(cursor);
    return true;
}

bool EXGM_RectTool::OnClick(HOST_Word pageView, std::int16_t x, std::int16_t y, HOST_Word, std::int32_t)
{
    if (!IsActive())
        return false;
    // Resumed on every way out, a host error while tracking included.
    EXGM_DrawingSuspension suspension(pageView);
    HOST_DevRect b = BoxToDevice(pageView, m_Box);
    const HOST_DevRect start = b;
    const HOST_FixedRect startPage = m_Box;
    const HOST_DevRect p = PageBounds(pageView);
    const int edges = XCHG_RectEdgeHitWide(x, y, AsRect16(b));
    const bool top = edges & XCHG_kEdgeTop;
    const bool bottom = edges & XCHG_kEdgeBottom;
    const bool left = edges & XCHG_kEdgeLeft;
    const bool right = edges & XCHG_kEdgeRight;

    // The moved edges extended across the page, inverted on the view.
    auto feedback = [&] {
        if (top || bottom)
        {
            const HOST_DevRect band =
                BoxDevRect(p.left - 2, top ? b.top : p.top - 2, p.right + 2, bottom ? b.bottom : p.bottom + 2);
            XCHG_AVCall129(pageView, reinterpret_cast<HOST_Word>(&band));
        }
        if (left || right)
        {
            const HOST_DevRect band =
                BoxDevRect(left ? b.left : p.left - 2, p.top - 2, right ? b.right : p.right + 2, p.bottom + 2);
            XCHG_AVCall129(pageView, reinterpret_cast<HOST_Word>(&band));
        }
    };
    feedback();
    std::int16_t lastX = x;
    std::int16_t lastY = y;
    while (XCHG_AVCall157())
    {
        std::int16_t mx = lastX;
        std::int16_t my = lastY;
        XCHG_AVCall132(pageView, reinterpret_cast<HOST_Word>(&mx), reinterpret_cast<HOST_Word>(&my));
        if (mx == lastX && my == lastY)
            continue;
        feedback();
        const int dx = mx - lastX;
        const int dy = my - lastY;
        lastX = mx;
        lastY = my;
        if (top)
            b.top = static_cast<std::int16_t>(b.top + dy);
        if (bottom)
            b.bottom = static_cast<std::int16_t>(b.bottom + dy);
        if (left)
            b.left = static_cast<std::int16_t>(b.left + dx);
        if (right)
            b.right = static_cast<std::int16_t>(b.right + dx);
        feedback();
        NotifyListeners(DeviceToPageRect(pageView, b, start, startPage));
    }
    feedback();
    SetBoxInView(DeviceToPageRect(pageView, b, start, startPage), pageView);
    return true;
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
