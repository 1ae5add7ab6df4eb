#include "FILT/FILT_FlateDecode.h"

#include "FILT_FuzzDrive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILT_FlateDecode filter;
    filt_fuzz::Drive(filter, data, size);
    return 0;
}
