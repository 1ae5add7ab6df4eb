#include "XCHG/XCHG_AVToolObj.h"

#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_HostCallbackGuard.h"
#include "XCHG/XCHG_PluginKit.h"

#include <cstddef>

namespace
{
HOST_Callback Make(HOST_Proc procedure) { return PDFL_CorCall8(gXCHG_Kit.extension, procedure); }

void Destroy(HOST_Callback& callback)
{
    if (callback)
        PDFL_CorCall9(callback);
    callback = nullptr;
}

XCHG_AVToolObj* Owner(HOST_ToolRecord* record)
{
    XCHG_AVToolObj* tool = XCHG_AVToolObj::FromRecord(record);
    if (!tool)
        throw GLIB_Exception(1155003, "A tool callback without its tool", __FILE__, __LINE__);
    return tool;
}
}  // namespace

XCHG_AVToolObj::XCHG_AVToolObj() { m_Holder.owner = this; }
XCHG_AVToolObj::~XCHG_AVToolObj() = default;

void XCHG_AVToolObj::OnActivate(bool) {}
bool XCHG_AVToolObj::OnAdjustCursor(HOST_Word, std::int16_t, std::int16_t) { return false; }
bool XCHG_AVToolObj::OnComputeEnabled() { return true; }
void XCHG_AVToolObj::OnDeactivate() {}
void XCHG_AVToolObj::OnUnregister() {}
bool XCHG_AVToolObj::OnClick(HOST_Word, std::int16_t, std::int16_t, HOST_Word, std::int32_t) { return false; }
bool XCHG_AVToolObj::OnKeyDown(HOST_Word, HOST_Word) { return false; }
void XCHG_AVToolObj::OnRegister() {}
bool XCHG_AVToolObj::OnIsPersistent() { return false; }

XCHG_AVToolObj* XCHG_AVToolObj::FromRecord(HOST_ToolRecord* record)
{
    if (!record)
        return nullptr;
    auto* holder = reinterpret_cast<iXCHG_ToolRecordHolder*>(reinterpret_cast<char*>(record) -
                                                             offsetof(iXCHG_ToolRecordHolder, record));
    return holder->owner;
}

void XCHG_AVToolObj::Register()
{
    HOST_ToolRecord& r = m_Holder.record;
    r = HOST_ToolRecord();
    r.activate = Make(reinterpret_cast<HOST_Proc>(&PrivateActivate));
    r.deactivate = Make(reinterpret_cast<HOST_Proc>(&PrivateDeactivate));
    r.doClick = Make(reinterpret_cast<HOST_Proc>(&DoClick));
    r.adjustCursor = Make(reinterpret_cast<HOST_Proc>(&AdjustCursor));
    r.doKeyDown = Make(reinterpret_cast<HOST_Proc>(&DoKeyDown));
    r.getType = Make(reinterpret_cast<HOST_Proc>(&GetType));
    r.isPersistent = Make(reinterpret_cast<HOST_Proc>(&IsPersistent));
    r.reserved = nullptr;
    r.computeEnabled = Make(reinterpret_cast<HOST_Proc>(&ComputeEnabled));
    r.computeEnabledData = &r;
    XCHG_AVCall24(&r);
    OnRegister();
}

void XCHG_AVToolObj::Unregister()
{
    OnUnregister();
    HOST_ToolRecord& r = m_Holder.record;
    for (HOST_Callback* callback : {&r.activate, &r.deactivate, &r.doClick, &r.adjustCursor, &r.doKeyDown, &r.getType,
                                    &r.isPersistent, &r.computeEnabled})
        Destroy(*callback);
}

void XCHG_AVToolObj::Activate(bool persistent)
{
    m_Active = 1;
    m_ActivationPersistent = persistent ? 1 : 0;
    OnActivate(persistent);
}

void XCHG_AVToolObj::Deactivate()
{
    m_Active = 0;
    OnDeactivate();
}

bool XCHG_AVToolObj::IsPersistentNow() { return m_Active ? m_ActivationPersistent != 0 : OnIsPersistent(); }

void XCHG_AVToolObj::PrivateActivate(HOST_ToolRecord* record, HOST_Bool persistent)
{
    XCHG_HostCallbackGuard("XCHG_AVToolObj", "PrivateActivate", [&] { Owner(record)->Activate(persistent != 0); });
}

void XCHG_AVToolObj::PrivateDeactivate(HOST_ToolRecord* record)
{
    XCHG_HostCallbackGuard("XCHG_AVToolObj", "PrivateDeactivate", [&] { Owner(record)->Deactivate(); });
}

HOST_Bool XCHG_AVToolObj::DoClick(HOST_ToolRecord* record, HOST_Word pageView, std::int16_t x, std::int16_t y,
                                  HOST_Word modifiers, std::int32_t clickCount)
{
    return XCHG_HostCallbackGuard("XCHG_AVToolObj", "DoClick", [&] {
        return Owner(record)->OnClick(pageView, x, y, modifiers, clickCount);
    });
}

HOST_Bool XCHG_AVToolObj::AdjustCursor(HOST_ToolRecord* record, HOST_Word pageView, std::int16_t x, std::int16_t y)
{
    return XCHG_HostCallbackGuard("XCHG_AVToolObj", "AdjustCursor",
                                  [&] { return Owner(record)->OnAdjustCursor(pageView, x, y); });
}

HOST_Bool XCHG_AVToolObj::DoKeyDown(HOST_ToolRecord* record, HOST_Word key, HOST_Word modifiers)
{
    return XCHG_HostCallbackGuard("XCHG_AVToolObj", "DoKeyDown",
                                  [&] { return Owner(record)->OnKeyDown(key, modifiers); });
}

HOST_Atom XCHG_AVToolObj::GetType(HOST_ToolRecord* record)
{
    return XCHG_HostCallbackGuard("XCHG_AVToolObj", "GetType", [&] { return Owner(record)->GetToolType(); });
}

HOST_Bool XCHG_AVToolObj::IsPersistent(HOST_ToolRecord* record)
{
    return XCHG_HostCallbackGuard("XCHG_AVToolObj", "IsPersistent", [&] { return Owner(record)->OnIsPersistent(); });
}

HOST_Bool XCHG_AVToolObj::ComputeEnabled(void* record)
{
    return XCHG_HostCallbackGuard("XCHG_AVToolObj", "ComputeEnabled", [&] {
        return Owner(static_cast<HOST_ToolRecord*>(record))->OnComputeEnabled();
    });
}
