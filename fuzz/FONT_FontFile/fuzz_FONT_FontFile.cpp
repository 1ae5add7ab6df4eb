// Turns any file into a font-program stream. Every run must end in finished
// stream data whose decoded length is the sum of the length entries, or in
// the font module's 1170004.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FILT/FILT_FilterBuffer.h"
#include "FONT/FONT_Exception.h"
#include "FONT/FONT_Utils.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GFIL/GFIL_FileStream.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "testsupport/VX_Tools.h"

namespace {

// Under $TMPDIR (else /tmp), removed at exit.
const std::string& ScratchFile()
{
    static const VX_TempPath path("fuzz_FONT_FontFile", ".bin");
    return path.Path();
}

std::uint64_t DecodedLength(const GLOB_StreamData& data)
{
    std::uint64_t n = 0;
    const GLOB_StreamReadState state = data.OpenRead(0);
    for (;;) {
        FILT_FilterBuffer& chunk = data.Read(state);
        if (chunk.IsExhausted() && chunk.IsEndOfData())
            break;
        n += chunk.DataAvailable();
        chunk.Consume(chunk.DataAvailable());
    }
    data.CloseRead(state);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* out = std::fopen(ScratchFile().c_str(), "wb");
    if (!out)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    try {
        GFIL_FileSpec spec(ScratchFile());
        spec->Open(GFIL_FileSystem::kRead);
        GFIL_FileStream stream(spec);
        const GLOB_Object dict = GLOB_MakeDict();
        const GLOB_StreamData program = FONT_Utils::ReadFontFile(stream, dict);
        const std::int64_t sum = std::int64_t(dict.GetInteger("Length1", 0)) + dict.GetInteger("Length2", 0) +
                                 dict.GetInteger("Length3", 0);
        if (static_cast<std::uint64_t>(sum) != DecodedLength(program))
            std::abort();
    } catch (const FONT_Exception& e) {
        if (e.GetCode() != FONT_ErrFontFile)
            std::abort();
    }
    return 0;
}
