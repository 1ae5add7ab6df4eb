#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class GSTA_Accumulator;

// A stack of named accumulators. Pushing or popping a name closes the
// interval of the accumulator on top (its running amount goes into its total)
// and opens the next one, so each name accrues only while it is on top.
class GSTA_Accum {
public:
    // Makes one accumulator; the stack owns what it returns.
    using Factory = std::function<GSTA_Accumulator*()>;

    static constexpr int kMaxDepth = 16;

    GSTA_Accum();
    ~GSTA_Accum();
    GSTA_Accum(const GSTA_Accum&) = delete;
    GSTA_Accum& operator=(const GSTA_Accum&) = delete;

    // Clears, copies the names and makes a running and a total accumulator
    // per name, and with at least one name the shared source.
    void Init(const std::vector<std::string>& names, const Factory& factory);
    // Destroys every accumulator and forgets the names.
    void Clear();
    // Resets every accumulator and push count and empties the stack.
    void Reset();

    // At most kMaxDepth pushes may be outstanding; the index must name one of
    // the accumulators.
    void Push(int index);
    // Pops the top. A different index than the top's is logged as a warning
    // with the stack's contents, and the top is popped regardless.
    void Pop(int index);

    int GetCount() const { return static_cast<int>(m_names.size()); }
    const std::string& GetName(int index) const;
    uint32_t GetPushCount(int index) const;
    GSTA_Accumulator& GetTotal(int index) const;
    // Number of outstanding pushes and the index in a slot (0 at the bottom).
    int GetDepth() const { return m_top + 1; }
    int GetSlot(int slot) const;

    // With at least one name, the first total accumulator's report of the stack.
    std::ostream& Report(std::ostream& out) const;

private:
    void CheckIndex(int index) const;
    void CloseTop();

    std::vector<std::string> m_names;
    std::vector<std::unique_ptr<GSTA_Accumulator>> m_running;
    std::vector<std::unique_ptr<GSTA_Accumulator>> m_totals;
    int m_stack[kMaxDepth] = {};
    int m_top = -1;
    std::vector<uint32_t> m_pushCounts;
    std::unique_ptr<GSTA_Accumulator> m_source;
};
