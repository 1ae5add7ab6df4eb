// Slicing of image XObjects and inline images: single-colorant images are
// copied to their plate undecoded with an inverted Decode, images of several
// components are split into one complemented DeviceGray image per component.

#include "CSEP/CSEP_SliceConverter.h"

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CSEP/iCSEP_InlineParams.h"
#include "CSEP/iCSEP_SliceHelpers.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_From8BitFilter.h"
#include "FILT/FILT_To8BitFilter.h"
#include "GFIL/GFIL_UtilsWin32.h"
#include "GLIB/GLIB_OStringStream.h"
#include "FILT/FILT_Filter.h"
#include "GLOB/stream/GLOB_FilteredStreamReader.h"
#include "GLOB/stream/GLOB_FilteredStreamWriter.h"

namespace {

// How the samples of one bit depth are split: through 8-bit samples
// (1, 2, 4 and 8 bits) or as pairs of bytes (16 bits).
struct iCSEP_ImageSplit {
    int32_t bits = 8;
    unsigned bytesPerSample = 1;
    bool widen = false;
};

iCSEP_ImageSplit ImageSplitFor(int32_t bits)
{
    iCSEP_ImageSplit split;
    split.bits = bits;
    switch (bits) {
    case 1:
    case 2:
    case 4: split.widen = true; break;
    case 8: break;
    case 16: split.bytesPerSample = 2; break;
    default: {
        GLIB_OStringStream text;
        text << "Images of " << bits << " bits per component cannot be separated.";
        throw GLIB_Exception(CSEP_kErrUnsupported, text.str(), __FILE__, __LINE__);
    }
    }
    return split;
}

int32_t ComponentsOf(const CPDF_ColorSpace& space)
{
    const CPDF_ColorSpaceCore* core = space.GetCore();
    const int32_t count = core ? core->GetNumComponents() : 0;
    if (count < 1)
        throw GLIB_Exception(CSEP_kErrUnsupported, "Images without colour components cannot be separated.",
                             __FILE__, __LINE__);
    return count;
}

// The Decode entry as pairs; false when there is none. A Decode of fewer
// pairs than needed is refused.
bool DecodeEntry(const CPDF_ImageParams& params, int32_t pairs, CPDF_DecodeArray& decode)
{
    GLOB_Object entry;
    if (!params.GetEntry("Decode", &entry) || entry.GetType() == GLOB_TypeNull)
        return false;
    decode = CPDF_DecodeArray(entry);
    if (decode.GetNumPairs() < pairs)
        iCSEP_ThrowInvalidParameters(iCSEP_kErrFunction, __FILE__, __LINE__);
    return true;
}

// Image XObjects are streams; anything else never reaches the object layer's
// stream queries.
void RequireImageStream(const CPDF_Image& image)
{
    if (image.GetObject().GetType() != GLOB_TypeStream)
        throw GLIB_Exception(CSEP_kErrUnsupported, "An image XObject must be a stream.", __FILE__, __LINE__);
}

// Reads the samples (widened to 8 bits when needed) and splits them,
// complemented, into the writers (narrowed back when needed).
void SplitImageSamples(const GLOB_StreamData& samples, int32_t width, int32_t components,
                       const iCSEP_ImageSplit& split, std::vector<GLOB_FilteredStreamWriter>& writers)
{
    const uint32_t columns = width > 0 ? static_cast<uint32_t>(width) : 0;
    if (split.widen) {
        for (GLOB_FilteredStreamWriter& writer : writers) {
            auto* narrow = new FILT_From8BitFilter;
            narrow->Configure(columns, static_cast<unsigned>(split.bits));
            writer.SetFilter(narrow);
        }
    }
    GLOB_FilteredStreamReader reader(samples, nullptr);
    if (split.widen) {
        auto* widen = new FILT_To8BitFilter;
        widen->Configure(columns, static_cast<uint32_t>(components), static_cast<unsigned>(split.bits), false);
        reader.SetFilter(widen);
    }
    CSEP_SliceConverter::SplitByteSamples(reader, writers, split.bytesPerSample, false);
    reader.Close();
}

// The recolouring of a plate copy: DeviceGray (not for an image mask
// unless forced), and the source's Decode kept or its first pair inverted.
void Recolor(CPDF_ImageParams& params, bool keep, bool alwaysGray)
{
    const CPDF_DecodeArray decode = params.GetDecode();
    if (decode.GetNumPairs() < 1)
        iCSEP_ThrowInvalidParameters(iCSEP_kErrFunction, __FILE__, __LINE__);
    const double low = decode.GetLow(0), high = decode.GetHigh(0);
    GLOB_Object original;
    const bool hadDecode = params.GetEntry("Decode", &original) && original.GetType() != GLOB_TypeNull;
    if (alwaysGray || !params.IsImageMask()) {
        params.SetColorSpace(CPDF_ColorSpace::MakeDeviceGray());
        params.RemoveDecode();
    }
    if (keep) {
        if (hadDecode)
            params.PutEntry("Decode", original);
    } else {
        const double inverted[2] = {1.0 - low, 1.0 - high};
        params.SetDecode(CPDF_DecodeArray(inverted, 1));
    }
}

// The dictionary of an inline plate copy: recoloured parameters and the
// data's own filters.
GLOB_Object InlineCopyDict(const CPDF_InlineImage& image, bool keep, const GLOB_Doc& doc)
{
    CPDF_ImageParams params = iCSEP_InlineImageParams(image);
    Recolor(params, keep, false);
    const GLOB_Object dict = doc.NewDict(8, false);
    params.WriteTo(dict);
    GLOB_Object filter, parameters;
    image.GetStreamData().GetFilters(filter, parameters);
    if (!filter.IsEmpty() && filter.GetType() != GLOB_TypeNull) {
        dict.PutCopied("F", filter);
        if (!parameters.IsEmpty() && parameters.GetType() != GLOB_TypeNull)
            dict.PutCopied("DP", parameters);
    }
    return dict;
}

}  // namespace

