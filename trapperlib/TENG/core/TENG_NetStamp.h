#pragma once
// TENG_NetStamp: per-cell visit marks of the net, so that a pass meets every
// cell once without clearing the marks. Taking a new stamp increments it; past
// the limit (32768) every mark is cleared and the stamp starts at 1 again.
// Marks are unsigned 16-bit: every stamp up to the limit fits and compares
// equal to its own mark.

#include <cstdint>
#include <vector>

class TENG_NetStamp
{
public:
    int32_t stamp = 0;
    int32_t limit = 32768;
    std::vector<uint16_t> marks;
    int32_t columns = 0;
    int32_t rows = 0;

    // columns x rows zeroed marks, stamp 0.
    void Init(int32_t columnCount, int32_t rowCount);
    // The stamp of a new pass (inline: a net walk starts one per segment);
    // the marks are cleared when the stamps run out.
    int32_t Next()
    {
        if (++stamp > limit)
            Restart();
        return stamp;
    }
    // Marks the cell; true when it was not yet seen in the current pass.
    bool Visit(int32_t cellIndex)
    {
        uint16_t& mark = marks[static_cast<std::size_t>(cellIndex)];
        if (mark == static_cast<uint16_t>(stamp))
            return false;
        mark = static_cast<uint16_t>(stamp);
        return true;
    }
    void ClearMarks();

private:
    // Marks cleared, stamp 1.
    void Restart();
};
