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

bool CPDF_GraphicsStateStack::TopHoldsOwnClip() const
{
    const size_t depth = GetDepth();
    return depth > 1 && m_States[depth - 1].GetClipPath() != m_States[depth - 2].GetClipPath();
}
