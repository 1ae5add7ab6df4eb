#include "TENG/trapgen/TENG_WideBasePath.h"

TENG_WideBasePath::TENG_WideBasePath(const TENG_PathSetSteps& steps) : m_Path(steps) {}

void TENG_WideBasePath::Open()
{
    m_Open = true;
    m_Held = false;
}

void TENG_WideBasePath::Close()
{
    m_Open = false;
    m_Held = false;
    m_Path.Clear();
}

void TENG_WideBasePath::Keep(const Key& key, const TENG_PathSet& path, const Measures& measures)
{
    if (!m_Open)
        return;
    m_Held = false;
    m_Path.Clear();
    if (path.subPathCount <= 0)
        return;
    TENG_PathSet::AppendSubPaths(m_Path, path, 0, -1);
    m_Key = key;
    m_Measures = measures;
    m_Held = true;
    ++kept;
}

bool TENG_WideBasePath::Take(const Key& key, TENG_PathSet& target, Measures& measures) const
{
    if (!m_Open || !m_Held || !(key == m_Key))
        return false;
    target.Clear();
    TENG_PathSet::AppendSubPaths(target, m_Path, 0, -1);
    measures = m_Measures;
    ++taken;
    return true;
}
