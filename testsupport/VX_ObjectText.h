#pragma once
// Objects as text, for tests of the object layers and above: the printed
// form of an object ("[ 1 0.5 ]", names without their slash) and the decoded
// or raw bytes of a stream object. Header only: it needs the object layer,
// which only those tests link.

#include <sstream>
#include <string>

#include "GLOB/GLOB_Object.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "testsupport/VX_StreamBytes.h"

inline std::string VX_ObjectText(const GLOB_Object& object)
{
    std::ostringstream text;
    object.Print(text);
    return text.str();
}

// The entry of a dictionary or stream printed; "null" when absent.
inline std::string VX_EntryText(const GLOB_Object& object, const std::string& key)
{
    return VX_ObjectText(object.Get(key));
}

inline std::string VX_StreamObjectBytes(const GLOB_Object& stream, int32_t raw = 0)
{
    return VX_ReadWholeStream(stream.GetStreamData(), raw);
}
