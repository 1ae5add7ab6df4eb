// The first byte chooses the window sizes and the colour transform.
#include "FILT/FILT_DCTDecode.h"

#include "FILT_FuzzDrive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    FILT_DCTDecode decoder;
    if (data[0] & 0x40)
        decoder.SetColorTransform(data[0] & 0x80 ? 1 : 0);
    decoder.SetReportParameters((data[0] & 0x80) != 0);
    filt_fuzz::Drive(decoder, data[0], data + 1, size - 1);
    return 0;
}
