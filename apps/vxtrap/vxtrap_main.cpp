// vxtrap: traps PDF files from the command line with the operation lists the
// trapping plug-in runs. Run "vxtrap --help" for the options.
//
// Each page of INPUT.pdf gets the factory entries named by --run (TrapPage by
// default), each entry one run with its rollback. A page that cannot be read,
// analysed or trapped, whatever the reason (the engine refuses it, its
// content is damaged, a resource is missing, its time ran out), is put back
// as it was and named on a warning line; the other pages go on. Only what
// loses the whole file (it cannot be opened or saved) or Ctrl-C saves
// nothing. Every line on standard error starts with the file it is about,
// so that the lines of a batch run side by side can be told apart. The
// trapped copy is written to a temporary file beside OUTPUT.pdf and renamed,
// so a failed or cancelled run leaves no half-written file.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "FONT/FONT_ResourceContext.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectType.h"
#include "PDFL/PDFL_HostBinding.h"
#include "TINF/TINF_CommandRun.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/TINF_TrapperMemento.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/page/TPDF_GetPageTrappingInfo.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TPDF/parameters/TPDF_TrapSetFile.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "VXT_Entries.h"
#include "VXT_LogFilter.h"
#include "VXT_Progress.h"
#include "host/HOST_DocTypes.h"
#include "host/HOST_Session.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#ifndef VXTRAP_VERSION
#define VXTRAP_VERSION "1.0"
#endif

