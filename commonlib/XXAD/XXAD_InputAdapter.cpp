#include "XXAD/XXAD_InputAdapter.h"

#include "GFIL/GFIL_FileStream.h"
#include "GFIL/GFIL_FileSystem.h"
#include "XXAD/XXAD_BinInputStream.h"

XXAD_InputAdapter::XXAD_InputAdapter(const GFIL_FileSpec& spec) : m_spec(spec) {}

XXAD_InputAdapter::~XXAD_InputAdapter() = default;

xercesc::BinInputStream* XXAD_InputAdapter::makeStream() const
{
    GFIL_FileStream stream(m_spec);
    stream->Open(GFIL_FileSystem::kRead | GFIL_FileSystem::kSharedSequential);
    constexpr std::uint64_t kLimit = std::uint64_t(1) << 31;
    const std::uint64_t size = stream->GetSize();
    const auto length = static_cast<std::uint32_t>(size < kLimit ? size : kLimit);
    return new XXAD_BinInputStream(stream, length);
}
