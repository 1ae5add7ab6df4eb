// vxhost: runs the stand-in host and drives it through its tables, as a
// plug-in would: opens a PDF, lists its pages with their boxes, saves it.
//
//   vxhost [--password PW] INPUT.pdf [--save OUTPUT.pdf [--user-password U]
//          [--owner-password O] [--no-print] [--no-edit] [--no-copy] [--no-notes]]
#include "COSF/COSF_PDFLibrary.h"
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_CosCalls5.h"
#include "PDFL/PDFL_CosObj.h"
#include "PDFL/PDFL_HostBinding.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "host/HOST_Session.h"

#include "GLIB/GLIB_Exception.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace
{
struct Options
{
    std::string input;
    std::string password;
    std::string output;
    std::optional<std::string> userPassword;
    std::optional<std::string> ownerPassword;
    std::uint32_t restrictions = 0;  // permission bits to clear
};

const char kUsage[] =
    "usage: vxhost [--password PW] INPUT.pdf [--save OUTPUT.pdf [--user-password U] [--owner-password O]\n"
    "              [--no-print] [--no-edit] [--no-copy] [--no-notes]]\n";

bool Parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--password")
        {
            if (!value(options.password))
                return false;
        }
        else if (arg == "--save")
        {
            if (!value(options.output))
                return false;
        }
        else if (arg == "--user-password" || arg == "--owner-password")
        {
            if (!value(text))
                return false;
            (arg == "--user-password" ? options.userPassword : options.ownerPassword) = text;
        }
        else if (arg == "--no-print")
            options.restrictions |= HOST_kPermPrint;
        else if (arg == "--no-edit")
            options.restrictions |= HOST_kPermEdit;
        else if (arg == "--no-copy")
            options.restrictions |= HOST_kPermCopy;
        else if (arg == "--no-notes")
            options.restrictions |= HOST_kPermEditNotes;
        else if (!arg.empty() && arg[0] != '-' && options.input.empty())
            options.input = arg;
        else
            return false;
    }
    bool secures = options.userPassword || options.ownerPassword || options.restrictions;
    return !options.input.empty() && (options.output.size() || !secures);
}

HOST_Bool Authorize(HOST_PDDoc doc, void* password) { return PDFL_PDCall108(doc, 1, password) & 0x01; }

HOST_Path Path(const std::string& text) { return PDFL_ASCall23(PDFL_ASCall21(), text.c_str(), 0); }

std::string Number(PDFL_CosObj obj)
{
    char text[32];
    if (PDFL_CosCall2(obj) == HOST_kCosInteger)
        std::snprintf(text, sizeof text, "%d", PDFL_CosCall16(obj));
    else
        std::snprintf(text, sizeof text, "%g", PDFL_CosCall17(obj) / 65536.0);
    return text;
}

// A page box, looked up through the page tree for the inheritable ones.
std::string Box(PDFL_CosObj page, const char* name, bool inherited)
{
    HOST_Atom key = PDFL_CorCall5(name);
    PDFL_CosObj node = page;
    for (int depth = 0; depth < 64 && PDFL_CosCall2(node) == HOST_kCosDict; ++depth)
    {
        PDFL_CosObj box = PDFL_CosCall21(node, key);
        if (PDFL_CosCall2(box) == HOST_kCosArray && PDFL_CosCall29(box) == 4)
        {
            std::string text = "[";
            for (int i = 0; i < 4; ++i)
                text += (i ? " " : "") + Number(PDFL_CosCall25(box, i));
            return text + "]";
        }
        if (!inherited)
            break;
        node = PDFL_CosCall21(node, PDFL_CorCall5("Parent"));
    }
    return "";
}

