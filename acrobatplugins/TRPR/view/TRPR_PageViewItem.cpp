#include "TRPR/view/TRPR_PageViewItem.h"

#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_Message.h"
#include "GRPH/GRPH_PathOperator.h"
#include "GRPH/GRPH_Utils.h"
#include "PDFL/PDFL_HostCallbackGuard.h"
#include "TINF/TINF_ObjectsAtXYInterface.h"
#include "TINF/TINF_PagePropertiesInterface.h"
#include "TRPR/view/TRPR_ContextMenuSelect.h"
#include "TRPR/messages/TRPR_DebugTrapMsg.h"
#include "TRPR/messages/TRPR_MagnificationMsg.h"
#include "TRPR/view/TRPR_Render.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "ADMW/ADMW_Utils.h"
#include "win/WIN_Api.h"
#include "TRPR/messages/TRPR_PanZoomMsg.h"
#include "TRPR/messages/TRPR_SelectByPositionMsg.h"
#include "TRPR/messages/TRPR_UpdateTrapPathMsg.h"
#include "TRPR/screening/TTSL_ContextMenuSelect.h"
#include "XCHG/XCHG_WinCalls5.h"
#include "adm/ADM_Suites.h"

#include <algorithm>
#include <bitset>
#include <climits>
#include <cmath>
#include <map>
#include <string>

TRPR_PageViewItem::TRPR_PageViewItem(TRPR_ToolMode toolMode) : m_ToolMode(toolMode) {}

TRPR_PageViewItem::~TRPR_PageViewItem() { Destroy(); }

ADMItemRef TRPR_PageViewItem::Create(ADMDialogRef dialog, std::int32_t itemID, const ADM_Rect& bounds,
                                     TINF_ObjectsAtXYInterface* objectsAtXY,
                                     TINF_PagePropertiesInterface* pageProperties,
                                     const GLIB_MessageDispatcher& dispatcher)
{
    SetInterfaces(objectsAtXY, pageProperties, dispatcher);
    ADMItemRef item = BaseADMItem::Create(dialog, itemID, kADMUserType, bounds);
    if (!item)
        return item;
    ADM_ItemSetMask(item, kTrackMask);
    m_Window = ADM_ItemGetWindowRef(item);
    m_Drawer = ADM_DrawerCreate(m_Window, ADM_ItemGetLocalRect(item), 0);
    if (m_Window)
        XCHG_WinCall1(reinterpret_cast<HOST_Word>(m_Window));
    return item;
}

void TRPR_PageViewItem::SetInterfaces(TINF_ObjectsAtXYInterface* objectsAtXY,
                                      TINF_PagePropertiesInterface* pageProperties,
                                      const GLIB_MessageDispatcher& dispatcher)
{
    m_ObjectsAtXY = objectsAtXY;
    m_PageProperties = pageProperties;
    m_Dispatcher = dispatcher;
}

void TRPR_PageViewItem::Destroy()
{
    if (m_Drawer)
    {
        ADM_DrawerDestroy(m_Drawer);
        m_Drawer = nullptr;
    }
    if (m_Window)
    {
        HWND window = m_Window;
        m_Window = nullptr;
        try
        {
            XCHG_WinCall2(reinterpret_cast<HOST_Word>(window));
        }
        catch (...)
        {
            // The host has gone before the dialog.
        }
    }
}

void TRPR_PageViewItem::SetMode(TRPR_PageViewMode mode)
{
    if (!m_TrapPath.IsEmpty() && mode >= TRPR_kSelectObjectsMode && mode <= TRPR_kSelectBordersMode)
        ClearTrapPath();
    m_BaseMode = m_EffectiveMode = mode;
}

void TRPR_PageViewItem::SetUp(const GRPH_Point& centre, double magnification, const GRPH_Rect& pageRect,
                              int rotation)
{
    double width = 0.0, height = 0.0;
    if (fItem)
    {
        const ADM_Rect local = GetLocalRect();
        width = local.right, height = local.bottom;
    }
    const GRPH_Point clamped(std::clamp(centre.x, std::min(pageRect.x0, pageRect.x1), std::max(pageRect.x0, pageRect.x1)),
                             std::clamp(centre.y, std::min(pageRect.y0, pageRect.y1), std::max(pageRect.y0, pageRect.y1)));
    m_PageView.SetUp(clamped, magnification, pageRect, width, height, rotation);
    UpdatePageArea();
    if (!(clamped == centre))
        SendPanZoom(false);
}

