#pragma once
// CPDF_PSFunction: the body of a type 4 (PostScript calculator) function. The
// program is compiled once, when the body is built; each point then empties
// the stack, pushes its inputs as fixed values, runs the byte code and takes
// the top m elements as its m outputs, the deepest first.
//
// The calculator and its stack live in the parameter core that copies share:
// evaluations through copies must not overlap. Evaluation allocates nothing.

#include <cstddef>
#include <iosfwd>
#include <string>

#include "CPDF/function/CPDF_FunctionCore.h"
#include "CPDF/function/CPDF_PSCalculator.h"
#include "CPDF/function/CPDF_PSCalculatorStack.h"

class GLOB_Doc;
class GLOB_StreamData;

class CPDF_PSFunction : public CPDF_FunctionCore {
public:
    class Core : public CPDF_FunctionCore::SubCore {
    public:
        Core() = default;
        ~Core() override;

        // Compiles the program; 1128008 "Error parsing PS function: " and the
        // calculator's text when it is refused.
        void Compile(const GLOB_StreamData& program);
        // Makes the function's stream in doc from the program, compiles what
        // was stored, takes the sets and writes Range, Domain and
        // FunctionType; returns the stream.
        GLOB_Object Build(const GLOB_Doc& doc, const GLOB_StreamData& program, const CPDF_IntervalSet& domain,
                          const CPDF_IntervalSet& range);

        CPDF_PSCalculator m_Calculator;
        CPDF_PSCalculatorStack m_Stack;
    };

    // The program "{ }" over Domain [0 1] and Range [0 1], in the default
    // document: it gives its input back.
    CPDF_PSFunction();
    CPDF_PSFunction(const GLOB_Doc& doc, const GLOB_StreamData& program, const CPDF_IntervalSet& domain,
                    const CPDF_IntervalSet& range);
    CPDF_PSFunction(const GLOB_Doc& doc, const char* program, const CPDF_IntervalSet& domain,
                    const CPDF_IntervalSet& range);
    // Reads a FunctionType 4 stream; 1128008 when it cannot be used.
    explicit CPDF_PSFunction(const GLOB_Object& object);
    CPDF_PSFunction(const CPDF_PSFunction& other) = default;

    // Equal byte code (fixed values within 1/65535), Domain and Range.
    bool operator==(const CPDF_PSFunction& other) const;

    bool IsIdentity() const override { return false; }
    std::string GetTypeName() const override { return "PostScript"; }
    std::ostream& Dump(std::ostream& out) const override;
    void EvaluateCore(double* inputs, double* outputs, std::size_t count) const override;
    const SubCore* GetBodyConst() const override { return m_SubCore.get(); }
    SubCore* GetBody() override { return m_SubCore.get(); }

    const Core& GetPSCore() const { return static_cast<const Core&>(*m_SubCore); }

private:
    Core& PSCore() const { return static_cast<Core&>(*m_SubCore); }
};
