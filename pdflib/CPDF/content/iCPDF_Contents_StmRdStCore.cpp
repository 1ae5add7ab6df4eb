#include "CPDF/content/iCPDF_Contents_StmRdStCore.h"

#include <algorithm>

iCPDF_Contents_StmRdStCore::~iCPDF_Contents_StmRdStCore()
{
    try {
        CloseAll();
    } catch (...) {
        // A failing close of a stream leaves nothing to undo here.
    }
}

void iCPDF_Contents_StmRdStCore::CloseAll()
{
    while (!m_Streams.empty()) {
        const GLOB_StreamData stream = m_Streams.back();
        const GLOB_StreamReadState state = m_States.back();
        m_Streams.pop_back();
        m_States.pop_back();
        if (state)
            stream.CloseRead(state);
    }
}

void iCPDF_Contents_StmRdStCore::Push(const GLOB_Object& stream)
{
    m_Streams.push_back(stream.GetStreamData());
    try {
        m_States.push_back(m_Streams.back().OpenRead(0));
    } catch (...) {
        m_Streams.pop_back();
        throw;
    }
}

void iCPDF_Contents_StmRdStCore::Rewind()
{
    CloseAll();
    if (m_Contents.GetType() == GLOB_TypeStream) {
        Push(m_Contents);
    } else if (m_Contents.GetType() == GLOB_TypeArray) {
        GLOB_Impl* impl = m_Contents.GetImpl();
        for (int32_t i = impl->ArrayLength(m_Contents) - 1; i >= 0; --i) {
            GLOB_Object element;
            impl->ArrayGet(element, m_Contents, i);
            Push(element);
        }
    }
    Reset();
}

void iCPDF_Contents_StmRdStCore::ReadNext()
{
    FILT_FilterBuffer& raw = GetRawBuffer();
    if (m_Streams.empty()) {
        // Nothing to read (an empty array): the end at once.
        raw = FILT_FilterBuffer();
        raw.SetEndOfData(true);
        return;
    }
    FILT_FilterBuffer& chunk = m_Streams.back().Read(m_States.back());
    const bool last = m_Streams.size() == 1;
    if (chunk.IsExhausted() && !last) {
        // One stream ends and another follows: a single space between them.
        const GLOB_StreamData stream = m_Streams.back();
        const GLOB_StreamReadState state = m_States.back();
        m_Streams.pop_back();
        m_States.pop_back();
        stream.CloseRead(state);
        m_Chunk.assign(1, static_cast<uint8_t>(' '));
    } else {
        m_Chunk.assign(chunk.GetReadPos(), chunk.GetReadPos() + chunk.DataAvailable());
        chunk.Consume(chunk.DataAvailable());
    }
    const bool end = last && chunk.IsEndOfData() && chunk.IsExhausted();
    raw = FILT_FilterBuffer();
    if (!m_Chunk.empty()) {
        raw.SetStorage(m_Chunk.data(), m_Chunk.size(), false);
        raw.Produce(m_Chunk.size());
    }
    raw.SetEndOfData(end);
    AddRawTotal(static_cast<uint32_t>(m_Chunk.size()));
}
