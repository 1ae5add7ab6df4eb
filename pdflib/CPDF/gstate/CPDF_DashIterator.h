#pragma once
// CPDF_DashIterator: walks the on/off segments of a dash pattern along a
// stroked line, starting at the pattern's phase. It keeps its own copy of the
// lengths. A pattern without lengths, or whose lengths do not add up to a
// positive finite length (all zero, or negative ones cancelling the rest),
// is a solid line: one drawn segment of the largest finite length, forever.

#include <vector>

class CPDF_DashPattern;

class CPDF_DashIterator {
public:
    explicit CPDF_DashIterator(const CPDF_DashPattern& pattern);

    // The length left in the current segment; then moves to the next one.
    // The flag tells whether the returned length is drawn.
    double Next(bool& drawn);
    double Next();
    // The flag the last Next reported.
    bool IsDrawn() const { return m_Drawn; }

private:
    void Advance();

    bool m_Drawn = true;
    unsigned m_Index = 0;
    double m_Remaining = 0.0;
    std::vector<double> m_Lengths;
};
