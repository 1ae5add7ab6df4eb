#pragma once
// ADMT_TableSettings: how a table shows itself, filled by the owner's
// GetTableSettings.

#include <cstdint>

struct ADMT_TableSettings
{
    bool gridLines = false;
    std::int32_t header = 0;          // > 0: column titles shown, several lines allowed
    std::int32_t rowHeaderWidth = 0;  // > 0: row titles of this width
    bool horizontalScrollBar = false;
    bool verticalScrollBar = false;
    bool keepFocusLook = false;  // set: no-focus style 0, else 2
};
