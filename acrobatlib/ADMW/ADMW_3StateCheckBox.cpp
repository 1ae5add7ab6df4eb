#include "ADMW/ADMW_3StateCheckBox.h"

#include "GLIB/GLIB_Log.h"
#include "win/WIN_Api.h"

#include <string>

ADMW_3StateCheckBox::ADMW_3StateCheckBox(ADMItemRef item) : BaseADMItem(item), m_Window(ADM_ItemGetWindowRef(item))
{
    ADM_ItemSetMaxBooleanValue(item, 2);
}

void ADMW_3StateCheckBox::SetState(std::int32_t state)
{
    if (state < 0 || state > 2)
    {
        std::string text = "Unexpected 3-state: " + std::to_string(state);
        GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), "ADMW_3StateCheckBox", __LINE__);
        return;
    }
    SendMessageA(m_Window, ADM_kSetCheckMessage, static_cast<WPARAM>(state), 0);
}

std::int32_t ADMW_3StateCheckBox::GetState() const
{
    LRESULT state = SendMessageA(m_Window, ADM_kGetCheckMessage, 0, 0);
    if (state < 0 || state > 2)
    {
        std::string text = "Unexpected value from 3-state checkbox: " + std::to_string(state);
        GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), "ADMW_3StateCheckBox", __LINE__);
    }
    return static_cast<std::int32_t>(state);
}
