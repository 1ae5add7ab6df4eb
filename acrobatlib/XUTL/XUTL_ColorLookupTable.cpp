#include "XUTL/XUTL_ColorLookupTable.h"

#include "GLIB/GLIB_Log.h"
#include "XUTL/XUTL_OffscreenImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr std::size_t kMaxRamps = 16;
constexpr std::uint8_t kSelectionCodes[5] = {102, 128, 51, 77, 153};

[[noreturn]] void Fatal(const std::string& text)
{
    GLIB_LogMessage(GLIB_LOG_FATAL, text.c_str(), __FILE__, __LINE__);
    throw;  // not reached: the fatal level throws
}

// Value scaled in the hue, saturation and value model, back to red, green and blue.
void ScaleValue(double& r, double& g, double& b, double scale)
{
    double max = std::max({r, g, b});
    double min = std::min({r, g, b});
    double v = max * scale;
    double s = max > 0.0 ? (max - min) / max : 0.0;
    if (s == 0.0)
    {
        r = g = b = v;
        return;
    }
    double delta = max - min;
    double h;
    if (r == max)
        h = (g - b) / delta;
    else if (g == max)
        h = 2.0 + (b - r) / delta;
    else
        h = 4.0 + (r - g) / delta;
    h *= 60.0;
    if (h < 0.0)
        h += 360.0;
    double sector = h / 60.0;
    int i = static_cast<int>(std::floor(sector)) % 6;
    double f = sector - std::floor(sector);
    double p = v * (1.0 - s), q = v * (1.0 - s * f), t = v * (1.0 - s * (1.0 - f));
    switch (i)
    {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
    }
}

std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }
}  // namespace

CPDF_Color XUTL_ColorLookupTable::GetSelectionColor(int level)
{
    static const double kLevels[6] = {1.0, 0.2, 0.3, 0.4, 0.5, 0.6};
    double value = kLevels[std::clamp(level, 0, 5)];
    return CPDF_Color(&value, 1);
}

const XUTL_ColorLookupTable::Entry& XUTL_ColorLookupTable::GetRamp(const CPDF_Color& color, double factor)
{
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it)
    {
        if (!((*it)->key == color))
            continue;
        if ((*it)->factor == factor)
        {
            m_Entries.splice(m_Entries.begin(), m_Entries, it);
            return *m_Entries.front();
        }
        m_Entries.erase(it);
        break;
    }
    if (m_Entries.size() < kMaxRamps)
        m_Entries.push_back(std::make_unique<Entry>());
    Entry& entry = *m_Entries.back();
    auto component = [&](int i) { return i < color.GetNumComponents() ? color.GetComponent(i) : 0.0; };
    double c = component(0), m = component(1), y = component(2), k = component(3);
    double aRed = std::clamp(factor * (c + k), 0.0, 1.0);
    double aGreen = std::clamp(factor * (m + k), 0.0, 1.0);
    double aBlue = std::clamp(factor * (y + k), 0.0, 1.0);
    if (factor > 1.0)
    {
        double r = 1.0 - aRed, g = 1.0 - aGreen, b = 1.0 - aBlue;
        ScaleValue(r, g, b, 2.0 - factor);
        aRed = 1.0 - r;
        aGreen = 1.0 - g;
        aBlue = 1.0 - b;
    }
    for (int i = 0; i < 256; ++i)
    {
        auto value = [&](double a) { return static_cast<std::uint32_t>(std::clamp(255.0 - a * i, 0.0, 255.0)); };
        entry.ramp[i] = (value(aRed) << 16) | (value(aGreen) << 8) | value(aBlue);
    }
    entry.key = color;
    entry.factor = factor;
    m_Entries.splice(m_Entries.begin(), m_Entries, std::prev(m_Entries.end()));
    return *m_Entries.front();
}

