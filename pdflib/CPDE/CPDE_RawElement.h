#pragma once
// CPDE_RawElement: an operator no other element kind covers, kept with its
// operands and written back as it was read. It has no extent.

#include "CPDE/CPDE_ElementBase.h"
#include "CPDE/CPDE_RawOperator.h"

class CPDE_RawElement : public CPDE_ElementBase {
public:
    CPDE_RawElement() = default;
    CPDE_RawElement(const CPDE_RawOperator& op, const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                    const CPDF_ResourcesDict& resources);

    const CPDE_RawOperator& GetOperator() const { return m_Operator; }
    // The operand stack is shared.
    void SetOperator(const CPDE_RawOperator& op) { m_Operator = op; }
    void SetOperatorCode(int32_t code) { m_Operator.SetOperatorCode(code); }
    void SetOperands(const GLOB_OperandStack& operands) { m_Operator.SetOperands(operands); }

    GRPH_Rect GetBBox(bool transformed) const override;
    void Dump(std::ostream& out) const override;
    void Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources, CPDF_GraphicsStateStack& written,
               CPDF_MarkList& open) const override;
    CPDE_ElementBase* Clone() const override;

private:
    CPDE_RawOperator m_Operator;
};
