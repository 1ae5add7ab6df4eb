#pragma once

#include <iosfwd>

class GSTA_Accum;

// An accumulator made by the owner's factory for a GSTA_Accum: each name of
// the stack has a running and a total accumulator, and one further object of
// the same kind serves as the shared source that they all read from.
class GSTA_Accumulator {
public:
    virtual ~GSTA_Accumulator() = default;
    // Opens an interval: remember the source's current state.
    virtual void Begin(const GSTA_Accumulator& source) = 0;
    // Adds another accumulator's amount to this one.
    virtual void Merge(const GSTA_Accumulator& other) = 0;
    // Closes an interval: take from the source what accrued since Begin.
    virtual void Take(const GSTA_Accumulator& source) = 0;
    // Reads the current state (called on the source).
    virtual void Sample() = 0;
    virtual void Reset() = 0;
    // Writes a report of the whole stack.
    virtual std::ostream& Report(std::ostream& out, const GSTA_Accum& stack) const = 0;
};
