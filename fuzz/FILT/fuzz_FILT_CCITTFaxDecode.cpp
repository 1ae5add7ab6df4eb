// The first three bytes choose the parameters and the window sizes.
#include "FILT/FILT_CCITTFaxDecode.h"

#include "FILT_FuzzDrive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const uint8_t flags = data[0];
    const int k = (flags & 3) == 0 ? -1 : (flags & 3) == 1 ? 0 : 1 + ((flags >> 5) & 3);
    const int columns = 1 + ((data[1] | ((flags & 0x10) << 4)) * 7);
    FILT_CCITTFaxDecode decoder;
    const bool endOfBlock = (flags & 4) != 0;
    if (!decoder.SetParameters(k, (flags & 8) != 0, (flags & 0x80) != 0, endOfBlock, (flags & 0x40) != 0,
                               endOfBlock ? 0 : 1 + (data[1] & 31), columns))
        return 0;
    filt_fuzz::Drive(decoder, data[2], data + 3, size - 3);
    return 0;
}
