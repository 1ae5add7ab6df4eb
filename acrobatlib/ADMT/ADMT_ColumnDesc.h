#pragma once
// ADMT_ColumnDesc: one column of a table, filled by the owner's GetColumns.
// Cell styles: 0 text, 1 check box, 2 drop-down list, 3 colour swatch;
// justifications 0 left, 1 centre, 2 right.

#include <cstdint>
#include <string>
#include <vector>

struct ADMT_ColumnDesc
{
    static constexpr std::int32_t kText = 0;
    static constexpr std::int32_t kCheckBox = 1;
    static constexpr std::int32_t kDropDown = 2;
    static constexpr std::int32_t kColor = 3;

    ADMT_ColumnDesc() = default;
    // Header button and editable follow the flag, then the cell style decides:
    // check boxes are centred and editable, drop-downs editable, colours
    // read-only; none of these has a header button.
    ADMT_ColumnDesc(std::int32_t width, std::int32_t secondWidth, std::int32_t cellStyle, bool flag)
        : width(width), resizable(width != secondWidth), secondWidth(secondWidth), headerButton(flag),
          cellStyle(cellStyle), editable(flag)
    {
        if (cellStyle == kCheckBox)
        {
            headerButton = false;
            cellJustification = 1;
            editable = true;
        }
        else if (cellStyle == kDropDown)
        {
            headerButton = false;
            editable = true;
        }
        else if (cellStyle == kColor)
        {
            headerButton = false;
            editable = false;
        }
    }

    std::int32_t width = 0;
    bool resizable = false;
    std::int32_t secondWidth = 0;
    std::string title;
    std::int32_t titleJustification = 1;
    bool headerButton = false;
    std::string dialogTitle;
    std::string dialogPrompt;
    std::int32_t cellStyle = kText;
    std::int32_t cellJustification = 0;
    bool editable = false;
    std::vector<std::string> choices;
};
