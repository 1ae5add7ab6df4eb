#include "XCHG/XCHG_ToolButtonTool.h"

#include "PDFL/PDFL_PDCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_AVToolObj.h"

namespace
{
constexpr HOST_Word kToolButtonMayModify = 8;       // permission bit: changing the document
constexpr HOST_Word kToolButtonPersistentKey = 8;   // modifier bit 3
}  // namespace

void XCHG_ToolButtonTool::Create(XCHG_AVToolObj* tool, const char* name, unsigned bitmapId, unsigned toolTipId)
{
    XCHG_AVToolButtonObj::Create(name, bitmapId, toolTipId);
    m_Tool = tool;
}

bool XCHG_ToolButtonTool::OnComputeEnabled()
{
    if (!m_Tool)
        return false;
    HOST_Word front = XCHG_AVCall12();
    if (!front)
        return false;
    HOST_PDDoc doc = XCHG_AVCall48(front);
    return (PDFL_PDCall114(doc) & kToolButtonMayModify) != 0;
}

bool XCHG_ToolButtonTool::OnComputeMarked()
{
    if (!OnComputeEnabled())
        return false;
    return XCHG_AVCall18() == m_Tool->GetRecord();
}

void XCHG_ToolButtonTool::OnExecute()
{
    if (!OnComputeEnabled())
        return;
    HOST_ToolRecord* record = m_Tool->GetRecord();
    bool persistent = (XCHG_AVCall156() & kToolButtonPersistentKey) != 0 ||
                      XCHG_AVCall181(reinterpret_cast<HOST_Word>(record)) != 0;
    XCHG_AVCall21(record, persistent ? 1 : 0);
}
