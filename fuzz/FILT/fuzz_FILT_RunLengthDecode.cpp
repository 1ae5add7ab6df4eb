#include "FILT/FILT_RunLengthDecode.h"

#include "FILT_FuzzDrive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILT_RunLengthDecode filter;
    filt_fuzz::Drive(filter, data, size);
    return 0;
}
