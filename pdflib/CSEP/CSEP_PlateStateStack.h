#pragma once
// CSEP_PlateStateStack: what one plate's content stream has in force, saved
// by q and restored by Q with the graphics state: which sides' colours mark
// the plate (paint flags: stroke 1, fill 2) and the text rendering mode last
// written to it. A new stack holds one entry {0, 0}; it is never popped
// below its last entry.

#include <cstdint>
#include <vector>

struct CSEP_PlateState {
    int32_t paintFlags = 0;
    int32_t renderMode = 0;
};

class CSEP_PlateStateStack {
public:
    static constexpr int32_t kStrokeMarks = 1;
    static constexpr int32_t kFillMarks = 2;

    CSEP_PlateStateStack() : m_States(1) {}

    int32_t GetFlags() const { return m_States.back().paintFlags; }
    int32_t GetRenderMode() const { return m_States.back().renderMode; }
    bool FillMarks() const { return (GetFlags() & kFillMarks) != 0; }
    size_t GetDepth() const { return m_States.size(); }

    void Push() { m_States.push_back(m_States.back()); }
    void Pop()
    {
        if (m_States.size() > 1)
            m_States.pop_back();
    }
    void SetRenderMode(int32_t mode) { m_States.back().renderMode = mode; }
    // Sets or clears the flag of a side (0 fill, 1 stroke).
    void SetSideFlag(int32_t side, bool on)
    {
        const int32_t flag = side == 0 ? kFillMarks : kStrokeMarks;
        int32_t& flags = m_States.back().paintFlags;
        flags = on ? (flags | flag) : (flags & ~flag);
    }
    void PushEntry(const CSEP_PlateState& state) { m_States.push_back(state); }

private:
    std::vector<CSEP_PlateState> m_States;
};
