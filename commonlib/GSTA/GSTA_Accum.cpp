#include "GSTA/GSTA_Accum.h"

#include <ostream>

#include "GLIB/GLIB_Assert.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GSTA/GSTA_Accumulator.h"

GSTA_Accum::GSTA_Accum() = default;

GSTA_Accum::~GSTA_Accum()
{
    Clear();
}

void GSTA_Accum::Init(const std::vector<std::string>& names, const Factory& factory)
{
    Clear();
    try {
        m_names = names;
        m_running.reserve(names.size());
        m_totals.reserve(names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            m_running.emplace_back(factory());
            m_totals.emplace_back(factory());
        }
        m_pushCounts.assign(names.size(), 0);
        if (!names.empty())
            m_source.reset(factory());
    } catch (...) {
        // No half-made stack: a failed factory leaves it empty.
        Clear();
        throw;
    }
}

void GSTA_Accum::Clear()
{
    m_source.reset();
    m_running.clear();
    m_totals.clear();
    m_pushCounts.clear();
    m_names.clear();
    m_top = -1;
}

void GSTA_Accum::Reset()
{
    for (auto& running : m_running)
        running->Reset();
    for (auto& total : m_totals)
        total->Reset();
    m_pushCounts.assign(m_pushCounts.size(), 0);
    m_top = -1;
}

void GSTA_Accum::CheckIndex(int index) const
{
    GLIB_ASSERT(index >= 0 && index < GetCount());
}

const std::string& GSTA_Accum::GetName(int index) const
{
    CheckIndex(index);
    return m_names[index];
}

uint32_t GSTA_Accum::GetPushCount(int index) const
{
    CheckIndex(index);
    return m_pushCounts[index];
}

GSTA_Accumulator& GSTA_Accum::GetTotal(int index) const
{
    CheckIndex(index);
    return *m_totals[index];
}

int GSTA_Accum::GetSlot(int slot) const
{
    GLIB_ASSERT(slot >= 0 && slot <= m_top);
    return m_stack[slot];
}

void GSTA_Accum::CloseTop()
{
    const int j = m_stack[m_top];
    m_totals[j]->Take(*m_source);
    m_totals[j]->Merge(*m_running[j]);
    m_running[j]->Begin(*m_source);
}

void GSTA_Accum::Push(int index)
{
    CheckIndex(index);
    GLIB_ASSERT(m_top + 1 < kMaxDepth);
    m_source->Sample();
    if (m_top >= 0)
        CloseTop();
    m_stack[++m_top] = index;
    ++m_pushCounts[index];
    m_running[index]->Begin(*m_source);
}

void GSTA_Accum::Pop(int index)
{
    CheckIndex(index);
    GLIB_ASSERT(m_top >= 0);
    if (index != m_stack[m_top]) {
        GLIB_OStringStream text;
        text << "GSTA_Accum::Pop expecting to pop " << m_names[index];
        GLIB_LogMessage(GLIB_LOG_WARNING, text.str().c_str(), __FILE__, __LINE__);
        text.str("");
        text << "  Accum stack contains " << m_top + 1 << " items.";
        GLIB_LogMessage(GLIB_LOG_INFO, text.str().c_str(), __FILE__, __LINE__);
        for (int slot = m_top; slot >= 0; --slot) {
            text.str("");
            text << "  Accum[ " << slot << " ] = " << m_names[m_stack[slot]];
            GLIB_LogMessage(GLIB_LOG_INFO, text.str().c_str(), __FILE__, __LINE__);
        }
    }
    m_source->Sample();
    CloseTop();
    --m_top;
    if (m_top >= 0)
        m_running[m_stack[m_top]]->Begin(*m_source);
}

std::ostream& GSTA_Accum::Report(std::ostream& out) const
{
    if (m_totals.empty())
        return out;
    return m_totals.front()->Report(out, *this);
}
