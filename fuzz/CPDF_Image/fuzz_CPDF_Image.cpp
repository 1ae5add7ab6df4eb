// Reads an image or halftone dictionary from object text, with the bytes
// after the first NUL as the image's samples, then checks it and asks every
// question of it: parameters and their defaults, detaching and writing into
// another document, the image check with its masks, colour-key conversion
// (compared with a brute-force mask), and the halftone checks and dumps.
// Every run must end normally or in a coded exception of the content module
// (1128xxx) or the object layer (1151xxx); anything else aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "CPDF/gstate/CPDF_Halftone.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/gstate/CPDF_Type1Halftone.h"
#include "CPDF/gstate/CPDF_Type5Halftone.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_CPDF_Image: unexpected outcome at line %d\n", line);
    std::abort();
}

void CheckCode(const GLIB_Exception& e)
{
    const int block = e.GetCode() / 1000;
    if (block != 1128 && block != 1151)
        Fail(__LINE__);
}

template <class Body>
void Guarded(Body body)
{
    try {
        body();
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
    }
}

std::string ReadAll(const GLOB_StreamData& data)
{
    std::string bytes;
    const GLOB_StreamReadState state = data.OpenRead(0);
    for (;;) {
        FILT_FilterBuffer& chunk = data.Read(state);
        if (chunk.IsExhausted() && chunk.IsEndOfData())
            break;
        bytes.append(reinterpret_cast<const char*>(chunk.GetReadPos()), chunk.DataAvailable());
        chunk.Consume(chunk.DataAvailable());
    }
    data.CloseRead(state);
    return bytes;
}

// The mask computed sample by sample: MSB-first samples, rows on byte boundaries.
std::string ReferenceMask(const std::string& samples, uint32_t width, uint32_t height, uint32_t bits,
                          const std::vector<int32_t>& ranges)
{
    const uint64_t components = ranges.size() / 2;
    const uint64_t inRowBytes = (static_cast<uint64_t>(width) * components * bits + 7) / 8;
    const uint64_t outRowBytes = (static_cast<uint64_t>(width) + 7) / 8;
    std::string mask;
    if (components == 0 || width == 0 || inRowBytes == 0)
        return mask;
    for (uint64_t row = 0; row < height; ++row) {
        const uint64_t rowStart = row * inRowBytes;
        if (rowStart >= samples.size())
            break;
        std::string out(static_cast<size_t>(outRowBytes), '\0');
        uint64_t bit = rowStart * 8;
        uint64_t pixels = 0;
        for (; pixels < width; ++pixels) {
            if ((bit + components * bits + 7) / 8 > samples.size())
                break;
            bool in = true;
            for (uint64_t c = 0; c < components; ++c, bit += bits) {
                const uint8_t byte = static_cast<uint8_t>(samples[static_cast<size_t>(bit / 8)]);
                const int32_t v = (byte >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
                in = in && ranges[2 * c] <= v && v <= ranges[2 * c + 1];
            }
            if (in)
                out[static_cast<size_t>(pixels / 8)] |= static_cast<char>(0x80 >> (pixels % 8));
        }
        if (pixels < width) {
            // The data ended inside this row: only the bytes begun hold pixels.
            mask += out.substr(0, static_cast<size_t>((pixels + 7) / 8));
            break;
        }
        mask += out;
    }
    return mask;
}

void AskParams(const GLOB_Object& object)
{
    const bool valid = CPDF_ImageParams::Validate(object, nullptr);
    if (!valid)
        return;
    CPDF_ImageParams params(object);
    params.GetWidth();
    params.GetHeight();
    params.IsImageMask();
    params.GetBitsPerComponent();
    params.GetIntentCode();
    params.GetInterpolate();
    Guarded([&] { params.GetDecode(); });
    Guarded([&] {
        const GLOB_Doc other = GLOB_NewMemoryDoc();
        const GLOB_Object target = other.NewDict();
        params.WriteTo(target);
        params.SetInterpolate(true);
        if (!CPDF_ImageParams::Validate(params.GetDict(), nullptr))
            Fail(__LINE__);
    });
}

void AskImage(const GLOB_Doc& doc, const GLOB_Object& image, const std::string& samples)
{
    std::string report;
    if (!CPDF_Image::Validate(image, &report)) {
        if (report.empty())
            Fail(__LINE__);
        return;
    }
    const CPDF_Image view(image);
    const CPDF_ImageMaskType kind = view.GetMaskType();
    if (kind != CPDF_IMT_ColorMask)
        return;
    const CPDF_ImageParams params = view.GetImageParams();
    const int32_t bits = params.GetBitsPerComponent();
    std::vector<int32_t> ranges;
    const GLOB_Object mask = view.GetMask();
    for (int32_t i = 0; i < mask.GetImpl()->ArrayLength(mask); ++i)
        ranges.push_back(mask.GetAt(i).GetImpl()->IntegerValue(mask.GetAt(i)));
    const CPDF_Image stencil = view.ConvertColorMaskToImageMask(&doc);
    if (stencil.GetMaskType() != CPDF_IMT_ImageMask || !CPDF_Image::Validate(stencil.GetObject(), nullptr))
        Fail(__LINE__);
    const std::string want = ReferenceMask(samples, static_cast<uint32_t>(params.GetWidth()),
                                           static_cast<uint32_t>(params.GetHeight()), static_cast<uint32_t>(bits),
                                           ranges);
    if (ReadAll(stencil.GetStreamData()) != want)
        Fail(__LINE__);
}

void AskHalftone(const GLOB_Object& object)
{
    std::string report;
    CPDF_Halftone::IsValidObject(object, &report);
    CPDF_Type1Halftone::ValidateObject(object, &report);
    CPDF_Type5Halftone::ValidateObject(object, &report);
    const CPDF_Halftone halftone(object);
    if (!halftone.IsEqual(halftone))
        Fail(__LINE__);
    std::ostringstream out;
    Guarded([&] { halftone.Dump(out); });
    if (halftone.GetHalftoneType() == 5) {
        const CPDF_Type5Halftone five = halftone.AsType5Halftone();
        five.Validate(object, &report);
        for (const std::string& name : five.GetColorantNames())
            CPDF_Type5Halftone::GetComponentTransferFunction(five.GetColorantHalftone(name));
    } else if (halftone.GetHalftoneType() == 1 && CPDF_Type1Halftone::ValidateObject(object, nullptr)) {
        const CPDF_Type1Halftone one = halftone.AsType1Halftone();
        one.GetFrequency();
        one.GetAngle();
        one.GetAccurateScreens();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 8192)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string text = input.substr(0, split);
    const std::string samples = split == std::string::npos ? std::string() : input.substr(split + 1);
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object object;
    try {
        object = doc.ParseObject(text.c_str(), 0);
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
        return 0;
    }
    Guarded([&] { AskHalftone(object); });
    Guarded([&] { AskParams(object); });
    if (object.GetType() == GLOB_TypeDict) {
        GLOB_Object image;
        Guarded([&] { image = doc.NewStream(GLOB_StreamData(samples), object); });
        if (image.GetType() == GLOB_TypeStream)
            Guarded([&] { AskImage(doc, image, samples); });
    }
    return 0;
}
