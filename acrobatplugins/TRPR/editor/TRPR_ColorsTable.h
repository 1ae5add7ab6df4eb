#pragma once
// TRPR_ColorsTable: the base of the grid tables whose rows are colorants shown
// with a colour swatch and their name in column 0 (the object and trap colour
// tables of the properties editor, the screening colour table). It keeps the
// row names and the colorant names with their colours, looks each row's
// colour up by name, and leaves the other columns to the derived table.
//
// TRPR_ColorantSwatch: the display colour of a colorant's swatch, shared with
// the inks table.

#include "ADMT/ADMT_Table.h"
#include "CPDF/colour/CPDF_Color.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The swatch of a colour given as CMYK: each component clipped to 1, then
// R = (1 - min(C + K, 1)) x 255 and likewise G from M, B from Y, cut to
// integers; unblended is that, the result is it after the display
// correction. Missing components count as 0.
std::array<std::uint8_t, 3> TRPR_ColorantSwatchUnblended(const CPDF_Color& cmyk);
std::array<std::uint8_t, 3> TRPR_ColorantSwatch(const CPDF_Color& cmyk);

class TRPR_ColorsTable : public ADMT_Table
{
public:
    // headerHeight 0 hides the header row.
    TRPR_ColorsTable(ADMDialogRef owner, const ADM_Rect& bounds, std::int32_t gridID, std::int32_t editorID,
                     ADMT_TableCallbacks* callbacks, std::int32_t headerHeight);

    // Grid lines, the header of the given height, no row headers, a vertical
    // scroll bar only, no focus shown.
    virtual void GetTableOptions(ADMT_TableSettings& options);
    virtual void DefineColumns(std::vector<ADMT_ColumnDesc>& columns) = 0;
    // Keeps the lists and rebuilds the rows: one per row name, its swatch the
    // colour of the colorant of that name (the first colour when the name is
    // not among the colorants).
    virtual void FillRows(const std::vector<std::string>& rowNames, const std::vector<std::string>& colorantNames,
                          const std::vector<CPDF_Color>& colors);

    const std::vector<std::string>& GetRowNames() const { return m_RowNames; }
    const std::vector<std::string>& GetColorantNames() const { return m_ColorantNames; }
    const std::vector<CPDF_Color>& GetColors() const { return m_Colors; }

    void GetTableSettings(ADMT_TableSettings& settings) final { GetTableOptions(settings); }
    void GetColumns(std::vector<ADMT_ColumnDesc>& columns) final { DefineColumns(columns); }

private:
    std::vector<std::string> m_RowNames;
    std::vector<std::string> m_ColorantNames;
    std::vector<CPDF_Color> m_Colors;
    std::int32_t m_HeaderHeight;
};
