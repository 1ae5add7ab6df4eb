#pragma once
// TENG_OutlineWriter: writes one closed outline into a path set while a walk
// passes stretches of the map's spaths. Each stretch is copied from the
// context's geometry; a stretch that starts more than the point tolerance
// from where the outline stands gets a connecting line, a nearer one is
// snapped onto it, and closing adds the line back to the start (or snaps the
// last end onto it). Drop takes back everything written since construction,
// so a failed walk leaves the set as it was.

#include <cstdint>

#include "TENG/geometry/TENG_PathRecords.h"

class TENG_EngineContext;
class TENG_PathSet;

class TENG_OutlineWriter
{
public:
    // Starts a new sub-path of result (subPathCount grows by one).
    TENG_OutlineWriter(TENG_EngineContext& context, TENG_PathSet& result);

    // Appends the stretch of the spath from `from` to `to` walked along it
    // (direction +1), or from `from` back to `to` against it (-1); start is
    // the stretch's first point as the walk meets it. from == to is the whole
    // loop.
    void Append(int32_t spath, const TENG_PathPosition& from, const TENG_PathPosition& to, const TENG_Point& start,
                int32_t direction);
    // Closes the outline and numbers its segments; false (and dropped) when
    // nothing was written.
    bool Close();
    // Removes the sub-path and every record written for it.
    void Drop();
    int32_t Index() const { return m_Record; }

private:
    TENG_EngineContext& m_Context;
    TENG_PathSet& m_Result;
    int32_t m_Keep, m_Segments, m_Lines, m_Curves;
    int32_t m_Record, m_First;
    TENG_Point m_Start{};
};
