#pragma once
// iCOSF_PDFL_StreamData: the stream data of a host stream object, read through
// the host (iCOSF_PDFL_StreamImpl) with the stream's own filter entries.

#include "GLOB/stream/GLOB_StreamData.h"
#include "PDFL/PDFL_CosObj.h"

class GLIB_MessageDispatcher;

class iCOSF_PDFL_StreamData : public GLOB_StreamData
{
public:
    iCOSF_PDFL_StreamData(PDFL_CosObj stream, const GLOB_Object& filter, const GLOB_Object& parameters,
                          const GLIB_MessageDispatcher& docDispatcher);
    ~iCOSF_PDFL_StreamData() override;
};
