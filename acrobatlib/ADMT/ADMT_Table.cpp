#include "ADMT/ADMT_Table.h"

#include "ADMW/ADMW_TrackEvent.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_HostCallbackGuard.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_PluginKit.h"

namespace
{
// The idle procedure does no work of its own.
void IdleHook() {}
}  // namespace

ADMT_Table::ADMT_Table(ADMDialogRef owner, std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom, std::int32_t gridID, std::int32_t editorID,
                       ADMT_TableCallbacks* callbacks)
    : m_Owner(owner), m_Bounds{left, top, right, bottom}, m_GridID(gridID), m_EditorID(editorID),
      m_Callbacks(callbacks)
{
}

ADMT_Table::~ADMT_Table()
{
    if (m_IdleCallback)
    {
        XCHG_AVCall40(m_IdleCallback, this);
        PDFL_CorCall9(m_IdleCallback);
    }
    m_Core.reset();
}

void ADMT_Table::Notification_AVIdle(void*)
{
    PDFL_GuardHostCallback("ADMT_Table", "Notification_AVIdle", [] { IdleHook(); });
}

void ADMT_Table::Create()
{
    ADMItemRef item = BaseADMItem::Create(m_Owner, kADMUniqueItemID, kADMUserType, m_Bounds);
    ADM_ItemSetMask(item, kADMAllActionsMask);
    m_Core = std::make_unique<iADMT_TableCoreWin32>(ADM_ItemGetWindowRef(item), 0, 0, m_Bounds.Width(),
                                                    m_Bounds.Height(), m_GridID, m_EditorID, m_Callbacks);
    ADMT_TableSettings settings;
    std::vector<ADMT_ColumnDesc> columns;
    GetTableSettings(settings);
    GetColumns(columns);
    m_Core->Initialize(settings, columns);
    OnCreated();
}

std::int32_t ADMT_Table::Init()
{
    if (!m_IdleCallback)
    {
        m_IdleCallback = PDFL_CorCall8(gXCHG_Kit.extension, reinterpret_cast<HOST_Proc>(&Notification_AVIdle));
        XCHG_AVCall39(m_IdleCallback, this, 10);
    }
    return BaseADMItem::Init();
}

void ADMT_Table::Draw(ADMDrawerRef drawer)
{
    if (ADM_ItemIsVisible(fItem))
    {
        if (m_Core)
            m_Core->Update();
    }
    else
        ADM_DrawerClearRect(drawer, ADM_ItemGetLocalRect(fItem));
}

bool ADMT_Table::Track(ADMTrackerRef tracker)
{
    BaseADMItem::Track(tracker);
    ADMW_TrackEvent event(tracker);
    (void)event;
    return true;
}

void ADMT_Table::Notify(ADMNotifierRef notifier)
{
    BaseADMItem::Notify(notifier);
    if (m_Core && ADM_NotifierIsNotifierType(notifier, kADMBoundsChangedNotifier))
    {
        ADM_Rect r = ADM_ItemGetBoundsRect(fItem);
        m_Core->Resize(r.Width() - 2, r.Height() - 2);
        m_Core->Update();
    }
}

void ADMT_Table::Resize(std::int32_t width, std::int32_t height) { m_Core->Resize(width, height); }

bool ADMT_Table::HandleMessage(const ADMT_TableMessage& message)
{
    if (!m_Core || !m_Core->IsInitialised())
        return true;
    const auto* win = dynamic_cast<const ADMT_TableWinMessage*>(&message);
    if (!win)
        return true;
    return m_Core->OnCommand(win->message, win->wParam, win->lParam);
}

void ADMT_Table::Show()
{
    ADM_ItemShow(fItem, true);
    m_Core->ShowControl();
}

void ADMT_Table::Hide()
{
    ADM_ItemShow(fItem, false);
    m_Core->HideControl();
}
