#pragma once
// GLOB_ObjectWriterBase: writes PDF syntax (numbers, names, strings, arrays,
// dictionaries, operands, operators, raw bytes) into a 32 KB buffer and hands
// full buffers to an output; what happens to them is up to the derived class.
//
// Layout rule: exactly one space between two tokens on a line, none at a line
// start; every operator ends its line with a single line feed. No number is
// ever split between two hand-overs.

#include <cstdint>
#include <string_view>

#include "FILT/FILT_FilterBuffer.h"

class GLOB_Object;
class GLOB_Operand;
class GLOB_OperandStack;
class GLOB_StreamData;

class GLOB_ObjectWriterBase {
public:
    static constexpr size_t kBufferSize = 0x8000;

    GLOB_ObjectWriterBase();
    // The other writer is flushed first; the copy starts with an empty buffer.
    GLOB_ObjectWriterBase(GLOB_ObjectWriterBase& other);
    GLOB_ObjectWriterBase& operator=(GLOB_ObjectWriterBase& other);
    // Bytes still buffered are not flushed: close the writer first.
    virtual ~GLOB_ObjectWriterBase();

    virtual bool IsOpen() const = 0;
    // Flushes and finishes the output.
    virtual void Close() = 0;
    // Takes the unread bytes of the buffer.
    virtual void WriteBuffer(FILT_FilterBuffer& buffer) = 0;

    // Hands the unread bytes on and empties the buffer.
    void Flush();

    void WriteInteger(int32_t value);
    void WriteReal(double value);
    void WritePoint(double x, double y);
    void WriteMatrix(double a, double b, double c, double d, double e, double f);
    void WriteBoolean(bool value);
    void WriteName(std::string_view name);       // without the '/'
    void WriteString(std::string_view bytes);
    void WriteOperator(std::string_view text);   // ends the line
    void WriteNewline();
    // Raw bytes up to a zero byte, no space before them.
    void WriteRaw(const char* text);
    // Stream objects and unknown kinds throw 1151023.
    void WriteObject(const GLOB_Object& object);
    void WriteArray(const GLOB_Object& array);
    void WriteDict(const GLOB_Object& dict);
    // Stream and Reference operands are refused with a FATAL log message.
    void WriteOperand(const GLOB_Operand& operand);
    // Every operand, bottom first.
    void WriteOperands(const GLOB_OperandStack& stack);
    // Flushes, then hands every chunk of the stream data (decoded, or raw
    // with the flag) straight to the output.
    void WriteStreamData(const GLOB_StreamData& data, bool raw);

    bool IsSeparatorPending() const { return m_NeedSeparator; }

protected:
    FILT_FilterBuffer& GetBuffer() { return m_Buffer; }
    // Flushes when the buffer holds unread bytes and the output is open.
    void FlushIfOpen();

private:
    // Flushes when `threshold` or fewer bytes are free.
    void Room(size_t threshold)
    {
        if (m_Buffer.SpaceRemaining() <= threshold && !m_Buffer.IsExhausted())
            Flush();
    }
    void Separator()
    {
        if (m_NeedSeparator)
            Put(' ');
        m_NeedSeparator = true;
    }
    // Copies one byte, flushing when the buffer is full.
    void Put(char c)
    {
        if (m_Buffer.IsFull())
            Flush();
        *m_Buffer.GetWritePos() = static_cast<uint8_t>(c);
        m_Buffer.Produce(1);
    }
    void PutText(std::string_view text);
    void WriteToken(std::string_view text, size_t threshold);
    void WriteNull();
    void WriteReference(const GLOB_Object& object);

    FILT_FilterBuffer m_Buffer;
    bool m_NeedSeparator = false;
};
