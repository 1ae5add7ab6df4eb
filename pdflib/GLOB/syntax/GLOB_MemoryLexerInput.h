#pragma once
// GLOB_MemoryLexerInput: lexer input over bytes in memory, handed out in
// chunks of a chosen size (the whole text at once by default). The bytes are
// copied at construction, or borrowed when the caller keeps them alive.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "GLOB/syntax/GLOB_LexerInput.h"

class GLOB_MemoryLexerInput : public GLOB_LexerInput {
public:
    // Copies the bytes.
    explicit GLOB_MemoryLexerInput(std::string_view bytes, size_t chunkSize = 0);
    // Borrows the bytes; they must outlive the input.
    GLOB_MemoryLexerInput(const uint8_t* bytes, size_t length, size_t chunkSize = 0);
    ~GLOB_MemoryLexerInput() override;
    GLOB_MemoryLexerInput(const GLOB_MemoryLexerInput&) = delete;
    GLOB_MemoryLexerInput& operator=(const GLOB_MemoryLexerInput&) = delete;

    bool OpenRead() override;
    FILT_FilterBuffer* Read() override;
    void CloseRead() override;

    // An input without any byte source: the lexer sees the end at once.
    static std::shared_ptr<GLOB_LexerInput> MakeEmpty();

private:
    std::string m_Owned;
    const uint8_t* m_Bytes;
    size_t m_Length;
    size_t m_ChunkSize;
    size_t m_Next = 0;  // offset of the first byte not yet handed out
    std::unique_ptr<FILT_FilterBuffer> m_Buffer;
};
