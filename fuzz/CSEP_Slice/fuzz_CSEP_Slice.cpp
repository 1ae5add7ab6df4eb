// Slices fuzzed functions, images, inline images, Indexed spaces and
// shadings into plates. The first byte picks the operation (low 3 bits) and
// the job's options (bit 3 temporary files, bit 4 uncompressed, bit 5 keep),
// the rest is the object's text; bytes after the first zero byte become the
// data of a stream with that dictionary, and a "FuzzStream" string in a
// nested dictionary makes that dictionary a stream too.
//
// Every run must end normally or in a coded exception of the object layer,
// the document model or the separation (1128xxx, 1129xxx, 1151xxx, 1130xxx
// of the filters); a fatal report aborts. Results have one object per
// component or plate, and the job's temporary files are gone once the job
// is released.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "CSEP/CSEP_SliceConverter.h"
#include "../FuzzStreams.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

class FuzzSliceConverter : public CSEP_SliceConverter {
public:
    void ConvertColor(const CPDF_Color&, CPDF_Color&) override {}
    const char* GetName() const override { return "FuzzSliceConverter"; }
};

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_CSEP_Slice: %s\n", what);
    std::abort();
}

bool Expected(const GLIB_Exception& e)
{
    const int block = e.GetCode() / 1000;
    return block == 1128 || block == 1129 || block == 1151 || block == 1130;
}

void Run(uint8_t selector, const GLOB_Object& object, CSEP_SepJobContext& context)
{
    FuzzSliceConverter converter;
    converter.SetJobContext(context);
    const bool keep = (selector & 0x20) != 0;
    std::vector<GLOB_Object> objects;
    std::vector<CPDF_InlineImage> inlines;
    switch (selector & 7) {
    case 0:
        converter.SliceFunction(object, objects);
        break;
    case 1: {
        const CPDF_Image image(object);
        converter.SliceImage(image, objects);
        if (objects.size() != static_cast<size_t>(image.GetColorSpace().GetCore()->GetNumComponents()))
            Fail("image components");
        break;
    }
    case 2:
        converter.SliceImageForColorant(CPDF_Image(object), "Spot", objects, keep);
        if (objects.size() != context.GetNumColorants())
            Fail("image plates");
        break;
    case 3:
    case 4: {
        if (object.GetType() != GLOB_TypeStream)
            return;
        const CPDF_InlineImage image(object.GetStreamDict(), CPDF_ResourcesDict(0), object.GetStreamData());
        if ((selector & 7) == 3)
            converter.SliceInlineImage(image, inlines);
        else
            converter.SliceInlineImageForColorant(image, "Black", inlines, keep);
        break;
    }
    case 5: {
        const CPDF_ColorSpace space(object);
        if (space.GetFamily() != CPDF_CST_Indexed)
            return;
        converter.SliceIndexedSpace(space, objects, keep);
        break;
    }
    default:
        converter.SliceShading(object, objects);
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 8192)
        return 0;
    static const bool quiet = (GLIB_SetLogHandler([](unsigned, const wchar_t*, const char*, int) {}), true);
    (void)quiet;
    const uint8_t selector = data[0];
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t zero = rest.find('\0');
    std::vector<std::string> files;
    {
        GLOB_Doc source = GLOB_NewMemoryDoc();
        GLOB_Doc targetCos = GLOB_NewMemoryDoc();
        CSEP_SepJobContext context;
        context.Init(CPDF_Doc(targetCos.GetImpl(), nullptr), {"Spot"});
        context.SetUseTempFiles((selector & 0x08) ? 1 : 0);
        context.SetUncompressed((selector & 0x10) ? 1 : 0);
        try {
            GLOB_Object object = VX_FuzzWithStreams(source, source.ParseObject(rest.substr(0, zero).c_str(), 0));
            if (zero != std::string::npos && object.GetType() == GLOB_TypeDict)
                object = source.NewStream(GLOB_StreamData(rest.substr(zero + 1)), object);
            Run(selector, object, context);
        } catch (const GLIB_FatalException& e) {
            std::fprintf(stderr, "%s\n", GLIB_WideToNarrow(e.GetText()).c_str());
            Fail("fatal report");
        } catch (const GLIB_Exception& e) {
            if (!Expected(e)) {
                std::fprintf(stderr, "code %d: %s\n", e.GetCode(), GLIB_WideToNarrow(e.GetMessage()).c_str());
                Fail("unexpected exception");
            }
        }
        for (const GFIL_FileSpec& file : context.GetTempFiles())
            files.push_back(GLIB_WideToNarrow(GFIL_FileSpecToPath(file)));
    }
    for (const std::string& path : files) {
        struct stat st;
        if (::stat(path.c_str(), &st) == 0)
            Fail("temporary file left behind");
    }
    GLOB_ResetDefaultDoc();
    return 0;
}
