#include "GLOB/writer/GLOB_ObjectWriterBase.h"

#include <cstring>

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/writer/GLOB_NumberText.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/syntax/GLOB_OperandStack.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

struct EscapeTables {
    bool name[256];
    bool string[256];
    constexpr EscapeTables() : name(), string()
    {
        for (int c = 0; c <= 32; ++c)
            name[c] = true;
        // Every delimiter: an unescaped one would end the name or start another token.
        for (int c : {'#', '%', '(', ')', '/', '<', '>', '[', ']', '{', '}'})
            name[c] = true;
        for (int c = 127; c <= 255; ++c)
            name[c] = string[c] = true;
        for (int c = 0; c <= 31; ++c)
            string[c] = true;
        for (int c : {'(', ')', '\\'})
            string[c] = true;
    }
};
constexpr EscapeTables kEscapes;
constexpr char kHex[] = "0123456789ABCDEF";

}  // namespace

GLOB_ObjectWriterBase::GLOB_ObjectWriterBase() : m_Buffer(kBufferSize) {}

GLOB_ObjectWriterBase::GLOB_ObjectWriterBase(GLOB_ObjectWriterBase& other)
    : m_Buffer(other.m_Buffer.Size()), m_NeedSeparator(other.m_NeedSeparator)
{
    other.FlushIfOpen();
}

GLOB_ObjectWriterBase& GLOB_ObjectWriterBase::operator=(GLOB_ObjectWriterBase& other)
{
    if (this != &other) {
        FlushIfOpen();
        other.FlushIfOpen();
        m_Buffer.SetStorage(nullptr, other.m_Buffer.Size(), true);
        m_NeedSeparator = other.m_NeedSeparator;
    }
    return *this;
}

GLOB_ObjectWriterBase::~GLOB_ObjectWriterBase() = default;

void GLOB_ObjectWriterBase::FlushIfOpen()
{
    if (!m_Buffer.IsExhausted() && IsOpen())
        Flush();
}

void GLOB_ObjectWriterBase::Flush()
{
    if (m_Buffer.IsExhausted())
        return;
    WriteBuffer(m_Buffer);
    m_Buffer.Reset();
}

void GLOB_ObjectWriterBase::PutText(std::string_view text)
{
    while (!text.empty()) {
        if (m_Buffer.IsFull())
            Flush();
        size_t count = m_Buffer.SpaceRemaining();
        if (count > text.size())
            count = text.size();
        std::memcpy(m_Buffer.GetWritePos(), text.data(), count);
        m_Buffer.Produce(count);
        text.remove_prefix(count);
    }
}

void GLOB_ObjectWriterBase::WriteToken(std::string_view text, size_t threshold)
{
    Room(threshold);
    Separator();
    PutText(text);
}

void GLOB_ObjectWriterBase::WriteInteger(int32_t value)
{
    Room(12);
    Separator();
    const int count = GLOB_FormatInteger(value, reinterpret_cast<char*>(m_Buffer.GetWritePos()));
    m_Buffer.Produce(static_cast<size_t>(count));
}

void GLOB_ObjectWriterBase::WriteReal(double value)
{
    Room(20);
    Separator();
    const int count = GLOB_FormatReal(value, reinterpret_cast<char*>(m_Buffer.GetWritePos()));
    m_Buffer.Produce(static_cast<size_t>(count));
}

void GLOB_ObjectWriterBase::WritePoint(double x, double y)
{
    WriteReal(x);
    WriteReal(y);
}

void GLOB_ObjectWriterBase::WriteMatrix(double a, double b, double c, double d, double e, double f)
{
    WriteReal(a);
    WriteReal(b);
    WriteReal(c);
    WriteReal(d);
    WriteReal(e);
    WriteReal(f);
}

void GLOB_ObjectWriterBase::WriteBoolean(bool value)
{
    if (value)
        WriteToken("true", 4);
    else
        WriteToken("false", 5);
}

void GLOB_ObjectWriterBase::WriteNull() { WriteToken("null", 4); }

void GLOB_ObjectWriterBase::WriteName(std::string_view name)
{
    Room(1);
    Separator();
    Put('/');
    for (const char ch : name) {
        const uint8_t c = static_cast<uint8_t>(ch);
        if (kEscapes.name[c]) {
            if (m_Buffer.SpaceRemaining() < 3)
                Flush();
            uint8_t* out = m_Buffer.GetWritePos();
            out[0] = '#';
            out[1] = static_cast<uint8_t>(kHex[c >> 4]);
            out[2] = static_cast<uint8_t>(kHex[c & 15]);
            m_Buffer.Produce(3);
        } else {
            Put(ch);
        }
    }
}

void GLOB_ObjectWriterBase::WriteString(std::string_view bytes)
{
    Room(1);
    Separator();
    Put('(');
    for (const char ch : bytes) {
        const uint8_t c = static_cast<uint8_t>(ch);
        if (!kEscapes.string[c]) {
            Put(ch);
            continue;
        }
        if (m_Buffer.SpaceRemaining() < 4)
            Flush();
        uint8_t* out = m_Buffer.GetWritePos();
        out[0] = '\\';
        size_t count = 2;
        switch (c) {
        case 8: out[1] = 'b'; break;
        case 9: out[1] = 't'; break;
        case 10: out[1] = 'n'; break;
        case 12: out[1] = 'f'; break;
        case 13: out[1] = 'r'; break;
        case '(':
        case ')':
        case '\\': out[1] = c; break;
        default:
            out[1] = static_cast<uint8_t>('0' + (c >> 6));
            out[2] = static_cast<uint8_t>('0' + ((c >> 3) & 7));
            out[3] = static_cast<uint8_t>('0' + (c & 7));
            count = 4;
            break;
        }
        m_Buffer.Produce(count);
    }
    Put(')');
}

