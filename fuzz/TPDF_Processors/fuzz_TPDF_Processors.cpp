// The trapping page processors over fuzzed page content. The input's first
// line is content of new traps, the rest a page's content. The page goes
// through the object-ID marker (after the blend detector); what it writes
// must carry no trap tag and object IDs that never go down in painting
// order, and the verify processor over it must find the identity. Then the
// original content goes through the verify and repair processors, the
// delete processor, and the merge of the new traps. The marked page goes
// through the overprint processor (whole page, and filtered with IDs
// collected: the count must match the IDs) and the flatten processor with
// each text grouping (no invisible string may come out). Every run must end in
// the content or in a coded exception of the content module (1128xxx), the
// object layer (1151xxx), the file layer (1158xxx) or the font layer
// (1170xxx), without a FATAL log but the content writer's refusal of a
// colour it cannot write; anything else aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CPDE/CPDE_BlendDetectorProcessor.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "TENG/TENG_TrapSettings.h"
#include "TPDF/processor/TPDF_DeleteTrapsProcessor.h"
#include "TPDF/processor/TPDF_FlattenProcessor.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/processor/TPDF_MergeTrapsProcessor.h"
#include "TPDF/processor/TPDF_ObjectIDMarker.h"
#include "TPDF/processor/TPDF_OverprintProcessor.h"
#include "TPDF/processor/TPDF_RepairTrapsProcessor.h"
#include "TPDF/processor/TPDF_VerifyObjectsProcessor.h"

#include "../FuzzContentResources.h"

