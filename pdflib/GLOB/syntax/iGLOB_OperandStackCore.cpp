#include "GLOB/syntax/iGLOB_OperandStackCore.h"

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {
GLOB_ObjectFactory s_Factory;
constexpr int32_t kGrowthStep = 32;
}  // namespace

iGLOB_OperandStackCore::iGLOB_OperandStackCore()
    : m_GrowthStep(kGrowthStep), m_Operands(kGrowthStep, kGrowthStep), m_Doc(GLOB_GetDefaultDoc())
{
}

iGLOB_OperandStackCore::iGLOB_OperandStackCore(const GLOB_Doc& doc)
    : m_GrowthStep(kGrowthStep), m_Operands(kGrowthStep, kGrowthStep), m_Doc(doc)
{
}

iGLOB_OperandStackCore::iGLOB_OperandStackCore(const iGLOB_OperandStackCore& other)
    : m_GrowthStep(other.m_GrowthStep),
      m_Operands(static_cast<uint32_t>(other.m_Operands.Capacity()), static_cast<uint32_t>(other.m_GrowthStep)),
      m_Doc(other.m_Doc)
{
    for (const GLOB_Operand& operand : other.m_Operands)
        m_Operands.Push(operand);
}

iGLOB_OperandStackCore::~iGLOB_OperandStackCore() = default;

GLOB_Operand& iGLOB_OperandStackCore::PushSlot()
{
    static const GLOB_Operand s_Null;
    m_Operands.Push(s_Null);
    return m_Operands.Top();
}

void iGLOB_OperandStackCore::PushNull() { PushSlot(); }
void iGLOB_OperandStackCore::PushBoolean(bool value) { PushSlot().SetBoolean(value); }
void iGLOB_OperandStackCore::PushInteger(int32_t value) { PushSlot().SetInteger(value); }
void iGLOB_OperandStackCore::PushReal(double value) { PushSlot().SetReal(value); }
void iGLOB_OperandStackCore::PushName(std::string_view name) { PushSlot().SetName(name); }
void iGLOB_OperandStackCore::PushString(std::string_view bytes) { PushSlot().SetString(bytes); }
void iGLOB_OperandStackCore::PushMark() { PushSlot().SetKind(GLOB_OperandMark); }

void iGLOB_OperandStackCore::AppendAll(const iGLOB_OperandStackCore& other)
{
    // Counted first: the other core may be this one.
    const size_t count = other.Count();
    for (size_t i = 0; i < count; ++i)
        m_Operands.Push(other.m_Operands[i]);
}

void iGLOB_OperandStackCore::Assign(const iGLOB_OperandStackCore& other)
{
    if (this == &other)
        return;
    Clear();
    AppendAll(other);
}

void iGLOB_OperandStackCore::Pop(size_t count)
{
    for (size_t i = 0; i < count && !m_Operands.IsEmpty(); ++i)
        m_Operands.Pop();
}

size_t iGLOB_OperandStackCore::CountAboveMark() const
{
    const size_t size = m_Operands.Size();
    for (size_t i = size; i > 0; --i) {
        if (m_Operands[i - 1].GetKind() == GLOB_OperandMark)
            return size - i;
    }
    return size;
}

void iGLOB_OperandStackCore::CloseArray(bool indirect)
{
    const size_t count = CountAboveMark();
    const size_t size = m_Operands.Size();
    if (count == size)
        throw GLIB_Exception(1151001, "Array is missing opening [", __FILE__, __LINE__);
    GLOB_Object array = m_Doc.NewArray(static_cast<int32_t>(count), indirect);
    GLOB_Impl* impl = array.GetImpl();
    const size_t first = size - count;
    for (size_t i = 0; i < count; ++i) {
        GLOB_Object element = m_Operands[first + i].ToObject(&m_Doc);
        if (element.GetImpl() != impl && !element.IsEmpty())
            element = GLOB_Doc(impl).CopyObject(element, true);
        impl->ArrayPut(array, static_cast<int32_t>(i), element);
    }
    Pop(count + 1);
    PushSlot().FromObject(array);
}

void iGLOB_OperandStackCore::CloseDict(bool indirect)
{
    const size_t count = CountAboveMark();
    const size_t size = m_Operands.Size();
    if (count == size)
        throw GLIB_Exception(1151001, "Dictionary is missing opening <<", __FILE__, __LINE__);
    if (count % 2 != 0) {
        GLIB_OStringStream message;
        message << "Dictionary must have an even number of objects between << and >>, found " << count;
        throw GLIB_Exception(1151002, message.str(), __FILE__, __LINE__);
    }
    GLOB_Object dict = m_Doc.NewDict(static_cast<int32_t>(count / 2), indirect);
    GLOB_Impl* impl = dict.GetImpl();
    const size_t first = size - count;
    for (size_t i = 0; i < count; i += 2) {
        const GLOB_Operand& keyOperand = m_Operands[first + i];
        if (keyOperand.GetKind() != GLOB_OperandName) {
            GLOB_Object key = keyOperand.ToObject(&m_Doc);
            GLIB_OStringStream message;
            message << "Dictionary keys must be names, found " << GLOB_GetTypeName(key.GetType()) << ": ";
            throw GLIB_Exception(1151002, message.str(), __FILE__, __LINE__);
        }
        GLOB_Object value = m_Operands[first + i + 1].ToObject(&m_Doc);
        if (value.GetImpl() != impl && !value.IsEmpty())
            value = GLOB_Doc(impl).CopyObject(value, true);
        impl->DictPut(dict, keyOperand.GetBytes(), value);
    }
    Pop(count + 1);
    PushSlot().FromObject(dict);
}

void iGLOB_OperandStackCore::Print(std::ostream& out) const
{
    const size_t size = m_Operands.Size();
    for (size_t i = 0; i < size; ++i) {
        out << "  [" << i << "]: ";
        m_Operands[size - 1 - i].Print(out);
        out << "\n";
    }
}

void iGLOB_OperandStackCore::Dump() const
{
    const size_t size = m_Operands.Size();
    for (size_t i = 0; i < size; ++i) {
        GLIB_OStringStream line;
        line << "  [" << i << "]: ";
        m_Operands[size - 1 - i].Print(line);
        GLIB_LogMessage(6, line.str().c_str(), __FILE__, __LINE__);
    }
}