void GLOB_ObjectWriterBase::WriteOperator(std::string_view text)
{
    Room(0);
    if (m_NeedSeparator)
        Put(' ');
    PutText(text);
    Put('\n');
    m_NeedSeparator = false;
}

void GLOB_ObjectWriterBase::WriteNewline()
{
    Put('\n');
    m_NeedSeparator = false;
}

void GLOB_ObjectWriterBase::WriteRaw(const char* text)
{
    const size_t length = text ? std::strlen(text) : 0;
    if (length == 0)
        return;
    PutText(std::string_view(text, length));
    const char last = text[length - 1];
    m_NeedSeparator = !(last == 9 || last == 10 || last == 13 || last == 32);
}

void GLOB_ObjectWriterBase::WriteReference(const GLOB_Object& object)
{
    GLOB_ObjectId id;
    object.GetImpl()->GetObjectId(id, object);
    WriteInteger(id.m_Number);
    WriteInteger(id.m_Generation);
    WriteToken("R", 1);
}

void GLOB_ObjectWriterBase::WriteObject(const GLOB_Object& object)
{
    const GLOB_ObjectType type = object.IsEmpty() ? GLOB_TypeNull : object.GetType();
    switch (type) {
    case GLOB_TypeNull: WriteNull(); return;
    case GLOB_TypeBoolean: WriteBoolean(object.GetImpl()->BooleanValue(object)); return;
    case GLOB_TypeInteger: WriteInteger(object.GetImpl()->IntegerValue(object)); return;
    case GLOB_TypeReal: WriteReal(object.GetImpl()->RealValue(object)); return;
    case GLOB_TypeName: {
        std::string name;
        object.GetImpl()->NameValue(name, object);
        WriteName(name);
        return;
    }
    case GLOB_TypeString: {
        std::string bytes;
        object.GetImpl()->StringValue(bytes, object);
        WriteString(bytes);
        return;
    }
    case GLOB_TypeArray: WriteArray(object); return;
    case GLOB_TypeDict: WriteDict(object); return;
    case GLOB_TypeMark: return;
    case GLOB_TypeReference: WriteReference(object); return;
    default: break;
    }
    GLIB_OStringStream message;
    message << "Unable to write objects of type " << GLOB_GetTypeName(type) << " to a COS stream\n";
    throw GLIB_Exception(1151023, message.str(), __FILE__, __LINE__);
}

void GLOB_ObjectWriterBase::WriteArray(const GLOB_Object& array)
{
    WriteToken("[", 1);
    GLOB_Impl* impl = array.GetImpl();
    const int32_t count = impl->ArrayLength(array);
    GLOB_Object element;
    for (int32_t i = 0; i < count; ++i) {
        impl->ArrayGet(element, array, i);
        WriteObject(element);
    }
    WriteToken("]", 1);
}

void GLOB_ObjectWriterBase::WriteDict(const GLOB_Object& dict)
{
    WriteToken("<<", 2);
    GLOB_KeyValueList entries;
    dict.GetImpl()->DictGetKeyValues(dict, entries, true);
    for (const auto& [key, value] : entries) {
        WriteName(key);
        WriteObject(value);
    }
    WriteToken(">>", 2);
}

void GLOB_ObjectWriterBase::WriteOperand(const GLOB_Operand& operand)
{
    switch (operand.GetKind()) {
    case GLOB_OperandNull: WriteNull(); return;
    case GLOB_OperandMark: return;
    case GLOB_OperandBoolean: WriteBoolean(operand.GetBoolean()); return;
    case GLOB_OperandInteger: WriteInteger(operand.GetInteger()); return;
    case GLOB_OperandReal: WriteReal(operand.GetReal()); return;
    case GLOB_OperandName: WriteName(operand.GetBytes()); return;
    case GLOB_OperandString: WriteString(operand.GetBytes()); return;
    case GLOB_OperandArray: WriteArray(operand.ToObject()); return;
    case GLOB_OperandDict: WriteDict(operand.ToObject()); return;
    default: break;
    }
    GLIB_OStringStream message;
    message << "Unable to write operand: ";
    operand.Print(message);
    GLIB_LogMessage(0, message.str().c_str(), __FILE__, __LINE__);
}

void GLOB_ObjectWriterBase::WriteOperands(const GLOB_OperandStack& stack)
{
    const size_t count = stack.GetCount();
    for (size_t i = 0; i < count; ++i)
        WriteOperand(stack[i]);
}

void GLOB_ObjectWriterBase::WriteStreamData(const GLOB_StreamData& data, bool raw)
{
    Flush();
    const GLOB_StreamReadState state = data.OpenRead(raw ? 1 : 0);
    try {
        for (;;) {
            FILT_FilterBuffer& chunk = data.Read(state);
            if (chunk.IsExhausted() && chunk.IsEndOfData())
                break;
            WriteBuffer(chunk);
            chunk.Consume(chunk.DataAvailable());  // handed on, whatever the output took
        }
    } catch (...) {
        data.CloseRead(state);
        throw;
    }
    data.CloseRead(state);
    m_NeedSeparator = true;
}
