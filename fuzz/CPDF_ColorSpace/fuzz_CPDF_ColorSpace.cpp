// Reads colours, interval sets, decode arrays and colour spaces of every
// family from object text, checks them and asks every question of them.
// Dictionaries holding a FuzzStream string become streams with those bytes,
// so that profiles, lookup tables and sampled functions can be reached.
// Every run must end normally or in a coded exception of the content module
// (1128xxx) or the object layer (1151xxx); anything else aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/CPDF_IntervalSet.h"
#include "FILT/FILT_TableMapper.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "../FuzzStreams.h"

namespace {

[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_CPDF_ColorSpace: unexpected outcome at line %d\n", line);
    std::abort();
}

void CheckCode(const GLIB_Exception& e)
{
    const int block = e.GetCode() / 1000;
    if (block != 1128 && block != 1151)
        Fail(__LINE__);
}

void AskColour(const GLOB_Doc& doc, const GLOB_Object& object)
{
    std::string report;
    const bool valid = CPDF_Color::IsValid(object, &report);
    try {
        const CPDF_Color colour(object);
        if (!valid)
            Fail(__LINE__);
        std::ostringstream out;
        colour.Dump(out);
        colour.ToWideString();
        colour.MakeArrayObject(&doc);
        if (!(CPDF_Color(colour.MakeArrayObject(&doc)) == colour) && colour == colour)
            Fail(__LINE__);
    } catch (const GLIB_Exception& e) {
        if (valid || e.GetCode() != 1128002) 
            Fail(__LINE__);
    }
}

void AskRanges(const GLOB_Doc& doc, const GLOB_Object& object, uint8_t bits)
{
    const bool validSet = CPDF_IntervalSet::IsValid(object, nullptr);
    try {
        CPDF_IntervalSet set(object);
        if (!validSet)
            Fail(__LINE__);
        std::vector<double> points(static_cast<size_t>(set.GetNumIntervals()) * 2, 0.5);
        set.Clip(points.data(), 2);
        set.Enclose(set);
        set.MakeArrayObject(&doc);
    } catch (const GLIB_Exception& e) {
        if (validSet || e.GetCode() != 1128006)
            Fail(__LINE__);
    }
    const bool validDecode = CPDF_DecodeArray::IsValid(object, nullptr);
    try {
        const CPDF_DecodeArray decode(object);
        if (!validDecode)
            Fail(__LINE__);
        const size_t n = static_cast<size_t>(decode.GetNumPairs());
        std::vector<uint32_t> samples(n, 0xFFFFFFFFu >> (bits % 32));
        std::vector<double> values(n);
        decode.DecodeSamples(samples.data(), values.data(), bits % 34, 1);
        decode.EncodeSamples(values.data(), samples.data(), bits % 34, 1);
        decode.MakeArrayObject(&doc);
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
    }
}

// The questions only one family answers, each on its own so that one
// refusal does not hide the next.
void AskFamily(const CPDF_ColorSpace& space, int32_t count)
{
    const auto attempt = [](auto&& question) {
        try {
            question();
        } catch (const GLIB_Exception& e) {
            CheckCode(e);
        }
    };
    CPDF_ColorSpace alternate;
    CPDF_Color colour;
    const CPDF_Color tints(count > 0 && count <= 64 ? count : 1);
    switch (space.GetFamily()) {
    case CPDF_CST_Separation: {
        const CPDF_SeparationColorSpace separation = space.GetSeparationColorSpace();
        attempt([&] { separation.ConvertToAlternateColor(CPDF_Color(std::vector<double>{0.5})); });
        attempt([&] { separation.GetAlternateColorAtFullTint(alternate, colour); });
        attempt([&] { separation.GetColorantName(); });
        break;
    }
    case CPDF_CST_DeviceN: {
        const CPDF_DeviceNColorSpace devn = space.GetDeviceNColorSpace();
        attempt([&] { devn.ConvertToAlternateColor(tints); });
        attempt([&] { devn.GetColorantAlternateColor(0, alternate, colour, true); });
        attempt([&] { devn.GetColorantAlternateColorByName("Cyan", colour, true, nullptr); });
        attempt([&] { devn.HasColorantSeparation("Spot1"); });
        attempt([&] { devn.ColorantSharesAlternate("Spot1"); });
        break;
    }
    case CPDF_CST_Indexed: {
        const CPDF_IndexedColorSpace indexed = space.GetIndexedColorSpace();
        attempt([&] { indexed.GetLookupColor(0); });
        attempt([&] { indexed.GetLookupColor(300); });
        attempt([&] {
            const double pair[] = {255, 0};
            const CPDF_DecodeArray decode(pair, 1);
            std::unique_ptr<FILT_TableMapper> mapper(CPDF_MakeIndexedTableMapper(indexed, &decode));
        });
        attempt([&] { std::unique_ptr<FILT_TableMapper> mapper(CPDF_MakeIndexedTableMapper(indexed, nullptr)); });
        break;
    }
    case CPDF_CST_ICCBased: {
        const CPDF_ICCBasedColorSpace icc = space.GetICCBasedColorSpace();
        attempt([&] { icc.GetAlternateColorSpace(); });
        attempt([&] { icc.GetRangeInterval(3); });
        break;
    }
    case CPDF_CST_CalGray:
        attempt([&] { space.GetCalGrayColorSpace().ConvertToXYZ(CPDF_Color(std::vector<double>{0.5})); });
        break;
    case CPDF_CST_CalRGB:
        attempt([&] { space.GetCalRGBColorSpace().ConvertToXYZ(CPDF_Color(MATH_Vector3(0.2, 0.4, 0.6))); });
        break;
    case CPDF_CST_Lab:
        attempt([&] { space.GetLabColorSpace().ConvertToXYZ(CPDF_Color(MATH_Vector3(50, 10, -10))); });
        break;
    default:
        break;
    }
}

void AskSpace(const GLOB_Doc& doc, const GLOB_Object& object)
{
    std::string report;
    bool valid = false;
    try {
        valid = CPDF_ColorSpace::IsValid(object, &report);
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
    }
    try {
        const CPDF_ColorSpace space(object);
        const CPDF_ColorSpaceCore* core = space.GetCore();
        std::ostringstream out;
        space.Dump(out);
        const int32_t count = core->GetNumComponents();
        const CPDF_Color initial = space.GetInitialColor();
        space.GetColorantNames();
        space.GetColorantIndex("Cyan");
        space.GetBaseColorSpace();
        space.MakeObject(&doc);
        if (!space.IsEqual(space))
            Fail(__LINE__);
        if (core->CanConvertToColorants()) {
            const std::vector<std::string> colorants = space.GetConversionColorants();
            CPDF_Color colour(count > 0 && count <= 64 ? count : 1);
            const CPDF_Color tints = space.ConvertToColorants(colour);
            // One tint per colorant, where the colour is one of the space
            // itself (an Indexed space converts colours of its base).
            const CPDF_ColorSpaceType family = space.GetFamily();
            if (valid && family != CPDF_CST_Indexed && family != CPDF_CST_Pattern &&
                tints.GetNumComponents() != static_cast<int32_t>(colorants.size()))
                Fail(__LINE__);
        }
        (void)initial;
        AskFamily(space, count);
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 4096)
        return 0;
    const uint8_t bits = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object object;
    try {
        object = VX_FuzzWithStreams(doc, doc.ParseObject(text.c_str(), bits & 0x33), 0);
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
        return 0;
    }
    AskColour(doc, object);
    AskRanges(doc, object, bits);
    AskSpace(doc, object);
    return 0;
}
