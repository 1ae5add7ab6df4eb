#include "GSTA/GSTA_AccumScope.h"

#include "GSTA/GSTA_Accum.h"

GSTA_AccumScope::GSTA_AccumScope(GSTA_Accum& stack, int index) : m_stack(stack), m_index(index)
{
    m_stack.Push(m_index);
}

GSTA_AccumScope::~GSTA_AccumScope()
{
    m_stack.Pop(m_index);
}
