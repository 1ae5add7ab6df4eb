#include "TRPR/editor/TRPR_ColorsTable.h"

#include "XUTL/XUTL_BlendColors.h"

#include <algorithm>

std::array<std::uint8_t, 3> TRPR_ColorantSwatchUnblended(const CPDF_Color& cmyk)
{
    double c[4] = {0, 0, 0, 0};
    for (std::int32_t i = 0; i < 4 && i < cmyk.GetNumComponents(); ++i)
        c[i] = std::min(cmyk.GetComponent(i), 1.0);
    auto channel = [&](double ink) {
        return static_cast<std::uint8_t>((1.0 - std::min(ink + c[3], 1.0)) * 255.0);
    };
    return {channel(c[0]), channel(c[1]), channel(c[2])};
}

std::array<std::uint8_t, 3> TRPR_ColorantSwatch(const CPDF_Color& cmyk)
{
    std::array<std::uint8_t, 3> rgb = TRPR_ColorantSwatchUnblended(cmyk);
    XUTL_BlendColors(rgb[0], rgb[1], rgb[2]);
    return rgb;
}

TRPR_ColorsTable::TRPR_ColorsTable(ADMDialogRef owner, const ADM_Rect& bounds, std::int32_t gridID,
                                   std::int32_t editorID, ADMT_TableCallbacks* callbacks, std::int32_t headerHeight)
    : ADMT_Table(owner, bounds.left, bounds.top, bounds.right, bounds.bottom, gridID, editorID, callbacks),
      m_HeaderHeight(headerHeight)
{
}

void TRPR_ColorsTable::GetTableOptions(ADMT_TableSettings& options)
{
    options.gridLines = true;
    options.header = m_HeaderHeight;
    options.rowHeaderWidth = 0;
    options.horizontalScrollBar = false;
    options.verticalScrollBar = true;
    options.keepFocusLook = false;
}

void TRPR_ColorsTable::FillRows(const std::vector<std::string>& rowNames,
                                const std::vector<std::string>& colorantNames, const std::vector<CPDF_Color>& colors)
{
    m_RowNames = rowNames;
    m_ColorantNames = colorantNames;
    m_Colors = colors;
    SetRowCount(static_cast<std::int32_t>(m_RowNames.size()));
    for (std::size_t row = 0; row < m_RowNames.size(); ++row)
    {
        auto found = std::find(m_ColorantNames.begin(), m_ColorantNames.end(), m_RowNames[row]);
        std::size_t index = found == m_ColorantNames.end() ? 0 : static_cast<std::size_t>(found - m_ColorantNames.begin());
        // A caller that passes rows passes at least one colorant; without any
        // colour the swatch stays white rather than reading past the list.
        const CPDF_Color color = index < m_Colors.size() ? m_Colors[index] : CPDF_Color(4);
        const std::array<std::uint8_t, 3> rgb = TRPR_ColorantSwatch(color);
        SetCellColor(static_cast<std::int32_t>(row), 0, rgb[0], rgb[1], rgb[2], m_RowNames[row].c_str());
    }
}
