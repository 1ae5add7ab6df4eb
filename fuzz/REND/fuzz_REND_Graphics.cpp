// Fuzzed polygons, patches, axial and radial parameters and lines drawn into
// small bitmaps of every kind. Coordinates include values far beyond the
// 16.16 range, infinities and NaN, as shading data read from files can.

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/function/CPDF_Function.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "REND/REND_FunctionBasedColorMap.h"
#include "REND/REND_SampledColorMap.h"
#include "REND/REND_BitmapGraphics.h"
#include "REND/REND_CarbonCopyBitmap.h"
#include "REND/REND_FullColorBitmap.h"
#include "REND/REND_OneBitBitmap.h"
#include "REND/REND_TrivialColorMap.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace {

class Input {
public:
    Input(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    bool Empty() const { return m_Pos >= m_Size; }
    uint8_t Byte() { return m_Pos < m_Size ? m_Data[m_Pos++] : 0; }
    int32_t Int32() {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v = (v << 8) | Byte();
        return static_cast<int32_t>(v);
    }
    // Mostly device-sized values, sometimes extreme ones.
    double Double() {
        uint8_t kind = Byte();
        switch (kind % 16) {
        case 0: return std::numeric_limits<double>::quiet_NaN();
        case 1: return std::numeric_limits<double>::infinity();
        case 2: return -std::numeric_limits<double>::infinity();
        case 3: return (kind & 0x80) ? 1e30 : -1e30;
        case 4: return Int32() / 65536.0;
        case 5: {
            uint64_t bits = 0;
            for (int k = 0; k < 8; ++k) bits = (bits << 8) | Byte();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        default: {
            int16_t v = static_cast<int16_t>((Byte() << 8) | Byte());
            return v / 16.0;
        }
        }
    }
    GRPH_Point Point() {
        double x = Double();
        return GRPH_Point(x, Double());
    }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Pos = 0;
};

CPDF_Color Colour(Input& in, int n) {
    std::vector<double> c(static_cast<size_t>(n));
    for (double& v : c) v = in.Double();
    return CPDF_Color(c.data(), n);
}

void Quiet(unsigned, const wchar_t*, const char*, int) {}

double Finite(double d) { return std::isfinite(d) ? d : 0.0; }

GLOB_Doc& Doc() {
    static GLOB_Doc doc = GLOB_NewMemoryDoc();
    return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The renderer's warnings are expected here; writing them would only slow the run.
    static const GLIB_LogHandler previous = GLIB_SetLogHandler(&Quiet);
    (void)previous;
    Input in(data, size);
    REND_OneBitBitmap mask;
    mask.SetSize(1 + in.Byte() % 40, 1 + in.Byte() % 24, 1, 0, in.Byte() & 8);
    mask.Clear();
    REND_FullColorBitmap raster;
    int components = 1 + in.Byte() % 5;
    raster.SetSize(1 + in.Byte() % 24, 1 + in.Byte() % 24, components, 1, 0);
    raster.Clear();
    REND_CarbonCopyBitmap copy;
    copy.SetTarget(&raster, 1);
    REND_Bitmap* targets[3] = {&mask, &raster, &copy};

    REND_BitmapGraphics g;
    REND_TrivialColorMap trivial;
    for (int op = 0; op < 12 && !in.Empty(); ++op) {
        g.SetBitmap(targets[in.Byte() % 3]);
        uint8_t kind = in.Byte();
        if (kind & 0x80) g.SetCTM(GRPH_Matrix(in.Double(), in.Double(), in.Double(), in.Double(), in.Double(), in.Double()));
        else g.SetCTM(GRPH_Matrix());
        int inputs = 1 + in.Byte() % 4;
        trivial.SetNumComponents(inputs);
        switch (kind % 11) {
        case 0: {
            int n = 1 + in.Byte() % 8;
            std::vector<REND_FixedPoint2> pts(static_cast<size_t>(n));
            for (REND_FixedPoint2& p : pts) p = {in.Int32(), in.Int32()};
            REND_FixedPoint colour[32] = {in.Int32()};
            g.FillPolygon(pts.data(), colour, n);
            break;
        }
        case 1: {
            int n = 1 + in.Byte() % 8;
            std::vector<REND_ShadedVertex> v(static_cast<size_t>(n));
            for (REND_ShadedVertex& p : v) {
                p.x = REND_FixFromDouble(in.Double());
                p.y = REND_FixFromDouble(in.Double());
                for (int k = 0; k < inputs; ++k) p.values[k] = in.Int32();
            }
            g.FillShadedPolygon(v.data(), trivial, n);
            break;
        }
        case 2: {
            trivial.SetNumComponents(1);
            GRPH_Point p0 = in.Point(), p1 = in.Point();
            uint8_t flags = in.Byte();
            g.FillAxial(p0, p1, trivial, flags & 1, flags & 2);
            break;
        }
        case 3: {
            trivial.SetNumComponents(1);
            GRPH_Point c0 = in.Point();
            double r0 = in.Double();
            GRPH_Point c1 = in.Point();
            double r1 = in.Double();
            uint8_t flags = in.Byte();
            g.FillRadial(c0, r0, c1, r1, trivial, flags & 1, flags & 2);
            break;
        }
        case 4: {
            GRPH_Point pts[16];
            for (GRPH_Point& p : pts) p = in.Point();
            REND_TensorPatch patch;
            if (in.Byte() & 1) patch.SetFromCoons(pts);
            else patch.SetFromTensor(pts);
            REND_PatchList list{patch};
            CPDF_Color colours[4] = {Colour(in, inputs), Colour(in, inputs), Colour(in, inputs), Colour(in, inputs)};
            g.SetFlatness(0.25 + in.Byte() / 64.0);
            g.FillPatches(list, colours, trivial);
            break;
        }
        case 5: {
            GRPH_Point pts[3] = {in.Point(), in.Point(), in.Point()};
            CPDF_Color colours[3] = {Colour(in, inputs), Colour(in, inputs), Colour(in, inputs)};
            g.FillTriangle(pts, colours, trivial);
            break;
        }
        case 6: {
            double x0 = in.Double(), y0 = in.Double(), x1 = in.Double(), y1 = in.Double();
            g.DrawLine(x0, y0, x1, y1, Colour(in, inputs));
            break;
        }
        case 7: {
            trivial.SetNumComponents(2);
            double x0 = in.Double(), y0 = in.Double(), x1 = in.Double(), y1 = in.Double();
            GRPH_Matrix m(in.Double(), in.Double(), in.Double(), in.Double(), in.Double(), in.Double());
            g.FillFunctionRect(trivial, GRPH_Rect(x0, y0, x1, y1), m);
            break;
        }
        case 9: {
            // A sampled map over an exponential function with fuzzed ends and
            // exponent, scaled or stretched, through an axial or a radial fill.
            char text[256];
            std::snprintf(text, sizeof text, "<< /FunctionType 2 /Domain [-10 10] /C0 [%.17g %.17g] /C1 [%.17g %.17g] /N %.17g >>",
                          Finite(in.Double()), Finite(in.Double()), Finite(in.Double()), Finite(in.Double()),
                          std::fabs(Finite(in.Double())));
            REND_SampledColorMap map;
            try {
                map.Build(CPDF_Function(Doc().ParseObject(text, 0)), in.Double(), in.Double());
            } catch (const GLIB_Exception&) {
                break;
            }
            uint8_t how = in.Byte();
            if (how & 1) map.ScaleToBits(how >> 4);
            else map.Normalise(how >> 4);
            GRPH_Point a = in.Point(), b = in.Point();
            if (how & 2) g.FillAxial(a, b, map, how & 4, how & 8);
            else g.FillRadial(a, in.Double(), b, in.Double(), map, how & 4, how & 8);
            break;
        }
        case 10: {
            // A function-based map over a calculator of two inputs.
            char dict[160];
            std::snprintf(dict, sizeof dict, "<< /FunctionType 4 /Domain [-100 100 -100 100] /Range [-1e6 1e6 -1e6 1e6] >>");
            static const char* const programs[] = {"{ mul dup }", "{ exch 2 copy add 3 1 roll sub }", "{ pop pop 1 0 }"};
            REND_FunctionBasedColorMap map;
            try {
                GLOB_Object program = Doc().NewStream(GLOB_StreamData(programs[in.Byte() % 3]), Doc().ParseObject(dict, 0));
                GRPH_Rect domain(in.Double(), in.Double(), in.Double(), in.Double());
                map.Build(CPDF_Function(program), domain);
            } catch (const GLIB_Exception&) {
                break;
            }
            uint8_t how = in.Byte();
            if (how & 1) map.ScaleToBits(how >> 4);
            else map.Normalise(how >> 4);
            g.FillFunctionRect(map, GRPH_Rect(in.Double(), in.Double(), in.Double(), in.Double()),
                               GRPH_Matrix(in.Double(), 0, 0, in.Double(), in.Double(), in.Double()));
            break;
        }
        default: {
            // Spans straight into the bitmap.
            REND_ShadedVertex a, b;
            a.x = in.Int32();
            b.x = in.Int32();
            for (int k = 0; k < inputs; ++k) a.values[k] = in.Int32(), b.values[k] = in.Int32();
            int32_t row = static_cast<int8_t>(in.Byte());
            targets[kind % 3]->FillSpanShaded(row, a, b, trivial);
            REND_FixedPoint colour[32] = {in.Int32()};
            targets[kind % 3]->FillSpan(row, a.x, b.x, colour);
            targets[kind % 3]->SetPixel(static_cast<int8_t>(in.Byte()), row, colour);
            break;
        }
        }
    }
    return 0;
}
