#pragma once
// iGLOB_Memory_StreamData: the data an in-memory stream object keeps. A
// duplicate (shared when the source allows) of the given data whose source
// sends its document messages to the document's observers.

#include "GLOB/stream/GLOB_StreamData.h"

class iGLOB_Memory_StreamData : public GLOB_StreamData {
public:
    iGLOB_Memory_StreamData(const GLOB_StreamData& data, const GLIB_MessageDispatcher& docDispatcher);
    // A handle sharing the body of this data.
    GLOB_StreamData GetStreamData() const { return *this; }
};