void CSEP_SliceConverter::ChoosePlateStreamFilter(const CPDF_Image& image, GLOB_Object& filter,
                                                  GLOB_Object& parameters)
{
    filter = GLOB_Object();
    parameters = GLOB_Object();
    if (GetJobContext().IsUncompressed())
        return;
    const GLOB_Doc doc = GetTargetDoc();
    const CPDF_ImageParams params = image.GetImageParams();
    if (params.GetBitsPerComponent() == 1) {
        filter = doc.NewName("CCITTFaxDecode");
        parameters = doc.NewDict(3, true);
        iCSEP_Put(parameters, "K", doc.NewInteger(-1));
        iCSEP_Put(parameters, "Columns", doc.NewInteger(params.GetWidth()));
        iCSEP_Put(parameters, "Rows", doc.NewInteger(params.GetHeight()));
        return;
    }
    filter = doc.NewName("FlateDecode");
}

void CSEP_SliceConverter::SliceImageForColorant(const CPDF_Image& image, const std::string& colorant,
                                                std::vector<GLOB_Object>& plates, bool keep)
{
    RequireImageStream(image);
    CSEP_SepJobContext context = GetJobContext();
    const GLOB_Object blank = MakeBlankImage();
    const uint32_t count = context.GetNumColorants();
    plates.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (context.GetColorantName(i) != colorant) {
            plates[i] = blank;
            continue;
        }
        const GLOB_Object copy = context.CopyImageStream(image);
        const CPDF_Image plate(copy);
        CPDF_ImageParams params = plate.GetImageParams();
        Recolor(params, keep, true);
        plate.SetImageParams(params, false);
        plates[i] = copy;
    }
}

void CSEP_SliceConverter::SliceImage(const CPDF_Image& image, std::vector<GLOB_Object>& components)
{
    components.clear();
    RequireImageStream(image);
    CSEP_SepJobContext context = GetJobContext();
    const GLOB_Doc doc = GetTargetDoc();
    const CPDF_ImageParams params = image.GetImageParams();
    const int32_t count = ComponentsOf(image.GetColorSpace());
    const iCSEP_ImageSplit split = ImageSplitFor(params.GetBitsPerComponent());
    CPDF_DecodeArray decode;
    const bool hasDecode = DecodeEntry(params, count, decode);

    GLOB_Object filter, parameters;
    ChoosePlateStreamFilter(image, filter, parameters);
    std::vector<GLOB_StreamData> streams;
    std::vector<GFIL_FileSpec> files;
    std::vector<GLOB_FilteredStreamWriter> writers;
    for (int32_t i = 0; i < count; ++i) {
        if (context.UsesTempFiles()) {
            files.push_back(GFIL_GetTempFileSpec());
            context.AddTempFile(files.back());
            streams.emplace_back(files.back(), filter, parameters, 1);
        } else {
            streams.emplace_back(filter, parameters, 1);
        }
        writers.emplace_back(streams.back(), nullptr);
    }
    SplitImageSamples(image.GetStreamData(), params.GetWidth(), count, split, writers);

    for (int32_t i = 0; i < count; ++i) {
        const GLOB_Object stream =
            files.empty() ? doc.NewStream(streams[static_cast<size_t>(i)], doc.NewDict(0, false))
                          : doc.NewExternalStream(files[static_cast<size_t>(i)], filter, parameters,
                                                  doc.NewDict(0, false));
        const GLOB_Object dict = doc.NewDict(8, false);
        params.WriteTo(dict);
        CPDF_ImageParams plate(dict);
        if (hasDecode) {
            const double inverted[2] = {1.0 - decode.GetHigh(i), 1.0 - decode.GetLow(i)};
            plate.SetColorSpaceAndDecode(CPDF_ColorSpace::MakeDeviceGray(), CPDF_DecodeArray(inverted, 1));
        } else {
            plate.SetColorSpace(CPDF_ColorSpace::MakeDeviceGray());
            plate.RemoveDecode();
        }
        CPDF_Image(plate, stream, false);
        components.push_back(stream);
    }
}

