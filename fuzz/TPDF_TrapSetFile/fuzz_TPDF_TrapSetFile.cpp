// Any bytes as a trap-set file and as a trapping-details file, read through
// the stand-in host's reader of non-PDF headers. A reader returns true,
// false, or passes on a coded error of the layers below it. Whatever it
// read then goes through the three validators of trapping dictionaries,
// which must never throw; what a validator accepts is listed, compared and
// turned into the engine's records, which may end only in a coded error of
// the content module, the object layer or the trapping library. Anything
// else aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

#include "COSF/COSF_PDFLibrary.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "PDFL/PDFL_HostBinding.h"
#include "TENG/TENG_RecordBuilders.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_TrapSetFile.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "host/HOST_Session.h"

#include "../FuzzValidators.h"

namespace {

[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_TPDF_TrapSetFile: unexpected outcome at line %d\n", line);
    std::abort();
}

struct Fixture {
    HOST_Session session;
    PDFL_HostBinding binding{session};
    std::string path;

    Fixture()
    {
        const char* tmp = std::getenv("TMPDIR");
        const std::string folder = tmp && *tmp ? tmp : "/tmp";
        path = folder + "/fuzz_TPDF_TrapSetFile-" + std::to_string(::getpid()) + ".vxp";
    }
    ~Fixture()
    {
        std::remove(path.c_str());
        COSF_ResetPDFLibrary();
    }
};

Fixture& Host()
{
    static Fixture fixture;
    return fixture;
}

// Reads that may fail only with a coded error of the content module, the
// object layer or the trapping library.
template <class Call>
void Guarded(Call call)
{
    VX_FuzzGuarded({1128, 1151, 1200}, call);
}

// The validators over one object: no exception, and true exactly when the
// report is empty. Accepted objects are then used.
void Check(const GLOB_Object& object)
{
    const bool set = VX_FuzzValidate<TPDF_TrappingParameters>("TPDF_TrappingParameters", object);
    const bool details = VX_FuzzValidate<TPDF_ColorantDetails>("TPDF_ColorantDetails", object);
    const bool info = VX_FuzzValidate<TPDF_TrappingInfo>("TPDF_TrappingInfo", object);
    try {
        TPDF_TrappingParameters::Validate(object, nullptr);
    } catch (...) {
        Fail(__LINE__);
    }
    std::ostringstream sink;
    if (set)
        Guarded([&] {
            const TPDF_TrappingParameters parameters(object);
            sink << parameters;
            if (!parameters.IsEqual(parameters))
                Fail(__LINE__);
            TENG_TrapSettings settings;
            TPDF_MakeTrapSettings(TPDF_ColorantDetails(nullptr), parameters, settings);
            sink << settings;
            TENG_KeepAwaySettings keepAway;
            TPDF_MakeKeepAwaySettings(TPDF_ColorantDetails(nullptr), parameters, keepAway);
            sink << keepAway;
        });
    if (details)
        Guarded([&] {
            const TPDF_ColorantDetails colorants(object);
            sink << colorants;
            TENG_EngineParameters engine;
            TPDF_MakeEngineParameters(colorants, 1, 30.0, engine);
            sink << engine;
            TENG_TrapSettings settings;
            TPDF_MakeTrapSettings(colorants, TPDF_TrappingParameters(nullptr), settings);
            sink << settings;
        });
    if (info)
        Guarded([&] {
            const TPDF_TrappingInfo trapping(object);
            sink << trapping;
            if (!trapping.IsEqual(trapping))
                Fail(__LINE__);
        });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 16384)
        return 0;
    Fixture& host = Host();
    if (FILE* file = std::fopen(host.path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        return 0;
    }
    const GFIL_FileSpec spec(host.path);
    {
        TPDF_TrappingParameters set(nullptr);
        TPDF_ColorantDetails details(nullptr);
        std::string error;
        bool readSet = false, readDetails = false;
        // Open and read failures of the layers below are coded errors.
        try {
            readSet = TPDF_ReadTrapSetFile(spec, set, &error);
        } catch (const GLIB_Exception&) {
        } catch (...) {
            Fail(__LINE__);
        }
        try {
            readDetails = TPDF_ReadTrappingDetailsFile(spec, details, &error);
        } catch (const GLIB_Exception&) {
        } catch (...) {
            Fail(__LINE__);
        }
        if (readSet)
            Check(set.GetObject());
        if (readDetails)
            Check(details.GetObject());
    }
    // Everything read lives in the default in-memory document: start each
    // input with a fresh one.
    GLOB_ResetDefaultDoc();
    // Bytes that open as a PDF qpdf repaired leave their warnings in the
    // session for a front end to show: taken here, as a front end takes
    // them. An input must leave nothing behind: after a thousand inputs that
    // keep memory without leaking it, libFuzzer stops checking each input
    // for leaks.
    host.session.TakeReadWarnings();
    return 0;
}
