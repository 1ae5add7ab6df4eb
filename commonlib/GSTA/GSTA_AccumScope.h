#pragma once

class GSTA_Accum;

// Pushes an accumulator for the lifetime of the scope.
class GSTA_AccumScope {
public:
    GSTA_AccumScope(GSTA_Accum& stack, int index);
    ~GSTA_AccumScope();
    GSTA_AccumScope(const GSTA_AccumScope&) = delete;
    GSTA_AccumScope& operator=(const GSTA_AccumScope&) = delete;

private:
    GSTA_Accum& m_stack;
    int m_index;
};
