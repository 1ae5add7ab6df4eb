#include "TINF/TINF_ApplyPageScreenOp.h"

#include "TINF/TINF_ExecuteFrame.h"

TINF_ApplyPageScreenOp::TINF_ApplyPageScreenOp(const std::string& title, const std::wstring& button,
                                               const TPDF_PageScreenInfo& record, const TINF_DisplayList* list)
    : GNRC_OperationCore(title, button, nullptr, 0.5), m_List(list ? *list : TINF_DisplayList()), m_Record(record)
{
}

TINF_ApplyPageScreenOp::~TINF_ApplyPageScreenOp() = default;

bool TINF_ApplyPageScreenOp::Execute(GNRC_AtomDict* results)
{
    TINF_ExecuteFrame frame(results);
    frame.StoreTesselaMemento(m_List);
    m_List.SetPageScreenInfo(m_Record);
    m_List.MarkDirty();
    frame.Finish(15);
    return true;
}
