#include "XCHG/XCHG_AVToolBarObj.h"

#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_AVToolButtonObj.h"

void XCHG_AVToolBarObj::Place(XCHG_AVToolButtonObj& button, bool before, HOST_Word reference)
{
    if (HOST_Word bar = GetHostToolBar())
        XCHG_AVCall165(bar, button.GetToolButton(), before ? 1 : 0, reference);
}

void XCHG_AVToolBarObj::PlaceByName(XCHG_AVToolButtonObj& button, bool before, const char* name)
{
    HOST_Word bar = GetHostToolBar();
    if (!bar)
        return;
    HOST_Word reference = XCHG_AVCall163(bar, PDFL_CorCall5(name));
    XCHG_AVCall165(bar, button.GetToolButton(), before ? 1 : 0, reference);
}

void XCHG_AVToolBarObj::AppendButton(XCHG_AVToolButtonObj& button) { Place(button, false, 0); }
void XCHG_AVToolBarObj::PrependButton(XCHG_AVToolButtonObj& button) { Place(button, true, 0); }

void XCHG_AVToolBarObj::InsertButtonAfter(XCHG_AVToolButtonObj& button, const char* name)
{
    PlaceByName(button, false, name);
}

void XCHG_AVToolBarObj::InsertButtonBefore(XCHG_AVToolButtonObj& button, const char* name)
{
    PlaceByName(button, true, name);
}

void XCHG_AVToolBarObj::InsertButtonAfterButton(XCHG_AVToolButtonObj& button, XCHG_AVToolButtonObj& other)
{
    Place(button, false, other.GetToolButton());
}

void XCHG_AVToolBarObj::InsertButtonBeforeButton(XCHG_AVToolButtonObj& button, XCHG_AVToolButtonObj& other)
{
    Place(button, true, other.GetToolButton());
}

bool XCHG_AVToolBarObj::IsRoomFor(int buttons, int separators)
{
    HOST_Word bar = GetHostToolBar();
    if (!bar)
        return false;
    return XCHG_AVCall167(bar, static_cast<HOST_Word>(buttons), static_cast<HOST_Word>(separators)) != 0;
}
