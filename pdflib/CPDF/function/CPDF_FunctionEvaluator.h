#pragma once
// CPDF_FunctionEvaluator: a shading's Function entry as one function of k
// inputs and m outputs, whichever form the entry takes: one function with m
// outputs, or an array of m functions of k inputs and one output each.
// Evaluate runs many samples per call; an array's members are each run once
// per batch of 64 samples, and their outputs interleaved sample by sample.
//
// A value handle over one counted list of functions: copies share the list,
// and the setters give the handle a new list of its own. Evaluations through
// copies must not overlap (the functions keep their scratch in their bodies).
// An empty list, or a list holding only the null function, has no inputs and
// no outputs, and evaluates to nothing.

#include <cstddef>
#include <vector>

#include "CPDF/function/CPDF_Function.h"
#include "GLOB/GLOB_Object.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

class CPDF_FunctionEvaluator {
public:
    // No functions.
    CPDF_FunctionEvaluator();
    // A function object or an array of function objects (SetFunctions).
    explicit CPDF_FunctionEvaluator(const GLOB_Object& object);
    // Exactly this function, sharing its body.
    explicit CPDF_FunctionEvaluator(const CPDF_Function& function);
    // The functions as given, unchecked here; Evaluate refuses members that
    // do not fit together.
    explicit CPDF_FunctionEvaluator(const std::vector<CPDF_Function>& functions);

    // A non-array object is read as one function. An array must be non-empty
    // and hold functions of equal input counts and one output each; 1128008
    // otherwise, and the evaluator is not to be used after that.
    void SetFunctions(const GLOB_Object& object);
    void SetFunction(const CPDF_Function& function);

    // The inputs of the first function; 0 without functions.
    int GetNumInputs() const;
    // The number of functions when there are two or more, else the outputs of
    // the one function; 0 without functions.
    int GetNumOutputs() const;
    // The first function; the null function without functions.
    CPDF_Function GetBody() const;
    std::size_t GetNumFunctions() const;

    // count samples: inputs holds count x GetNumInputs values and outputs
    // room for count x GetNumOutputs values, sample after sample. Every
    // function clips to its own Domain and Range.
    void Evaluate(const double* inputs, double* outputs, std::size_t count) const;

    // Samples per batch of an array's members.
    static constexpr std::size_t kBatch = 64;

private:
    using FunctionList = std::vector<CPDF_Function>;
    void Assign(FunctionList functions);
    const FunctionList* List() const { return m_Functions.get(); }

    TMPL_ReferenceCountPointer<FunctionList> m_Functions;
};