namespace {

// The engine refuses these pages by design: they are left as they were.
constexpr int kUnsupportedInput = 1227001;
constexpr int kUnsupportedColour = 1227002;
constexpr int kNotAPdf = 1127005;
// The object layer's version code of PDF 1.3 for saving: a minimum.
constexpr int32_t kSaveAtLeastPdf13 = 4;

// Exit statuses (qpdf's convention for success with warnings).
constexpr int kExitTrapped = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitPagesLeft = 3;

struct Options {
    std::string input;
    std::string output;
    std::vector<std::string> entries;
    std::optional<uint32_t> page;  // 1-based; none: every page
    std::string params;
    std::string details;
    TPDF_DisplayOptions displayOptions;
    bool displayPages = false;  // --display-options was given
    std::string password;
    std::optional<double> width;
    double pageTime = 0.0;  // seconds a page may take; 0: no limit
    bool shaping = false;
    bool quiet = false;
    bool verbose = false;
    std::string logFile;
    std::optional<std::vector<std::string>> colorants;
    std::string platesDir;
    bool help = false;
    bool version = false;
};

const char kUsage[] = "usage: vxtrap [OPTIONS] INPUT.pdf OUTPUT.pdf\n";

const char kHelp[] =
    "Traps the pages of INPUT.pdf with the trapping plug-in's operations and\n"
    "writes the trapped copy to OUTPUT.pdf.\n"
    "\n"
    "Options:\n"
    "  --run ENTRY          run this entry on each page (repeatable, in order;\n"
    "                       default TrapPage): CreateDisplayList, CreateBasePage,\n"
    "                       TrapPage, DeleteTraps (every trap), KeepAway (the\n"
    "                       keep-away traps of the --params set in place of every\n"
    "                       trap), ScanForScreen, DeleteScreens (every screen),\n"
    "                       CommitScreening, SeparatePage (the page's plates, the\n"
    "                       last of each page written beside OUTPUT.pdf as\n"
    "                       OUTPUT-plates.pdf)\n"
    "  --colorants LIST     comma-separated plates SeparatePage writes (default\n"
    "                       the four process plates and every colorant of the\n"
    "                       trapping details)\n"
    "  --plates DIR         also write each plate SeparatePage makes as a PNG\n"
    "                       picture into DIR: pageN-NAME.png, or\n"
    "                       pageN-trapped-NAME.png after TrapPage ran on the page\n"
    "                       (--run SeparatePage --run TrapPage --run SeparatePage\n"
    "                       gives both)\n"
    "  --page N|all         the page to work on (default all)\n"
    "  --params FILE        trap with the trap set of FILE (a trap-set file,\n"
    "                       see docs/vxtrap.md; samples/ holds the defaults\n"
    "                       and a keep-away set) instead of the page's own;\n"
    "                       a page without a set of its own is trapped with\n"
    "                       the defaults (trap width 0.25 pt, Trap Shaping\n"
    "                       off, bevel joins, miter limit 5, keep-away off)\n"
    "  --details FILE       the trapping details (colorants, their order and ink\n"
    "                       types) of FILE instead of the page's own\n"
    "  --width W            trap width in points (0 < W <= 100), over the set\n"
    "                       (default the set's, 0.25 pt in the default set)\n"
    "  --shaping            Trap Shaping \"Automatic\" over the set (default the\n"
    "                       set's, off in the default set)\n"
    "  --page-time S        a page not done within S seconds is put back and\n"
    "                       left as it was, with a warning, and the next page\n"
    "                       goes on (default no limit)\n"
    "  --display-options LIST\n"
    "                       comma-separated: hide-transparent (the base page\n"
    "                       without the transparent inks' objects), hide-traps\n"
    "                       (the base page without traps), show-overprint (the\n"
    "                       overlay outlines what prints in overprint),\n"
    "                       show-traps (the overlay draws the traps); the base\n"
    "                       page and the overlay of the last page worked on are\n"
    "                       written beside OUTPUT.pdf as OUTPUT-base.pdf and\n"
    "                       OUTPUT-overlay.pdf (without a show- value the\n"
    "                       overlay is an empty page)\n"
    "  --password PW        password that opens INPUT.pdf when it is encrypted\n"
    "  --quiet              only warning and error lines\n"
    "  --verbose            show the libraries' log lines as they come, and the\n"
    "                       detail of errors\n"
    "  --log FILE           append the libraries' log lines to FILE\n"
    "  --help               print this help and exit\n"
    "  --version            print the version and exit\n"
    "\n"
    "Standard error shows progress (\"INPUT.pdf: page 2 of 12: Trapping Page\n"
    "40%\"), warnings (\"INPUT.pdf: page 2: warning: ...\") and errors, each\n"
    "line starting with the file it is about; standard output ends with a\n"
    "summary line: pages trapped and left as they were, traps made, objects set\n"
    "to overprint, seconds. The copy gets the mode of the OUTPUT.pdf it replaces,\n"
    "else 0666 less the umask. With SOURCE_DATE_EPOCH set (whole seconds) the\n"
    "copy is written reproducibly.\n"
    "\n"
    "Exit status: 0 when every page was trapped, 3 when the copy was saved with\n"
    "pages left as they were (refused by the engine, damaged, missing a\n"
    "resource, stopped by --page-time), 1 for a failure that loses the file (it\n"
    "cannot be opened or saved) or Ctrl-C (nothing saved), 2 for a wrong\n"
    "command line.\n";

struct UsageError {
    std::string reason;
};

// A failure: one line, nothing saved; with --verbose the detail follows.
struct Failure {
    explicit Failure(std::string l, std::string d = std::string()) : line(std::move(l)), detail(std::move(d)) {}
    std::string line;
    std::string detail;
};

bool ParseDisplayOptions(const std::string& list, TPDF_DisplayOptions& options)
{
    static const std::pair<const char*, uint32_t> kNames[] = {
        {"hide-transparent", TPDF_DisplayOptions::TransparentObjectsHidden},
        {"hide-traps", TPDF_DisplayOptions::TrapsHidden},
        {"show-overprint", TPDF_DisplayOptions::OverprintedObjectsHighlighted},
        {"show-traps", TPDF_DisplayOptions::TrapsHighlighted}};
    std::size_t at = 0;
    while (at <= list.size()) {
        const std::size_t comma = list.find(',', at);
        const std::string name = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        bool known = false;
        for (const auto& [text, flag] : kNames)
            if (name == text) {
                options.Set(flag);
                known = true;
            }
        if (!known)
            return false;
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return true;
}

// A number above 0 and not above most; anything else is a usage error.
double PositiveNumber(const std::string& text, double most, const char* error)
{
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(v > 0.0) || v > most)
        throw UsageError{error};
    return v;
}

Options Parse(int argc, char** argv)
{
    Options options;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw UsageError{arg + " needs a value"};
            return argv[++i];
        };
        if (arg == "--run") {
            const std::string name = value();
            if (!VXT_FindEntry(name)) {
                std::string known;
                for (const std::string& entry : VXT_EntryNames())
                    known += (known.empty() ? "" : ", ") + entry;
                throw UsageError{"unknown entry " + name + " (known: " + known + ")"};
            }
            options.entries.push_back(name);
        } else if (arg == "--page") {
            const std::string text = value();
            if (text != "all") {
                char* end = nullptr;
                errno = 0;
                const unsigned long n = std::strtoul(text.c_str(), &end, 10);
                if (text.empty() || *end != '\0' || errno != 0 || n == 0 || n > 0xFFFFFFFFul || text[0] == '-')
                    throw UsageError{"--page needs a page number from 1 or all"};
                options.page = static_cast<uint32_t>(n);
            }
        } else if (arg == "--params") {
            options.params = value();
        } else if (arg == "--details") {
            options.details = value();
        } else if (arg == "--width") {
            options.width = PositiveNumber(value(), 100.0, "--width needs a trap width above 0 and at most 100 points");
        } else if (arg == "--page-time") {
            options.pageTime = PositiveNumber(value(), 1e6, "--page-time needs a number of seconds above 0");
        } else if (arg == "--shaping") {
            options.shaping = true;
        } else if (arg == "--display-options") {
            options.displayPages = true;
            if (!ParseDisplayOptions(value(), options.displayOptions))
                throw UsageError{"--display-options takes hide-transparent, hide-traps, show-overprint, show-traps"};
        } else if (arg == "--colorants") {
            std::vector<std::string> names;
            const std::string list = value();
            std::size_t at = 0;
            while (true) {
                const std::size_t comma = list.find(',', at);
                names.push_back(list.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
                if (names.back().empty())
                    throw UsageError{"--colorants needs comma-separated colorant names"};
                if (comma == std::string::npos)
                    break;
                at = comma + 1;
            }
            options.colorants = names;
        } else if (arg == "--plates") {
            options.platesDir = value();
        } else if (arg == "--password") {
            options.password = value();
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--log") {
            options.logFile = value();
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw UsageError{"unknown option " + arg};
        } else if (arg.empty()) {
            throw UsageError{"a file name is empty"};
        } else {
            files.push_back(arg);
        }
    }
    if (options.help || options.version)
        return options;
    if (files.size() != 2)
        throw UsageError{files.size() < 2 ? "INPUT.pdf and OUTPUT.pdf are needed" : "two files only"};
    options.input = files[0];
    options.output = files[1];
    if (options.entries.empty())
        options.entries.push_back("TrapPage");
    if (options.params.empty() &&
        std::find(options.entries.begin(), options.entries.end(), "KeepAway") != options.entries.end())
        throw UsageError{"--run KeepAway needs the keep-away trap set of --params FILE"};
    // The reproducible-builds convention: whole seconds since 1970; an empty
    // value is no value.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
        const std::string text = epoch;
        char* end = nullptr;
        errno = 0;
        std::strtoll(text.c_str(), &end, 10);
        if (text.find_first_not_of("0123456789") != std::string::npos || errno != 0)
            throw UsageError{"SOURCE_DATE_EPOCH=" + text + " is not a whole number of seconds since 1970"};
    }
    return options;
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat first, second;
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0)
        return a == b;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A message on one line: breaks become spaces, the ends trimmed.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string Narrow(const GLIB_Exception& e)
{
    const std::string text = OneLine(GLIB_WideToNarrow(e.GetMessage()));
    return text.empty() ? "error " + std::to_string(e.GetCode()) : text;
}

