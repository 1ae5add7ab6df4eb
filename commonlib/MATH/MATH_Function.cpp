#include "MATH/MATH_Function.h"

MATH_Function::MATH_Function(MATH_FunctionCore* core) : m_Core(core) {}

MATH_Function::~MATH_Function() = default;

void MATH_Function::SetCore(MATH_FunctionCore* core) { m_Core = CorePointer(core); }
