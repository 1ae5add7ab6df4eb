#pragma once
// Numbers of content operators that place marks (cm, Tm, Td, text spacing,
// TJ adjustments, dash lengths; path points keep the short form) written so
// that a reader of the content finds the value written: the writer's short
// form (five decimals) when it gives the value back, else up to ten decimals.
// A matrix's linear part multiplies every coordinate after it, so its
// rounding must stay far below the 1/65536 of a unit that positions keep; a
// glyph or an edge lying exactly on a pixel boundary moves a pixel under even
// a smaller change.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "GLOB/GLOB_Impl.h"
#include "GLOB/writer/GLOB_NumberText.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"

// The value a reader parses from the writer's short form of the number
// (from_chars rounds as strtod does, without its locale and set-up).
inline double iCPDF_ShortRealValue(double value)
{
    char text[GLOB_FormatRealMax];
    const int length = GLOB_FormatReal(value, text);
    double parsed = 0.0;
    std::from_chars(text, text + length, parsed);
    return parsed;
}

inline void iCPDF_WritePreciseReal(GLOB_ObjectWriterBase& writer, double value)
{
    const double tolerance = 1e-12 * std::fmax(1.0, std::fabs(value));
    // Most numbers were read with at most five decimals: their short form
    // gives them back without formatting it to see.
    const double scaled = value * 1e5;
    if (std::fabs(value) < 1e9 && std::fabs(scaled - std::nearbyint(scaled)) <= 1e-8 * std::fmax(1.0, std::fabs(value))) {
        writer.WriteReal(value);
        return;
    }
    if (!std::isfinite(value) || std::fabs(value) >= 1e9 ||
        std::fabs(iCPDF_ShortRealValue(value) - value) <= tolerance) {
        writer.WriteReal(value);
        return;
    }
    // Ten decimals as printf's "%.10f" gives them (to_chars is specified as
    // printf's text), trailing zeros and a bare point dropped.
    char text[64];
    text[0] = ' ';
    const std::to_chars_result written =
        std::to_chars(text + 1, text + sizeof text - 1, value, std::chars_format::fixed, 10);
    int n = static_cast<int>(written.ptr - (text + 1));
    text[n + 1] = '\0';
    while (n > 1 && text[n] == '0')
        text[n--] = '\0';
    if (text[n] == '.')
        text[n] = '\0';
    writer.WriteRaw(writer.IsSeparatorPending() ? text : text + 1);
}

inline void iCPDF_WritePreciseMatrix(GLOB_ObjectWriterBase& writer, double a, double b, double c, double d,
                                     double e, double f)
{
    for (const double value : {a, b, c, d, e, f})
        iCPDF_WritePreciseReal(writer, value);
}

// An array of a content operator (TJ's strings and adjustments), numbers
// written as above.
inline void iCPDF_WritePreciseArray(GLOB_ObjectWriterBase& writer, const GLOB_Object& array)
{
    GLOB_Impl* impl = array.GetImpl();
    writer.WriteRaw(writer.IsSeparatorPending() ? " [" : "[");
    const int32_t count = impl->ArrayLength(array);
    GLOB_Object element;
    for (int32_t i = 0; i < count; ++i) {
        impl->ArrayGet(element, array, i);
        if (!element.IsEmpty() && element.GetType() == GLOB_TypeReal)
            iCPDF_WritePreciseReal(writer, impl->RealValue(element));
        else
            writer.WriteObject(element);
    }
    writer.WriteRaw(writer.IsSeparatorPending() ? " ]" : "]");
}