void ListPages(HOST_PDDoc doc, const std::string& name)
{
    std::uint16_t major = 0, minor = 0;
    PDFL_PDCall81(doc, &major, &minor);
    std::int32_t count = PDFL_PDCall83(doc);
    std::printf("%s: PDF %u.%u, %d page%s, permissions 0x%08lX\n", name.c_str(), major, minor, count,
                count == 1 ? "" : "s", static_cast<unsigned long>(PDFL_PDCall114(doc)));
    for (std::int32_t i = 0; i < count; ++i)
    {
        HOST_PDPage page = PDFL_PDCall84(doc, i);
        std::string line = "page " + std::to_string(i + 1) + ": rotate " + std::to_string(PDFL_PDPageGetRotate(page));
        try
        {
            PDFL_CosObj dict = PDFL_PDCall140(page);
            for (auto [box, inherited] : {std::pair{"MediaBox", true}, {"CropBox", true}, {"BleedBox", false},
                                          {"TrimBox", false}, {"ArtBox", false}})
            {
                std::string text = Box(dict, box, inherited);
                if (!text.empty())
                    line += std::string(" ") + box + " " + text;
            }
        }
        catch (...)
        {
            PDFL_PDCall138(page);
            throw;
        }
        PDFL_PDCall138(page);
        std::printf("%s\n", line.c_str());
    }
}

void Save(HOST_PDDoc doc, const Options& options)
{
    if (options.userPassword || options.ownerPassword || options.restrictions)
    {
        PDFL_PDCall111(doc, PDFL_CorCall5("Standard"));
        HOST_StdSecurityData* data = PDFL_PDDocNewSecurityData(doc);
        if (!data)
            throw GLIB_Exception(1127003, "Unable to create a new security record", __FILE__, __LINE__);
        auto fill = [](const std::optional<std::string>& password, std::uint16_t& is, std::uint16_t& has, char* into) {
            is = has = password.has_value();
            std::snprintf(into, 256, "%s", password ? password->c_str() : "");
        };
        fill(options.userPassword, data->newUserPassword, data->hasUserPassword, data->userPassword);
        fill(options.ownerPassword, data->newOwnerPassword, data->hasOwnerPassword, data->ownerPassword);
        data->permissions = ~options.restrictions;
        PDFL_PDCall110(doc, data);
        PDFL_PDCall75(doc, HOST_kPDDocRequiresFullSave);
    }
    std::uint16_t major = 0, minor = 0;
    PDFL_PDCall81(doc, &major, &minor);
    HOST_PDSaveRec record;
    record.flags = HOST_kPDSaveFull | HOST_kPDSaveCollectGarbage;
    record.path = Path(options.output);
    record.major = major;
    record.minor = minor;
    PDFL_PDCall297(doc, &record);
    PDFL_ASCall25(PDFL_ASCall21(), record.path);
    bool secured = options.userPassword || options.ownerPassword || options.restrictions;
    std::printf("saved %s%s\n", options.output.c_str(), secured ? " (encrypted)" : "");
}
}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, options))
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    HOST_Session host;
    PDFL_HostBinding binding(host, "vxhost", "vxhost");
    if (!binding.Imported())
    {
        std::fputs("vxhost: the host's tables could not be bound\n", stderr);
        return 1;
    }
    COSF_InitPDFLibrary(false);
    int status = 0;
    HOST_PDDoc doc = nullptr;
    try
    {
        HOST_Path path = Path(options.input);
        doc = PDFL_PDCall291(path, PDFL_ASCall21(), &Authorize, const_cast<char*>(options.password.c_str()), 0);
        PDFL_ASCall25(PDFL_ASCall21(), path);
        ListPages(doc, options.input);
        if (!options.output.empty())
            Save(doc, options);
    }
    catch (const GLIB_Exception& e)
    {
        std::ostringstream text;
        e.Describe(text);
        std::fprintf(stderr, "vxhost: %s\n", text.str().c_str());
        status = 1;
    }
    if (doc)
        PDFL_PDCall71(doc);
    COSF_ResetPDFLibrary();
    return status;
}
