#pragma once
// iCPDF_ContentStreamData: stream data whose bytes are a page's whole content
// ("Contents", a stream or an array of streams) as one byte stream.

#include "GLOB/stream/GLOB_StreamData.h"

class iCPDF_ContentStreamData : public GLOB_StreamData {
public:
    explicit iCPDF_ContentStreamData(const GLOB_Object& contents);
};
