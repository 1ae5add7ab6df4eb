// The stream accessors of GLOB_Object, kept beside the stream data they return.
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"

GLOB_StreamData GLOB_Object::GetStreamData() const
{
    GLOB_StreamData out;
    m_Impl->GetStreamData(out, *this);
    return out;
}

GLOB_Object GLOB_Object::GetStreamDict() const
{
    GLOB_Object out;
    m_Impl->GetStreamDict(out, *this);
    return out;
}
