#include "TINF/TINF_ExecuteFrame.h"

#include "GLIB/GLIB_Exception.h"
#include "GLOB/progress/GLOB_ProcessClock.h"
#include "GNRC/GNRC_Atom.h"
#include "GNRC/GNRC_AtomDict.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"

namespace {

void PutInteger(GNRC_AtomDict& dict, const char* key, int32_t value)
{
    GNRC_Atom atom;
    atom.SetInteger(value);
    dict.SetAtom(key, atom);
}

} // namespace

TINF_ExecuteFrame::TINF_ExecuteFrame(GNRC_AtomDict* results)
    : m_Results(results), m_Start(GLOB_GetProcessMilliseconds())
{
}

TINF_OperationResults* TINF_ExecuteFrame::GetOperationResults() const
{
    return dynamic_cast<TINF_OperationResults*>(m_Results);
}

bool TINF_ExecuteFrame::StoreTrapperMemento(const TINF_DisplayList& list) const
{
    TINF_OperationResults* results = GetOperationResults();
    if (!results || !results->HasNoMemento())
        return false;
    results->GetTrapperMemento() = list.CreateTrapperMemento();
    return true;
}

bool TINF_ExecuteFrame::StoreTesselaMemento(const TINF_DisplayList& list) const
{
    TINF_OperationResults* results = GetOperationResults();
    if (!results || !results->HasNoMemento())
        return false;
    results->GetTesselaMemento() = list.CreateTesselaMemento();
    return true;
}

void TINF_ExecuteFrame::AddCounter(const char* key, int32_t count)
{
    m_Counters.emplace_back(key, count);
}

void TINF_ExecuteFrame::Finish(int32_t opType, TINF_OpTypeRule rule)
{
    // The clock counts milliseconds in 32 bits; the difference survives a wrap.
    const uint32_t elapsed = GLOB_GetProcessMilliseconds() - m_Start;
    if (!m_Results)
        return;
    if (rule == TINF_OpTypeRule::Always || !m_Results->HasAtom(TINF_KeyOpType))
        PutInteger(*m_Results, TINF_KeyOpType, opType);
    GNRC_Atom time;
    time.SetReal(m_Results->GetReal(TINF_KeyProcTimeInS, 0.0) + static_cast<double>(elapsed) * 0.001);
    m_Results->SetAtom(TINF_KeyProcTimeInS, time);
    for (const auto& [key, count] : m_Counters)
        PutInteger(*m_Results, key, m_Results->GetInteger(key, 0) + count);
}

bool TINF_ExecuteFrame::IsCancel(const GLIB_Exception& e)
{
    return e.GetCode() == GNRC_kCancelCode;
}
