#include "CPDF/gstate/CPDF_GraphicsStateStack.h"

CPDF_GraphicsStateStack::CPDF_GraphicsStateStack(const CPDF_GraphicsState& bottom)
{
    m_States.Push(bottom);
}

void CPDF_GraphicsStateStack::Push()
{
    const CPDF_GraphicsState top = m_States.Top();  // the push may move the storage
    m_States.Push(top);
}