// The host's error code, which travels as the exception's first parameter;
// 0 without one.
long HostCode(const GLIB_Exception& e)
{
    return e.GetParameterCount() > 0 ? std::wcstol(e.GetParameter(0).c_str(), nullptr, 10) : 0;
}

// What --verbose adds to an error: its code, its source place, its texts.
std::string Detail(const GLIB_Exception& e)
{
    std::ostringstream text;
    e.Describe(text);
    return OneLine(text.str());
}

// The reason of a page failure in the words of its message, without the
// libraries' decoration: the leading stars of the filters' messages, and
// for a zlib failure the filter's own name.
std::string PageReason(const std::string& message)
{
    std::string text = message;
    const std::size_t start = text.find_first_not_of("* ");
    text = start == std::string::npos ? std::string() : text.substr(start);
    const std::size_t zlib = text.find("zlib error");
    if (zlib != std::string::npos) {
        const std::size_t colon = text.find("): ", zlib);
        return "damaged Flate data in a stream" +
               (colon == std::string::npos ? std::string() : " (" + text.substr(colon + 3) + ")");
    }
    return text.empty() ? "internal error" : text;
}

// A file that cannot be opened for reading: why, in a person's words; empty
// when it can.
std::string Unreadable(const std::string& path)
{
    if (IsFolder(path))
        return "is a folder, not a file";
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::close(fd);
        return std::string();
    }
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
        return "no such file";
    case EACCES:
    case EPERM:
        return "permission denied";
    default:
        return std::strerror(errno);
    }
}

// An existing file the user may not replace. Root passes access(), so a
// file without any write bit counts as read-only for root too.
bool ReadOnly(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return false;
    return ::access(path.c_str(), W_OK) != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The mode of a new file: 0666 less the umask.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// OUTPUT.pdf with a suffix before its extension: OUTPUT-base.pdf.
std::string Beside(const std::string& output, const std::string& suffix)
{
    const std::size_t slash = output.find_last_of('/');
    const std::size_t dot = output.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return output + suffix;
    return output.substr(0, dot) + suffix + output.substr(dot);
}

// Why a file cannot be made in the folder of target, as errno says.
std::string CannotCreate(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return "permission denied";
    case ENOENT:
    case ENOTDIR:
        return "no such folder";
    default:
        return std::string("could not be created (") + std::strerror(error) + ")";
    }
}

