#include "GLOB/syntax/GLOB_MemoryLexerInput.h"

#include "FILT/FILT_FilterBuffer.h"

namespace {
// No byte source: opening fails, so the lexer yields the end at once.
class EmptyInput : public GLOB_LexerInput {
public:
    bool OpenRead() override { return false; }
    FILT_FilterBuffer* Read() override { return nullptr; }
    void CloseRead() override {}
};
}  // namespace

GLOB_MemoryLexerInput::GLOB_MemoryLexerInput(std::string_view bytes, size_t chunkSize)
    : m_Owned(bytes),
      m_Bytes(reinterpret_cast<const uint8_t*>(m_Owned.data())),
      m_Length(m_Owned.size()),
      m_ChunkSize(chunkSize),
      m_Buffer(std::make_unique<FILT_FilterBuffer>())
{
}

GLOB_MemoryLexerInput::GLOB_MemoryLexerInput(const uint8_t* bytes, size_t length, size_t chunkSize)
    : m_Bytes(bytes), m_Length(length), m_ChunkSize(chunkSize), m_Buffer(std::make_unique<FILT_FilterBuffer>())
{
}

GLOB_MemoryLexerInput::~GLOB_MemoryLexerInput() = default;

bool GLOB_MemoryLexerInput::OpenRead()
{
    m_Next = 0;
    m_Buffer->SetStorage(nullptr, 0, false);
    m_Buffer->SetEndOfData(false);
    return true;
}

FILT_FilterBuffer* GLOB_MemoryLexerInput::Read()
{
    if (!m_Buffer->IsExhausted())
        return m_Buffer.get();
    if (m_Next >= m_Length) {
        m_Buffer->SetStorage(nullptr, 0, false);
        m_Buffer->SetStreamOffset(static_cast<uint32_t>(m_Length));
        m_Buffer->SetEndOfData(true);
        return m_Buffer.get();
    }
    size_t count = m_Length - m_Next;
    if (m_ChunkSize > 0 && count > m_ChunkSize)
        count = m_ChunkSize;
    m_Buffer->SetStorage(const_cast<uint8_t*>(m_Bytes + m_Next), count, false);
    m_Buffer->SetStreamOffset(static_cast<uint32_t>(m_Next));
    m_Buffer->Produce(count);
    m_Buffer->SetEndOfData(m_Next + count >= m_Length);
    m_Next += count;
    return m_Buffer.get();
}

void GLOB_MemoryLexerInput::CloseRead() { m_Buffer->SetStorage(nullptr, 0, false); }

std::shared_ptr<GLOB_LexerInput> GLOB_MemoryLexerInput::MakeEmpty() { return std::make_shared<EmptyInput>(); }
