#include "EXCS/EXCS_PageStateScope.h"

#include "EXCS/EXCS_ColorSepTool.h"

EXCS_PageStateScope::EXCS_PageStateScope(int entryState, int exitState, EXCS_ColorSepTool& tool)
    : m_ExitState(exitState), m_Tool(tool)
{
    m_Tool.UpdatePageState(entryState);
}

EXCS_PageStateScope::~EXCS_PageStateScope()
{
    if (!m_Armed)
        return;
    try
    {
        m_Tool.UpdatePageState(m_ExitState);
    }
    catch (...)
    {
        // The work's own failure is what the caller reports.
    }
}

void EXCS_PageStateScope::Commit(int state)
{
    m_Armed = false;
    m_Tool.UpdatePageState(state);
}
