#pragma once
// XCHG_AVToolBarObj: the common base of the tool bars that tool buttons go
// into, with the placement operations. Each takes the host tool bar from
// GetHostToolBar and does nothing when there is none.

#include "host/HOST_ViewerTypes.h"

class XCHG_AVToolButtonObj;

class XCHG_AVToolBarObj
{
public:
    XCHG_AVToolBarObj() = default;
    XCHG_AVToolBarObj(const XCHG_AVToolBarObj&) = delete;
    XCHG_AVToolBarObj& operator=(const XCHG_AVToolBarObj&) = delete;
    virtual ~XCHG_AVToolBarObj() = default;

    // Null when the tool bar has no host tool bar.
    virtual HOST_Word GetHostToolBar() = 0;

    void AppendButton(XCHG_AVToolButtonObj& button);
    void PrependButton(XCHG_AVToolButtonObj& button);
    // The reference is the tool bar's button of that name; with none the
    // button goes where the host puts a button without reference.
    void InsertButtonAfter(XCHG_AVToolButtonObj& button, const char* name);
    void InsertButtonBefore(XCHG_AVToolButtonObj& button, const char* name);
    void InsertButtonAfterButton(XCHG_AVToolButtonObj& button, XCHG_AVToolButtonObj& other);
    void InsertButtonBeforeButton(XCHG_AVToolButtonObj& button, XCHG_AVToolButtonObj& other);
    // False without a host tool bar.
    bool IsRoomFor(int buttons, int separators);

private:
    void Place(XCHG_AVToolButtonObj& button, bool before, HOST_Word reference);
    void PlaceByName(XCHG_AVToolButtonObj& button, bool before, const char* name);
};
