#pragma once
// XCHG_ContextItemDrawerBase: what measures and paints one entry of a context
// menu (all entries are drawn by the plug-in). XCHG_ContextDrawContext is what
// a drawer gets: the device context, and the draw-item record when drawing.

#include "win/WIN_Types.h"

struct XCHG_ContextDrawContext
{
    HDC dc = nullptr;
    const DRAWITEMSTRUCT* item = nullptr;
};

struct XCHG_ContextSize
{
    double width = 0.0;
    double height = 0.0;
};

class XCHG_ContextItemDrawerBase
{
public:
    virtual ~XCHG_ContextItemDrawerBase() = default;
    virtual void Draw(const XCHG_ContextDrawContext& context) = 0;
    virtual XCHG_ContextSize Measure(const XCHG_ContextDrawContext& context) = 0;
    virtual XCHG_ContextItemDrawerBase* Clone() const = 0;
};
