#pragma once
// Body of an in-memory Stream. It holds the stream's dictionary, on which the
// dictionary operations of a Stream work; the stream's data sits beside it.

#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB/memory/iGLOB_MemoryObject.h"

class iGLOB_MemoryStream : public iGLOB_MemBody {
public:
    iGLOB_MemoryObject m_Dict;  // a Dict, counted once
    GLOB_StreamData m_Data;     // shares the body of the stored data
};
