#include "TPDF/display/TPDF_EnsureLevelTables.h"

TPDF_LevelTable::TPDF_LevelTable(int32_t levels)
{
    if (levels < 1)
        levels = 1;
    if (levels > 256)
        levels = 256;
    for (int32_t i = 0; i < 256; ++i)
        m_Levels[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i * levels / 256);
    for (int32_t k = 0; k < levels; ++k)
        m_LevelValues.push_back((2 * k + 1) * 128 / levels);
}

const TPDF_LevelTables& TPDF_EnsureLevelTables()
{
    static const TPDF_LevelTables tables;
    return tables;
}
