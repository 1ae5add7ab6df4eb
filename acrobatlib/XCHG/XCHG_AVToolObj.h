#pragma once
// XCHG_AVToolObj: the base of every tool of the suite. A tool decides what
// clicks, keys and the cursor do in the page view. Register fills the host's
// tool record with guarded callbacks and registers it; each host callback
// finds the object through the record and calls a virtual operation.
//
// The record stays at its address from Register until the host is done with
// the tool: tools are long-lived members of the plug-in object.

#include "host/HOST_ViewerTypes.h"

#include <cstdint>

class XCHG_AVToolObj;

// The host record with the object it belongs to just before it; callbacks get
// the record and step back to the owner.
struct iXCHG_ToolRecordHolder
{
    XCHG_AVToolObj* owner = nullptr;
    HOST_ToolRecord record;
};

class XCHG_AVToolObj
{
public:
    XCHG_AVToolObj();
    XCHG_AVToolObj(const XCHG_AVToolObj&) = delete;
    XCHG_AVToolObj& operator=(const XCHG_AVToolObj&) = delete;
    virtual ~XCHG_AVToolObj();

    virtual void OnActivate(bool persistent);
    virtual bool OnAdjustCursor(HOST_Word pageView, std::int16_t x, std::int16_t y);
    virtual bool OnComputeEnabled();
    virtual void OnDeactivate();
    virtual void OnUnregister();
    virtual bool OnClick(HOST_Word pageView, std::int16_t x, std::int16_t y, HOST_Word modifiers,
                         std::int32_t clickCount);
    virtual bool OnKeyDown(HOST_Word key, HOST_Word modifiers);
    // The tool's type name as a host atom.
    virtual HOST_Atom GetToolType() = 0;
    virtual void OnRegister();
    virtual bool OnIsPersistent();

    void Register();
    // OnUnregister, then the callbacks that exist are destroyed; the host keeps the tool.
    void Unregister();
    void Activate(bool persistent);
    void Deactivate();
    bool IsPersistentNow();
    bool IsActive() const { return m_Active != 0; }

    HOST_ToolRecord* GetRecord() { return &m_Holder.record; }
    static XCHG_AVToolObj* FromRecord(HOST_ToolRecord* record);

    // The host callbacks (guarded, class name "XCHG_AVToolObj").
    static void PrivateActivate(HOST_ToolRecord* record, HOST_Bool persistent);
    static void PrivateDeactivate(HOST_ToolRecord* record);
    static HOST_Bool DoClick(HOST_ToolRecord* record, HOST_Word pageView, std::int16_t x, std::int16_t y,
                             HOST_Word modifiers, std::int32_t clickCount);
    static HOST_Bool AdjustCursor(HOST_ToolRecord* record, HOST_Word pageView, std::int16_t x, std::int16_t y);
    static HOST_Bool DoKeyDown(HOST_ToolRecord* record, HOST_Word key, HOST_Word modifiers);
    static HOST_Atom GetType(HOST_ToolRecord* record);
    static HOST_Bool IsPersistent(HOST_ToolRecord* record);
    static HOST_Bool ComputeEnabled(void* record);

private:
    iXCHG_ToolRecordHolder m_Holder;
    std::uint16_t m_Active = 0;
    std::uint16_t m_ActivationPersistent = 0;
};
