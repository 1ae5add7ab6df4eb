// A Flate stream behind a predictor: the bytes after the sizes byte pick the
// predictor's parameters (valid ones mostly, invalid ones too), the rest is
// compressed or raw predicted data.
#include "FILT/FILT_FilterPipe.h"
#include "FILT/FILT_FlateDecode.h"
#include "FILT/FILT_PredictDecode.h"

#include "FILT_FuzzDrive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    static const int kPredictors[] = {1, 2, 10, 11, 12, 13, 14, 15};
    static const int kBits[] = {1, 2, 4, 8, 16};
    auto* predict = new FILT_PredictDecode;
    predict->SetPredictor(kPredictors[data[1] & 7]);
    predict->SetColors(1 + ((data[1] >> 3) & 3));
    predict->SetBitsPerComponent(kBits[(data[1] >> 5) % 5]);
    predict->SetColumns(1 + data[2]);
    const bool flate = (data[3] & 1) != 0;
    // 16-bit samples are out of the TIFF predictor's range by design.
    if (predict->GetPredictor() == 2 && predict->GetBitsPerComponent() == 16)
        predict->SetBitsPerComponent(8);
    if (data[3] & 2) {
        // One parameter out of range: zero, negative or a row too long to hold.
        const int bad = -static_cast<int>(int64_t((data[3] >> 4) & 15) * 0x7FFFFFFF / 15);
        switch ((data[3] >> 2) & 3) {
        case 0: predict->SetBitsPerComponent(bad); break;
        case 1: predict->SetColors(bad); break;
        case 2: predict->SetColumns(bad); break;
        default:
            predict->SetBitsPerComponent(16);
            predict->SetColors(4);
            predict->SetColumns(1 << 30);
            break;
        }
    }

    FILT_FilterPipe pipe(16384);
    if (flate)
        pipe.Append(new FILT_FlateDecode);
    pipe.Append(predict);
    filt_fuzz::Drive(pipe, data[0], data + 4, size - 4);
    return 0;
}