// Saves the document to a new temporary file beside the target and renames
// it; nothing is left behind when saving fails or Ctrl-C came first. The
// copy gets the mode of the file it replaces, else that of a new file under
// the umask (the temporary file's own 0600 would survive the rename). A
// save that fails while the writer reads the document is the fault of the
// file it came from (source): the copy is made in memory first.
void SaveBeside(CPDF_Doc& doc, const std::string& target, const std::string& source)
{
    if (ReadOnly(target))
        throw Failure{target + ": permission denied"};
    struct stat replaced;
    const mode_t mode = ::stat(target.c_str(), &replaced) == 0 ? (replaced.st_mode & 07777) : NewFileMode();
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        throw Failure{target + ": " + CannotCreate(errno)};
    ::close(fd);
    try {
        // At least PDF 1.3, whose overprint mode and graphics-state
        // dictionaries the traps use (a higher version stays).
        doc.SaveAs(GFIL_FileSpec(temporary), kSaveAtLeastPdf13);
    } catch (const GLIB_Exception& e) {
        ::unlink(temporary.c_str());
        const long code = HostCode(e);
        if (code == static_cast<long>(HOST_kErrDiskFull))
            throw Failure(target + ": could not be written (the disk is full)", Detail(e));
        if (code == static_cast<long>(HOST_kErrFileWrite) || code == static_cast<long>(HOST_kErrFileBusy))
            throw Failure(target + ": could not be written", Detail(e));
        throw Failure(source + ": damaged beyond repair (the copy could not be written)", Detail(e));
    }
    if (VXT_Progress::Interrupted()) {
        ::unlink(temporary.c_str());
        throw Failure{source + ": interrupted; nothing written"};
    }
    if (::chmod(temporary.c_str(), mode) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw Failure{target + ": " + CannotCreate(error)};
    }
}

std::string TimeLimitReason(double seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", seconds);
    return std::string("not done within ") + text + " s (--page-time)";
}

struct Totals {
    uint32_t trapped = 0;
    uint32_t left = 0;
    long traps = 0;
    long overprinted = 0;  // objects set to overprint
};

// A page that is put back as it was: the reason for its warning line and,
// for --verbose, the error's detail.
struct PageLeft {
    std::string reason;
    std::string detail;
};

// Ctrl-C stopped the page's work: the run ends, nothing saved.
struct Interrupted {};

class Trapper {
public:
    Trapper(const Options& options, CPDF_Doc& doc)
        : m_Options(options), m_Doc(doc), m_Progress(options.quiet, options.input),
          m_Factory(GLOB_Object(), GLOB_Object(), GLOB_Object(), std::make_shared<FONT_ResourceContext>())
    {
        VXT_SetOperationTexts(m_Factory);
        m_Progress.SetPageTimeLimit(options.pageTime);
    }

    void ReadSettings()
    {
        std::string error;
        if (!m_Options.params.empty()) {
            const std::string why = Unreadable(m_Options.params);
            if (!why.empty())
                throw Failure{m_Options.params + ": " + why};
            m_FileParameters.emplace(nullptr);
            if (!TPDF_ReadTrapSetFile(GFIL_FileSpec(m_Options.params), *m_FileParameters, &error))
                throw Failure{m_Options.params + ": not a trap-set file", OneLine(error)};
        }
        if (!m_Options.details.empty()) {
            const std::string why = Unreadable(m_Options.details);
            if (!why.empty())
                throw Failure{m_Options.details + ": " + why};
            m_FileDetails.emplace(nullptr);
            if (!TPDF_ReadTrappingDetailsFile(GFIL_FileSpec(m_Options.details), *m_FileDetails, &error))
                throw Failure{m_Options.details + ": not a trapping-details file", OneLine(error)};
        }
    }

    // Works on one page of pages; a page that fails is left as it was and
    // named on a warning line.
    void TrapPage(uint32_t index, uint32_t pages, VXT_LogFilter& log)
    {
        const std::string where = m_Options.input + ": page " + std::to_string(index + 1);
        log.SetPrefix(where + ": ");
        std::vector<std::string> warnings;
        std::optional<PageLeft> left;
        try {
            TrapPageOrThrow(index, pages, warnings);
        } catch (const Interrupted&) {
            m_Progress.EndPage();
            throw Failure{m_Options.input + ": interrupted; nothing written"};
        } catch (const PageLeft& page) {
            left = page;
        } catch (const GLIB_Exception& e) {
            // Before the page could be set up for a run: nothing changed.
            left = PageLeft{PageReason(Narrow(e)), Detail(e)};
        } catch (const GLIB_FatalException& e) {
            left = PageLeft{"internal error", OneLine(GLIB_WideToNarrow(e.GetText()))};
        } catch (const std::exception& e) {
            left = PageLeft{"internal error", e.what()};
        }
        m_Progress.EndPage();
        if (left) {
            ++m_Totals.left;
            warnings.insert(warnings.begin(), "left as it was: " + left->reason);
        }
        for (const std::string& warning : warnings)
            std::fprintf(stderr, "%s: warning: %s\n", where.c_str(), warning.c_str());
        if (left && m_Options.verbose && !left->detail.empty())
            std::fprintf(stderr, "%s: detail: %s\n", where.c_str(), left->detail.c_str());
        log.SetPrefix(m_Options.input + ": ");
    }

private:
    void TrapPageOrThrow(uint32_t index, uint32_t pages, std::vector<std::string>& warnings)
    {
        const uint32_t number = index + 1;
        m_Progress.BeginPage(number, pages);
        const CPDF_Page page = m_Doc.GetPage(index);
        TPDF_TrappingInfo info = TPDF_GetPageTrappingInfo(page, TPDF_TrappingParameters(nullptr));
        if (m_FileParameters)
            info.SetTrapParams(*m_FileParameters);
        if (m_FileDetails)
            info.SetTrappingDetails(*m_FileDetails);
        TPDF_TrappingParameters parameters = info.GetTrapParams();
        if (m_Options.width)
            parameters.SetTrapWidth(*m_Options.width);
        if (m_Options.shaping)
            parameters.SetTrapShaping(1);
        info.SetTrapParams(parameters);

        TINF_DisplayList list(m_Doc, static_cast<int32_t>(index), info.GetTrappingDetails(),
                              parameters.GetBitmapTrapping(), parameters.GetComplexBitmapTimeout());
        // The page as it came: what every failure puts back.
        const TINF_TrapperMemento start = list.CreateTrapperMemento();
        // Puts the page back and leaves it with the reason; a page that cannot
        // be put back loses the file (nothing is saved).
        const auto leave = [&](PageLeft left) -> PageLeft {
            try {
                list.RestoreTrapperMemento(start);
            } catch (const GLIB_Exception& e) {
                throw Failure(m_Options.input + ": page " + std::to_string(number) +
                                  " could not be put back as it was; nothing written",
                              Detail(e));
            }
            return left;
        };
        try {
            RunEntries(index, list, parameters, info, warnings);
        } catch (const PageLeft& left) {
            throw leave(left);
        } catch (const Interrupted&) {
            throw;
        } catch (const Failure&) {
            throw;
        } catch (const GLIB_Exception& e) {
            throw leave(PageLeft{PageReason(Narrow(e)), Detail(e)});
        } catch (const GLIB_FatalException& e) {
            throw leave(PageLeft{"internal error", OneLine(GLIB_WideToNarrow(e.GetText()))});
        } catch (const std::exception& e) {
            throw leave(PageLeft{"internal error", e.what()});
        }
    }

