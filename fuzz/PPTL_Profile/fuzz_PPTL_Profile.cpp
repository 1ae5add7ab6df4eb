// Any bytes as a preflight profile. The first byte chooses the road: even,
// the rest is a preferences file opened through the host's document layer;
// odd, the rest is the text of the profile dictionary itself, parsed into an
// in-memory preferences document. Binding, completing, validating and reading
// every group and check code end in success or in a coded error of the object
// layer, the validator or the preflight library, or in a fatal log line for a
// stored name outside its enumeration. Anything else aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "PDFL/PDFL_HostBinding.h"
#include "PPRP/PPRP_ListenerColorCategoryUtils.h"
#include "PPRP/PPRP_ListenerDocumentFormatAndSecurityUtils.h"
#include "PPRP/PPRP_ListenerDocumentInfoUtils.h"
#include "PPRP/PPRP_ListenerFontCategoryUtils.h"
#include "PPRP/PPRP_ListenerImageCategoryUtils.h"
#include "PPRP/PPRP_ListenerOPICategoryUtils.h"
#include "PPRP/PPRP_ListenerPDFX1aCategoryUtils.h"
#include "PPRP/PPRP_ListenerPageCategoryUtils.h"
#include "PPRP/PPRP_ListenerSpotColorCategoryUtils.h"
#include "PPRP/PPRP_ListenerTextLineArtCategoryUtils.h"
#include "PPRP/PPRP_ListenerUtils.h"
#include "PPTL/PPTL_Params.h"
#include "host/HOST_Session.h"

namespace {
[[noreturn]] void ProfileFail(int line)
{
    std::fprintf(stderr, "fuzz_PPTL_Profile: unexpected outcome at line %d\n", line);
    std::abort();
}

struct ProfileFuzzHost {
    HOST_Session session;
    PDFL_HostBinding binding{session};
    std::string path;

    ProfileFuzzHost()
    {
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_PPTL_Profile-" + std::to_string(::getpid()) + ".pref";
        // FATAL lines still throw; the fuzzer need not print them.
        GLIB_SetLogHandler([](unsigned, const wchar_t*, const char*, int) {});
    }
    ~ProfileFuzzHost()
    {
        std::remove(path.c_str());
        COSF_ResetPDFLibrary();
    }
};

ProfileFuzzHost& FuzzHost()
{
    static ProfileFuzzHost host;
    return host;
}

bool Coded(const GLIB_Exception& e)
{
    const int block = e.GetCode() / 1000;
    return block == 1151 || block == 1464 || block == 1127 || block == 1125 || block == 1128 || block == 1200 ||
           block == 1158;
}

// Runs one step; false when it ended in an expected error.
bool Step(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const GLIB_Exception& e) {
        if (!Coded(e))
            ProfileFail(__LINE__);
    } catch (const GLIB_FatalException&) {
    }
    return false;
}

template <class Group>
void ReadGroup(const Group& group, const std::function<void(const Group&)>& read)
{
    Step([&] { group.ValidateGroup(); });
    Step([&] { read(group); });
}

