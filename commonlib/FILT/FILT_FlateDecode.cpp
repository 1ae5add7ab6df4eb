#include "FILT/FILT_FlateDecode.h"

#include "FILT/FILT_Error.h"
#include "FILT/FILT_FilterBuffer.h"

#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"

#include <zlib.h>

#include <cstring>
#include <limits>

namespace {
enum State { kStart = 0, kRunning = 1, kFinished = 2, kError = 3 };
// zlib's text for a stream whose end checksum does not match its data.
constexpr const char* kBadCheck = "incorrect data check";
// zlib counts in 32-bit words.
constexpr size_t kMaxChunk = std::numeric_limits<uInt>::max();
} // namespace

FILT_FlateDecode::FILT_FlateDecode()
    : m_stream(GLIB_NEW z_stream_s)
{
}

FILT_FlateDecode::~FILT_FlateDecode()
{
    EndStream();
}

const char* FILT_FlateDecode::GetName() const
{
    return "FILT_FlateDecode";
}

void FILT_FlateDecode::EndStream()
{
    if (m_streamOpen) {
        inflateEnd(m_stream.get());
        m_streamOpen = 0;
    }
}

void FILT_FlateDecode::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    switch (m_state) {
    case kError:
        EndStream();
        FILT_ThrowError(FILT_kErrFlate, FILT_Text::kFlateDecodeErrorState, __FILE__, __LINE__);
    case kFinished:
        EndStream();
        output.SetEndOfData(true);
        return;
    case kStart: {
        if (input.IsEndOfData() && input.IsExhausted()) {
            // An empty stream: nothing to inflate.
            output.SetEndOfData(true);
            m_state = kFinished;
            return;
        }
        EndStream();
        std::memset(m_stream.get(), 0, sizeof(z_stream));
        const int result = inflateInit_(m_stream.get(), ZLIB_VERSION, static_cast<int>(sizeof(z_stream)));
        if (result != Z_OK)
            FILT_LogFatal("FILT_FlateDecode: Error " + std::to_string(result) + " calling inflateInit", __FILE__,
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

    const int result = inflate(z, finish ? Z_FINISH : Z_NO_FLUSH);

    const size_t consumed = offered - z->avail_in;
    const size_t produced = room - z->avail_out;
    input.Consume(consumed);
    output.Produce(produced);

    switch (result) {
    case Z_OK:
        m_state = kRunning;
        return;
    case Z_STREAM_END:
        EndStream();
        output.SetEndOfData(true);
        m_state = kFinished;
        return;
    case Z_BUF_ERROR:
        // zlib's "no progress possible" (or, under Z_FINISH, "more output
        // room needed"). Only a call that had input to give or the end of
        // the data, room to write and still moved nothing means damaged or
        // truncated data.
        if (consumed > 0 || produced > 0 || room == 0 || (!finish && offered == 0)) {
            m_state = kRunning;
            return;
        }
        break;
    case Z_DATA_ERROR:
        if (z->msg != nullptr && std::strcmp(z->msg, kBadCheck) == 0) {
            // Every byte inflated and was delivered; only the checksum at the
            // end disagrees. The data is kept, as common readers keep it.
            EndStream();
            GLIB_LogMessage(GLIB_LOG_WARNING, FILT_Text::kFlateDecodeBadCheck, __FILE__, __LINE__);
            output.SetEndOfData(true);
            m_state = kFinished;
            return;
        }
        break;
    default:
        break;
    }
    m_state = kError;
    // zlib's own text for the stream ("invalid distance too far back", ...)
    // says more than the text of the code ("data error").
    const char* text = z->msg != nullptr ? z->msg : zError(result);
    FILT_ThrowError(FILT_kErrFlate, FILT_FormatMessage(FILT_Text::kFlateDecodeZlib, result, text), __FILE__,
                    __LINE__);
}