    // The entries of --run on the page, each one run; throws PageLeft for a
    // page to be put back, Interrupted for Ctrl-C, and passes on the errors
    // of setting a run up.
    void RunEntries(uint32_t index, TINF_DisplayList& list, const TPDF_TrappingParameters& parameters,
                    const TPDF_TrappingInfo& info, std::vector<std::string>& warnings)
    {
        const uint32_t number = index + 1;
        const CPDF_Page page = m_Doc.GetPage(index);
        std::vector<std::string> plateNames;
        std::vector<CPDF_Color> plateColors;
        PlateColorants(info.GetTrappingDetails(), plateNames, plateColors);
        VXT_PageJob job{m_Factory,
                        list,
                        parameters,
                        m_Options.displayOptions,
                        TPDF_DisplayPageReference(),
                        nullptr,
                        TPDF_SelectionList(),
                        TPDF_PageReference(m_Doc, static_cast<int32_t>(index)),
                        plateNames,
                        plateColors,
                        TPDF_SeparatedPage()};
        bool trappedYet = false;
        // Reports every 20 ms: a step of a second still shows each 10 %.
        TINF_CommandRun run(list, &m_Progress, 0.02);
        run.SetStartHook(
            [this](std::size_t, const GNRC_Operation& op) { m_Progress.BeginOperation(op.GetName()); });
        long traps = 0;
        long overprinted = 0;
        std::map<uint32_t, TPDF_SeparatedPage> plates;
        std::vector<Picture> pictures;
        for (const std::string& name : m_Options.entries) {
            const TINF_OperationList ops = VXT_FindEntry(name)->build(job);
            TINF_RunStatus status;
            try {
                status = run.Run(ops);
            } catch (const GLIB_Exception& error) {
                // An operation may pass the time limit's cancel or Ctrl-C on
                // as a failure of its own: the run put back what it changed.
                if (VXT_Progress::Interrupted())
                    throw Interrupted{};
                if (m_Progress.TimedOut())
                    throw PageLeft{TimeLimitReason(m_Options.pageTime), std::string()};
                if (error.GetCode() == kUnsupportedInput || error.GetCode() == kUnsupportedColour)
                    throw PageLeft{Narrow(error), Detail(error)};
                throw PageLeft{OperationName(ops, run.GetStoppedAt()) + ": " + PageReason(Narrow(error)),
                               Detail(error)};
            }
            if (VXT_Progress::Interrupted())
                throw Interrupted{};
            if (m_Progress.TimedOut())
                throw PageLeft{TimeLimitReason(m_Options.pageTime), std::string()};
            for (const TINF_RunMessage& message : run.GetMessages())
                warnings.push_back(message.text);
            if (status == TINF_RunStatus::Cancelled)
                throw Interrupted{};
            if (status == TINF_RunStatus::Stopped)
                throw PageLeft{OperationName(ops, run.GetStoppedAt()) + ": stopped with an internal error",
                               std::string()};
            traps += run.GetResults().GetInteger(TINF_KeyNumTrapped, 0);
            overprinted += run.GetResults().GetInteger(TINF_KeyNumSetToOverprint, 0);
            if (name == "SeparatePage" && job.separated.IsValid()) {
                plates[index] = job.separated;
                if (!m_Options.platesDir.empty())
                    pictures.push_back({job.separated, "page" + std::to_string(number) +
                                                           (trappedYet ? "-trapped-" : "-")});
            }
            trappedYet = trappedYet || name == "TrapPage";
        }
        m_Progress.FinishPage();
        // The page keeps the trapping information it was trapped with, as
        // the plug-in's pages do.
        TPDF_PageTrapInfo(page).SetTrappingInfo(info);
        ++m_Totals.trapped;
        m_Totals.traps += traps;
        m_Totals.overprinted += overprinted;
        for (const auto& [at, separated] : plates)
            m_Plates[at] = separated;
        m_Pictures.insert(m_Pictures.end(), pictures.begin(), pictures.end());
        if (job.basePage.IsValid()) {
            m_BasePage = job.basePage;
            m_BasePageIndex = index;
        }
    }