namespace
{
// Each pixel times its colour, channel by channel: (p × c) / 256 + 1. A plain
// loop over two arrays, which the compiler vectorises.
void MultiplyRow(std::uint32_t* __restrict pixels, const std::uint32_t* __restrict colours, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        std::uint32_t p = pixels[i], c = colours[i];
        std::uint32_t r = ((((p >> 16) & 255) * ((c >> 16) & 255)) >> 8) + 1;
        std::uint32_t g = ((((p >> 8) & 255) * ((c >> 8) & 255)) >> 8) + 1;
        std::uint32_t b = (((p & 255) * (c & 255)) >> 8) + 1;
        pixels[i] = (r << 16) | (g << 8) | b;
    }
}
}  // namespace

void XUTL_ColorLookupTable::Colorize(XUTL_OffscreenImage& image, XUTL_OffscreenImage*, const std::uint8_t* mask,
                                     const CPDF_Color& color, int width, int height, double factor)
{
    const Entry& entry = GetRamp(color, factor);
    if (!mask || width <= 0 || height <= 0 || !image.IsValid())
        return;
    int columns = std::min(width, image.GetWidth());
    int rows = std::min(height, image.GetHeight());
    // The ramp by mask byte; per row, first the colour of every pixel, then
    // the products.
    std::uint32_t byMask[256];
    for (int m = 0; m < 256; ++m)
        byMask[m] = entry.ramp[255 - m];
    std::vector<std::uint32_t> colours(static_cast<std::size_t>(columns));
    XUTL_ImageLock lock(image);
    int wordsPerRow = image.GetBytesPerRow() / 4;
    for (int row = 0; row < rows; ++row)
    {
        std::uint32_t* pixel = lock.Bits() + static_cast<std::size_t>(row) * static_cast<std::size_t>(wordsPerRow);
        const std::uint8_t* coverage = mask + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        for (int col = 0; col < columns; ++col)
            colours[static_cast<std::size_t>(col)] = byMask[coverage[col]];
        MultiplyRow(pixel, colours.data(), static_cast<std::size_t>(columns));
    }
}

namespace
{
// What the compositor does with one selection code: 0 to 4 the display
// property of that place, kCopy the source pixel, kUnexpected a fatal line.
constexpr std::uint8_t kCopy = 5;
constexpr std::uint8_t kUnexpected = 6;

// The column phases of one display property over the image's width, made on
// the first pixel of its code (so that a property no pixel uses is never
// checked): b = (j mod P < S) and b2 = (j mod 2P < S) per column, and the
// row phases a and a2 of the current row.
struct iXUTL_PatternPhases
{
    bool made = false;
    std::vector<std::uint8_t> columns;  // bit 0: b, bit 1: b2
    int row = -1;
    bool a = false, a2 = false;
};

std::uint32_t CoveredColour(const XUTL_DisplayProperty& property, bool useA, std::uint32_t pixel)
{
    std::uint32_t r, g, b;
    switch (property.colorMode)
    {
    case 0:
    {
        const std::uint8_t* colour = useA ? property.colorA : property.colorB;
        r = colour[0], g = colour[1], b = colour[2];
        break;
    }
    case 1: r = 255 - Channel(pixel, 16), g = 255 - Channel(pixel, 8), b = 255 - Channel(pixel, 0); break;
    case 2:
    {
        std::int32_t cr = static_cast<std::int32_t>(Channel(pixel, 16));
        std::int32_t cg = static_cast<std::int32_t>(Channel(pixel, 8));
        std::int32_t cb = static_cast<std::int32_t>(Channel(pixel, 0));
        bool dominant = (cr > 127 && cr > cg && cr > cb) || (cg > 127 && cg > cr && cg > cb) ||
                        (cb > 127 && cb > cr && cb > cg);
        auto shift = [&](std::int32_t c) {
            return static_cast<std::uint32_t>(dominant ? std::max(c - 127, 0) : std::min(c + 128, 255));
        };
        r = shift(cr), g = shift(cg), b = shift(cb);
        break;
    }
    default: Fatal("unexpected color type" + std::to_string(property.colorMode));
    }
    return (pixel & 0xFF000000u) | (r << 16) | (g << 8) | b;
}
}  // namespace

