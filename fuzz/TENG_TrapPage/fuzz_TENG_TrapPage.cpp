// Engine pages built from fuzzed paths and trapped end to end: up to six
// filled polygons in fuzzed CMYK colours (coordinates on a coarse grid so
// that edges abut and coincide, or raw doubles) are read into a display list
// by the page input, then the page is trapped (plain, keep-away, with or
// without retrapping), fuzzed trap records are written (any kind, widths not
// finite, negative or huge, short colour lists, sides naming any object) and
// the written traps are edited with a fuzzed shape. A cancel may strike at a
// fuzzed point of any call.
//
// After every call, finished or thrown, the trap-ID set must be out of
// increment mode, and after a throw it must hold exactly what it held before
// the call.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../FuzzGeometryInput.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/content/CPDF_Path.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TENG/trapgen/TENG_TrapEntryPoints.h"
#include "TENG/TENG_KeepAwaySettings.h"
#include "TENG/TENG_RecordBuilders.h"
#include "TENG/TENG_TrapSettings.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/mark/TPDF_TrapMark.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

namespace {

[[noreturn]] void TrapPageFuzzFail(int line)
{
    std::fprintf(stderr, "fuzz_TENG_TrapPage: unexpected outcome at line %d\n", line);
    std::abort();
}

#define TRAPPAGE_FUZZ_CHECK(cond)                                                                                      \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            TrapPageFuzzFail(__LINE__);                                                                                \
    } while (0)

constexpr int kMaxObjects = 6;
constexpr int kMaxPoints = 8;
constexpr int kMaxRecords = 4;

// Cancels at the first report at or beyond `at` (never above 1).
class FuzzCancel : public GNRC_CancelCallback {
public:
    bool ReportProgress(double fraction) override { return fraction >= at; }
    double at = 2.0;
};

std::string Number(double v)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

double Clamped(FuzzGeometryInput& in)
{
    const double v = in.Coord();
    return std::fabs(v) < 1e6 ? v : 0.0;
}

struct SetSnapshot {
    std::vector<TPDF_BoundaryID> ids;
    std::vector<float> sides;
};

SetSnapshot Snapshot(const TENG_EngineContext& c)
{
    SetSnapshot s;
    for (const auto& e : c.trapIds.entries()) {
        s.ids.push_back(*e.id);
        s.sides.push_back(e.side);
    }
    return s;
}

bool Same(const SetSnapshot& a, const SetSnapshot& b)
{
    return a.ids == b.ids && a.sides == b.sides;
}

// Runs one entry; a throw must leave the set as it was.
template <class Call>
void Guarded(TENG_EngineContext& c, Call call)
{
    const SetSnapshot before = Snapshot(c);
    try {
        call();
    } catch (const GLIB_Exception&) {
        TRAPPAGE_FUZZ_CHECK(!c.trapIds.incrementMode());
        TRAPPAGE_FUZZ_CHECK(Same(before, Snapshot(c)));
        return;
    }
    TRAPPAGE_FUZZ_CHECK(!c.trapIds.incrementMode());
}

