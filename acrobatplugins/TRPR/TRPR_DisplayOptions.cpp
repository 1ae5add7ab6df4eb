#include "TRPR/TRPR_DisplayOptions.h"

std::string TRPR_DisplayOptionsText(const TPDF_DisplayOptions& options)
{
    std::string text;
    for (std::uint32_t flag = TPDF_DisplayOptions::kFlagCount; flag-- > 0;)
        text += options.Test(flag) ? '1' : '0';
    return text;
}
