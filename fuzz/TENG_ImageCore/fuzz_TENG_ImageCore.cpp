// Runs a fuzzed image through the trap engine's image core: four control
// bytes (placement scale, stream chunk size, trap box, weights and mode),
// then an image dictionary as object text, a NUL, and the image's samples.
// The core is built, its raster decoded, every colour question asked, and
// sample traps written. Checked: the raster holds exactly width x height x
// components bytes, colour records stay one per plate with tints in 0..1,
// and every trap image's data is exactly as long as its parameters say.
// Every run must end normally or in a coded exception of the engine
// (1227xxx), the content module (1128xxx), the object layer (1151xxx) or
// the filters (1130xxx), or a FATAL line of the log; anything else aborts.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CPDE/CPDE_ImageXObjectElement.h"
#include "GLIB/GLIB_BadAllocException.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TENG/input/iTENG_ImageProcessorCore.h"

namespace {

[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_TENG_ImageCore: unexpected outcome at line %d\n", line);
    std::abort();
}

void Quiet(unsigned, const wchar_t*, const char*, int) {}

void CheckCode(const GLIB_Exception& e)
{
    const int block = e.GetCode() / 1000;
    if (block != 1227 && block != 1128 && block != 1151 && block != 1130)
        Fail(__LINE__);
}

template <class Body>
bool Guarded(Body body)
{
    try {
        body();
        return true;
    } catch (const GLIB_BadAllocException&) {
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
    } catch (const GLIB_FatalException&) {
    }
    return false;
}

std::size_t DecodedLength(const GLOB_StreamData& data)
{
    std::size_t length = 0;
    const GLOB_StreamReadState state = data.OpenRead(0);
    for (;;) {
        FILT_FilterBuffer& chunk = data.Read(state);
        if (chunk.IsExhausted() && chunk.IsEndOfData())
            break;
        length += chunk.DataAvailable();
        chunk.Consume(chunk.DataAvailable());
    }
    data.CloseRead(state);
    return length;
}

void CheckTints(const std::vector<CPDF_PaintedColorant>& tints, std::size_t plates)
{
    if (tints.size() != plates)
        Fail(__LINE__);
    for (const CPDF_PaintedColorant& t : tints)
        if (!(t.tint >= -1e-9 && t.tint <= 1.0 + 1e-9) && !std::isnan(t.tint))
            Fail(__LINE__);
}

struct Setup {
    Setup()
    {
        GLIB_SetLogHandler(Quiet);
        // Rasters stay small enough for a fuzzing process.
        TENG_SetMaxRasterBytes(uint64_t{16} << 20);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Setup setup;
    if (size < 5 || size > 16384)
        return 0;
    const uint8_t scale = data[0], chunk = data[1], box = data[2], weights = data[3];
    const std::string input(reinterpret_cast<const char*>(data + 4), size - 4);
    const size_t split = input.find('\0');
    const std::string text = input.substr(0, split);
    const std::string samples = split == std::string::npos ? std::string() : input.substr(split + 1);

    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object image;
    if (!Guarded([&] {
            const GLOB_Object dict = doc.ParseObject(text.c_str(), 0);
            if (dict.GetType() == GLOB_TypeDict)
                image = doc.NewStream(GLOB_StreamData(samples, GLOB_StreamMemoryLimit + 64u * chunk), dict);
        }) ||
        image.GetType() != GLOB_TypeStream)
        return 0;

    // Placement from 1/16 to 2^12 units per side: from heavy sub-sampling to none.
    const double side = std::ldexp(1.0, (scale & 15) - 4) * (1 + (scale >> 4));
    CPDF_GraphicsState state;
    state.SetCTM(GRPH_Matrix(side, 0, (scale & 1) ? side / 4 : 0, side, 3, 5));
    state.SetFillOverprint((weights & 0x80) != 0);
    const std::vector<std::string> names = {"Cyan", "Magenta", "Yellow", "Black", "Spot", "All"};
    const std::vector<CPDF_ColorSpace> spaces(names.size(), CPDF_ColorSpace::MakeDeviceCMYK());
    std::vector<CPDF_Color> colors;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const double cmyk[4] = {i == 0 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0, i == 2 ? 1.0 : 0.0, i >= 3 ? 1.0 : 0.0};
        colors.emplace_back(cmyk, 4);
    }

