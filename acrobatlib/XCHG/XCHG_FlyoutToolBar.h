#pragma once
// XCHG_FlyoutToolBar: a fly-out tool bar that opens from a button. The
// destructor leaves the host tool bar alone.

#include "XCHG/XCHG_AVToolBarObj.h"

class XCHG_FlyoutToolBar : public XCHG_AVToolBarObj
{
public:
    HOST_Word GetHostToolBar() override { return m_HostToolBar; }

    void Create();
    // The button opens the fly-out.
    void AttachToButton(XCHG_AVToolButtonObj& button);
    void UpdateButtonStates();

private:
    HOST_Word m_HostToolBar = 0;
};
