#include "CPDF/colour/iCPDF_TintTransform.h"

#include <algorithm>
#include <memory>
#include <string>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/colour/iCPDF_ColorSpaceNesting.h"

namespace {

constexpr int32_t kRoom = 32;

[[noreturn]] void Refuse(const std::string& text, int line)
{
    throw CPDF_Exception(1128008, text, "iCPDF_TintTransform", line);
}

}  // namespace

CPDF_Color iCPDF_TintTransform::Evaluate(const CPDF_Function& function, const double* tints, int32_t count,
                                         int32_t components)
{
    const CPDF_FunctionCore* core = function.GetCore();
    if (!core)
        Refuse("Tint transform missing", __LINE__);
    const int32_t inputs = core->GetNumInputs();
    const int32_t outputs = core->GetNumOutputs();
    if (inputs != count)
        Refuse("Tint transform takes " + std::to_string(inputs) + " inputs, expected " + std::to_string(count),
               __LINE__);
    if (outputs < components || components < 0)
        Refuse("Tint transform gives " + std::to_string(outputs) + " outputs, expected " + std::to_string(components),
               __LINE__);
    double inputRoom[kRoom], outputRoom[kRoom];
    std::unique_ptr<double[]> inputHeap, outputHeap;
    double* in = inputRoom;
    double* out = outputRoom;
    if (count >= kRoom) {
        inputHeap.reset(new double[static_cast<size_t>(count)]);
        in = inputHeap.get();
    }
    if (outputs > kRoom) {
        outputHeap.reset(new double[static_cast<size_t>(outputs)]);
        out = outputHeap.get();
    }
    std::copy_n(tints, count, in);
    core->Evaluate(in, out, 1);
    return CPDF_Color(out, components);
}

int32_t iCPDF_TintTransform::AlternateComponents(const CPDF_ColorSpace& alternate)
{
    iCPDF_ColorSpaceNesting nesting;
    return alternate.GetCore()->GetNumComponents();
}
