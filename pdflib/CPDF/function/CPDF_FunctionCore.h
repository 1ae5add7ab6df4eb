#pragma once
// CPDF_FunctionCore: the shared polymorphic body of a PDF function
// (CPDF_Function), over MATH_FunctionCore. It holds the function's PDF object
// and a counted pointer to a parameter core (a SubCore subclass holding Domain,
// Range and the type's own parameters).
//
// Copies of a body share the parameter core, changes included: SetDomain,
// SetRange, GetBody and the types' setters reach every copy. The parameter
// cores also hold the scratch of an evaluation (the calculator's stack, a
// sample table's buffers), so evaluations through copies of one function must
// not overlap.
//
// Points are flat arrays of doubles, point after point: input i of point p is
// inputs[p * n + i], output j is outputs[p * m + j].

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "CPDF/CPDF_IntervalSet.h"
#include "GLOB/GLOB_Object.h"
#include "MATH/MATH_FunctionCore.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

// Function types: the FunctionType values, and 5 for an array of functions.
enum CPDF_FunctionType : int32_t {
    CPDF_FT_Null = -1,
    CPDF_FT_Sampled = 0,
    CPDF_FT_ExpInterp = 2,
    CPDF_FT_Stitching = 3,
    CPDF_FT_PostScript = 4,
    CPDF_FT_Array = 5
};

class CPDF_FunctionCore : public MATH_FunctionCore {
public:
    using IntervalSetPtr = TMPL_ReferenceCountPointer<CPDF_IntervalSet>;

    // The parameter core: Domain (one interval per input) and Range (one per
    // output), each a new [0 1] set at first.
    class SubCore {
    public:
        SubCore();
        virtual ~SubCore();
        SubCore(const SubCore&) = delete;
        SubCore& operator=(const SubCore&) = delete;

        IntervalSetPtr m_Domain;
        IntervalSetPtr m_Range;
    };
    using SubCorePtr = TMPL_ReferenceCountPointer<SubCore>;

    CPDF_FunctionCore() = default;
    // Same object, shared parameter core.
    CPDF_FunctionCore(const CPDF_FunctionCore& other) = default;
    CPDF_FunctionCore& operator=(const CPDF_FunctionCore& other) = default;
    ~CPDF_FunctionCore() override;

    int GetNumInputs() const override;
    MATH_IntervalArray GetDomain() const override;
    int GetNumOutputs() const override;
    MATH_IntervalArray GetRange() const override;
    // True only when evaluation gives its inputs back unchanged.
    virtual bool IsIdentity() const = 0;
    // Parameters are checked when a function is read.
    void CheckParameters() const override {}

    // Clips the inputs to the Domain in the caller's array, evaluates, and
    // clips the outputs to the Range when the function has one.
    void Evaluate(double* inputs, double* outputs, std::size_t count) const;
    // The same for inputs the caller keeps unchanged: they are clipped in a
    // copy, chunk by chunk.
    void Evaluate(const double* inputs, double* outputs, std::size_t count) const override;

    virtual bool HasRange() const { return true; }
    virtual std::string GetTypeName() const = 0;
    // The FunctionType entry of the object.
    virtual int GetFunctionType() const;
    virtual std::ostream& Dump(std::ostream& out) const = 0;
    // The Range, shared (not a copy).
    virtual IntervalSetPtr GetRangeSet() const;
    // The core's Domain (Range) becomes the given set, and the object's Domain
    // (Range) entry its array of reals.
    virtual void SetDomain(const IntervalSetPtr& domain);
    virtual void SetRange(const IntervalSetPtr& range);
    // The type's own evaluation of count points, without clipping. Types may
    // use the input array as scratch (stitching maps it in place, sample
    // tables encode it in place).
    virtual void EvaluateCore(double* inputs, double* outputs, std::size_t count) const = 0;
    virtual const SubCore* GetBodyConst() const = 0;
    virtual SubCore* GetBody() = 0;

    GLOB_Object GetObject() const { return m_Object; }
    IntervalSetPtr GetDomainSet() const;

    // Identity of the PDF objects (not of the parameters).
    bool operator==(const CPDF_FunctionCore& other) const;
    bool operator!=(const CPDF_FunctionCore& other) const { return !(*this == other); }

    // The entries every function dictionary shares: the object's kind
    // (7 Dict or 8 Stream), FunctionType, Domain and Range (optional or not).
    // Domain and Range are read into the given sets; messages go to report.
    static bool CheckCommonEntries(const GLOB_Object& object, int expectedType, int expectedKind, bool rangeOptional,
                                   CPDF_IntervalSet& domain, CPDF_IntervalSet& range, std::string* report);

protected:
    // Writes a set as the object's entry under key, in the object's document.
    void PutIntervalSet(const std::string& key, const CPDF_IntervalSet& set) const;

    GLOB_Object m_Object;
    SubCorePtr m_SubCore;
};

// How deep functions may nest inside one another (arrays, stitching).
constexpr int32_t CPDF_FunctionMaxNesting = 32;
// The most function objects one function read may expand to: shared
// sub-functions are read once per use, so a small file can otherwise
// describe an exponentially large tree (1128008 "Function tree too large").
constexpr int32_t CPDF_FunctionMaxObjects = 4096;
