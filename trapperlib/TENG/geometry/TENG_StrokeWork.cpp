#include "TENG/geometry/TENG_StrokeWork.h"

#include <algorithm>

namespace {

thread_local TENG_StrokeWork* t_OpenStrokeWork = nullptr;
thread_local TENG_StrokeWork::Spent t_LastStrokeWork{0, 0};

} // namespace

TENG_StrokeWork::TENG_StrokeWork(int64_t fits, int64_t dashes)
    : m_Fits(std::max<int64_t>(fits, 0)), m_Dashes(std::max<int64_t>(dashes, 0)), m_Outer(t_OpenStrokeWork)
{
    if (m_Outer != nullptr) {
        m_Fits = std::min(m_Fits, m_Outer->m_Fits - m_Outer->m_FitsSpent);
        m_Dashes = std::min(m_Dashes, m_Outer->m_Dashes - m_Outer->m_DashesSpent);
    }
    t_OpenStrokeWork = this;
}

TENG_StrokeWork::~TENG_StrokeWork()
{
    t_OpenStrokeWork = m_Outer;
    if (m_Outer != nullptr) {
        m_Outer->m_FitsSpent += m_FitsSpent;
        m_Outer->m_DashesSpent += m_DashesSpent;
    } else {
        t_LastStrokeWork = Spent{m_FitsSpent, m_DashesSpent};
    }
}

int32_t TENG_StrokeWork::FitsLeft(int32_t wanted)
{
    const TENG_StrokeWork* w = t_OpenStrokeWork;
    if (w == nullptr)
        return wanted;
    return static_cast<int32_t>(std::clamp<int64_t>(w->m_Fits - w->m_FitsSpent, 0, wanted));
}

void TENG_StrokeWork::SpendFits(int64_t n)
{
    if (t_OpenStrokeWork != nullptr)
        t_OpenStrokeWork->m_FitsSpent += n;
}

int64_t TENG_StrokeWork::DashesLeft()
{
    const TENG_StrokeWork* w = t_OpenStrokeWork;
    return w == nullptr ? INT64_MAX : std::max<int64_t>(w->m_Dashes - w->m_DashesSpent, 0);
}

bool TENG_StrokeWork::TakeDash()
{
    TENG_StrokeWork* w = t_OpenStrokeWork;
    if (w == nullptr)
        return true;
    if (w->m_DashesSpent >= w->m_Dashes)
        return false;
    ++w->m_DashesSpent;
    return true;
}

TENG_StrokeWork::Spent TENG_StrokeWork::Last()
{
    const TENG_StrokeWork* w = t_OpenStrokeWork;
    return w == nullptr ? t_LastStrokeWork : Spent{w->m_FitsSpent, w->m_DashesSpent};
}
