#pragma once
// CPDF_ExpInterpFunction: the body of a type 2 (exponential interpolation)
// function: one input x, outputs C0 + x^N (C1 - C0). Without a Range of its
// own the outputs are not clipped, and the Range it reports is computed from
// the ends of the Domain.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/function/CPDF_FunctionCore.h"

class GLOB_Doc;

class CPDF_ExpInterpFunction : public CPDF_FunctionCore {
public:
    class Core : public CPDF_FunctionCore::SubCore {
    public:
        // Empty C0 and C1, N 1, default Domain and Range, no Range of its own.
        Core() = default;
        Core(const CPDF_Color& c0, const CPDF_Color& c1, double n, const CPDF_IntervalSet& domain);
        ~Core() override;

        // A new indirect dictionary in doc: FunctionType, C0 and C1 (left out
        // when [0] and [1]), N, Domain, and Range when the function has one.
        GLOB_Object MakeDictionary(const GLOB_Doc& doc) const;

        std::vector<double> m_C0;
        std::vector<double> m_C1;
        double m_N = 1.0;
        bool m_HasRange = false;
    };

    // C0 [0], C1 [1], N 1, Domain [0 1], written in the default document.
    CPDF_ExpInterpFunction();
    CPDF_ExpInterpFunction(const GLOB_Doc& doc, const CPDF_Color& c0, const CPDF_Color& c1, double n,
                           const CPDF_IntervalSet& domain);
    // Reads a FunctionType 2 dictionary; 1128008 with every problem found.
    explicit CPDF_ExpInterpFunction(const GLOB_Object& object);
    CPDF_ExpInterpFunction(const CPDF_ExpInterpFunction& other) = default;

    CPDF_Color GetC0() const;
    CPDF_Color GetC1() const;
    double GetN() const { return ExpCore().m_N; }
    // Stores C0 and writes it, or removes the entry when it is [0].
    void SetC0(const CPDF_Color& c0);
    // Stores C1 and writes it, or removes the entry when it is [1].
    void SetC1(const CPDF_Color& c1);
    void SetC0C1(const CPDF_Color& c0, const CPDF_Color& c1);
    void SetN(double n);
    void RemoveRange();

    bool operator==(const CPDF_ExpInterpFunction& other) const;

    int GetNumOutputs() const override;
    bool IsIdentity() const override;
    bool HasRange() const override { return ExpCore().m_HasRange; }
    std::string GetTypeName() const override { return "ExpInterp"; }
    std::ostream& Dump(std::ostream& out) const override;
    IntervalSetPtr GetRangeSet() const override;
    void SetRange(const IntervalSetPtr& range) override;
    void EvaluateCore(double* inputs, double* outputs, std::size_t count) const override;
    const SubCore* GetBodyConst() const override { return m_SubCore.get(); }
    SubCore* GetBody() override { return m_SubCore.get(); }

private:
    Core& ExpCore() const { return static_cast<Core&>(*m_SubCore); }
    // The read's checks of what x^N needs of the domain, and of the outputs
    // over it; messages for what fails.
    void CheckDomainAndRange(Core& core, std::string* messages) const;
    void PutColor(const std::string& key, const std::vector<double>& values) const;
};