void Exercise(const PPTL_Params& profile)
{
    Step([&] { profile.ValidateProfile(); });
    Step([&] {
        ReadGroup<PPTL_ColorParams>(profile.GetColorParams(), [](const PPTL_ColorParams& g) {
            g.GetInkCoverageThreshold();
            g.GetRenderingIntentForImages();
            g.GetICCOperationForLineart();
            g.GetGrayTargetProfile();
        });
    });
    Step([&] {
        ReadGroup<PPTL_PageParams>(profile.GetPageParams(), [](const PPTL_PageParams& g) {
            g.GetDesiredPageSize();
            g.GetPageAlignment();
        });
    });
    Step([&] {
        ReadGroup<PPTL_SpotColorParams>(profile.GetSpotColorParams(), [](const PPTL_SpotColorParams& g) {
            g.GetSpotSuffixName();
            g.GetSeparationsNumberThreshold();
            for (const std::string& name : g.GetColorantNames()) {
                Step([&] {
                    const PPTL_ColorantParams colorant = g.GetColorantParams(name);
                    colorant.GetConversionType();
                    if (colorant.HasDefinition()) {
                        const PPTL_ColorantDefinition definition = colorant.GetDefinition();
                        Step([&] { definition.GetAlternateColorSpaceFamily(); });
                        Step([&] { definition.GetAlternateColorValue(); });
                    }
                });
            }
        });
    });
    Step([&] {
        ReadGroup<PPTL_FontsParams>(profile.GetFontsParams(), [](const PPTL_FontsParams& g) {
            for (const std::string& name : g.GetFontDefinitionNames())
                Step([&] { g.GetFontDefinition(name).GetTargetFont(); });
        });
    });
    Step([&] {
        ReadGroup<PPTL_ImageParams>(profile.GetImageParams(), [](const PPTL_ImageParams& g) { g.GetFilterType(); });
    });
    Step([&] {
        ReadGroup<PPTL_PDFXParams>(profile.GetPDFXParams(), [](const PPTL_PDFXParams& g) { g.GetOutputIntentsType(); });
    });

    // Every check code through every category the profile has.
    PPRP_ListenerUtils utils;
    Step([&] { utils.AddCategoryUtils(new PPRP_ListenerDocumentInfoUtils(profile.GetDocumentInfoParams())); });
    Step([&] {
        utils.AddCategoryUtils(
            new PPRP_ListenerDocumentFormatAndSecurityUtils(profile.GetDocumentParams(), profile.GetMetadataParams()));
    });
    Step([&] { utils.AddCategoryUtils(new PPRP_ListenerPageCategoryUtils(profile.GetPageParams())); });
    Step([&] { utils.AddCategoryUtils(new PPRP_ListenerFontCategoryUtils(profile.GetFontsParams())); });
    Step([&] { utils.AddCategoryUtils(new PPRP_ListenerColorCategoryUtils(profile.GetColorParams(), true)); });
    Step([&] { utils.AddCategoryUtils(new PPRP_ListenerSpotColorCategoryUtils(profile.GetSpotColorParams(), true)); });
    Step([&] { utils.AddCategoryUtils(new PPRP_ListenerImageCategoryUtils(profile.GetImageParams())); });
    Step([&] { utils.AddCategoryUtils(new PPRP_ListenerOPICategoryUtils(profile.GetOPIParams())); });
    Step([&] { utils.AddCategoryUtils(new PPRP_ListenerTextLineArtCategoryUtils(profile.GetTextLineArtParams())); });
    Step([&] { utils.AddCategoryUtils(new PPRP_ListenerPDFX1aCategoryUtils(profile.GetPDFXParams())); });
    for (uint32_t code = 1464008; code <= 1464153; ++code)
        Step([&] { utils.IsFixRequested(code); });
    PPRP_ReportSettings settings;
    Step([&] { utils.GetFontTypeReportSettings("TrueType", settings); });
    utils.GetSpotColorReportSettings("Gold", settings);
    utils.GetFontNameReportSettings("Helvetica", settings);
}

void ExerciseDoc(const GLOB_Doc& doc)
{
    std::unique_ptr<PPTL_Params> bound;
    if (!Step([&] { bound = std::make_unique<PPTL_Params>(doc); }))
        return;
    Exercise(*bound);
    // Completing keeps what is there and adds the rest.
    std::unique_ptr<PPTL_Params> completed;
    if (Step([&] { completed = std::make_unique<PPTL_Params>(*bound); }))
        Exercise(*completed);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 32768)
        return 0;
    ProfileFuzzHost& host = FuzzHost();
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        GLOB_Doc doc = GLOB_NewMemoryDoc();
        doc.Create("%VaxoPrefs-1.0", 0);
        GLOB_Object section;
        if (!Step([&] { section = doc.ParseObject(rest.c_str(), 0x33); }))
            return 0;
        if (section.GetType() != GLOB_TypeDict)
            return 0;
        if (!Step([&] {
                doc.GetRoot().PutCopied("VAXO_Preferences", doc.NewDict(0, true));
                doc.GetRoot().Get("VAXO_Preferences").PutCopied("PPTL", section);
            }))
            return 0;
        ExerciseDoc(doc);
        return 0;
    }
    if (FILE* file = std::fopen(host.path.c_str(), "wb")) {
        std::fwrite(rest.data(), 1, rest.size(), file);
        std::fclose(file);
    } else {
        return 0;
    }
    GLOB_Doc doc = COSF_NewDoc();
    if (!Step([&] { doc.Open(GFIL_FileSpec(host.path), 0, ""); }))
        return 0;
    ExerciseDoc(doc);
    Step([&] { doc.Close(); });
    return 0;
}
