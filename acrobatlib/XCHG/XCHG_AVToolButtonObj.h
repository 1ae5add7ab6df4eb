#pragma once
// XCHG_AVToolButtonObj: a button that a plug-in puts on a host tool bar, with
// a picture, a tool tip and three guarded callbacks that ask the object
// whether the button is enabled and marked and what it does when pressed.
// Every create releases what the object held first; destroying the object
// releases it too, so that no host button calls back into a destroyed object.

#include "host/HOST_ViewerTypes.h"

class XCHG_AVToolButtonObj;

// The host button with its object just before it: the callbacks get the
// button's address as client data and step back to the owner.
struct iXCHG_ToolButtonHolder
{
    XCHG_AVToolButtonObj* owner = nullptr;
    HOST_Word button = 0;
};

class XCHG_AVToolButtonObj
{
public:
    XCHG_AVToolButtonObj();
    XCHG_AVToolButtonObj(const XCHG_AVToolButtonObj&) = delete;
    XCHG_AVToolButtonObj& operator=(const XCHG_AVToolButtonObj&) = delete;
    virtual ~XCHG_AVToolButtonObj();

    virtual bool OnComputeEnabled();
    virtual bool OnComputeMarked();
    // A placeholder that names the button in a host alert.
    virtual void OnExecute();

    // The name goes to the host unchanged; tool-tip id 0: no tool tip.
    void Create(const char* name, unsigned bitmapId, unsigned toolTipId);
    void CreateSeparator(const char* name);
    void Release();

    HOST_Word GetToolButton() const { return m_Holder.button; }

    // The host callbacks (guarded, class name "XCHG_AVToolButtonObj").
    static HOST_Bool ComputeEnabled(void* clientData);
    static HOST_Bool ComputeMarked(void* clientData);
    static void Execute(void* clientData);

private:
    iXCHG_ToolButtonHolder m_Holder;
    void* m_Bitmap = nullptr;
    HOST_Callback m_ComputeEnabled = nullptr;
    HOST_Callback m_ComputeMarked = nullptr;
    HOST_Callback m_Execute = nullptr;
};
