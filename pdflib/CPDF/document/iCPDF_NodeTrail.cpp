#include "CPDF/document/iCPDF_NodeTrail.h"

#include <algorithm>

bool iCPDF_NodeTrail::Enter(const GLOB_Object& node)
{
    if (static_cast<int>(m_Numbered.size()) >= kMaxDepth)
        return false;
    GLOB_Impl* impl = node.GetImpl();
    if (!impl || !impl->IsIndirect(node)) {
        m_Numbered.push_back(false);
        return true;
    }
    GLOB_ObjectId id;
    impl->GetObjectId(id, node);
    if (std::find(m_Seen.begin(), m_Seen.end(), id) != m_Seen.end())
        return false;
    m_Seen.push_back(id);
    m_Numbered.push_back(true);
    return true;
}

void iCPDF_NodeTrail::Leave()
{
    if (m_Numbered.empty())
        return;
    if (m_Numbered.back())
        m_Seen.pop_back();
    m_Numbered.pop_back();
}
