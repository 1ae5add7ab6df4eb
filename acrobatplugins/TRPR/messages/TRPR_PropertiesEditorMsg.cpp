#include "TRPR/messages/TRPR_PropertiesEditorMsg.h"

#include "TRPR/messages/iTRPR_MessageText.h"

std::string TRPR_PropertiesEditorMsg::Describe() const
{
    return iTRPR_FormatText(512, "TRPR_PropertiesEditorMsg %d", show ? 1 : 0);
}
