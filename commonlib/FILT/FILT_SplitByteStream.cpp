#include "FILT/FILT_SplitByteStream.h"

#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_New.h"

#include <algorithm>
#include <cstring>

FILT_SplitByteStream::~FILT_SplitByteStream()
{
    delete[] m_writePointers;
}

void FILT_SplitByteStream::Configure(unsigned components, unsigned sampleSize, bool complement)
{
    int mode;
    if (sampleSize > 1)
        mode = 6;
    else if (components == 1)
        mode = 0;
    else if (components == 4)
        mode = 2;
    else
        mode = 4;
    m_mode = complement ? mode : mode + 1;
    m_components = components;
    m_sampleSize = sampleSize;
    m_groupSize = static_cast<size_t>(components) * sampleSize;
    m_componentIndex = 0;
    m_bytesMissing = 0;
    m_step = kWholeGroups;
    delete[] m_writePointers;
    m_writePointers = nullptr;
    m_writePointers = GLIB_NEW uint8_t*[components > 0 ? components : 1];
}

void FILT_SplitByteStream::Process(FILT_FilterBuffer& input, FILT_FilterBuffer* outputs)
{
    // Nothing to split into: no configuration or an empty group.
    if (m_step == kNone || m_groupSize == 0)
        return;
    bool more = true;
    while (more) {
        switch (m_step) {
        case kWholeGroups: more = RunWholeGroups(input, outputs); break;
        case kSplitGroup: more = RunSplitGroup(input, outputs); break;
        case kEnd: RunEnd(outputs); more = false; break;
        default: more = false; break;
        }
    }
}

bool FILT_SplitByteStream::RunWholeGroups(FILT_FilterBuffer& input, FILT_FilterBuffer* outputs)
{
    const unsigned c = m_components;
    const size_t size = m_sampleSize;
    size_t n = input.DataAvailable() / m_groupSize;
    for (unsigned i = 0; i < c; ++i) {
        n = std::min(n, outputs[i].SpaceRemaining() / size);
        m_writePointers[i] = outputs[i].GetWritePos();
    }
    if (n > 0) {
        const uint8_t* src = input.GetReadPos();
        uint8_t** w = m_writePointers;
        switch (m_mode) {
        case 0:
            for (size_t g = 0; g < n; ++g)
                w[0][g] = static_cast<uint8_t>(~src[g]);
            break;
        case 1:
            std::memcpy(w[0], src, n);
            break;
        case 2:
            for (size_t g = 0; g < n; ++g, src += 4) {
                w[0][g] = static_cast<uint8_t>(~src[0]);
                w[1][g] = static_cast<uint8_t>(~src[1]);
                w[2][g] = static_cast<uint8_t>(~src[2]);
                w[3][g] = static_cast<uint8_t>(~src[3]);
            }
            break;
        case 3:
            for (size_t g = 0; g < n; ++g, src += 4) {
                w[0][g] = src[0];
                w[1][g] = src[1];
                w[2][g] = src[2];
                w[3][g] = src[3];
            }
            break;
        case 4:
        case 5: {
            const uint8_t flip = m_mode == 4 ? 0xFF : 0x00;
            for (size_t g = 0; g < n; ++g)
                for (unsigned i = 0; i < c; ++i)
                    w[i][g] = static_cast<uint8_t>(*src++ ^ flip);
            break;
        }
        default: {
            const uint8_t flip = m_mode == 6 ? 0xFF : 0x00;
            for (size_t g = 0; g < n; ++g)
                for (unsigned i = 0; i < c; ++i) {
                    uint8_t* d = w[i] + g * size;
                    for (size_t b = 0; b < size; ++b)
                        d[b] = static_cast<uint8_t>(*src++ ^ flip);
                }
            break;
        }
        }
        input.Consume(n * m_groupSize);
        for (unsigned i = 0; i < c; ++i)
            outputs[i].Produce(n * size);
    }
    if (!input.IsExhausted()) {
        if (outputs[0].SpaceRemaining() == 0)
            return false;
        m_componentIndex = 0;
        m_bytesMissing = m_sampleSize;
        m_step = kSplitGroup;
        return true;
    }
    if (input.IsEndOfData()) {
        m_step = kEnd;
        return true;
    }
    return false;
}

bool FILT_SplitByteStream::RunSplitGroup(FILT_FilterBuffer& input, FILT_FilterBuffer* outputs)
{
    const bool flip = (m_mode % 2) == 0;
    while (m_componentIndex < m_components) {
        FILT_FilterBuffer& out = outputs[m_componentIndex];
        const size_t n = std::min({static_cast<size_t>(m_bytesMissing), input.DataAvailable(), out.SpaceRemaining()});
        const uint8_t* src = input.GetReadPos();
        uint8_t* dst = out.GetWritePos();
        for (size_t b = 0; b < n; ++b)
            dst[b] = flip ? static_cast<uint8_t>(~src[b]) : src[b];
        if (n > 0) {
            input.Consume(n);
            out.Produce(n);
        }
        m_bytesMissing -= static_cast<unsigned>(n);
        if (m_bytesMissing > 0)
            break;
        ++m_componentIndex;
        m_bytesMissing = m_sampleSize;
    }
    if (input.IsExhausted() && input.IsEndOfData()) {
        m_step = kEnd;
        return true;
    }
    if (m_componentIndex < m_components)
        return false;
    m_step = kWholeGroups;
    return true;
}

void FILT_SplitByteStream::RunEnd(FILT_FilterBuffer* outputs)
{
    for (unsigned i = 0; i < m_components; ++i)
        outputs[i].SetEndOfData(true);
}
