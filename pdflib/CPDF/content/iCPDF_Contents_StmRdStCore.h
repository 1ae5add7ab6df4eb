#pragma once
// iCPDF_Contents_StmRdStCore: one reader's place in a page's contents: the
// streams still to be read, the first on top, each with its own read state.

#include <cstdint>
#include <vector>

#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB/stream/GLOB_StreamReadState.h"
#include "GLOB/stream/iGLOB_StreamReadStateCore.h"

class iCPDF_Contents_StmRdStCore : public iGLOB_StreamReadStateCore {
public:
    explicit iCPDF_Contents_StmRdStCore(const GLOB_Object& contents) : m_Contents(contents) {}
    ~iCPDF_Contents_StmRdStCore() override;

    // Closes the open streams and opens them all again from their starts.
    void Rewind();
    // Closes every open stream.
    void CloseAll();
    // Puts the next chunk of the whole content into the raw buffer.
    void ReadNext();

private:
    void Push(const GLOB_Object& stream);

    GLOB_Object m_Contents;
    std::vector<GLOB_StreamData> m_Streams;      // top = back
    std::vector<GLOB_StreamReadState> m_States;  // parallel to m_Streams
    std::vector<uint8_t> m_Chunk;                // the bytes delivered last
};
