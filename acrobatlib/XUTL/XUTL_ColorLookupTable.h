#pragma once
// XUTL_ColorLookupTable: ramps of 256 screen colours from paper white to full
// ink for up to sixteen process colours (most recently used first; the
// seventeenth recycles the one used longest ago), the colouring of an image
// through a coverage mask with such a ramp, and the compositor that marks
// selected areas of an image by selection type.
//
// Every image operation stays inside the images whatever size it is given.
// Bad display properties (a period of 0 or less, an unknown pattern or colour
// mode) end in a FATAL log line, which throws GLIB_FatalException, before any
// division.

#include "CPDF/colour/CPDF_Color.h"
#include "XUTL/XUTL_DisplayProperty.h"

#include <cstdint>
#include <list>
#include <memory>

class XUTL_OffscreenImage;

class XUTL_ColorLookupTable
{
public:
    struct Entry
    {
        std::uint32_t ramp[256];
        CPDF_Color key{4};
        double factor = 1.0;
    };

    XUTL_ColorLookupTable() = default;
    XUTL_ColorLookupTable(const XUTL_ColorLookupTable&) = delete;
    XUTL_ColorLookupTable& operator=(const XUTL_ColorLookupTable&) = delete;

    // The ramp of a CMYK colour (components 0 to 1) and a factor.
    const Entry& GetRamp(const CPDF_Color& color, double factor);
    // Each pixel times ramp[255 - mask byte] channel by channel: (p × c) / 256 + 1.
    // Mask rows are width bytes apart and must hold width × height bytes.
    void Colorize(XUTL_OffscreenImage& image, XUTL_OffscreenImage* second, const std::uint8_t* mask,
                  const CPDF_Color& color, int width, int height, double factor);
    // properties: for the selection codes 102, 128, 51, 77 and 153, in this order.
    void CompositeSelection(const XUTL_DisplayProperty* const properties[5], XUTL_OffscreenImage& source,
                            XUTL_OffscreenImage& selection, XUTL_OffscreenImage& output, int width, int height);

    std::size_t Size() const { return m_Entries.size(); }
    // The colour of selection level k (1.0, 0.2, 0.3, 0.4, 0.5, 0.6).
    static CPDF_Color GetSelectionColor(int level);

private:
    std::list<std::unique_ptr<Entry>> m_Entries;
};