void XUTL_ColorLookupTable::CompositeSelection(const XUTL_DisplayProperty* const properties[5],
                                               XUTL_OffscreenImage& source, XUTL_OffscreenImage& selection,
                                               XUTL_OffscreenImage& output, int width, int height)
{
    if (!properties || !source.IsValid() || !selection.IsValid() || !output.IsValid())
        return;
    int columns = std::min({width, source.GetWidth(), selection.GetWidth(), output.GetWidth()});
    int rows = std::min({height, source.GetHeight(), selection.GetHeight(), output.GetHeight()});
    if (columns <= 0 || rows <= 0)
        return;
    std::uint8_t action[256];
    std::fill(std::begin(action), std::end(action), kUnexpected);
    action[255] = kCopy;
    for (std::uint8_t k = 0; k < 5; ++k)
        action[kSelectionCodes[k]] = properties[k] ? k : kUnexpected;
    iXUTL_PatternPhases phases[5];
    XUTL_ImageLock sourceLock(source), selectionLock(selection), outputLock(output);
    int sourceWords = source.GetBytesPerRow() / 4;
    int selectionWords = selection.GetBytesPerRow() / 4;
    int outputWords = output.GetBytesPerRow() / 4;
    for (int i = 0; i < rows; ++i)
    {
        const std::uint32_t* from = sourceLock.Bits() + static_cast<std::size_t>(i) * sourceWords;
        const std::uint32_t* marks = selectionLock.Bits() + static_cast<std::size_t>(i) * selectionWords;
        std::uint32_t* to = outputLock.Bits() + static_cast<std::size_t>(i) * outputWords;
        for (int j = 0; j < columns; ++j)
        {
            std::uint8_t code = static_cast<std::uint8_t>(Channel(marks[j], 16));
            std::uint8_t k = action[code];
            if (k == kCopy)
            {
                // A run of unselected pixels is copied at once.
                int end = j + 1;
                while (end < columns && ((marks[end] >> 16) & 0xFF) == 255)
                    ++end;
                std::memcpy(to + j, from + j, static_cast<std::size_t>(end - j) * 4);
                j = end - 1;
                continue;
            }
            if (k == kUnexpected)
                Fatal(std::string("Unexepected selection type ") + static_cast<char>(code));
            const XUTL_DisplayProperty& property = *properties[k];
            iXUTL_PatternPhases& phase = phases[k];
            const std::int64_t p = property.period, s = property.size;
            if (!phase.made)
            {
                if (p <= 0)
                    Fatal("Unexpected display property period " + std::to_string(p));
                if (property.pattern < 0 || property.pattern > 5)
                    Fatal("Unexpected display property pattern" + std::to_string(property.pattern));
                phase.columns.resize(static_cast<std::size_t>(columns));
                for (int c = 0; c < columns; ++c)
                    phase.columns[static_cast<std::size_t>(c)] =
                        static_cast<std::uint8_t>((c % p < s ? 1 : 0) | (c % (2 * p) < s ? 2 : 0));
                phase.made = true;
            }
            if (phase.row != i)
            {
                phase.row = i;
                phase.a = i % p < s;
                phase.a2 = i % (2 * p) < s;
            }
            std::uint8_t column = phase.columns[static_cast<std::size_t>(j)];
            bool a = phase.a, b = (column & 1) != 0;
            bool a2 = phase.a2, b2 = (column & 2) != 0;
            bool covered = false, useA = true;
            switch (property.pattern)
            {
            case 0: covered = true; break;
            case 1: covered = true, useA = !(a && b); break;
            case 2: covered = a || b; break;
            case 3: covered = a || b, useA = a2 != b2; break;
            case 4: covered = a && b; break;
            default: covered = a && b, useA = a2 != b2; break;
            }
            to[j] = covered ? CoveredColour(property, useA, from[j]) : from[j];
        }
    }
}
