#include "FILT/FILT_ASCII85Decode.h"

#include "FILT_FuzzDrive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILT_ASCII85Decode filter;
    filt_fuzz::Drive(filter, data, size, 4); // four bytes from each group of five
    return 0;
}
