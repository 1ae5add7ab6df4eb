#pragma once
// TENG_TrapColorRecord: the colour of one trap, filled by the trap decision
// and read by trap output. One record is made per trap-generation call for
// the run's separation count and reset before every trap, so deciding a trap
// allocates nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

// What the record's trap paints.
enum TENG_TrapColorStatus : int32_t {
    TENG_TCS_None = 0,
    TENG_TCS_NoTrap = 1,
    TENG_TCS_Color = 2,
    TENG_TCS_ColorWithContent = 3,  // some separations painted by an object's content
    TENG_TCS_ContentOnly = 4,       // painted only through the content-object table
    TENG_TCS_ImageSpread = 5,
    TENG_TCS_ImageChoke = 6
};

class TENG_TrapColorRecord {
public:
    static constexpr int32_t kTableSize = 20;
    // A table value below this does not paint its separation.
    static constexpr float kNotPainted = -0.5f;
    // A table value at or above this selects the second painting mode.
    static constexpr float kSecondMode = 1.5f;

    explicit TENG_TrapColorRecord(int32_t separations);

    // Before each trap: no content objects.
    void Reset();

    // Table value of entry e in separation i.
    float& TableValue(int32_t entry, int32_t separation) {
        return tableValues[static_cast<std::size_t>(entry) * static_cast<std::size_t>(count) + static_cast<std::size_t>(separation)];
    }

    int32_t status = TENG_TCS_NoTrap;
    int32_t count = 0;
    std::vector<uint8_t> painted;
    int32_t changed = 0;
    std::vector<float> tints;
    std::vector<int32_t> contentObject;  // 0 = none
    // Per content separation, the object on the other side that paints it
    // (0 = none), or kFloorOwnTint for the trap's own tint there: the content
    // never paints less than that.
    std::vector<int32_t> floorObject;
    static constexpr int32_t kFloorOwnTint = -1;
    int32_t contentCount = 0;
    int32_t contentTable[kTableSize] = {};
    int32_t tableCount = 0;
    std::vector<float> tableValues;  // kTableSize x count
    int16_t spreadStepX = 0;
    int16_t spreadStepY = 0;
    int32_t imageObject = 0;
};
