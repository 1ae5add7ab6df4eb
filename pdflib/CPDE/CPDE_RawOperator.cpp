#include "CPDE/CPDE_RawOperator.h"

#include <ostream>

#include "CPDF/content/CPDF_ContentOperators.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"

CPDE_RawOperator::CPDE_RawOperator() = default;

void CPDE_RawOperator::Dump(std::ostream& out) const
{
    m_Operands.Print(out);
    out << " " << CPDF_GetContentOperatorName(m_Code) << "\n";
}

void CPDE_RawOperator::Write(GLOB_ObjectWriterBase& writer) const
{
    for (size_t i = 0; i < m_Operands.GetCount(); ++i)
        writer.WriteOperand(m_Operands[i]);
    const char* name = CPDF_GetContentOperatorName(m_Code);
    if (*name)
        writer.WriteOperator(name);
}

std::ostream& operator<<(std::ostream& out, const CPDE_RawOperator& op)
{
    op.Dump(out);
    return out;
}