void TRPR_PageViewItem::Clear()
{
    m_PageView.Clear();
    UpdatePageArea();
}

void TRPR_PageViewItem::SetCenter(const GRPH_Point& centre)
{
    m_PageView.SetCenter(centre);
    UpdatePageArea();
}

void TRPR_PageViewItem::SetViewSize(double width, double height)
{
    m_PageView.SetViewSize(width, height);
    UpdatePageArea();
}

void TRPR_PageViewItem::SetRotation(int rotation)
{
    m_PageView.SetRotation(rotation);
    UpdatePageArea();
}

void TRPR_PageViewItem::SetMagnification(double magnification)
{
    m_PageView.SetMagnification(magnification);
    UpdatePageArea();
}

double TRPR_PageViewItem::GetSelectionDistance() const { return kSelectionPixels / m_PageView.GetMagnification(); }

double TRPR_PageViewItem::PixelsToPage(double n) const { return n / m_PageView.GetMagnification(); }

GRPH_Point TRPR_PageViewItem::ViewToPage(const GRPH_Point& viewPoint) const
{
    return m_PageView.ViewToPage(viewPoint);
}

GRPH_Rect TRPR_PageViewItem::ViewToPage(const GRPH_Rect& viewRect) const
{
    GRPH_Rect r(m_PageView.ViewToPage(GRPH_Point(viewRect.x0, viewRect.y0)));
    r.AddPoint(m_PageView.ViewToPage(GRPH_Point(viewRect.x1, viewRect.y1)));
    return r;
}

void TRPR_PageViewItem::ClearTrapPath()
{
    m_TrapPath.Clear();
    m_SelectedOperator = m_SelectedPoint = -1;
    if (fItem)
    {
        Invalidate();
        Update();
    }
    SendTrapPathChanged();
}

void TRPR_PageViewItem::UpdatePageArea()
{
    if (!m_PageView.IsUsable())
    {
        m_PageLeft = m_PageTop = m_PageRight = m_PageBottom = 0;
        return;
    }
    const GRPH_Rect r = m_PageView.GetPageRectInView();
    auto toInt = [](double v) {
        return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    };
    m_PageLeft = toInt(r.x0), m_PageTop = toInt(r.y0), m_PageRight = toInt(r.x1), m_PageBottom = toInt(r.y1);
}

void TRPR_PageViewItem::SendPanZoom(bool intermediate)
{
    TRPR_PanZoomMsg message(m_PageView.GetVisiblePageRect(), intermediate);
    m_Dispatcher.Send(message);
}

void TRPR_PageViewItem::SendTrapPathChanged() { m_Dispatcher.Send(TRPR_UpdateTrapPathMsg()); }

namespace
{
constexpr const char* kItemSourceFile = "TRPR_PageViewItem";
// The screening context menu numbers its entries from here.
constexpr std::int32_t kScreeningMenuId = 3400;

[[noreturn]] void ItemFatal(const std::string& text, int line)
{
    GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), kItemSourceFile, line);
    throw GLIB_FatalException(L"");  // the log has thrown already
}

