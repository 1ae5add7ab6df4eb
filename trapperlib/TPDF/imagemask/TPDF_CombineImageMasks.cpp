#include "TPDF/imagemask/TPDF_CombineImageMasks.h"

#include "CPDF/image/CPDF_ImageParams.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/GLOB_Doc.h"
#include "TPDF/imagemask/iTPDF_ImageMaskBytes.h"

GLOB_StreamData TPDF_CombineImageMasks(const CPDF_ImageParams& params, const GLOB_StreamData& a,
                                       const GLOB_StreamData& b)
{
    const iTPDF_MaskLayout layout = iTPDF_GetMaskLayout(params);
    const std::string first = iTPDF_ReadMaskBytes(a, layout);
    std::string combined = iTPDF_ReadMaskBytes(b, layout);
    for (size_t i = 0; i < combined.size(); ++i) {
        const auto x = static_cast<unsigned char>(first[i]);
        const auto y = static_cast<unsigned char>(combined[i]);
        combined[i] = static_cast<char>(layout.m_Painted ? (x | y) : (x & y));
    }
    const GLOB_Doc doc = params.GetDict().GetDoc();
    GLOB_StreamData out(doc.NewName("FlateDecode"), GLOB_Object(), 1);
    FILT_FilterBuffer buffer(reinterpret_cast<uint8_t*>(combined.data()), combined.size(), false);
    buffer.Produce(combined.size());
    out.Write(buffer);
    out.FinishWriting();
    return out;
}
