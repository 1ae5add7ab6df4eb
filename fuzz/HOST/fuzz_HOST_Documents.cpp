// Opens any bytes as a PDF through the stand-in host's document table, reads
// every page's dictionary, saves a full copy and opens that copy again. Every
// run must end in a host error or a copy that opens with the same number of
// pages; the host's frames and documents must be balanced afterwards.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "host/HOST_CosEntries.h"
#include "host/HOST_PDModelEntries.h"
#include "host/HOST_Session.h"

namespace {

struct Fixture {
    HOST_Session host;
    std::string input;
    std::string copy;

    Fixture()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string folder = tmp && *tmp ? tmp : "/tmp";
        std::string stem = folder + "/fuzz_HOST_Documents-" + std::to_string(::getpid());
        input = stem + "-in.pdf";
        copy = stem + "-copy.pdf";
    }
    ~Fixture()
    {
        std::remove(input.c_str());
        std::remove(copy.c_str());
    }
};

Fixture& Host()
{
    static Fixture fixture;
    return fixture;
}

template <int N>
auto PD() { return HOST_Session::Current().PDModel().Get<HOST_PDModelEntry<N>>(); }

// Opens a file, reads its pages and, when asked, saves it as the copy; the page
// count, or -1 when the host raised.
std::int32_t Visit(HOST_Session& host, const std::string& file, const std::string* saveAs)
{
    HOST_Path path = host.MakePath(host.DefaultFileSystem(), file.c_str());
    HOST_PDDoc doc = nullptr;
    std::int32_t count = -1;
    HOST_ErrorCode error = host.CallProtected([&] {
        doc = PD<66>()(path, nullptr, 0, 0);
        count = PD<83>()(doc);
        for (std::int32_t i = 0; i < count && i < 64; ++i) {
            HOST_PDPage page = PD<84>()(doc, i);
            HOST_ErrorCode pageError = host.CallProtected([&] {
                PD<140>()(page);
                PD<142>()(page);
            });
            (void)pageError;
            PD<138>()(page);
        }
        if (saveAs) {
            HOST_PDSaveRec record;
            record.flags = HOST_kPDSaveFull | HOST_kPDSaveCollectGarbage;
            record.path = host.MakePath(host.DefaultFileSystem(), saveAs->c_str());
            HOST_ErrorCode saveError = host.CallProtected([&] { PD<297>()(doc, &record); });
            host.ReleasePath(record.path);
            if (saveError)
                count = -1;
        }
    });
    if (doc)
        host.CallProtected([&] { PD<71>()(doc); });
    host.ReleasePath(path);
    return error ? -1 : count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fixture& fixture = Host();
    HOST_Session& host = fixture.host;
    std::FILE* out = std::fopen(fixture.input.c_str(), "wb");
    if (!out)
        return 0;
    if (size)
        std::fwrite(data, 1, size, out);
    std::fclose(out);
    std::remove(fixture.copy.c_str());

    std::int32_t pages = Visit(host, fixture.input, &fixture.copy);
    if (pages >= 0) {
        // A copy the host saved opens again, with the pages it had.
        if (Visit(host, fixture.copy, nullptr) != pages)
            std::abort();
    }
    if (host.Frames().Depth() != 0 || host.OpenDocuments() != 0 || host.LivePages() != 0 || host.OpenFiles() != 0)
        std::abort();
    return 0;
}
