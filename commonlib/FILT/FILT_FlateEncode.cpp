#include "FILT/FILT_FlateEncode.h"

#include "FILT/FILT_Error.h"
#include "FILT/FILT_FilterBuffer.h"

#include <zlib.h>

#include <cstring>
#include <limits>

namespace {
enum State { kStart = 0, kRunning = 1, kFinished = 2, kError = 3 };
constexpr size_t kMaxChunk = std::numeric_limits<uInt>::max();
} // namespace

FILT_FlateEncode::FILT_FlateEncode()
    : m_stream(new z_stream_s)
{
}

FILT_FlateEncode::~FILT_FlateEncode()
{
    EndStream();
}

const char* FILT_FlateEncode::GetName() const
{
    return "FILT_FlateEncode";
}

void FILT_FlateEncode::EndStream()
{
    if (m_streamOpen) {
        deflateEnd(m_stream.get());
        m_streamOpen = 0;
    }
}

void FILT_FlateEncode::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    switch (m_state) {
    case kFinished:
        EndStream();
        output.SetEndOfData(true);
        return;
    case kError:
        EndStream();
        FILT_ThrowError(FILT_kErrFlate, FILT_Text::kFlateEncodeErrorState, __FILE__, __LINE__);
    case kStart: {
        EndStream();
        std::memset(m_stream.get(), 0, sizeof(z_stream));
        const int result =
            deflateInit_(m_stream.get(), m_level, ZLIB_VERSION, static_cast<int>(sizeof(z_stream)));
        if (result != Z_OK)
            FILT_LogFatal("FILT_FlateEncode: Error " + std::to_string(result) + " calling delfateInit", __FILE__,
                          __LINE__);
        m_streamOpen = 1;
        break;
    }
    case kRunning:
        break;
    default:
        FILT_LogFatal("Unrecognized state: " + std::to_string(m_state), __FILE__, __LINE__);
    }

    const bool finish = input.IsEndOfData() && input.IsExhausted();
    const size_t offered = std::min(input.DataAvailable(), kMaxChunk);
    const size_t room = std::min(output.SpaceRemaining(), kMaxChunk);
    z_stream* z = m_stream.get();
    z->next_in = input.GetReadPos();
    z->avail_in = static_cast<uInt>(offered);
    // zlib refuses a null output pointer even with no room; an output
    // buffer without storage gets a stand-in that receives nothing.
    static uint8_t noRoom;
    z->next_out = room > 0 ? output.GetWritePos() : &noRoom;
    z->avail_out = static_cast<uInt>(room);

    const int result = deflate(z, finish ? Z_FINISH : Z_NO_FLUSH);

    input.Consume(offered - z->avail_in);
    output.Produce(room - z->avail_out);

    switch (result) {
    case Z_OK:
    case Z_BUF_ERROR:
        // Z_BUF_ERROR only says that no progress was possible: called again
        // without new input, or without output room. Not a failure.
        m_state = kRunning;
        return;
    case Z_STREAM_END:
        EndStream();
        output.SetEndOfData(true);
        m_state = kFinished;
        return;
    default:
        m_state = kError;
        FILT_ThrowError(FILT_kErrFlateEncode,
                        FILT_FormatMessage(FILT_Text::kFlateEncodeZlib, result, zError(result)), __FILE__,
                        __LINE__);
    }
}
