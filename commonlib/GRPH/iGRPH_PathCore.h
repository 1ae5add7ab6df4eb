#pragma once
// The shared body of GRPH_Path: operator codes, points and fill rule.

#include "GRPH/GRPH_Point.h"
#include "TMPL/TMPL_Stack.h"

#include <cstddef>
#include <cstdint>

class iGRPH_PathCore {
public:
    static constexpr std::uint32_t kIncrement = 32;

    TMPL_Stack<std::int32_t> operators{kIncrement, kIncrement};
    TMPL_Stack<GRPH_Point> points{kIncrement, kIncrement};
    std::int32_t fillRule = 0;

    int OperatorCount() const { return static_cast<int>(operators.Size()); }
    int PointCount() const { return static_cast<int>(points.Size()); }
    const std::int32_t* Operators() const { return operators.begin(); }
    const GRPH_Point* Points() const { return points.begin(); }
    GRPH_Point* MutablePoints() { return points.begin(); }

    void PushOperator(std::int32_t code) { operators.Push(code); }
    void PushPoint(const GRPH_Point& p) { points.Push(p); }

    // Growth before appending: doubles below 5,000 entries, then adds 5,000 or
    // half the count, whichever is more, so that long paths grow geometrically.
    void MakeRoom(std::size_t addOperators, std::size_t addPoints) {
        Grow(operators, addOperators);
        Grow(points, addPoints);
    }
    void ReserveExact(std::size_t nOperators, std::size_t nPoints) {
        operators.Reserve(nOperators);
        points.Reserve(nPoints);
    }
    // Each stack whose capacity is below n is reallocated to n.
    void ReserveAtLeast(std::size_t n) { ReserveExact(n, n); }

    void TruncateOperators(std::size_t n) { Cut(operators, n); }
    void TruncatePoints(std::size_t n) { Cut(points, n); }

private:
    template <class T>
    static void Grow(TMPL_Stack<T>& s, std::size_t add) {
        std::size_t n = s.Size(), cap = s.Capacity();
        if (add == 0 || cap - n >= add) return;
        std::size_t grown = n < 5000 ? 2 * n : n + (n / 2 > 5000 ? n / 2 : 5000);
        if (grown > cap) s.Reallocate(grown);
    }
    template <class T>
    static void Cut(TMPL_Stack<T>& s, std::size_t n) {
        while (s.Size() > n) s.Pop();
    }
};
