// A Flate stream behind a predictor: the bytes after the chunk selector pick
// the predictor's parameters, the rest is compressed or raw predicted data.
#include "FILT/FILT_FilterPipe.h"
#include "FILT/FILT_FlateDecode.h"
#include "FILT/FILT_PredictDecode.h"

#include "FILT_FuzzDrive.h"

#include "GLIB/GLIB_FatalException.h"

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

    FILT_FilterPipe pipe(16384);
    if (flate)
        pipe.Append(new FILT_FlateDecode);
    pipe.Append(predict);
    uint8_t selector = data[0];
    std::vector<uint8_t> rest(data + 3, data + size);
    rest[0] = selector;
    filt_fuzz::Drive(pipe, rest.data(), rest.size());
    return 0;
}
