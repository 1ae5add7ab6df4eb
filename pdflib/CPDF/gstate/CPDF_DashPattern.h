#pragma once
// CPDF_DashPattern: the line dash pattern of the graphics state, the array of
// dash and gap lengths and the phase that "d" and the ExtGState entry "D"
// carry. A value handle over a counted copy-on-write body; an empty array is
// a solid line. Lengths are stored as given: IsValidDashArray and the
// readers of content check them, the pattern does not.

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "CPDF/gstate/iCPDF_DashPatternCore.h"
#include "TMPL/TMPL_RefCountPrivateBase.h"

class GLOB_Doc;
class GLOB_Object;

class CPDF_DashPattern : public TMPL_RefCountPrivateBase<iCPDF_DashPatternCore> {
public:
    // No lengths, phase 0; the number only reserves room.
    explicit CPDF_DashPattern(int reserve = 0);
    // The operands of "d": the phase and the array of lengths.
    CPDF_DashPattern(const GLOB_Object& phase, const GLOB_Object& array);
    // The ExtGState form: a two-element array [lengths phase].
    explicit CPDF_DashPattern(const GLOB_Object& dashArrayAndPhase);
    CPDF_DashPattern(double phase, const std::vector<double>& lengths);

    uint32_t GetCount() const { return static_cast<uint32_t>(GetCore().lengths.size()); }
    // Callers keep the index below GetCount.
    double GetLength(uint32_t index) const { return GetCore().lengths[index]; }
    const std::vector<double>& GetLengths() const { return GetCore().lengths; }
    double GetPhase() const { return GetCore().phase; }

    // Same phase and the same lengths, compared exactly.
    bool operator==(const CPDF_DashPattern& other) const;
    bool operator!=(const CPDF_DashPattern& other) const { return !(*this == other); }

    // Every element an Integer or a Real not below 0; an empty array is valid.
    static bool IsValidDashArray(const GLOB_Object& array);

    void SetPhase(double phase);
    // Grows the lengths with zeros up to the index when needed.
    void SetLength(uint32_t index, double value);
    void AppendLength(double value);
    // Non-numeric elements are read by the back end's real value.
    void SetLengths(const GLOB_Object& array);
    void SetLengths(const std::vector<double>& lengths);
    void Clear();

    // [[lengths] phase] with every number a Real, both arrays direct, in the
    // document (the default in-memory document when null).
    GLOB_Object MakeObject(const GLOB_Doc* doc) const;
    // The text form at level INFO.
    void Dump() const;
};

// "[3 2 1] 0.5": the lengths between brackets, then the phase.
std::ostream& CPDF_WriteDashPattern(std::ostream& out, const CPDF_DashPattern& pattern);
