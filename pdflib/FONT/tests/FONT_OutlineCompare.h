#pragma once
// Compares a face's outline with the fontTools oracle's: both become closed
// contours of segments (zero-length lines dropped, the closing line made
// explicit) and each of ours must match the oracle's contour in some rotation.

#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathOperator.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace font_test {

struct Segment {
    bool curve = false;
    double p[6] = {};  // control points and end (a line uses the last two)
    double sx = 0, sy = 0;
};
using Contour = std::vector<Segment>;

struct OracleGlyph {
    double advanceX = 0, advanceY = 0;
    std::vector<Contour> contours;
};

class ContourBuilder {
public:
    void Move(double x, double y)
    {
        Close();
        m_Open = true;
        m_StartX = m_X = x;
        m_StartY = m_Y = y;
    }
    void Line(double x, double y)
    {
        if (x == m_X && y == m_Y)
            return;
        Segment s;
        s.p[4] = x, s.p[5] = y, s.sx = m_X, s.sy = m_Y;
        m_Current.push_back(s);
        m_X = x, m_Y = y;
    }
    void Curve(const double* p)
    {
        Segment s;
        s.curve = true;
        for (int i = 0; i < 6; ++i)
            s.p[i] = p[i];
        s.sx = m_X, s.sy = m_Y;
        m_Current.push_back(s);
        m_X = p[4], m_Y = p[5];
    }
    void Close()
    {
        if (!m_Open)
            return;
        if (std::abs(m_X - m_StartX) > 1e-7 || std::abs(m_Y - m_StartY) > 1e-7)
            Line(m_StartX, m_StartY);
        if (!m_Current.empty())
            m_Contours.push_back(m_Current);
        m_Current.clear();
        m_Open = false;
    }
    std::vector<Contour> Take()
    {
        Close();
        return std::move(m_Contours);
    }

private:
    bool m_Open = false;
    double m_X = 0, m_Y = 0, m_StartX = 0, m_StartY = 0;
    Contour m_Current;
    std::vector<Contour> m_Contours;
};

inline std::vector<Contour> ContoursOf(const GRPH_Path& path)
{
    ContourBuilder b;
    int at = 0;
    for (int i = 0; i < path.GetOperatorCount(); ++i) {
        const int op = path.GetOperator(i);
        const GRPH_Point* p = path.GetPoints() + at;
        switch (op) {
        case GRPH_PathOperator::MoveTo: b.Move(p[0].x, p[0].y); break;
        case GRPH_PathOperator::LineTo: b.Line(p[0].x, p[0].y); break;
        case GRPH_PathOperator::CurveTo: {
            const double q[6] = {p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y};
            b.Curve(q);
            break;
        }
        case GRPH_PathOperator::ClosePath: b.Close(); break;
        default: break;
        }
        at += GRPH_PointsPerOperator(op);
    }
    return b.Take();
}

// Oracle output: "glyph NAME ax ay", then m/l/c/h records, per glyph.
inline std::vector<OracleGlyph> ParseOracle(const std::string& text)
{
    std::vector<OracleGlyph> glyphs;
    std::istringstream in(text);
    std::string word;
    ContourBuilder b;
    while (in >> word) {
        if (word == "glyph") {
            if (!glyphs.empty())
                glyphs.back().contours = b.Take();
            std::string name;
            OracleGlyph g;
            in >> name >> g.advanceX >> g.advanceY;
            glyphs.push_back(g);
            b = ContourBuilder();
        } else if (word == "m") {
            double x, y;
            in >> x >> y;
            b.Move(x, y);
        } else if (word == "l") {
            double x, y;
            in >> x >> y;
            b.Line(x, y);
        } else if (word == "c") {
            double p[6];
            for (double& v : p)
                in >> v;
            b.Curve(p);
        } else if (word == "h") {
            b.Close();
        }
    }
    if (!glyphs.empty())
        glyphs.back().contours = b.Take();
    return glyphs;
}

inline bool SameSegment(const Segment& a, const Segment& b, double tolerance)
{
    if (a.curve != b.curve)
        return false;
    const int first = a.curve ? 0 : 4;
    for (int i = first; i < 6; ++i)
        if (std::abs(a.p[i] - b.p[i]) > tolerance)
            return false;
    return std::abs(a.sx - b.sx) <= tolerance && std::abs(a.sy - b.sy) <= tolerance;
}

inline bool SameContour(const Contour& a, const Contour& b, double tolerance)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t r = 0; r < a.size(); ++r) {
        bool all = true;
        for (std::size_t i = 0; i < a.size() && all; ++i)
            all = SameSegment(a[(i + r) % a.size()], b[i], tolerance);
        if (all)
            return true;
    }
    return false;
}

// Empty when the contours match (in order), else a description of the first difference.
inline std::string CompareContours(const std::vector<Contour>& ours, const std::vector<Contour>& theirs,
                                   double tolerance)
{
    if (ours.size() != theirs.size())
        return "contour count " + std::to_string(ours.size()) + " vs " + std::to_string(theirs.size());
    for (std::size_t c = 0; c < ours.size(); ++c)
        if (!SameContour(ours[c], theirs[c], tolerance))
            return "contour " + std::to_string(c) + " differs (" + std::to_string(ours[c].size()) + " vs " +
                   std::to_string(theirs[c].size()) + " segments)";
    return std::string();
}

}  // namespace font_test
