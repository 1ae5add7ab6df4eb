#pragma once
// CPDF_StitchingFunction: the body of a type 3 (stitching) function. Its one
// input's Domain is cut into k subintervals by the Bounds; an input in
// subinterval i is mapped onto Encode pair i and handed to sub-function i.
// Every sub-function takes one input (reading refuses others) and all give
// the same number of outputs.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/function/CPDF_FunctionCore.h"

class GLOB_Doc;

class CPDF_StitchingFunction : public CPDF_FunctionCore {
public:
    class Core : public CPDF_FunctionCore::SubCore {
    public:
        Core() = default;
        // Copies of the parts; Domain [first boundary, last boundary].
        Core(const std::vector<CPDF_Function>& functions, const std::vector<double>& boundaries,
             const CPDF_DecodeArray& encode);
        ~Core() override;

        // A new indirect dictionary in doc: FunctionType, Domain, Encode,
        // Bounds, Functions, and Range when the function has one.
        GLOB_Object MakeObject(const GLOB_Doc& doc) const;
        void SetHasRange(bool hasRange) { m_HasRange = hasRange; }

        std::vector<CPDF_Function> m_Functions;
        std::vector<double> m_Boundaries;  // Domain low end, the Bounds, Domain high end
        CPDF_DecodeArray m_Encode;
        bool m_HasRange = false;
    };

    // One sub-function, the default type 2 function, over [0 1].
    CPDF_StitchingFunction();
    CPDF_StitchingFunction(const GLOB_Doc& doc, const std::vector<CPDF_Function>& functions,
                           const std::vector<double>& boundaries, const CPDF_DecodeArray& encode);
    // Reads a FunctionType 3 dictionary; 1128008 with every problem found.
    explicit CPDF_StitchingFunction(const GLOB_Object& object);
    CPDF_StitchingFunction(const CPDF_StitchingFunction& other) = default;

    bool operator==(const CPDF_StitchingFunction& other) const;

    int GetNumSubfunctions() const { return static_cast<int>(StitchCore().m_Boundaries.size()) - 1; }
    CPDF_Function GetFunction(int index) const { return StitchCore().m_Functions[static_cast<std::size_t>(index)]; }
    void SetFunction(int index, const CPDF_Function& function);
    void GetBoundaries(std::vector<double>& boundaries) const { boundaries = StitchCore().m_Boundaries; }
    void SetBoundaries(const std::vector<double>& boundaries);
    CPDF_DecodeArray GetEncode() const { return StitchCore().m_Encode; }
    void SetEncode(const CPDF_DecodeArray& encode);
    void RemoveRange();

    int GetNumOutputs() const override;
    bool IsIdentity() const override;
    bool HasRange() const override { return StitchCore().m_HasRange; }
    std::string GetTypeName() const override { return "Stitching"; }
    std::ostream& Dump(std::ostream& out) const override;
    IntervalSetPtr GetRangeSet() const override;
    void SetDomain(const IntervalSetPtr& domain) override;
    void SetRange(const IntervalSetPtr& range) override;
    void EvaluateCore(double* inputs, double* outputs, std::size_t count) const override;
    const SubCore* GetBodyConst() const override { return m_SubCore.get(); }
    SubCore* GetBody() override { return m_SubCore.get(); }

private:
    Core& StitchCore() const { return static_cast<Core&>(*m_SubCore); }
};