// Keeps every trap element that passes on its way to the writer.
class TrapCollector : public CPDE_ElementProcessorBase {
public:
    explicit TrapCollector(std::vector<CPDE_Element>* traps) : m_Traps(traps) {}
    CPDE_ElementProcessorBase* Clone() const override { return new TrapCollector(*this); }
    void ProcessElement(CPDE_Element& element) override
    {
        if (element.GetKind() == CPDE_EK_Path && !TPDF_GetElementTrapMark(element).m_Boundary.IsEmpty())
            m_Traps->push_back(element);
        PassToNext(element);
    }

private:
    std::vector<CPDE_Element>* m_Traps;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3 || size > 2048)
        return 0;
    FuzzGeometryInput in{data, size};
    in.fineStep = 0.25;
    const uint8_t header = in.Byte();
    const uint8_t cancelByte = in.Byte();

    // The page: marked polygons, filled in CMYK.
    std::string content;
    const int objects = 1 + in.Byte() % kMaxObjects;
    for (int o = 1; o <= objects && in.More(); ++o) {
        const uint8_t colour = in.Byte();
        const int points = 3 + in.Byte() % (kMaxPoints - 2);
        std::string body;
        for (int k = 0; k < 4; ++k)
            body += (colour >> (2 * k) & 3) == 0 ? "0 " : Number((colour >> (2 * k) & 3) / 3.0) + " ";
        body += "k ";
        for (int p = 0; p < points; ++p)
            body += Number(100 + Clamped(in)) + " " + Number(100 + Clamped(in)) + (p == 0 ? " m " : " l ");
        body += colour & 0x80 ? "h f* " : "h f ";
        content += "/" + TPDF_MakeObjectTag(o, 0) + " BMC " + body + "EMC\n";
    }

    GLOB_Doc doc(new GLOB_Memory_Impl());
    doc.Create("%PDF-1.4", 0);
    const GLOB_Object resources = doc.NewDict(0, false);
    const CPDF_Page page(doc.ParseObject("<< /Type /Page /MediaBox [0 0 200 200] /Resources << >> >>", 0));
    try {
        const double box[4] = {0, 0, 200, 200};
        TENG_DisplayList list(box, TPDF_ColorantDetails(page, &doc), 1, 30.0);
        CPDE_ElementParser source(GLOB_StreamData(content), resources, CPDE_ElementParser::BuildAll);
        list.Build(&source, nullptr);
        TENG_EngineContext& c = *list.GetCore().GetEngine();
        CPDE_ContentRewriter rewriter(GLOB_StreamData(std::string()), resources, 0);
        std::vector<CPDE_Element> traps;
        rewriter.InstallWriter(TrapCollector(&traps));

        FuzzCancel cancel;
        const int cancelCall = cancelByte & 3;
        auto callback = [&](int call) -> GNRC_CancelCallback* {
            cancel.Reset();
            cancel.at = call == cancelCall && (cancelByte & 4) ? (cancelByte >> 3) / 31.0 : 2.0;
            return &cancel;
        };

        TPDF_TrappingParameters parameters(&doc);
        parameters.SetTrapWidth(0.5 + (header & 7));
        parameters.SetTrapShaping(header & 8 ? 1 : 0);
        parameters.SetRetrapCommonBoundaries((header & 16) != 0);
        parameters.SetLineJoinStyle((header >> 5) % 3);
        TENG_TrapSettings settings;
        TPDF_MakeTrapSettings(list.GetCore().GetParameters(), parameters, settings);
        Guarded(c, [&] { TENG_TrapPage(c, settings, rewriter, callback(0)); });
        if (header & 0x80) {
            TENG_KeepAwaySettings keepAway;
            keepAway.keepAwayDirection = header % 4;
            keepAway.horizontalWidth = keepAway.verticalWidth = 1.0;
            keepAway.miterLimit = 4.0;
            Guarded(c, [&] { TENG_KeepAway(c, keepAway, rewriter, callback(1)); });
        }

        // Trap records as page marks may carry them.
        std::vector<TPDF_TrapMark> records;
        const int recordCount = in.Byte() % (kMaxRecords + 1);
        for (int r = 0; r < recordCount && in.More(); ++r) {
            TPDF_TrapMark m;
            const uint8_t kind = in.Byte();
            m.m_Kind = kind % 5;
            const uint8_t widths = in.Byte();
            auto width = [&](uint8_t code) {
                switch (code % 6) {
                case 0: return std::nan("");
                case 1: return -1.0;
                case 2: return 1e300;
                case 3: return -3.0;
                default: return (in.Byte() % 40) * 0.25;
                }
            };
            m.m_Width = width(widths);
            m.m_Height = width(widths >> 3);
            m.m_Direction = in.Byte() % 6;
            m.m_TrapShaping = kind >> 6 & 1;
            m.m_LineJoin = kind >> 4 & 3;
            m.m_MiterLimit = 4.0;
            const int entries = in.Byte() % 6;
            for (int e = 0; e < entries; ++e) {
                const uint8_t b = in.Byte();
                m.m_Colors.push_back(TPDF_TintRecord{(b & 0x3F) / 40.0, b >> 6 & 3, in.Byte() % 5 - 1});
            }
            std::vector<int32_t> side1, side2;
            const uint8_t sides = in.Byte();
            for (int k = 0; k < (sides & 3); ++k)
                side1.push_back(1 + in.Byte() % (objects + 1));
            for (int k = 0; k < (sides >> 2 & 3); ++k)
                side2.push_back(1 + in.Byte() % (objects + 1));
            m.m_Boundary.Set(side1, side2);
            records.push_back(m);
        }
        Guarded(c, [&] { TENG_WriteTrapRecords(c, records, rewriter, callback(2)); });

        // Edits of what was written: a drawn shape added or cut, and the
        // written records applied again.
        if (!traps.empty()) {
            CPDF_Path shape;
            const int points = in.Byte() % 6;
            for (int p = 0; p < points; ++p) {
                const GRPH_Point q(100 + Clamped(in), 100 + Clamped(in));
                if (p == 0)
                    shape.AddPointOperator(GRPH_PathOperator::MoveTo, q);
                else
                    shape.AddPointOperator(GRPH_PathOperator::LineTo, q);
            }
            if (points > 0 && (header & 0x40))
                shape.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(std::nan(""), 0));
            const std::vector<CPDE_Element> one(traps.begin(), traps.begin() + 1);
            Guarded(c, [&] {
                TENG_EditTrapShape(c, (header & 0x20) != 0, shape, GRPH_Matrix(), one, rewriter, callback(3));
            });
            std::vector<TPDF_TrapMark> edited{TPDF_GetElementTrapMark(traps.back())};
            const std::vector<std::vector<CPDE_Element>> elements{{traps.back()}};
            Guarded(c, [&] { TENG_ApplyTrapEdits(c, records, edited, elements, rewriter, callback(3)); });
        }
    } catch (const GLIB_Exception&) {
        // A page the display list cannot be built for ends the input.
    }
    TENG_EngineGlobals::ResetForTests();
    return 0;
}