    // The plates beside the process plates, and their colours: every
    // colorant of the trapping details (the separation needs a plate for
    // every ink the page uses), each shown in its colour from the details.
    // A --colorants name must be one of them or a process colorant.
    void PlateColorants(const TPDF_ColorantDetails& details, std::vector<std::string>& names,
                        std::vector<CPDF_Color>& colors) const
    {
        for (const std::string& name : details.GetColorantNames()) {
            names.push_back(name);
            colors.push_back(details.FindColorant(name).GetDeviceColor());
        }
        if (m_Options.colorants)
            for (const std::string& name : *m_Options.colorants)
                if (!details.HasColorant(name) && !IsProcess(name))
                    throw Failure{"--colorants: " + name + " is no colorant of the trapping details"};
    }

    static bool IsProcess(const std::string& name)
    {
        return name == "Cyan" || name == "Magenta" || name == "Yellow" || name == "Black";
    }

    // The plates written out: those of --colorants, else all.
    bool Written(const std::string& plate) const
    {
        return !m_Options.colorants ||
               std::find(m_Options.colorants->begin(), m_Options.colorants->end(), plate) !=
                   m_Options.colorants->end();
    }

public:
    // The base page and the overlay of the last page that made them, both
    // whenever display options were given: a base page that hides nothing
    // is the page itself (a copy of it is written), and without a show-
    // value the overlay is an empty page of the page's size.
    void SaveDisplayPages()
    {
        if (!m_Options.displayPages || !m_BasePage.IsValid())
            return;
        const CPDF_Doc base = m_BasePage.GetDoc();
        const GRPH_Rect box = m_Doc.GetPage(m_BasePageIndex).GetMediaBox();
        if (base.IsSameDoc(m_Doc)) {
            CPDF_Doc copy = CPDF_NewPDFLDoc();
            copy.Create();
            copy.CopyPages(m_Doc, m_BasePageIndex, 1, 0, 0, false);
            SaveBeside(copy, Beside(m_Options.output, "-base"), m_Options.input);
            copy.Close();
        } else {
            CPDF_Doc saved = base;
            SaveBeside(saved, Beside(m_Options.output, "-base"), m_Options.input);
        }
        CPDF_Doc overlay = m_BasePage.GetSource().GetDoc();
        if (m_BasePage.GetSource().IsValid() && !overlay.IsSameDoc(base) && !overlay.IsSameDoc(m_Doc)) {
            SaveBeside(overlay, Beside(m_Options.output, "-overlay"), m_Options.input);
        } else {
            CPDF_Doc empty = CPDF_NewPDFLDoc();
            empty.Create();
            empty.NewPage(0, box);
            SaveBeside(empty, Beside(m_Options.output, "-overlay"), m_Options.input);
            empty.Close();
        }
    }

    // The last plates of each page separated, in page order, as one file
    // beside OUTPUT.pdf; with --colorants only the plates named.
    void SavePlates()
    {
        if (m_Plates.empty())
            return;
        const std::string target = Beside(m_Options.output, "-plates");
        if (m_Plates.size() == 1 && !m_Options.colorants) {
            CPDF_Doc plates = m_Plates.begin()->second.GetTargetDoc();
            SaveBeside(plates, target, m_Options.input);
            return;
        }
        CPDF_Doc all = CPDF_NewPDFLDoc();
        all.Create();
        for (const auto& [index, separated] : m_Plates) {
            const uint32_t first = all.GetPageCount();
            for (uint32_t i = 0; i < separated.GetPlateCount(); ++i)
                if (Written(separated.GetColorantName(i)))
                    all.CopyPages(separated.GetTargetDoc(), i, 1, static_cast<int32_t>(all.GetPageCount()), 0,
                                  false);
            // The copies lose the array of the plates of their page; each
            // plate's separation info names them again, as one shared array.
            const uint32_t end = all.GetPageCount();
            const GLOB_Object group = all.NewArray(static_cast<int32_t>(end - first), true);
            for (uint32_t p = first; p < end; ++p)
                group.GetImpl()->ArrayInsert(group, static_cast<int32_t>(p - first), all.GetPage(p).GetDict());
            for (uint32_t p = first; p < end; ++p) {
                const GLOB_Object info = all.GetPage(p).GetSeparationInfo();
                if (info.GetType() == GLOB_TypeDict)
                    info.GetImpl()->DictPut(info, "Pages", group);
            }
        }
        SaveBeside(all, target, m_Options.input);
        all.Close();
    }

