// Draws the first page of any bytes through the stand-in host's page drawing
// (document entry 371) into a small memory device context. The first byte
// chooses the rotation and scale of the page-to-device matrix, the rest is
// the file; its bit 5 replaces the image alternate selection (entry 345) by
// one that answers whatever the image's dictionary holds under /Alt, of any
// kind. Every run must end in a drawing or a host error, with the host's
// frames, documents and paths balanced afterwards. A form whose field tree poppler
// would read once per path (the same child named twice at every level) must
// be left out of the drawing, not read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "host/HOST_CosEntries.h"
#include "host/HOST_PDModelEntries.h"
#include "host/HOST_Session.h"
#include "win/WIN_Api.h"

namespace {

struct Fixture {
    HOST_Session host;
    std::string input;
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;

    Fixture()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string folder = tmp && *tmp ? tmp : "/tmp";
        input = folder + "/fuzz_HOST_PageDrawing-" + std::to_string(::getpid()) + "-in.pdf";
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = 64;
        info.bmiHeader.biHeight = -64;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, 0, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
    }
    ~Fixture()
    {
        DeleteDC(dc);
        DeleteObject(bitmap);
        std::remove(input.c_str());
    }
};

Fixture& Host()
{
    static Fixture fixture;
    return fixture;
}

template <int N>
auto PD() { return HOST_Session::Current().PDModel().Get<HOST_PDModelEntry<N>>(); }

// A plug-in's replacement of entry 345: the value under /Alt, whatever it is.
HOST_CosObj SelectAlt(HOST_Word a, HOST_Word b, HOST_Word, HOST_Word, HOST_Word status, HOST_Word)
{
    *reinterpret_cast<std::uint16_t*>(status) = 0;
    HOST_CosObj image{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)};
    HOST_Session& host = HOST_Session::Current();
    HOST_Atom alt = host.Atoms().Intern("Alt");
    if (!host.Cos().Get<HOST_CosEntry<24>>()(image, alt))
        return image;
    return host.Cos().Get<HOST_CosEntry<21>>()(image, alt);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    Fixture& fixture = Host();
    HOST_Session& host = fixture.host;
    if (FILE* f = std::fopen(fixture.input.c_str(), "wb")) {
        std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
    }
    const HOST_Fixed s = (HOST_kFixedOne / 4) << (data[0] & 3);  // 0.25 to 2
    const int rotation = (data[0] >> 2) & 3;
    HOST_FixedMatrix matrix;
    switch (rotation) {
    case 0: matrix = {s, 0, 0, -s, 0, 64 * HOST_kFixedOne}; break;
    case 1: matrix = {0, s, s, 0, 0, 0}; break;
    case 2: matrix = {-s, 0, 0, s, 64 * HOST_kFixedOne, 0}; break;
    default: matrix = {0, -s, -s, 0, 64 * HOST_kFixedOne, 64 * HOST_kFixedOne}; break;
    }
    HOST_Table pdModel = host.Registry().Find(host.Atoms().Intern("PDModel"), 0x50000);
    static const HOST_Proc ownSelection = pdModel[345];
    host.Registry().ReplaceEntry(pdModel, 345,
                                 (data[0] & 32) ? reinterpret_cast<HOST_Proc>(&SelectAlt) : ownSelection);
    HOST_PDDoc doc = nullptr;
    HOST_PDPage page = nullptr;
    const std::size_t paths = host.LivePaths();
    HOST_Path path = host.MakePath(host.DefaultFileSystem(), fixture.input.c_str());
    host.CallProtected([&] { doc = PD<66>()(path, host.DefaultFileSystem(), 0, 0); });
    host.ReleasePath(path);  // a file that does not open raises: the path is the caller's all the same
    host.CallProtected([&] {
        if (doc && PD<83>()(doc) > 0) {
            page = PD<84>()(doc, 0);
            HOST_FixedRect update{-1000 * HOST_kFixedOne, 1000 * HOST_kFixedOne, 1000 * HOST_kFixedOne,
                                  -1000 * HOST_kFixedOne};
            PD<371>()(page, 0, fixture.dc, 0, &matrix, 0, (data[0] & 16) ? &update : nullptr, nullptr, nullptr);
        }
    });
    host.CallProtected([&] {
        if (page)
            PD<138>()(page);
    });
    host.CallProtected([&] {
        if (doc)
            PD<71>()(doc);
    });
    if (host.Frames().Depth() != 0 || host.OpenDocuments() != 0 || host.LivePaths() != paths)
        std::abort();
    host.Viewer().ClearAlerts();  // a form left out of the drawing warns; runs must not pile them up
    host.TakeReadWarnings();      // so do the warnings of a file qpdf repaired
    return 0;
}
