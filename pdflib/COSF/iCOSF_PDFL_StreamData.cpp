#include "COSF/iCOSF_PDFL_StreamData.h"

#include "COSF/iCOSF_PDFL_StreamImpl.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/stream/iGLOB_StreamDataCore.h"

iCOSF_PDFL_StreamData::iCOSF_PDFL_StreamData(PDFL_CosObj stream, const GLOB_Object& filter,
                                             const GLOB_Object& parameters,
                                             const GLIB_MessageDispatcher& docDispatcher)
    : GLOB_StreamData(nullptr, GLIB_NEW iCOSF_PDFL_StreamImpl(stream, docDispatcher))
{
    GetCore()->SetFilters(filter, parameters);
}

iCOSF_PDFL_StreamData::~iCOSF_PDFL_StreamData() = default;
