#include "FILT/FILT_RunLengthEncode.h"

#include "FILT/FILT_Error.h"
#include "FILT/FILT_FilterBuffer.h"

#include <cstring>

namespace {
enum State {
    kStart = 0,
    kNewSequence = 1,
    kLiterals = 2,
    kRun = 3,
    kWriteLiterals = 4,
    kWriteRun = 5,
    kEndMarker = 6,
    kDone = 7,
};
} // namespace

const char* FILT_RunLengthEncode::GetName() const
{
    return "FILT_RunLengthEncode";
}

void FILT_RunLengthEncode::ProcessBytes(FILT_FilterBuffer& input, FILT_FilterBuffer& output)
{
    // After a literal or run record: where to go on.
    auto nextAfterRecord = [this]() {
        if (m_runCount < 3)
            return m_literalCount > 0 ? kLiterals : kNewSequence;
        return m_literalCount > 0 ? kWriteLiterals : kRun;
    };

    for (;;) {
        switch (m_state) {
        case kStart:
            m_runCount = 0;
            m_literalCount = 0;
            m_state = kNewSequence;
            break;

        case kNewSequence: {
            if (input.IsExhausted()) {
                if (!input.IsEndOfData())
                    return;
                m_state = kEndMarker;
                break;
            }
            const uint8_t b = *input.GetReadPos();
            input.Consume(1);
            m_current = b;
            m_literals[0] = b;
            m_literalCount = 1;
            m_runCount = 1;
            m_state = kLiterals;
            break;
        }

        case kLiterals: {
            const uint8_t* p = input.GetReadPos();
            const uint8_t* const end = input.GetWritePos();
            int next = -1;
            while (p < end) {
                const uint8_t b = *p++;
                m_literals[m_literalCount++] = b;
                if (b == m_current) {
                    if (++m_runCount == 3) {
                        m_literalCount -= 3;
                        next = m_literalCount > 0 ? kWriteLiterals : kRun;
                        break;
                    }
                } else {
                    m_current = b;
                    m_runCount = 1;
                    if (m_literalCount > 128) {
                        next = kWriteLiterals;
                        break;
                    }
                }
            }
            input.Consume(static_cast<size_t>(p - input.GetReadPos()));
            if (next < 0) {
                if (!input.IsEndOfData())
                    return;
                next = kWriteLiterals;
            }
            m_state = next;
            break;
        }

        case kWriteLiterals: {
            if (m_literalCount == 0) {
                m_state = nextAfterRecord();
                break;
            }
            if (output.SpaceRemaining() <= m_literalCount)
                return;
            const uint32_t n = m_literalCount < 128 ? m_literalCount : 128;
            uint8_t* out = output.GetWritePos();
            out[0] = static_cast<uint8_t>(n - 1);
            std::memcpy(out + 1, m_literals, n);
            output.Produce(n + 1);
            m_literalCount -= n;
            if (m_literalCount > 0)
                std::memmove(m_literals, m_literals + n, m_literalCount);
            m_state = nextAfterRecord();
            break;
        }

        case kRun: {
            const uint8_t* p = input.GetReadPos();
            const uint8_t* const end = input.GetWritePos();
            bool ended = false;
            while (p < end) {
                if (*p != m_current) {
                    ended = true;
                    break;
                }
                ++p;
                if (++m_runCount == 128) {
                    ended = true;
                    break;
                }
            }
            input.Consume(static_cast<size_t>(p - input.GetReadPos()));
            if (!ended && !input.IsEndOfData())
                return;
            m_state = kWriteRun;
            break;
        }

        case kWriteRun: {
            if (output.SpaceRemaining() <= 2)
                return;
            uint8_t* out = output.GetWritePos();
            out[0] = static_cast<uint8_t>(257 - m_runCount);
            out[1] = m_current;
            output.Produce(2);
            m_runCount = 0;
            m_state = nextAfterRecord();
            break;
        }

        case kEndMarker:
            if (output.SpaceRemaining() == 0)
                return;
            *output.GetWritePos() = 128;
            output.Produce(1);
            m_state = kDone;
            break;

        case kDone:
            output.SetEndOfData(true);
            return;

        default:
            FILT_LogFatal("Unrecognized state: " + std::to_string(m_state), __FILE__, __LINE__);
        }
    }
}
