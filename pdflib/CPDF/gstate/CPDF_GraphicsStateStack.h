#pragma once
// CPDF_GraphicsStateStack: the graphics states already written to one output
// content stream, bottom first. The bottom is the state in force where the
// output starts, the top the state in force now; a "q" pushes a copy of the
// top and a "Q" pops it. The flag tells that the top level was opened by the
// change writer for clipping, so that the next clip can be added at the same
// level, unless that level already holds clip paths of its own: content
// that comes back to those returns with a "Q" then, instead of setting them
// again (a renderer that composites what one clip holds as a group, as
// MuPDF does, draws paint with an alpha otherwise when its clip is set
// again). The owner puts the initial state at the bottom and closes the levels
// still open at the end of the stream.
//
// A text object may be left open after an element for the next one read from
// the same text object of the source, which then goes on inside it; the
// writer of any other element ends it first.

#include <cstddef>
#include <memory>

#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "TMPL/TMPL_Stack.h"

class CPDF_GraphicsStateStack {
public:
    // A stack holding the given state (by default a new one) at the bottom.
    explicit CPDF_GraphicsStateStack(const CPDF_GraphicsState& bottom = CPDF_GraphicsState());

    size_t GetDepth() const { return m_States.Size(); }
    bool IsEmpty() const { return m_States.IsEmpty(); }
    // The state in force; the stack must not be empty.
    CPDF_GraphicsState& Top() { return m_States.Top(); }
    const CPDF_GraphicsState& Top() const { return m_States.Top(); }
    const CPDF_GraphicsState& Get(size_t i) const { return m_States[i]; }

    // A copy of the top (sharing its bodies) becomes the new top.
    void Push();
    void Pop() { m_States.Pop(); }

    // Whether the top level holds clip paths that the level below lacks.
    bool TopHoldsOwnClip() const;

    bool GetFlag() const { return m_Flag; }
    void SetFlag(bool flag) { m_Flag = flag; }

    // The text object left open: the source text object it goes on (an
    // identity only, held so that no later text object can take its address
    // while it is open; null when none is open) and the marks open inside it.
    struct OpenText {
        std::shared_ptr<const void> source;
        CPDF_MarkList inner;
    };
    OpenText& GetOpenText() { return m_OpenText; }
    bool HasOpenText() const { return m_OpenText.source != nullptr; }

private:
    TMPL_Stack<CPDF_GraphicsState> m_States{8, 8};
    bool m_Flag = false;
    OpenText m_OpenText;
};
