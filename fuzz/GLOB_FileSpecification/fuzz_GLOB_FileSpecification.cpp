// Any bytes as a file specification held by a document whose file is
// /fuzz/docs/report.pdf. With the first byte's low bit set the rest is a path
// string, else a PDF object (a string or a Filespec dictionary).
//
// Validation never throws and answers true exactly when it wrote no message.
// A path string either names a file or ends in 1151044 (or a refusal of the
// file layer, 1158xxx); a named file lies under the root, and writing it back
// relative to the document (unless its names cannot be written) and reading
// that again names the same file. The
// text-string helpers compare a string equal to itself and read any bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/filespec/GLOB_FileSpecification.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_TextString.h"

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_GLOB_FileSpecification: %s\n", what);
    std::abort();
}

class FuzzFiledImpl : public GLOB_Memory_Impl {
public:
    FuzzFiledImpl()
    {
        m_File = GFIL_FileSpec("/fuzz/docs/report.pdf");
        m_HasFile = true;
    }
};

const GLOB_Doc& Document()
{
    static const GLOB_Doc doc(new FuzzFiledImpl);
    return doc;
}

bool Allowed(const GLIB_Exception& e) { return e.GetCode() == 1151044 || e.GetCode() / 1000 == 1158; }

void CheckPath(const std::string& pathString)
{
    GFIL_FileSpec file;
    try {
        file = GLOB_FileSpecification::ToFile(pathString, Document());
    } catch (const GLIB_Exception& e) {
        if (!Allowed(e))
            Fail("unexpected exception from ToFile");
        return;
    }
    const std::wstring path = GFIL_FileSpecToPath(file);
    if (path.empty() || path[0] != L'/')
        Fail("a named file lies outside the root");
    GLOB_FileSpecification again(&Document());
    try {
        again.SetF(file, Document().GetFileSysPath());  // refuses names the syntax cannot hold
    } catch (const GLIB_Exception& e) {
        if (!Allowed(e))
            Fail("unexpected exception writing a path");
        return;
    }
    try {
        if (GFIL_FileSpecToPath(again.GetFile()) != path)
            Fail("written back, the path names another file");
    } catch (const GLIB_Exception& e) {
        if (!Allowed(e))
            Fail("unexpected exception reading a written path");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 8192)
        return 0;
    const bool pathOnly = data[0] & 1;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);

    (void)GLOB_TextStringToWide(rest);
    if (GLOB_CompareTextStrings(rest, rest) != 0)
        Fail("a text string differs from itself");

    if (pathOnly) {
        CheckPath(rest);
        return 0;
    }
    if (rest.find('\0') != std::string::npos)
        return 0;
    GLOB_Object object;
    try {
        object = Document().ParseObject(rest.c_str(), 0);
    } catch (const GLIB_Exception& e) {
        if (e.GetCode() / 1000 != 1151)
            Fail("unexpected parse exception");
        return 0;
    }
    std::string messages;
    bool valid = false;
    try {
        valid = GLOB_FileSpecification::Validate(object, &messages);
    } catch (...) {
        Fail("Validate threw");
    }
    if (valid != messages.empty())
        Fail("Validate's answer and messages disagree");

    GLOB_FileSpecification spec(object);
    (void)spec.IsAbsolute();
    (void)spec.GetFileName();
    std::string name, first, second;
    (void)spec.GetFileSystem(name);
    (void)spec.GetID(first, second);
    (void)spec.IsVolatile();
    CheckPath(spec.GetPathString());
    return 0;
}
