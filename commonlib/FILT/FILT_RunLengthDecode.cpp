#include "FILT/FILT_RunLengthDecode.h"

#include "FILT/FILT_Error.h"
#include "FILT/FILT_FilterBuffer.h"

#include <algorithm>
#include <cstring>

namespace {
enum State {
    kStart = 0,
    kLength = 1,
    kRunByte = 2,
    kWriteRun = 3,
    kCopyLiteral = 4,
    kDone = 6,
};
} // namespace

const char* FILT_RunLengthDecode::GetName() const
{
    return "FILT_RunLengthDecode";
}

void FILT_RunLengthDecode::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    for (;;) {
        switch (m_state) {
        case kStart:
            m_count = 0;
            m_runByte = 0;
            m_state = kLength;
            break;

        case kLength: {
            if (input.IsExhausted()) {
                if (!input.IsEndOfData())
                    return;
                m_state = kDone;
                break;
            }
            const uint8_t length = *input.GetReadPos();
            input.Consume(1);
            if (length == 128) {
                m_state = kDone;
            } else if (length > 128) {
                m_count = static_cast<uint8_t>(257 - length);
                m_state = kRunByte;
            } else {
                m_count = static_cast<uint8_t>(length + 1);
                m_state = kCopyLiteral;
            }
            break;
        }

        case kRunByte:
            if (input.IsExhausted()) {
                // Data cut inside a record: end after what was written.
                if (input.IsEndOfData())
                    m_state = kDone;
                else
                    return;
                break;
            }
            m_runByte = *input.GetReadPos();
            input.Consume(1);
            m_state = kWriteRun;
            break;

        case kWriteRun: {
            const size_t n = std::min<size_t>(m_count, output.SpaceRemaining());
            if (n > 0) {
                std::memset(output.GetWritePos(), m_runByte, n);
                output.Produce(n);
            }
            m_count = static_cast<uint8_t>(m_count - n);
            if (m_count > 0)
                return;
            m_state = kLength;
            break;
        }

        case kCopyLiteral: {
            const size_t n = std::min({static_cast<size_t>(m_count), input.DataAvailable(), output.SpaceRemaining()});
            if (n > 0) {
                std::memcpy(output.GetWritePos(), input.GetReadPos(), n);
                input.Consume(n);
                output.Produce(n);
                m_count = static_cast<uint8_t>(m_count - n);
            }
            if (m_count > 0) {
                // Data cut inside a literal: end after what was written.
                if (input.IsExhausted() && input.IsEndOfData())
                    m_state = kDone;
                else
                    return;
                break;
            }
            m_state = kLength;
            break;
        }

        case kDone:
            output.SetEndOfData(true);
            return;

        default:
            FILT_LogFatal("Unrecognized state: " + std::to_string(m_state), __FILE__, __LINE__);
        }
    }
}
