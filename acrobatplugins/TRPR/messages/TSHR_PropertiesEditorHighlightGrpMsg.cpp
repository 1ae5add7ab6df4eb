#include "TRPR/messages/TSHR_PropertiesEditorHighlightGrpMsg.h"

#include "TRPR/messages/iTRPR_MessageText.h"

std::string TSHR_PropertiesEditorHighlightGrpMsg::Describe() const
{
    return "TSHR_PropertiesEditorHighlightGrpMsg" +
           iTRPR_FormatText(64, selectedOnly ? "(selectedOnly=true,index=%d)" : "(selectedOnly=false,index=%d)",
                            static_cast<int>(index));
}