    // Each plate of the separations asked for as a PNG picture in the
    // --plates folder, drawn by poppler at 72 dpi in grey.
    void SavePlatePictures()
    {
        if (m_Pictures.empty())
            return;
        if (!IsFolder(m_Options.platesDir) && ::mkdir(m_Options.platesDir.c_str(), 0777) != 0)
            throw Failure{m_Options.platesDir + ": could not be created (" + std::strerror(errno) + ")"};
        for (const Picture& picture : m_Pictures) {
            const std::string file = m_Options.platesDir + "/.plates.pdf";
            CPDF_Doc plates = picture.plates.GetTargetDoc();
            SaveBeside(plates, file, m_Options.input);
            std::unique_ptr<poppler::document> drawn(poppler::document::load_from_file(file));
            ::unlink(file.c_str());
            if (!drawn)
                throw Failure{m_Options.platesDir + ": the plates could not be drawn"};
            poppler::page_renderer renderer;
            renderer.set_image_format(poppler::image::format_gray8);
            for (uint32_t i = 0; i < picture.plates.GetPlateCount(); ++i) {
                std::string name = picture.plates.GetColorantName(i);
                if (!Written(name))
                    continue;
                for (char& c : name)
                    if (c == '/' || c == ' ')
                        c = '_';
                const std::string png = m_Options.platesDir + "/" + picture.prefix + name + ".png";
                std::unique_ptr<poppler::page> page(drawn->create_page(static_cast<int>(i)));
                if (!page || !renderer.render_page(page.get(), 72.0, 72.0).save(png, "png"))
                    throw Failure{png + ": could not be written"};
            }
        }
    }

    const Totals& GetTotals() const { return m_Totals; }

private:
    static std::string OperationName(const TINF_OperationList& ops, int32_t at)
    {
        if (at < 0 || static_cast<std::size_t>(at) >= ops.size())
            return "run";
        return ops[static_cast<std::size_t>(at)].GetName();
    }

    const Options& m_Options;
    CPDF_Doc& m_Doc;
    VXT_Progress m_Progress;
    TINF_OperationFactory m_Factory;
    std::optional<TPDF_TrappingParameters> m_FileParameters;
    std::optional<TPDF_ColorantDetails> m_FileDetails;
    TPDF_DisplayPageReference m_BasePage;
    uint32_t m_BasePageIndex = 0;
    struct Picture {
        TPDF_SeparatedPage plates;
        std::string prefix;
    };
    std::map<uint32_t, TPDF_SeparatedPage> m_Plates;
    std::vector<Picture> m_Pictures;
    Totals m_Totals;
};

// Opens the input; one line for what went wrong.
void OpenInput(CPDF_Doc& doc, const Options& options)
{
    if (IsFolder(options.input))
        throw Failure{options.input + ": is a folder, not a PDF file"};
    const std::string why = Unreadable(options.input);
    if (!why.empty())
        throw Failure{options.input + ": " + why};
    try {
        // Read only: the trapped copy goes to OUTPUT.pdf, and a writable
        // open would refuse a file the user may only read and raise an old
        // header (%PDF-1.0 to 1.2) in INPUT.pdf itself.
        doc.Open(GFIL_FileSpec(options.input), 0, options.password);
    } catch (const GLIB_Exception& e) {
        const long code = HostCode(e);
        if (code == static_cast<long>(HOST_kErrBadPassword))
            throw Failure(options.input + ": " +
                              (options.password.empty() ? "a password is needed (--password)" : "wrong password"),
                          Detail(e));
        // The object layer's refusal of a file without a PDF header.
        if (e.GetCode() == kNotAPdf || code == static_cast<long>(HOST_kErrPDFSyntax))
            throw Failure{options.input + ": not a PDF file", Detail(e)};
        if (code == static_cast<long>(HOST_kErrFileNotFound))
            throw Failure{options.input + ": no such file", Detail(e)};
        throw Failure{options.input + ": damaged beyond repair", Detail(e)};
    }
}

// qpdf's warnings on reading: its texts start with the file's name ("FILE:
// ..." or "FILE (offset N): ..."); the warning follows the name.
void PrintReadWarnings(HOST_Session& session, const std::string& input)
{
    for (const std::string& warning : session.TakeReadWarnings()) {
        const std::string text = OneLine(warning);
        // qpdf names the file by the path it opened: the user's name for it
        // stands in its place.
        const std::size_t colon = text.find(": ");
        const std::string place = colon == std::string::npos ? std::string() : text.substr(0, colon);
        const std::size_t paren = place.find(" (");
        const std::string path = place.substr(0, paren);
        if (!path.empty() && SameFile(path, input))
            std::fprintf(stderr, "%s%s: warning: %s\n", input.c_str(),
                         paren == std::string::npos ? "" : place.substr(paren).c_str(), text.substr(colon + 2).c_str());
        else
            std::fprintf(stderr, "%s: warning: %s\n", input.c_str(), text.c_str());
    }
}

