#pragma once
// TENG_WideBasePath: the base path of a widened band, kept between the two
// widened passes of one trap shape. Both passes walk the same boundary chain
// (the chain extension shrinks by the factor the widths grow by), so the
// second pass takes the flattened chain and its measures from the first
// instead of walking and flattening it again.
//
// The shaping driver opens the store for one shape and closes it on every
// way out (TENG_WideBasePath::Window). Between the passes only a trial
// insertion touches the planar map, and that is rolled back exactly, so a
// base path kept under the same key is the one the walk would build again.
// Anything that differs in the key (boundary, regions, chain length to the
// bit, tolerances, the anisotropy ratio, the third regions at the ends)
// makes the builder walk the chain itself.

#include <cstdint>

#include "TENG/geometry/TENG_PathSet.h"

class TENG_WideBasePath
{
public:
    // What the base path is built from.
    struct Key {
        int32_t spath = -1;
        int32_t fromArc = -1;
        int32_t toArc = -1;
        int32_t sourceRegion = 0;
        int32_t startRegion = 0;
        int32_t endRegion = 0;
        double distance = 0.0;
        double pardlim = 0.0;
        double pathPardlim = 0.0;
        double ratio = 1.0;
        bool operator==(const Key&) const = default;
    };
    // What the builder measures on it.
    struct Measures {
        double boxWidth = -1.0;
        double boxHeight = 0.0;
        double thickness = -1.0;
        bool thicknessSet = false;
        int32_t baseClosed = 0;
        int32_t strokeClosed = 0;
        double startPoint[2] = {0.0, 0.0};
        double endPoint[2] = {0.0, 0.0};
    };

    // Opens the store for one trap shape and closes it however the shape
    // ends.
    class Window
    {
    public:
        explicit Window(TENG_WideBasePath& store) : m_Store(store) { m_Store.Open(); }
        Window(const Window&) = delete;
        Window& operator=(const Window&) = delete;
        ~Window() { m_Store.Close(); }

    private:
        TENG_WideBasePath& m_Store;
    };

    explicit TENG_WideBasePath(const TENG_PathSetSteps& steps);

    void Open();
    void Close();
    bool IsOpen() const { return m_Open; }

    // Keeps path (its sub-paths; path tolerances stay with the user) and its
    // measures under key, when the store is open.
    void Keep(const Key& key, const TENG_PathSet& path, const Measures& measures);
    // When the store is open and holds a path under key: appends it to the
    // cleared target, writes its measures and returns true.
    bool Take(const Key& key, TENG_PathSet& target, Measures& measures) const;

    // Counters for tests and benchmarks: paths kept and paths taken.
    int64_t kept = 0;
    mutable int64_t taken = 0;

private:
    TENG_PathSet m_Path;
    Key m_Key;
    Measures m_Measures;
    bool m_Open = false;
    bool m_Held = false;
};