CPDF_InlineImage CSEP_SliceConverter::CopyInlineImageForPlate(const CPDF_InlineImage& image, bool keep)
{
    const GLOB_Object dict = InlineCopyDict(image, keep, GetTargetDoc());
    return CPDF_InlineImage(dict, CPDF_ResourcesDict(0), image.GetStreamData().Duplicate(false));
}

void CSEP_SliceConverter::ReplicateInlineImage(const CPDF_InlineImage& image, uint32_t count,
                                               std::vector<CPDF_InlineImage>& plates, bool keep)
{
    plates.resize(count);
    const GLOB_Object dict = InlineCopyDict(image, keep, GetTargetDoc());
    for (CPDF_InlineImage& plate : plates)
        plate = CPDF_InlineImage(dict, CPDF_ResourcesDict(0), image.GetStreamData().Duplicate(false));
}

void CSEP_SliceConverter::SliceInlineImageForColorant(const CPDF_InlineImage& image, const std::string& colorant,
                                                      std::vector<CPDF_InlineImage>& plates, bool keep)
{
    CSEP_SepJobContext context = GetJobContext();
    const uint32_t count = context.GetNumColorants();
    plates.resize(count);
    const CPDF_InlineImage::Params& params = image.GetImageObjects();
    for (uint32_t i = 0; i < count; ++i) {
        if (context.GetColorantName(i) == colorant || params.imageMask) {
            plates[i] = CopyInlineImageForPlate(image, keep);
        } else if (params.colorSpace.GetFamily() == CPDF_CST_Indexed) {
            throw GLIB_Exception(CSEP_kErrUnsupported, "no indexed inline images yet.", __FILE__, __LINE__);
        } else {
            plates[i] = MakeBlankInlineImage();
        }
    }
}

void CSEP_SliceConverter::SliceInlineImage(const CPDF_InlineImage& image, std::vector<CPDF_InlineImage>& components)
{
    components.clear();
    const GLOB_Doc doc = GetTargetDoc();
    const CPDF_InlineImage::Params& source = image.GetImageObjects();
    const int32_t count = source.imageMask ? 1 : ComponentsOf(source.colorSpace);
    const int32_t bits = source.imageMask ? 1 : source.bitsPerComponent;
    const iCSEP_ImageSplit split = ImageSplitFor(bits);
    const CPDF_ImageParams params = iCSEP_InlineImageParams(image);
    CPDF_DecodeArray decode;
    const bool hasDecode = DecodeEntry(params, count, decode);

    const bool compress = Compresses();
    const GLOB_Object flate = compress ? doc.NewName("FlateDecode") : GLOB_Object();
    std::vector<GLOB_StreamData> streams;
    std::vector<GLOB_FilteredStreamWriter> writers;
    for (int32_t i = 0; i < count; ++i) {
        streams.emplace_back(flate, GLOB_Object(), 1);
        writers.emplace_back(streams.back(), nullptr);
    }
    SplitImageSamples(image.GetStreamData(), source.width, count, split, writers);

    for (int32_t i = 0; i < count; ++i) {
        CPDF_ImageParams plate = iCSEP_InlineImageParams(image);
        if (!source.imageMask) {
            plate.SetColorSpace(CPDF_ColorSpace::MakeDeviceGray());
            plate.RemoveDecode();
        }
        if (source.imageMask) {
            // The complemented stencil under the swapped Decode paints
            // where the source did.
            const double swapped[2] = {hasDecode ? decode.GetHigh(0) : 1.0, hasDecode ? decode.GetLow(0) : 0.0};
            plate.SetDecode(CPDF_DecodeArray(swapped, 1));
        } else if (hasDecode) {
            const double inverted[2] = {1.0 - decode.GetHigh(i), 1.0 - decode.GetLow(i)};
            plate.SetDecode(CPDF_DecodeArray(inverted, 1));
        }
        plate.SetBitsPerComponent(bits);
        const GLOB_Object dict = doc.NewDict(8, false);
        plate.WriteTo(dict);
        if (compress)
            iCSEP_Put(dict, "F", doc.NewName("Fl"));
        components.emplace_back(dict, CPDF_ResourcesDict(0), streams[static_cast<size_t>(i)]);
    }
}