int Run(const Options& options)
{
    if (SameFile(options.input, options.output))
        throw UsageError{"OUTPUT.pdf is INPUT.pdf: write the trapped copy to another file"};
    if (IsFolder(options.output))
        throw Failure{options.output + ": is a folder; OUTPUT.pdf needs a file name"};
    // Refused before the work, not after it.
    if (ReadOnly(options.output))
        throw Failure{options.output + ": permission denied"};
    const std::size_t slash = options.output.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : options.output.substr(0, slash + 1);
    if (!IsFolder(folder))
        throw Failure{options.output + ": no such folder"};
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw Failure{options.output + ": permission denied"};
    std::FILE* logFile = nullptr;
    if (!options.logFile.empty() && !(logFile = std::fopen(options.logFile.c_str(), "a")))
        throw Failure{options.logFile + ": " + (errno == EACCES ? std::string("permission denied")
                                                                : "could not be opened (" +
                                                                      std::string(std::strerror(errno)) + ")")};
    struct CloseLog {
        std::FILE* file;
        ~CloseLog()
        {
            if (file)
                std::fclose(file);
        }
    } closeLog{logFile};
    VXT_LogFilter log(options.verbose, logFile);
    log.SetPrefix(options.input + ": ");
    VXT_Progress::CatchInterrupt();
    const auto start = std::chrono::steady_clock::now();

    HOST_Session session;
    PDFL_HostBinding binding{session};
    struct Reset {
        ~Reset() { COSF_ResetPDFLibrary(); }
    } reset;
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    struct Close {
        CPDF_Doc& doc;
        ~Close()
        {
            try {
                if (doc.IsValid() && doc.IsOpen())
                    doc.Close();
            } catch (const GLIB_Exception&) {
                // the first failure is the one reported
            }
        }
    } close{doc};
    OpenInput(doc, options);
    // A file qpdf had to repair opens, with what qpdf said of it.
    PrintReadWarnings(session, options.input);
    uint32_t count = 0;
    try {
        count = doc.GetPageCount();
    } catch (const GLIB_Exception& e) {
        throw Failure{options.input + ": damaged beyond repair (its pages cannot be read)", Detail(e)};
    }
    if (options.page && *options.page > count)
        throw Failure{options.input + ": no page " + std::to_string(*options.page) + " (the file has " +
                      std::to_string(count) + (count == 1 ? " page)" : " pages)")};

    Trapper trapper(options, doc);
    trapper.ReadSettings();
    for (uint32_t i = 0; i < count; ++i)
        if (!options.page || *options.page == i + 1)
            trapper.TrapPage(i, count, log);
    if (VXT_Progress::Interrupted())
        throw Failure{options.input + ": interrupted; nothing written"};
    SaveBeside(doc, options.output, options.input);
    PrintReadWarnings(session, options.input);
    trapper.SaveDisplayPages();
    trapper.SavePlates();
    trapper.SavePlatePictures();

    const Totals& totals = trapper.GetTotals();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %u page%s trapped, %u left as %s, %ld trap%s made, %ld object%s set to overprint, %.2f s\n",
                options.output.c_str(), totals.trapped, totals.trapped == 1 ? "" : "s", totals.left,
                totals.left == 1 ? "it was" : "they were", totals.traps, totals.traps == 1 ? "" : "s",
                totals.overprinted, totals.overprinted == 1 ? "" : "s", seconds);
    return totals.left > 0 ? kExitPagesLeft : kExitTrapped;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    try {
        options = Parse(argc, argv);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "vxtrap: %s\n%sRun \"vxtrap --help\" for the options.\n", error.reason.c_str(), kUsage);
        return kExitUsage;
    }
    if (options.help) {
        std::printf("%s\n%s", kUsage, kHelp);
        return 0;
    }
    if (options.version) {
        std::printf("vxtrap %s, the batch trapping front end\n", VXTRAP_VERSION);
        return 0;
    }
    try {
        return Run(options);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "vxtrap: %s\n", error.reason.c_str());
        return kExitUsage;
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", failure.line.c_str());
        if (options.verbose && !failure.detail.empty())
            std::fprintf(stderr, "%s: detail: %s\n", failure.line.substr(0, failure.line.find(": ")).c_str(),
                         failure.detail.c_str());
    } catch (const GLIB_Exception& e) {
        std::fprintf(stderr, "%s: internal error\n", options.input.c_str());
        if (options.verbose)
            std::fprintf(stderr, "%s: detail: %s\n", options.input.c_str(), Detail(e).c_str());
    } catch (const GLIB_FatalException& e) {
        std::fprintf(stderr, "%s: internal error\n", options.input.c_str());
        if (options.verbose)
            std::fprintf(stderr, "%s: detail: %s\n", options.input.c_str(),
                         OneLine(GLIB_WideToNarrow(e.GetText())).c_str());
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: out of memory\n", options.input.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: internal error\n", options.input.c_str());
        if (options.verbose)
            std::fprintf(stderr, "%s: detail: %s\n", options.input.c_str(), e.what());
    }
    return kExitFailure;
}