namespace {

const char* const kResources = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
                               "/Properties << /Pr << /K 1 >> >> /ExtGState << /GS0 << /LW 7 /OP true >> >> >>";

[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_TPDF_Processors: unexpected outcome at line %d\n", line);
    std::abort();
}

void Handler(unsigned level, const wchar_t*, const char*, int)
{
    if (level == GLIB_LOG_FATAL)
        std::abort();
}

// A page over the shared resources with the content.
CPDF_Page NewPage(VX_FuzzContentResources& fixture, const std::string& content)
{
    const GLOB_Object dict = fixture.doc.NewDict(0, true);
    dict.PutCopied("Type", fixture.doc.NewName("Page"));
    VX_FuzzContentResources::Put(dict, "Resources", fixture.resources);
    VX_FuzzContentResources::Put(dict, "Contents", fixture.doc.NewStream(GLOB_StreamData(content), fixture.doc.NewDict(0)));
    const CPDF_Page page(dict);
    page.SetBox("MediaBox", GRPH_Rect(0, 0, 200, 200));
    return page;
}

// Runs the processor over the page (blend detector first); inspect sees the
// chain's copy.
template <typename Processor, typename Inspect>
void Run(const CPDF_Page& page, const Processor& processor, Inspect&& inspect)
{
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    parser.AddProcessor(CPDE_BlendDetectorProcessor(2));
    const int32_t index = parser.AddProcessor(processor);
    for (int elements = 0; elements < 20000 && parser.Next(); ++elements)
        (void)parser.Current();
    parser.GetProcessors().NotifyEnd();
    inspect(*dynamic_cast<Processor*>(parser.GetProcessors().GetAt(index)));
}

// The marked page: no trap tags, object IDs never going down.
void CheckMarked(const CPDF_Page& page)
{
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    int32_t last = 0;
    const auto check = [&last](const CPDE_Element& element) {
        if (TPDF_HasTrapTag(element))
            Fail(__LINE__);
        const int32_t id = TPDF_GetElementObjectID(element);
        if (id != 0) {
            if (id < last)
                Fail(__LINE__);
            last = id;
        }
    };
    for (int elements = 0; elements < 40000 && parser.Next(); ++elements) {
        const CPDE_Element element = parser.Current();
        if (element.GetKind() != CPDE_EK_TextObject) {
            check(element);
            continue;
        }
        for (CPDE_TextObjectElement::Iterator it(*element.AsTextObjectElement()); !it.IsDone(); it.Next())
            check(it.Current());
    }
}

void Processors(VX_FuzzContentResources& fixture, const std::string& traps, const std::string& content)
{
    // Marking, then verifying the marked page.
    const CPDF_Page marked = NewPage(fixture, content);
    Run(marked, TPDF_ObjectIDMarker(marked), [](TPDF_ObjectIDMarker&) {});
    CheckMarked(marked);
    Run(marked, TPDF_VerifyObjectsProcessor(GLOB_Object(), GLOB_Object(), GLOB_Object(), marked),
        [](TPDF_VerifyObjectsProcessor& verify) {
            if (!verify.GetIDMap().IsIdentity() || verify.GetLargestTrapReferencedID() != 0)
                Fail(__LINE__);
        });

    // Black overprint, then flattening with each grouping.
    TENG_TrapSettings settings;
    settings.colorantNames = {"Black", "Cyan", "Magenta", "Yellow"};
    settings.colorantSettings.resize(4);
    settings.colorantSettings[0].treatAsBlack = true;
    settings.blackColorLimit = 0.9;
    settings.blackFontSizeOverprintLimit = 12;
    settings.blackStrokeWidthOverprintLimit = 2;
    settings.blackFillOverprint = true;
    settings.blackBitmapOverprint = true;
    Run(marked, TPDF_OverprintProcessor(settings, false), [](TPDF_OverprintProcessor&) {});
    Run(marked, TPDF_OverprintProcessor(settings, TPDF_ObjectIDList(new std::vector<int32_t>{1, 2, 3}), true),
        [](TPDF_OverprintProcessor& overprint) {
            TPDF_OverprintProcessor::QueryOverprinted query;
            overprint.FillResult(query);
            if (query.count < 0 || (query.ids && query.ids->size() > static_cast<size_t>(query.count)))
                Fail(__LINE__);
        });
    for (int32_t grouping = 0; grouping <= 3; ++grouping) {
        CPDE_ElementParser parser(marked, CPDE_ElementParser::BuildAll);
        parser.AddProcessor(CPDE_BlendDetectorProcessor(2));
        parser.AddProcessor(TPDF_FlattenProcessor(grouping));
        for (int elements = 0; elements < 20000 && parser.Next(); ++elements) {
            const CPDE_Element element = parser.Current();
            if (const CPDE_TextObjectElement* text = element.AsTextObjectElement())
                for (CPDE_TextObjectElement::Iterator it(*text); !it.IsDone(); it.Next())
                    if (it.Current().GetKind() == CPDE_EK_TextString &&
                        it.Current().GetGraphicsState().GetTextState().GetRenderMode() == 3)
                        Fail(__LINE__);
        }
        parser.GetProcessors().NotifyEnd();
    }

    // Verifying and repairing the page as it came.
    const CPDF_Page trapped = NewPage(fixture, content);
    TPDF_RepairTrapsProcessor repair(GLOB_Object(), GLOB_Object(), GLOB_Object(), trapped);
    Run(trapped, TPDF_VerifyObjectsProcessor(GLOB_Object(), GLOB_Object(), GLOB_Object(), trapped),
        [&repair](TPDF_VerifyObjectsProcessor& verify) { verify.FillResult(repair); });
    if (repair.NeedsRepair())
        Run(trapped, repair, [](TPDF_RepairTrapsProcessor&) {});

    // Deleting the traps that touch object 2, and merging new traps.
    const TPDF_DeleteTrapsProcessor deleter(TPDF_BoundaryList(), TPDF_ObjectIDList(new std::vector<int32_t>{2}));
    Run(trapped, deleter, [](TPDF_DeleteTrapsProcessor&) {});
    CPDE_ContentRewriter rewriter(trapped, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                  GLOB_Object(), CPDE_ContentRewriter::ResourceOptions);
    rewriter.InstallWriter(TPDF_MergeTrapsProcessor(trapped, deleter));
    CPDE_ElementParser arriving(GLOB_StreamData(traps), fixture.resources, CPDE_ElementParser::BuildAll);
    for (int elements = 0; elements < 20000 && arriving.Next(); ++elements) {
        CPDE_Element element = arriving.Current();
        rewriter.ProcessElement(element);
    }
    rewriter.Finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static VX_FuzzContentResources fixture(kResources);
    GLIB_SetLogHandler(Handler);
    if (size > 16384)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string traps = newline == std::string::npos ? std::string() : input.substr(0, newline);
    const std::string content = newline == std::string::npos ? input : input.substr(newline + 1);
    try {
        Processors(fixture, traps, content);
    } catch (const GLIB_Exception& e) {
        VX_FuzzCheckContentCode(e);
    } catch (const GLIB_FatalException&) {
        // Only the unwritable colour gets here (Handler).
    }
    return 0;
}
