// Colouring a 4000 × 3000 page image for 6 plates, as a separation view does:
// per plate the image form of XUTL_BlendColors, Colorize through a coverage
// mask and CompositeSelection; beside it a memcpy of the same image in the
// same run, for the ratio.
#include "XCHG/XCHG_Plugin.h"
#include "XUTL/XUTL_ColorLookupTable.h"
#include "XUTL/XUTL_WinOffscreenImage.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

XCHG_Plugin* XCHG_CreatePlugin() { return nullptr; }

namespace
{
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kPlates = 6;

void Memcpy(benchmark::State& state)
{
    std::vector<std::uint32_t> from(static_cast<std::size_t>(kWidth) * kHeight, 0x00808080u), to(from.size());
    for (auto _ : state)
        for (int plate = 0; plate < kPlates; ++plate)
        {
            std::memcpy(to.data(), from.data(), from.size() * 4);
            benchmark::ClobberMemory();
        }
    state.SetLabel("6 plates per iteration");
}
BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond);

void ColourPlates(benchmark::State& state)
{
    XUTL_WinOffscreenImage image, selection, output;
    image.Create(kWidth, kHeight, 32);
    selection.Create(kWidth, kHeight, 32);
    output.Create(kWidth, kHeight, 32);
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::size_t i = 0; i < mask.size(); ++i)
        mask[i] = static_cast<std::uint8_t>(i * 7);
    XUTL_DisplayProperty property;
    property.pattern = 3;
    property.period = 8;
    property.size = 3;
    const XUTL_DisplayProperty* properties[5] = {&property, &property, &property, &property, &property};
    XUTL_ColorLookupTable table;
    const double inks[kPlates][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0.2, 0.9, 0, 0},
                                     {0, 0.5, 0.9, 0.1}};
    for (auto _ : state)
        for (int plate = 0; plate < kPlates; ++plate)
        {
            image.Fill(kWidth, kHeight, 255);
            image.BlendColors(kWidth, kHeight);
            table.Colorize(image, nullptr, mask.data(), CPDF_Color(inks[plate], 4), kWidth, kHeight, 1.0);
            table.CompositeSelection(properties, image, selection, output, kWidth, kHeight);
        }
    state.SetLabel("6 plates per iteration");
}
BENCHMARK(ColourPlates)->Unit(benchmark::kMillisecond);
}  // namespace