    iTENG_ImageProcessorCore* core = nullptr;
    Guarded([&] {
        const CPDE_Element element =
            CPDE_Element::MakeImageXObject("Im0", image, state, CPDF_MarkList(), CPDF_ResourcesDict());
        core = new iTENG_ImageProcessorCore(names, spaces, colors, element, 72.0 + 8 * (chunk & 31));
    });
    if (!core)
        return 0;

    Guarded([&] {
        core->LoadRaster();
        const uint64_t expected = uint64_t{core->GetRasterWidth()} * core->GetRasterHeight() * core->GetRasterComponents();
        if (core->GetRaster().size() != expected + 8)
            Fail(__LINE__);
        if (core->GetRasterSize() != expected)
            Fail(__LINE__);
    });
    Guarded([&] {
        std::vector<CPDF_PaintedColorant> tints;
        core->GetNominalColor(tints);
        CheckTints(tints, names.size());
        core->GetAverageColor(tints);
        for (const GRPH_Point& p : {GRPH_Point(0.5, 0.5), GRPH_Point(-3, 7), GRPH_Point(0.999, 0.001)}) {
            core->GetColorAt(p, tints);
            if (tints.size() != names.size())
                Fail(__LINE__);
        }
    });
    Guarded([&] {
        // A trap box from well outside to inside the image, in user space.
        const double x0 = side * ((box & 15) / 8.0 - 0.5), y0 = side * ((box >> 4) / 8.0 - 0.5);
        CPDF_Path trap;
        trap.AddCurveOperator(GRPH_PathOperator::Rect, GRPH_Point(x0, y0), GRPH_Point(x0 + side / 3, y0),
                              GRPH_Point(x0, y0 + side / 5));
        std::vector<CPDF_PaintedColorant> tints(names.size(), CPDF_PaintedColorant{0.0, 0, 0});
        CPDF_Color weightColor(static_cast<int32_t>(names.size()));
        for (std::size_t i = 0; i < names.size(); ++i) {
            tints[i] = CPDF_PaintedColorant{((weights >> i) & 1) * 0.3, static_cast<int32_t>((box >> (i % 8)) & 1), 0};
            weightColor.SetComponent(static_cast<int32_t>(i), ((weights >> (i + 1)) & 3) / 3.0);
        }
        CPDF_ResourcesDict resources(doc.NewDict(0, true));
        std::vector<CPDE_Element> out;
        // The floor of the other side: the image itself, shifted by a third
        // of its side, on even separations, a flat tint on odd ones.
        TENG_TrapFloor floor;
        floor.separations.resize(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i % 2 == 0) {
                floor.separations[i].core = core;
                floor.separations[i].toCore = core->GetInverseMatrix();
                floor.separations[i].toCore.Translate(-side / 3, 0);
            } else {
                floor.separations[i].tint = static_cast<float>(((box >> (i % 8)) & 3) / 3.0);
            }
        }
        // Now and then the raster is taken for a blend's image, whose trap
        // samples are widened.
        core->SetBlendImage((chunk & 0x40) != 0);
        {
            const TENG_TrapFloorScope scope(*core, (chunk & 0x20) ? &floor : nullptr);
            core->WriteTrap(trap, GRPH_Point(0, 0), (weights & 0x40) ? 300.0 : 0.0, (weights & 1) ? 4 : 0, tints,
                            (weights & 0x20) ? &weightColor : nullptr, resources, out);
        }
        for (const CPDE_Element& e : out) {
            if (e.GetKind() != CPDE_EK_ImageXObject)
                continue;
            const CPDF_Image trapImage = e.AsImageXObjectElement()->GetImage();
            const CPDF_ImageParams params = trapImage.GetImageParams();
            const uint64_t length = uint64_t(params.GetWidth()) * uint64_t(params.GetHeight()) *
                                    uint64_t(params.GetNumComponents());
            if (DecodedLength(trapImage.GetStreamData()) != length)
                Fail(__LINE__);
        }
        core->ReleaseRaster();
        std::vector<CPDF_PaintedColorant> again;
        core->GetColorAt(GRPH_Point(0.5, 0.5), again);
    });
    delete core;
    return 0;
}
