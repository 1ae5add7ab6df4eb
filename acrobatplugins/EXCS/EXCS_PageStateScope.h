#pragma once
// EXCS_PageStateScope: the page state for the time of one piece of work: the
// entry state at once, the committed state when the work succeeded, and the
// exit state when the scope ends otherwise (failure, cancel, exception).

class EXCS_ColorSepTool;

class EXCS_PageStateScope
{
public:
    EXCS_PageStateScope(int entryState, int exitState, EXCS_ColorSepTool& tool);
    EXCS_PageStateScope(const EXCS_PageStateScope&) = delete;
    EXCS_PageStateScope& operator=(const EXCS_PageStateScope&) = delete;
    ~EXCS_PageStateScope();
    void Commit(int state);

private:
    int m_ExitState;
    EXCS_ColorSepTool& m_Tool;
    bool m_Armed = true;
};
