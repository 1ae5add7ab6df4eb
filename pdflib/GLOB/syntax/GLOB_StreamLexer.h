#pragma once
// GLOB_StreamLexer: the tokenizer of PDF syntax. An incremental state machine:
// each step consumes one byte (or the end of the data) and says whether a token
// is complete. Tokens may span any number of chunk boundaries; their bytes are
// collected in the lexer's own buffers, which are reused from token to token.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "GLIB/GLIB_Exception.h"

class FILT_FilterBuffer;
class GLOB_LexerInput;
class GLOB_StreamData;

enum GLOB_StreamLexerToken : int32_t {
    GLOB_LexMoreData = 0,
    GLOB_LexEndOfData = 1,
    GLOB_LexNull = 2,
    GLOB_LexBoolean = 3,
    GLOB_LexInteger = 4,
    GLOB_LexFixed = 5,
    GLOB_LexName = 6,
    GLOB_LexString = 7,
    GLOB_LexArrayBegin = 8,
    GLOB_LexArrayEnd = 9,
    GLOB_LexDictBegin = 10,
    GLOB_LexDictEnd = 11,
    GLOB_LexSymbol = 12,
    GLOB_LexComment = 13
};

enum GLOB_StreamLexerState : int32_t {
    GLOB_StateStart = 0,
    GLOB_StateComment,
    GLOB_StateName,
    GLOB_StateNameEscape1,
    GLOB_StateNameEscape2,
    GLOB_StatePosNumberInteger,
    GLOB_StateNegNumberInteger,
    GLOB_StatePosNumberFixed,
    GLOB_StateNegNumberFixed,
    GLOB_StateString,
    GLOB_StateStringEscape1,
    GLOB_StateStringEscape2,
    GLOB_StateStringEscape3,
    GLOB_StateStringEscapeCRLF,
    GLOB_StateAngleLeft,
    GLOB_StateAngleRight,
    GLOB_StateHexString1,
    GLOB_StateHexString2,
    GLOB_StateSymbol,
    GLOB_StateError
};

class GLOB_StreamLexer {
public:
    explicit GLOB_StreamLexer(std::shared_ptr<GLOB_LexerInput> source);
    // Reads the decoded bytes of the stream data.
    explicit GLOB_StreamLexer(const GLOB_StreamData& source);
    ~GLOB_StreamLexer();
    GLOB_StreamLexer(const GLOB_StreamLexer&) = delete;
    GLOB_StreamLexer& operator=(const GLOB_StreamLexer&) = delete;

    // Restarts on another input (closing the read of the previous one).
    void SetStream(std::shared_ptr<GLOB_LexerInput> source);
    void SetStream(const GLOB_StreamData& source);
    // Restarts on the input set last, read again from its beginning.
    void RewindStream();

    // One step: runs the current state on the next byte. A lexical error
    // throws GLIB_Exception 1151043; after it every step throws it again.
    void Advance();
    // Steps until a token other than MoreData is complete and returns it.
    GLOB_StreamLexerToken NextToken();

    GLOB_StreamLexerToken GetTokenKind() const { return m_TokenKind; }
    bool GetBooleanValue() const { return m_BooleanValue != 0; }
    int32_t GetIntegerValue() const { return m_IntegerValue; }
    double GetRealValue() const { return m_RealValue; }
    // The raw characters of the token, up to the first zero byte.
    std::string GetTokenText() const;
    // The same without a copy; valid until the next step.
    std::string_view GetTokenView() const;
    // The decoded name, up to the first zero byte.
    std::string GetNameValue() const;
    std::string_view GetNameView() const;
    // All decoded bytes of a string, zero bytes included.
    std::string GetStringValue() const;
    std::string_view GetStringView() const { return m_Value.View(); }

    bool IsInError() const { return m_State == GLOB_StateError; }
    GLOB_StreamLexerState GetState() const { return m_State; }

    // Asks the input for the next chunk; at the end closes the read.
    void ReadChunk();
    // Writes the cursor back into the chunk as its read position, then
    // reloads the cursor from the chunk. Users that read bytes of the chunk
    // themselves (inline image data) call it before reading, and again after
    // advancing the chunk's read position, to keep lexer and input in step.
    void CommitPosition();
    // The offset of the next unread byte; -1 when no chunk is loaded.
    int64_t GetOffset();
    // The current chunk (null at the end of the data); after CommitPosition
    // its read position is the next byte the lexer would read.
    FILT_FilterBuffer* GetChunk() const { return m_Chunk; }

    static const char* GetStateName(int32_t state);
    static const char* GetTokenName(int32_t kind);

private:
    // A growable byte buffer whose storage is reused between tokens.
    class ByteBuffer {
    public:
        ByteBuffer();
        ~ByteBuffer();
        ByteBuffer(const ByteBuffer&) = delete;
        ByteBuffer& operator=(const ByteBuffer&) = delete;
        void Clear() { m_Length = 0; }
        void Append(uint8_t c)
        {
            if (m_Length == m_Capacity)
                Grow();
            m_Data[m_Length++] = c;
        }
        void DropLast() { --m_Length; }
        size_t Length() const { return m_Length; }
        std::string_view View() const { return {reinterpret_cast<const char*>(m_Data), m_Length}; }
        const uint8_t* Data() const { return m_Data; }

    private:
        void Grow();
        uint8_t* m_Data = nullptr;
        size_t m_Length = 0;
        size_t m_Capacity = 0;
    };

    int ReadByte()
    {
        if (m_Cursor == m_ChunkEnd && !Refill())
            return -1;
        const uint8_t c = *m_Cursor++;
        m_TokenText.Append(c);
        return c;
    }
    void PutBack(int c)
    {
        if (c >= 0) {
            --m_Cursor;
            m_TokenText.DropLast();
        }
    }
    bool Refill();
    void Step();
    [[noreturn]] void Fail(bool missing, int character);
    void Restart();
    void CloseInput();

    std::shared_ptr<GLOB_LexerInput> m_Source;
    bool m_ReadOpen = false;
    FILT_FilterBuffer* m_Chunk = nullptr;
    const uint8_t* m_Cursor = nullptr;
    const uint8_t* m_ChunkEnd = nullptr;
    GLOB_StreamLexerToken m_TokenKind = GLOB_LexMoreData;
    ByteBuffer m_TokenText;
    uint8_t m_BooleanValue = 0;
    int32_t m_IntegerValue = 0;
    double m_RealValue = 0.0;
    ByteBuffer m_Value;
    GLOB_StreamLexerState m_State = GLOB_StateStart;
    int32_t m_ParenDepth = 0;
    int32_t m_FractionDivisor = 1;
    uint32_t m_FractionDigits = 0;
    uint8_t m_EscapeValue = 0;  // the octal escape or hexadecimal digit read so far
    GLIB_Exception m_LastError;
};