int ItemTrunc(double v)
{
    return static_cast<int>(std::clamp(std::trunc(v), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Cursor resources of the modes.
constexpr int kItemCursorSelectObjects = 1400;
constexpr int kItemCursorZoomIn = 1403;
constexpr int kItemCursorZoomOut = 1404;
constexpr int kItemCursorNoZoom = 1405;
constexpr int kItemCursorPan = 1406;
constexpr int kItemCursorPanning = 1407;
constexpr int kItemCursorOnPathPoint = 1408;
constexpr int kItemCursorPathPen = 1409;
constexpr int kItemArrowCursor = 0;

constexpr char kItemDebugOn = 14;
constexpr char kItemDebugOff = 15;
constexpr char kItemBackspace = 8;
constexpr char kItemDelete = 127;
}  // namespace

double TRPR_PageViewItem::LocalWidth() const { return fItem ? GetLocalRect().right : m_PageView.GetViewWidth(); }

double TRPR_PageViewItem::LocalHeight() const
{
    return fItem ? GetLocalRect().bottom : m_PageView.GetViewHeight();
}

void TRPR_PageViewItem::PreviewScrollTo(const GRPH_Point& p)
{
    m_Panning = true;
    const double m = m_PageView.GetMagnification();
    const double dx = m_PageView.GetCenter().x - p.x, dy = m_PageView.GetCenter().y - p.y;
    double ox = 0.0, oy = 0.0;
    switch (m_PageView.GetRotation())
    {
    case 0: ox = m * dx, oy = -m * dy; break;
    case 90: ox = m * dy, oy = m * dx; break;
    case 180: ox = -m * dx, oy = m * dy; break;
    case 270: ox = -m * dy, oy = -m * dx; break;
    default: ItemFatal("Invalid return value from PDFL_PDPageGetRotate: " + std::to_string(m_PageView.GetRotation()), __LINE__);
    }
    m_ScrollDX = m_PageView.FitsHorizontally() ? 0 : ItemTrunc(ox);
    m_ScrollDY = m_PageView.FitsVertically() ? 0 : ItemTrunc(oy);
}

void TRPR_PageViewItem::Draw(ADMDrawerRef drawer)
{
    if (m_Suspended)
        return;
    if (m_PanZoomPending)
    {
        SendPanZoom(false);
        m_PanZoomPending = false;
        return;
    }
    const ADM_Rect local = fItem ? GetLocalRect() : ADM_Rect{};
    if (!m_PageView.IsUsable())
    {
        if (drawer)
            ADM_DrawerClearRect(drawer, local);
        return;
    }
    const double r = m_PageView.GetMagnificationModel().GetOvershootRatio();
    const int w = local.right - local.left, h = local.bottom - local.top;
    int ox = 0, oy = 0;
    if (r > 1.0)
    {
        ox = ItemTrunc((r - 1.0) * w * 0.5 / r);
        oy = ItemTrunc(-(r - 1.0) * h * 0.5 / r);
    }
    int left = m_PageLeft, top = m_PageTop, right = m_PageRight, bottom = m_PageBottom;
    if (m_Panning)
    {
        left = std::clamp(left + m_ScrollDX, static_cast<int>(local.left), static_cast<int>(local.right));
        right = std::clamp(right + m_ScrollDX, static_cast<int>(local.left), static_cast<int>(local.right));
        top = std::clamp(top + m_ScrollDY, static_cast<int>(local.top), static_cast<int>(local.bottom));
        bottom = std::clamp(bottom + m_ScrollDY, static_cast<int>(local.top), static_cast<int>(local.bottom));
        ox = ItemTrunc(ox - m_ScrollDX / r);
        oy = ItemTrunc(oy - m_ScrollDY / r);
    }
    Paint(left, top, right, bottom, ox, oy, r);
    if (fItem)
        ADM_ItemDefaultDraw(fItem, drawer);
}

void TRPR_PageViewItem::Paint(int left, int top, int right, int bottom, int sourceX, int sourceY, double ratio)
{
    if (!m_Window)
        return;
    const ADM_Rect local = GetLocalRect();
    const RECT whole{local.left, local.top, local.right, local.bottom};
    InvalidateRect(m_Window, &whole, 0);
    HDC dc = GetDC(m_Window);
    // Grey around the page: the view outside the target rectangle.
    HGDIOBJ brush = CreateSolidBrush(RGB(100, 100, 100));
    HGDIOBJ pen = CreatePen(0, 1, RGB(100, 100, 100));
    HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
    const RECT bands[4] = {{local.left, local.top, local.right, top},
                           {local.left, bottom, local.right, local.bottom},
                           {local.left, top, left, bottom},
                           {right, top, local.right, bottom}};
    for (const RECT& band : bands)
        if (band.right > band.left && band.bottom > band.top)
            Rectangle(dc, band.left, band.top, band.right, band.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);

    if (TRPR_Render* render = TRPR_Render::GetInstance())
    {
        if (!m_TrapPath.IsEmpty())
            render->DrawTrapPath(m_TrapPath, m_SelectedOperator, PixelsToPage(kHandlePixels),
                                 PixelsToPage(kPathLinePixels));
        XUTL_OffscreenImage& image = render->GetImage();
        if (ratio > 1.0)
        {
            // The centre 1/ratio of the image stretched over the whole view.
            const std::int16_t rect[4] = {static_cast<std::int16_t>(local.left), static_cast<std::int16_t>(local.top),
                                          static_cast<std::int16_t>(local.right),
                                          static_cast<std::int16_t>(local.bottom)};
            image.BlitTo(dc, sourceX, sourceY, rect, ratio);
        }
        else if (right > left && bottom > top)
        {
            // Only the target: the part of the image that lies under it.
            const std::int16_t rect[4] = {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                                          static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)};
            image.BlitTo(dc, sourceX + left, sourceY + top, rect, 1.0);
        }
    }
    ReleaseDC(m_Window, dc);
    ValidateRect(m_Window, &whole);
}

bool TRPR_PageViewItem::Track(ADMTrackerRef tracker)
{
    if (m_Suspended)
        return false;
    ADM_ItemDefaultTrack(fItem, tracker);
    const ADM_Point at = ADM_TrackerGetPoint(tracker);
    return HandleEvent(ADM_TrackerGetAction(tracker), GRPH_Point(at.h, at.v), ADM_TrackerGetCharacter(tracker),
                       ADMW_GetModifierKeys());
}

bool TRPR_PageViewItem::HandleEvent(std::int32_t action, const GRPH_Point& point, char character,
                                    std::uint32_t modifiers)
{
    if (m_Suspended)
        return false;
    if (TrackContextMenu(action, point, modifiers))
        return false;
    UpdateMode(action, modifiers);
    UpdateCursor(point);
    if (!m_Handler)
        return false;
    return (this->*m_Handler)(action, point, character);
}

void TRPR_PageViewItem::Notify(ADMNotifierRef notifier)
{
    if (m_Suspended)
        return;
    if (fItem)
        ADM_ItemDefaultNotify(fItem, notifier);
    if (ADM_NotifierIsNotifierType(notifier, kADMUserChangedNotifier) && m_PendingSelection)
    {
        std::unique_ptr<TRPR_SelectByPositionMsg> message = std::move(m_PendingSelection);
        m_Dispatcher.Send(*message);
        if (!m_TrapPath.IsEmpty())
            ClearTrapPath();
    }
}

void TRPR_PageViewItem::Notification_AVIdle(void*)
{
    PDFL_GuardHostCallback(kItemSourceFile, "Notification_AVIdle", [] {
        GLIB_LogMessage(GLIB_LOG_FATAL, "This code should only be called on Mac only", kItemSourceFile, __LINE__);
    });
}

void TRPR_PageViewItem::UpdateMode(std::int32_t action, std::uint32_t modifiers)
{
    if (!m_ButtonDown)
    {
        m_Modifiers = modifiers;
        m_EffectiveMode = m_BaseMode;
        const bool control = modifiers & kControlKey, alt = modifiers & kAltKey;
        if (modifiers & (kShiftKey | kControlKey | kAltKey | kSpaceKey))
        {
            if (modifiers & kSpaceKey)
                m_EffectiveMode = !control ? TRPR_kPanMode : alt ? TRPR_kZoomOutMode : TRPR_kZoomInMode;
            else if (m_ToolMode & 0xFFu)
            {
                if (control && alt)
                    m_EffectiveMode = TRPR_kSelectBordersMode;
                else if (control)
                    m_EffectiveMode = TRPR_kSelectObjectsMode;
                else if (alt)
                    m_EffectiveMode = TRPR_kSelectTrapsMode;
            }
            else if (m_ContextMenuEnabled)
                m_EffectiveMode = TRPR_kSelectObjectsMode;
        }
    }
    if (action == kButtonDown)
        m_ButtonDown = true;
    else if (action == kButtonUp)
        m_ButtonDown = false;

    if (!m_PageView.IsUsable())
    {
        m_Handler = nullptr;
        return;
    }
    switch (m_EffectiveMode)
    {
    case TRPR_kSelectObjectsMode:
    case TRPR_kSelectTrapsMode:
    case TRPR_kSelectBordersMode: m_Handler = &TRPR_PageViewItem::SelectHandler; break;
    case TRPR_kEditTrapPathMode: m_Handler = &TRPR_PageViewItem::TrapPathHandler; break;
    case TRPR_kPanMode: m_Handler = &TRPR_PageViewItem::PanHandler; break;
    case TRPR_kZoomInMode: m_Handler = &TRPR_PageViewItem::ZoomInHandler; break;
    case TRPR_kZoomOutMode: m_Handler = &TRPR_PageViewItem::ZoomOutHandler; break;
    default: ItemFatal("Unknown mode " + std::to_string(m_EffectiveMode), __LINE__);
    }
}

void TRPR_PageViewItem::SetCursorId(int id)
{
    m_CursorId = id;
    static std::map<int, HOST_Word> loaded;
    try
    {
        HOST_Word cursor = 0;
        if (id == kItemArrowCursor)
            cursor = XCHG_AVCall159(0);
        else
        {
            auto found = loaded.find(id);
            if (found == loaded.end())
                found = loaded.emplace(id, reinterpret_cast<HOST_Word>(XCHG_LoadCursor(id))).first;
            cursor = found->second;
        }
        if (cursor)
            XCHG_AVCall160(cursor);
    }
    catch (...)
    {
        // Without a host the cursor is only remembered.
    }
}

void TRPR_PageViewItem::UpdateCursor(const GRPH_Point& point)
{
    const double m = m_PageView.GetMagnification();
    const bool usable = m_PageView.IsUsable();
    switch (m_EffectiveMode)
    {
    case TRPR_kSelectObjectsMode:
    case TRPR_kSelectTrapsMode:
    case TRPR_kSelectBordersMode: SetCursorId(kItemCursorSelectObjects + m_EffectiveMode); break;
    case TRPR_kContextMenuMode: SetCursorId(kItemArrowCursor); break;
    case TRPR_kEditTrapPathMode:
    {
        int position = -1;
        const bool onPoint = usable && !m_TrapPath.IsEmpty() &&
                             GRPH_Path::FindPoint(m_TrapPath, ViewToPage(point), position,
                                                  PixelsToPage(kPathHitPixels)) >= 0;
        SetCursorId(onPoint ? kItemCursorOnPathPoint : kItemCursorPathPen);
        break;
    }
    case TRPR_kPanMode: SetCursorId(m_Panning ? kItemCursorPanning : kItemCursorPan); break;
    case TRPR_kZoomInMode: SetCursorId(usable && m < TRPR_Magnification::kMaximum ? kItemCursorZoomIn : kItemCursorNoZoom); break;
    case TRPR_kZoomOutMode: SetCursorId(usable && m > TRPR_Magnification::kSteps[0] ? kItemCursorZoomOut : kItemCursorNoZoom); break;
    default: ItemFatal("Unknown mode " + std::to_string(m_EffectiveMode), __LINE__);
    }
}

void TRPR_PageViewItem::DrawRubberBand()
{
    if (!m_Drawer)
        return;
    int left, top, right, bottom;
    DragRect(left, top, right, bottom);
    // The frame goes through the drawing context; drawn twice it is gone again.
    ADM_DrawerDrawRect(m_Drawer, ADM_Rect{left, top, right, bottom});
}

void TRPR_PageViewItem::DragRect(int& left, int& top, int& right, int& bottom) const
{
    left = std::min(m_AnchorX, m_CurrentX), right = std::max(m_AnchorX, m_CurrentX);
    top = std::min(m_AnchorY, m_CurrentY), bottom = std::max(m_AnchorY, m_CurrentY);
}

bool TRPR_PageViewItem::HandleKey(char character)
{
    const bool debugKeys = (m_Modifiers & (kShiftKey | kControlKey)) == (kShiftKey | kControlKey);
    if (debugKeys && (character == kItemDebugOn || character == kItemDebugOff))
    {
        m_DebugCapture = character == kItemDebugOn;
        if (!m_DebugCapture)
            m_DebugText.clear();
        m_Dispatcher.Send(TRPR_DebugTrapMsg(m_DebugCapture, m_DebugText));
    }
    else if (m_DebugCapture)
        m_DebugText += character;
    return false;
}

bool TRPR_PageViewItem::SelectHandler(std::int32_t action, const GRPH_Point& point, char character)
{
    switch (action)
    {
    case kButtonDown:
        m_AnchorX = m_CurrentX = ItemTrunc(point.x);
        m_AnchorY = m_CurrentY = ItemTrunc(point.y);
        m_RubberBand = true;
        DrawRubberBand();
        return false;
    case kMouseDrag:
        if (m_RubberBand)
        {
            DrawRubberBand();
            m_CurrentX = ItemTrunc(point.x), m_CurrentY = ItemTrunc(point.y);
            DrawRubberBand();
        }
        return false;
    case kButtonUp:
    {
        UpdateCursor(point);
        if (!m_RubberBand)
            return false;
        DrawRubberBand();
        m_RubberBand = false;
        int left, top, right, bottom;
        DragRect(left, top, right, bottom);
        if (m_EffectiveMode < TRPR_kSelectObjectsMode || m_EffectiveMode > TRPR_kSelectBordersMode)
            ItemFatal("unexpected mode " + std::to_string(m_EffectiveMode), __LINE__);
        auto message = std::make_unique<TRPR_SelectByPositionMsg>();
        message->mode = m_EffectiveMode;
        message->action = (m_Modifiers & kShiftKey) ? TRPR_SelectByPositionMsg::kAdd : TRPR_SelectByPositionMsg::kReplace;
        if (right - left < kClickPixels && bottom - top < kClickPixels)
        {
            message->point = ViewToPage(GRPH_Point((left + right) / 2, (top + bottom) / 2));
            message->region = m_PageView.GetVisiblePageRect();
            message->pointSelection = true;
            message->selectionDistance = GetSelectionDistance();
        }
        else
        {
            message->point = GRPH_Point(0, 0);
            message->region = ViewToPage(GRPH_Rect(left, top, right, bottom));
            message->pointSelection = false;
            message->selectionDistance = 0.0;
        }
        message->includeUnselectable = !m_ExcludeUnselectable;
        m_PendingSelection = std::move(message);
        return true;
    }
    case kKeyStroke:
        HandleKey(character);
        UpdateCursor(point);
        return false;
    default: return false;
    }
}

GRPH_Point TRPR_PageViewItem::ClampToPage(const GRPH_Point& p) const
{
    const GRPH_Rect& r = m_PageView.GetPageRect();
    return GRPH_Point(std::clamp(p.x, std::min(r.x0, r.x1), std::max(r.x0, r.x1)),
                      std::clamp(p.y, std::min(r.y0, r.y1), std::max(r.y0, r.y1)));
}

bool TRPR_PageViewItem::IsOpenPath() const
{
    if (m_TrapPath.IsEmpty())
        return false;
    const std::int32_t last = m_TrapPath.GetOperator(m_TrapPath.GetOperatorCount() - 1);
    return last != GRPH_PathOperator::ClosePath && last != GRPH_PathOperator::Rect;
}

bool TRPR_PageViewItem::TrapPathHandler(std::int32_t action, const GRPH_Point& point, char character)
{
    const GRPH_Point p = ClampToPage(ViewToPage(point));
    switch (action)
    {
    case kButtonDown:
    {
        if (m_TrapPath.IsEmpty())
        {
            m_TrapPath.AddPointOperator(GRPH_PathOperator::MoveTo, p);
            m_SelectedOperator = 0, m_SelectedPoint = 0;
        }
        else
        {
            int position = -1;
            const int hit = GRPH_Path::FindPoint(m_TrapPath, p, position, PixelsToPage(kPathHitPixels));
            if (hit >= 0)
                m_SelectedOperator = hit, m_SelectedPoint = position;
            else if (IsOpenPath())
            {
                m_TrapPath.AddPointOperator(GRPH_PathOperator::LineTo, p);
                m_SelectedOperator = m_TrapPath.GetOperatorCount() - 1, m_SelectedPoint = 0;
            }
            else
            {
                const int edge = GRPH_NearestEdge(m_TrapPath, p, PixelsToPage(kPathHitPixels));
                if (edge >= 0)
                {
                    GRPH_InsertOperator(m_TrapPath, edge, GRPH_PathOperator::LineTo, p);
                    m_SelectedOperator = edge + 1, m_SelectedPoint = 0;
                }
                else
                {
                    m_TrapPath.AddPointOperator(GRPH_PathOperator::MoveTo, p);
                    m_SelectedOperator = m_TrapPath.GetOperatorCount() - 1, m_SelectedPoint = 0;
                }
            }
        }
        SendTrapPathChanged();
        UpdateCursor(point);
        if (fItem)
            Invalidate();
        return false;
    }
    case kMouseDrag:
        if (m_ButtonDown && m_SelectedOperator >= 0)
        {
            GRPH_SetPathPoint(m_TrapPath, m_SelectedOperator, m_SelectedPoint, p);
            if (fItem)
                Invalidate();
        }
        return false;
    case kButtonUp:
        UpdateCursor(point);
        // Coming back to the start point closes the shape.
        if (m_SelectedOperator == 0 && m_TrapPath.GetOperatorCount() >= 3 && IsOpenPath())
        {
            m_TrapPath.AddOperator(GRPH_PathOperator::ClosePath);
            if (fItem)
                Invalidate();
        }
        return false;
    case kMouseMove: UpdateCursor(point); return false;
    case kKeyStroke:
        if (character == kItemDelete)
            ClearTrapPath();
        else if (character == kItemBackspace)
        {
            // Nothing selected removes nothing: a negative index would remove every operator.
            if (!m_TrapPath.IsEmpty() && m_SelectedOperator >= 0)
            {
                const int next = GRPH_RemoveOperator(m_TrapPath, m_SelectedOperator);
                m_SelectedOperator = next;
                m_SelectedPoint = next < 0 ? -1 : 0;
                SendTrapPathChanged();
                if (fItem)
                {
                    Invalidate();
                    Update();
                }
            }
        }
        else
            HandleKey(character);
        UpdateCursor(point);
        return false;
    default: return false;
    }
}

bool TRPR_PageViewItem::PanHandler(std::int32_t action, const GRPH_Point& point, char character)
{
    switch (action)
    {
    case kButtonDown:
        if (m_PageView.FitsHorizontally() && m_PageView.FitsVertically())
            return false;
        m_AnchorX = m_CurrentX = ItemTrunc(point.x);
        m_AnchorY = m_CurrentY = ItemTrunc(point.y);
        m_Panning = true;
        return false;
    case kMouseDrag:
    {
        if (!m_Panning)
            return false;
        m_CurrentX = ItemTrunc(point.x), m_CurrentY = ItemTrunc(point.y);
        int dx = m_CurrentX - m_AnchorX, dy = m_CurrentY - m_AnchorY;
        if (!m_PageView.ClampScrollDelta(dx, dy) || (dx == m_ScrollDX && dy == m_ScrollDY))
            return false;
        m_ScrollDX = dx, m_ScrollDY = dy;
        if (fItem)
            Invalidate();
        // Announce where the view would be, then keep the centre: the image is only shifted.
        const GRPH_Point saved = m_PageView.GetCenter();
        GRPH_Point moved = saved;
        m_PageView.ScrollBy(m_CurrentX - m_AnchorX, m_CurrentY - m_AnchorY, moved, true, true);
        m_PageView.SetCenter(moved);
        SendPanZoom(true);
        m_PageView.SetCenter(saved);
        return false;
    }
    case kButtonUp:
        if (!m_Panning)
            return false;
        if (m_CurrentX != m_AnchorX || m_CurrentY != m_AnchorY)
        {
            GRPH_Point moved = m_PageView.GetCenter();
            m_PageView.ScrollBy(m_CurrentX - m_AnchorX, m_CurrentY - m_AnchorY, moved, true, true);
            m_PageView.SetCenter(moved);
            UpdatePageArea();
        }
        SendPanZoom(false);
        m_Panning = false;
        m_ScrollDX = m_ScrollDY = 0;
        return false;
    case kKeyStroke: HandleKey(character); UpdateCursor(point); return false;
    default: return false;
    }
}

bool TRPR_PageViewItem::ZoomInHandler(std::int32_t action, const GRPH_Point& point, char character)
{
    if (action == kButtonUp)
    {
        if (m_RubberBand)
        {
            DrawRubberBand();
            m_RubberBand = false;
            int left, top, right, bottom;
            DragRect(left, top, right, bottom);
            ZoomInToRect(left, top, right, bottom);
        }
        UpdateCursor(point);
        return false;
    }
    if (action == kButtonDown || action == kMouseDrag || action == kKeyStroke)
        return SelectHandler(action, point, character);
    return false;
}

void TRPR_PageViewItem::ZoomInToRect(int left, int top, int right, int bottom)
{
    const double m = m_PageView.GetMagnification();
    if (m >= TRPR_Magnification::kMaximum)
        return;
    const double w = LocalWidth(), h = LocalHeight();
    const int width = right - left, height = bottom - top;
    GRPH_Point centre = m_PageView.GetCenter();
    double next;
    if (width > kClickPixels && height > kClickPixels)
    {
        m_PageView.ScrollBy(w / 2.0 - (left + width / 2.0), h / 2.0 - (top + height / 2.0), centre, false, true);
        next = std::clamp(m * std::min(w / width, h / height), TRPR_Magnification::kSteps[0],
                          TRPR_Magnification::kMaximum);
    }
    else
    {
        m_PageView.ScrollBy(w / 2.0 - left, h / 2.0 - top, centre, false, true);
        next = TRPR_Magnification::NextZoomIn(m);
    }
    m_PageView.SetCenter(centre);
    UpdatePageArea();
    m_Dispatcher.Send(TRPR_MagnificationMsg(next));
}

bool TRPR_PageViewItem::ZoomOutHandler(std::int32_t action, const GRPH_Point& point, char character)
{
    switch (action)
    {
    case kButtonDown:
        m_AnchorX = ItemTrunc(point.x), m_AnchorY = ItemTrunc(point.y);
        return false;
    case kButtonUp: ZoomOutAt(GRPH_Point(m_AnchorX, m_AnchorY)); UpdateCursor(point); return false;
    case kKeyStroke: HandleKey(character); UpdateCursor(point); return false;
    default: return false;
    }
}

void TRPR_PageViewItem::ZoomOutAt(const GRPH_Point& point)
{
    const double m = m_PageView.GetMagnification();
    if (!(m > TRPR_Magnification::kSteps[0]))
        return;
    GRPH_Point centre = m_PageView.GetCenter();
    m_PageView.ScrollBy(LocalWidth() / 2.0 - point.x, LocalHeight() / 2.0 - point.y, centre, true, true);
    m_PageView.SetCenter(centre);
    UpdatePageArea();
    m_Dispatcher.Send(TRPR_MagnificationMsg(TRPR_Magnification::NextZoomOut(m)));
}

bool TRPR_PageViewItem::TrackContextMenu(std::int32_t action, const GRPH_Point& point, std::uint32_t modifiers)
{
    if (action != kRightButtonDown || !m_ContextMenuEnabled)
        return false;
    m_EffectiveMode = TRPR_kContextMenuMode;
    UpdateCursor(point);
    m_Modifiers = modifiers;
    const GRPH_Point p = ViewToPage(point);
    double screenX = point.x + 15.0, screenY = point.y;
    RECT frame{};
    if (m_Window && GetWindowRect(m_Window, &frame))
        screenX += frame.left, screenY += frame.top;

    TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase> picked;
    if (m_ObjectsAtXY)
    {
        std::vector<TSIF_ObjectSpec> objects;
        m_ObjectsAtXY->GetObjectsAtXY(p.x, p.y, true, objects);
        std::vector<TPDF_BoundaryID> traps, borders;
        std::vector<std::int32_t> firstSide, secondSide;
        const bool trapNear = m_ObjectsAtXY->GetBoundaryAtXY(p.x, p.y, traps, borders, firstSide, secondSide);
        bool hasTraps = false, hasBorders = false, oneSided = false;
        m_ObjectsAtXY->QuerySelectionAtXY(hasTraps, hasBorders, oneSided);
        const std::vector<CPDF_Color> colors = m_ObjectsAtXY->GetColorantColors();
        const std::int32_t selectType = (m_Modifiers & kShiftKey) ? 1 : 0;
        if (!TRPR_IsScreeningMode(m_ToolMode))
        {
            TRPR_ContextMenuSelect menu(TRPR_ContextMenuSelect::kMenuId, objects, trapNear, std::string(), traps,
                                        borders, hasTraps, hasBorders, oneSided, colors, selectType);
            picked = menu.Track(m_Window, screenX, screenY, 0);
        }
        else if (m_PageProperties)
        {
            // The page's kinds, screens and curves come from the screening
            // state the display list keeps; the kinds stay as they are stored.
            GLIB_LogMessage(GLIB_LOG_INFO, "Creating context menu object.", kItemSourceFile, __LINE__);
            TTSL_ContextMenuSelect menu(kScreeningMenuId, std::bitset<8>(m_PageProperties->GetObjectKinds() & 0xFFu),
                                        m_PageProperties->GetPageScreenInfo(), m_PageProperties->GetScreens(),
                                        m_PageProperties->GetCalibrationCurves(), objects, colors, selectType);
            picked = menu.Track(m_Window, screenX, screenY, 0);
        }
    }

    if (picked)
        if (const auto* message = dynamic_cast<const GLIB_Message*>(picked.get()))
        {
            m_Dispatcher.Send(*message);
            if (!m_TrapPath.IsEmpty())
                ClearTrapPath();
        }
    m_EffectiveMode = m_BaseMode;
    UpdateCursor(point);
    return true;
}
