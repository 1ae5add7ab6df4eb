#include "GLOB/memory/iGLOB_Memory_StreamData.h"

#include "GLOB/stream/iGLOB_StreamData_Impl.h"

iGLOB_Memory_StreamData::iGLOB_Memory_StreamData(const GLOB_StreamData& data,
                                                 const GLIB_MessageDispatcher& docDispatcher)
    : GLOB_StreamData(data.Duplicate(false))
{
    if (GetSource())
        GetSource()->SetDocDispatcher(docDispatcher);
}
