#include "TRPR/messages/TRPR_VisibleSeparationsMsg.h"

#include "TRPR/messages/iTRPR_MessageText.h"

std::string TRPR_VisibleSeparationsMsg::Describe() const
{
    constexpr std::size_t kLimit = 511;
    std::string text = "TRPR_VisibleSeparationsMsg";
    for (const Entry& entry : separations)
    {
        if (text.size() >= kLimit)
            break;
        text += iTRPR_FormatText(256, " %d %g", static_cast<int>(entry.first), entry.second);
    }
    if (text.size() > kLimit)
        text.resize(kLimit);
    return text;
}
