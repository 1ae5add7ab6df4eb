#pragma once
// Tint-level tables: an 8-bit value i (0 to 255) falls into one of n equal
// levels, k = floor(i * n / 256), and each level stands for the value
// floor((k + 0.5) * 256 / n), whose tint is that value / 255. The trap
// editor and the overlay code quantise tints with the three shared tables
// of 4, 3 and 6 levels.

#include <array>
#include <cstdint>
#include <vector>

class TPDF_LevelTable {
public:
    explicit TPDF_LevelTable(int32_t levels);

    int32_t GetLevelCount() const { return static_cast<int32_t>(m_LevelValues.size()); }
    int32_t GetLevel(uint8_t value) const { return m_Levels[value]; }
    // The value of a level, 0 <= level < GetLevelCount().
    int32_t GetLevelValue(int32_t level) const { return m_LevelValues.at(static_cast<std::size_t>(level)); }
    // The value and tint that an 8-bit value is quantised to.
    int32_t GetValue(uint8_t value) const { return GetLevelValue(GetLevel(value)); }
    double GetTint(uint8_t value) const { return GetValue(value) / 255.0; }

private:
    std::array<uint8_t, 256> m_Levels{};
    std::vector<int32_t> m_LevelValues;
};

struct TPDF_LevelTables {
    TPDF_LevelTable fourLevels{4};
    TPDF_LevelTable threeLevels{3};
    TPDF_LevelTable sixLevels{6};
};

// Builds the shared tables on the first call; later calls only return them.
// Users copy the table they need.
const TPDF_LevelTables& TPDF_EnsureLevelTables();
