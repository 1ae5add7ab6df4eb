#pragma once
// CPDF_IntervalSet: a list of intervals (low, high), such as the Domain and
// Range of a function, held flat as [low0 high0 low1 high1 ...].
//
// A copy-on-write handle: copies share one counted body, and every changing
// operation first gives the handle a body of its own, so a change never shows
// in another copy. No order between low and high is enforced. Indexes passed
// to the accessors are the caller's to keep below the number of intervals.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "GLOB/GLOB_Object.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class GLOB_Doc;

class CPDF_IntervalSet {
public:
    // One interval [0 1].
    CPDF_IntervalSet();
    // count intervals, each [0 1].
    explicit CPDF_IntervalSet(int32_t count);
    // count intervals taken pairwise from 2 * count doubles.
    CPDF_IntervalSet(const double* values, int32_t count);
    // Reads a flat array of numbers of even length; throws 1128006 with the
    // check's messages otherwise.
    explicit CPDF_IntervalSet(const GLOB_Object& array);

    // True for an array of numbers of even length.
    static bool IsValid(const GLOB_Object& object, std::string* report);

    int32_t GetNumIntervals() const;
    void GetInterval(int32_t index, double& low, double& high) const;
    void SetInterval(int32_t index, double low, double high);
    // Every interval, old ones included, becomes [0 1].
    void SetNumIntervals(int32_t count);
    void SetIntervals(const double* values, int32_t count);
    // Copies all 2 * GetNumIntervals() numbers in order; returns their count.
    int32_t GetValues(double* out) const;

    // Clamps count points of GetNumIntervals() components in place; a value
    // that is not at least the low end (NaN included) becomes the low end.
    void Clip(double* values, int32_t count) const;
    // Widens every interval to cover the interval of the same index in other,
    // which holds at least as many intervals.
    void Enclose(const CPDF_IntervalSet& other);

    // Same number of intervals, every number within 1/65535.
    bool operator==(const CPDF_IntervalSet& other) const;

    // A new direct array of reals, in doc or in the default in-memory document.
    GLOB_Object MakeArrayObject(const GLOB_Doc* doc) const;
    std::ostream& Dump(std::ostream& out) const;

private:
    using Body = std::vector<double>;
    const Body& Values() const;
    Body& MakeUnique();

    TMPL_ReferenceCountPointer<Body> m_Body;
};
