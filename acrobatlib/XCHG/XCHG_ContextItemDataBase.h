#pragma once
// XCHG_ContextItemDataBase: what a context-menu entry hands back to the
// caller when the operator picks it (the page views derive their entries'
// data from it together with a message, so that a pick is a ready message).

class XCHG_ContextItemDataBase
{
public:
    virtual ~XCHG_ContextItemDataBase() = default;
    virtual XCHG_ContextItemDataBase* Clone() const = 0;
};
