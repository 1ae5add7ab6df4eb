#include "CPDF/function/CPDF_FunctionEvaluator.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <utility>

#include "CPDF/CPDF_Exception.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectType.h"

namespace {

[[noreturn]] void ThrowDomainMismatch(int first, int other)
{
    std::ostringstream text;
    text << "All functions in a function array must have the same domain dimension.  Found dimensions" << first
         << "  and " << other;
    throw CPDF_Exception(1128008, text.str(), __FILE__, __LINE__);
}

[[noreturn]] void ThrowRangeNotOne(int outputs)
{
    std::ostringstream text;
    text << "All functions in a function array must have range dimension 1.  Found dimension " << outputs;
    throw CPDF_Exception(1128008, text.str(), __FILE__, __LINE__);
}

int InputsOf(const CPDF_Function& f)
{
    const CPDF_FunctionCore* core = f.GetCore();
    return core ? core->GetNumInputs() : 0;
}

int OutputsOf(const CPDF_Function& f)
{
    const CPDF_FunctionCore* core = f.GetCore();
    return core ? core->GetNumOutputs() : 0;
}

// Input scratch of up to this many values per batch lives on the stack.
constexpr std::size_t kStackInputs = CPDF_FunctionEvaluator::kBatch * 16;

}  // namespace

CPDF_FunctionEvaluator::CPDF_FunctionEvaluator() = default;

CPDF_FunctionEvaluator::CPDF_FunctionEvaluator(const GLOB_Object& object) { SetFunctions(object); }

CPDF_FunctionEvaluator::CPDF_FunctionEvaluator(const CPDF_Function& function) { SetFunction(function); }

CPDF_FunctionEvaluator::CPDF_FunctionEvaluator(const std::vector<CPDF_Function>& functions) { Assign(functions); }

void CPDF_FunctionEvaluator::Assign(FunctionList functions)
{
    m_Functions = TMPL_ReferenceCountPointer<FunctionList>(GLIB_NEW FunctionList(std::move(functions)));
}

void CPDF_FunctionEvaluator::SetFunction(const CPDF_Function& function) { Assign(FunctionList{function}); }

void CPDF_FunctionEvaluator::SetFunctions(const GLOB_Object& object)
{
    if (object.GetType() != GLOB_TypeArray) {
        SetFunction(CPDF_Function(object));
        return;
    }
    const int32_t length = object.GetImpl()->ArrayLength(object);
    if (length <= 0)
        throw CPDF_Exception(1128008, "A function array must have non-zero length", __FILE__, __LINE__);
    FunctionList functions;
    functions.reserve(static_cast<std::size_t>(length));
    for (int32_t i = 0; i < length; ++i)
        functions.emplace_back(object.GetAt(i));
    const int inputs = InputsOf(functions.front());
    for (const CPDF_Function& f : functions) {
        if (InputsOf(f) != inputs)
            ThrowDomainMismatch(inputs, InputsOf(f));
        if (OutputsOf(f) != 1)
            ThrowRangeNotOne(OutputsOf(f));
    }
    Assign(std::move(functions));
}

std::size_t CPDF_FunctionEvaluator::GetNumFunctions() const { return List() ? List()->size() : 0; }

int CPDF_FunctionEvaluator::GetNumInputs() const
{
    return GetNumFunctions() == 0 ? 0 : InputsOf(List()->front());
}

int CPDF_FunctionEvaluator::GetNumOutputs() const
{
    const std::size_t n = GetNumFunctions();
    if (n == 0)
        return 0;
    if (n >= 2)
        return static_cast<int>(n);
    return OutputsOf(List()->front());
}

CPDF_Function CPDF_FunctionEvaluator::GetBody() const
{
    return GetNumFunctions() == 0 ? CPDF_Function() : List()->front();
}

void CPDF_FunctionEvaluator::Evaluate(const double* inputs, double* outputs, std::size_t count) const
{
    const std::size_t functions = GetNumFunctions();
    if (functions == 0 || count == 0)
        return;
    if (functions == 1) {
        if (const CPDF_FunctionCore* core = List()->front().GetCore())
            core->Evaluate(inputs, outputs, count);
        return;
    }

    // Members handed in as a vector were not checked: one that does not take
    // the first one's inputs or gives more than one output would read past
    // the scratch or the caller's samples.
    const int firstInputs = InputsOf(List()->front());
    for (const CPDF_Function& f : *List()) {
        if (f.IsNull() || InputsOf(f) != firstInputs)
            ThrowDomainMismatch(firstInputs, InputsOf(f));
        if (OutputsOf(f) != 1)
            ThrowRangeNotOne(OutputsOf(f));
    }
    const std::size_t k = static_cast<std::size_t>(firstInputs);
    const std::size_t m = functions;

    double stackIn[kStackInputs];
    double scratchOut[kBatch];
    std::unique_ptr<double[]> heapIn;
    double* scratchIn = stackIn;
    if (kBatch * k > kStackInputs) {
        heapIn.reset(GLIB_NEW double[kBatch * k]);
        scratchIn = heapIn.get();
    }

    for (std::size_t done = 0; done < count;) {
        const std::size_t batch = std::min(kBatch, count - done);
        const double* batchIn = inputs + done * k;
        double* batchOut = outputs + done * m;
        for (std::size_t i = 0; i < m; ++i) {
            // Evaluation clips its inputs in place: each member gets a fresh copy.
            std::copy(batchIn, batchIn + batch * k, scratchIn);
            (*List())[i].GetCore()->Evaluate(scratchIn, scratchOut, batch);
            for (std::size_t s = 0; s < batch; ++s)
                batchOut[s * m + i] = scratchOut[s];
        }
        done += batch;
    }
}
