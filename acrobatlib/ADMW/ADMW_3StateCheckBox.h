#pragma once
// ADMW_3StateCheckBox: a check box with a third, mixed state: 0 unchecked, 1
// checked, 2 mixed. It works on the window of the check box that the dialog
// manager item wraps.

#include "adm/BaseADMItem.h"

class ADMW_3StateCheckBox : public BaseADMItem
{
public:
    explicit ADMW_3StateCheckBox(ADMItemRef item);

    // Another value than 0, 1 or 2 writes an ERROR line and changes nothing.
    void SetState(std::int32_t state);
    // An answer other than 0, 1 or 2 is a FATAL line (GLIB_FatalException).
    std::int32_t GetState() const;

private:
    HWND m_Window = nullptr;
};
