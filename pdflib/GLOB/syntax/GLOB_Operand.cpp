#include "GLOB/syntax/GLOB_Operand.h"

#include <ostream>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {
// The default document must exist whenever operands are made.
GLOB_ObjectFactory s_Factory;
}  // namespace

GLOB_Operand& GLOB_Operand::operator=(const GLOB_Operand& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void GLOB_Operand::SetKind(GLOB_OperandType kind)
{
    Destroy();
    m_Kind = kind;
}

void GLOB_Operand::SetBoolean(bool value)
{
    Destroy();
    m_Kind = GLOB_OperandBoolean;
    m_Value.m_Boolean = value ? 1 : 0;
}

void GLOB_Operand::SetInteger(int32_t value)
{
    Destroy();
    m_Kind = GLOB_OperandInteger;
    m_Value.m_Integer = value;
}

void GLOB_Operand::SetReal(double value)
{
    Destroy();
    m_Kind = GLOB_OperandReal;
    m_Value.m_Real = value;
}

void GLOB_Operand::SetName(std::string_view name)
{
    if (!m_Object.IsEmpty())
        m_Object = GLOB_Object();
    m_Kind = GLOB_OperandName;
    m_Bytes.assign(name.data(), name.size());
}

void GLOB_Operand::SetString(std::string_view bytes)
{
    if (!m_Object.IsEmpty())
        m_Object = GLOB_Object();
    m_Kind = GLOB_OperandString;
    m_Bytes.assign(bytes.data(), bytes.size());
}

void GLOB_Operand::FromObject(const GLOB_Object& object)
{
    GLOB_OperandType kind = GLOB_OperandNull;
    switch (object.GetType()) {
    case GLOB_TypeArray: kind = GLOB_OperandArray; break;
    case GLOB_TypeDict: kind = GLOB_OperandDict; break;
    case GLOB_TypeStream: kind = GLOB_OperandStream; break;
    case GLOB_TypeReference: kind = GLOB_OperandReference; break;
    default: break;
    }
    if (kind == GLOB_OperandNull) {
        Destroy();
        return;
    }
    GLOB_Object held = object;  // the object may be this operand's own
    Destroy();
    m_Kind = kind;
    m_Object = std::move(held);
}

void GLOB_Operand::CopyFrom(const GLOB_Operand& other)
{
    m_Kind = other.m_Kind;
    m_Value = other.m_Value;
    if (other.m_Kind == GLOB_OperandName || other.m_Kind == GLOB_OperandString)
        m_Bytes = other.m_Bytes;
    else
        m_Bytes.clear();
    if (other.m_Kind >= GLOB_OperandArray && other.m_Kind <= GLOB_OperandReference)
        m_Object = other.m_Object;
    else if (!m_Object.IsEmpty())
        m_Object = GLOB_Object();
}

void GLOB_Operand::Destroy()
{
    m_Kind = GLOB_OperandNull;
    m_Value.m_Real = 0.0;
    m_Bytes.clear();
    if (!m_Object.IsEmpty())
        m_Object = GLOB_Object();
}

GLOB_Object GLOB_Operand::ToObject(const GLOB_Doc* doc) const
{
    const GLOB_Doc target = doc ? *doc : GLOB_GetDefaultDoc();
    switch (m_Kind) {
    case GLOB_OperandMark: return target.NewMark();
    case GLOB_OperandBoolean: return target.NewBoolean(m_Value.m_Boolean != 0, false);
    case GLOB_OperandInteger: return target.NewInteger(m_Value.m_Integer, false);
    case GLOB_OperandReal: return target.NewReal(m_Value.m_Real, false);
    case GLOB_OperandName: return target.NewName(m_Bytes, false);
    case GLOB_OperandString: return target.NewString(m_Bytes, false);
    case GLOB_OperandArray:
    case GLOB_OperandDict:
    case GLOB_OperandStream:
    case GLOB_OperandReference:
        if (doc && !m_Object.IsEmpty() && m_Object.GetImpl() != doc->GetImpl())
            return doc->CopyObject(m_Object, true);
        return m_Object;
    default: return target.NewNull();
    }
}

bool GLOB_Operand::IsEqual(const GLOB_Operand& other) const
{
    if (m_Kind != other.m_Kind)
        return false;
    switch (m_Kind) {
    case GLOB_OperandNull:
    case GLOB_OperandMark: return true;
    case GLOB_OperandBoolean: return m_Value.m_Boolean == other.m_Value.m_Boolean;
    case GLOB_OperandInteger: return m_Value.m_Integer == other.m_Value.m_Integer;
    case GLOB_OperandReal:
        return !(m_Value.m_Real < other.m_Value.m_Real) && !(m_Value.m_Real > other.m_Value.m_Real);
    case GLOB_OperandName:
    case GLOB_OperandString: return m_Bytes == other.m_Bytes;
    case GLOB_OperandArray:
    case GLOB_OperandDict:
    case GLOB_OperandStream:
    case GLOB_OperandReference: {
        const bool leftNull = m_Object.IsEmpty() || m_Object.GetType() == GLOB_TypeNull;
        const bool rightNull = other.m_Object.IsEmpty() || other.m_Object.GetType() == GLOB_TypeNull;
        if (leftNull || rightNull)
            return leftNull == rightNull;
        return GLOB_Object::CompareDeep(m_Object, other.m_Object);
    }
    default: return true;
    }
}

std::ostream& GLOB_Operand::Print(std::ostream& out) const
{
    switch (m_Kind) {
    case GLOB_OperandNull: out << "null"; break;
    case GLOB_OperandMark: out << "{mark}"; break;
    case GLOB_OperandBoolean: out << (m_Value.m_Boolean ? "true" : "false"); break;
    case GLOB_OperandInteger: out << m_Value.m_Integer; break;
    case GLOB_OperandReal: out << m_Value.m_Real; break;
    case GLOB_OperandName:
    case GLOB_OperandString: out.write(m_Bytes.data(), static_cast<std::streamsize>(m_Bytes.size())); break;
    case GLOB_OperandArray: {
        out << "[ ";
        if (!m_Object.IsEmpty()) {
            GLOB_Impl* impl = m_Object.GetImpl();
            const int32_t count = impl->ArrayLength(m_Object);
            for (int32_t i = 0; i < count; ++i) {
                m_Object.GetAt(i).Print(out);
                out << " ";
            }
        }
        out << "]";
        break;
    }
    case GLOB_OperandDict: out << "-dict-"; break;
    case GLOB_OperandStream: out << "-stream-"; break;
    case GLOB_OperandReference: {
        GLOB_ObjectId id;
        if (!m_Object.IsEmpty())
            m_Object.GetImpl()->GetObjectId(id, m_Object);
        out << "-ref:" << id.m_Number << "," << id.m_Generation << "-";
        break;
    }
    default: out << "Unknown type: " << static_cast<int32_t>(m_Kind); break;
    }
    return out;
}
