// vxtrap: traps PDF files from the command line with the operation lists the
// trapping plug-in runs. Run "vxtrap --help" for the options.
//
// Each page of INPUT.pdf gets the factory entries named by --run (TrapPage by
// default), each entry one run with its rollback; a page the engine refuses
// by design is left as it was and named on a warning line. The trapped copy
// is written to a temporary file beside OUTPUT.pdf and renamed, so a failed
// or cancelled run leaves no half-written file.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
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
#include "TPDF/TPDF_ColorantDetails.h"
#include "TPDF/TPDF_GetPageTrappingInfo.h"
#include "TPDF/TPDF_PageTrapInfo.h"
#include "TPDF/TPDF_TrapSetFile.h"
#include "TPDF/TPDF_TrappingInfo.h"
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
    "  --params FILE        trap with the trap set of FILE (a trap-set file)\n"
    "                       instead of the page's own or the default set\n"
    "  --details FILE       the trapping details (colorants, their order and ink\n"
    "                       types) of FILE instead of the page's own\n"
    "  --width W            trap width in points (0 < W <= 100), over the set\n"
    "  --shaping            Trap Shaping \"Automatic\" (default off), over the set\n"
    "  --page-time S        a page not done within S seconds is put back and\n"
    "                       left as it was, with a warning, and the next page\n"
    "                       goes on (default no limit)\n"
    "  --display-options LIST\n"
    "                       comma-separated: hide-transparent, hide-traps,\n"
    "                       show-overprint, show-traps; the base page and the\n"
    "                       overlay are written beside OUTPUT.pdf as\n"
    "                       OUTPUT-base.pdf and OUTPUT-overlay.pdf\n"
    "  --password PW        password that opens INPUT.pdf when it is encrypted\n"
    "  --quiet              no progress lines\n"
    "  --verbose            show the libraries' log lines as they come\n"
    "  --log FILE           append the libraries' log lines to FILE\n"
    "  --help               print this help and exit\n"
    "  --version            print the version and exit\n"
    "\n"
    "Progress goes to standard error, warnings as \"warning:\" lines; standard\n"
    "output ends with a summary line: pages trapped and left as they were,\n"
    "traps made, objects set to overprint, seconds. Without --verbose or --log\n"
    "each page prints only the counts of its log lines.\n"
    "\n"
    "Exit status: 0 when every page was trapped, 3 when the copy was saved with\n"
    "pages the engine refuses (or --page-time stopped) left as they were, 1 for\n"
    "a failure or Ctrl-C\n"
    "(nothing saved), 2 for a wrong command line.\n";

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

// OUTPUT.pdf with a suffix before its extension: OUTPUT-base.pdf.
std::string Beside(const std::string& output, const std::string& suffix)
{
    const std::size_t slash = output.find_last_of('/');
    const std::size_t dot = output.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return output + suffix;
    return output.substr(0, dot) + suffix + output.substr(dot);
}

// Saves the document to a new temporary file beside the target and renames
// it; nothing is left behind when saving fails or Ctrl-C came first.
void SaveBeside(CPDF_Doc& doc, const std::string& target)
{
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        throw Failure{target + ": could not be created (" + std::strerror(errno) + ")"};
    ::close(fd);
    try {
        // At least PDF 1.3, whose overprint mode and graphics-state
        // dictionaries the traps use (a higher version stays).
        doc.SaveAs(GFIL_FileSpec(temporary), kSaveAtLeastPdf13);
    } catch (const GLIB_Exception& e) {
        ::unlink(temporary.c_str());
        throw Failure{target + ": could not be written: " + Narrow(e)};
    }
    if (VXT_Progress::Interrupted()) {
        ::unlink(temporary.c_str());
        throw Failure{target + ": not written: interrupted"};
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        throw Failure{target + ": could not be written (" + reason + ")"};
    }
}

std::string TimeLimitWarning(uint32_t number, double seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", seconds);
    return "page " + std::to_string(number) + " left as it was: not done within " + text + " s (--page-time)";
}

struct Totals {
    uint32_t trapped = 0;
    uint32_t left = 0;
    long traps = 0;
    long overprinted = 0;  // objects set to overprint
};

class Trapper {
public:
    Trapper(const Options& options, CPDF_Doc& doc)
        : m_Options(options), m_Doc(doc), m_Progress(options.quiet),
          m_Factory(GLOB_Object(), GLOB_Object(), GLOB_Object(), std::make_shared<FONT_ResourceContext>())
    {
        VXT_SetOperationTexts(m_Factory);
        m_Progress.SetPageTimeLimit(options.pageTime);
    }

    void ReadSettings()
    {
        std::string error;
        if (m_Options.params.empty() &&
            std::find(m_Options.entries.begin(), m_Options.entries.end(), "KeepAway") != m_Options.entries.end())
            throw Failure{"KeepAway: needs the keep-away trap set of --params FILE"};
        if (!m_Options.params.empty()) {
            m_FileParameters.emplace(nullptr);
            if (!TPDF_ReadTrapSetFile(GFIL_FileSpec(m_Options.params), *m_FileParameters, &error))
                throw Failure{m_Options.params + ": not a trap-set file", OneLine(error)};
        }
        if (!m_Options.details.empty()) {
            m_FileDetails.emplace(nullptr);
            if (!TPDF_ReadTrappingDetailsFile(GFIL_FileSpec(m_Options.details), *m_FileDetails, &error))
                throw Failure{m_Options.details + ": not a trapping-details file", OneLine(error)};
        }
    }

    void TrapPage(uint32_t index, VXT_LogFilter& log)
    {
        try {
            TrapPageOrThrow(index, log);
        } catch (const GLIB_Exception& e) {
            // A page that cannot even be set up for a run.
            throw Failure(m_Options.input + ": page " + std::to_string(index + 1) + ": " + Narrow(e));
        }
    }

private:
    void TrapPageOrThrow(uint32_t index, VXT_LogFilter& log)
    {
        const uint32_t number = index + 1;
        m_Progress.BeginPage(number);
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
        // The page as it came, for a refusal after an earlier entry changed it.
        const TINF_TrapperMemento start = list.CreateTrapperMemento();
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
        TINF_CommandRun run(list, &m_Progress);
        run.SetStartHook(
            [this](std::size_t, const GNRC_Operation& op) { m_Progress.BeginOperation(op.GetName()); });
        long traps = 0;
        long overprinted = 0;
        std::vector<std::string> warnings;
        bool refused = false;
        for (std::size_t e = 0; e < m_Options.entries.size(); ++e) {
            const std::string& name = m_Options.entries[e];
            const TINF_OperationList ops = VXT_FindEntry(name)->build(job);
            TINF_RunStatus status;
            try {
                status = run.Run(ops);
            } catch (const GLIB_Exception& error) {
                // An operation may pass the time limit's cancel on as a
                // failure of its own: the page is put back all the same (the
                // run put back what it changed, earlier entries' runs are
                // undone here).
                if (m_Progress.TimedOut()) {
                    if (e > 0)
                        list.RestoreTrapperMemento(start);
                    warnings.push_back(TimeLimitWarning(number, m_Options.pageTime));
                    refused = true;
                    break;
                }
                if (error.GetCode() != kUnsupportedInput && error.GetCode() != kUnsupportedColour)
                    throw Failure{m_Options.input + ": page " + std::to_string(number) + ", " +
                                  OperationName(ops, run.GetStoppedAt()) + ": " + Narrow(error)};
                // The run put back what it changed; earlier entries' runs
                // are undone here.
                if (e > 0)
                    list.RestoreTrapperMemento(start);
                warnings.push_back("page " + std::to_string(number) + " left as it was: " + Narrow(error));
                refused = true;
                break;
            } catch (const GLIB_FatalException& error) {
                throw Failure(m_Options.input + ": page " + std::to_string(number) + ", " +
                              OperationName(ops, run.GetStoppedAt()) + ": " +
                              OneLine(GLIB_WideToNarrow(error.GetText())));
            }
            if (m_Progress.TimedOut() && !VXT_Progress::Interrupted()) {
                // A cancelled run put back what it changed; an operation
                // that took the cancel as a stop may have kept part of its
                // work, and earlier entries' runs are undone here.
                if (e > 0 || status != TINF_RunStatus::Cancelled)
                    list.RestoreTrapperMemento(start);
                warnings.push_back(TimeLimitWarning(number, m_Options.pageTime));
                refused = true;
                break;
            }
            for (const TINF_RunMessage& message : run.GetMessages())
                warnings.push_back("page " + std::to_string(number) + ": " + message.text);
            if (status == TINF_RunStatus::Cancelled)
                throw Failure{m_Options.input + ": page " + std::to_string(number) + ", " +
                              OperationName(ops, run.GetStoppedAt()) + ": interrupted"};
            if (status != TINF_RunStatus::Done)
                throw Failure{m_Options.input + ": page " + std::to_string(number) + ", " +
                              OperationName(ops, run.GetStoppedAt()) + ": " + TINF_CommandRun::MessageText(14027)};
            traps += run.GetResults().GetInteger(TINF_KeyNumTrapped, 0);
            overprinted += run.GetResults().GetInteger(TINF_KeyNumSetToOverprint, 0);
            if (name == "SeparatePage" && job.separated.IsValid()) {
                m_Plates[index] = job.separated;
                if (!m_Options.platesDir.empty())
                    m_Pictures.push_back({job.separated, "page" + std::to_string(number) +
                                                             (trappedYet ? "-trapped-" : "-")});
            }
            trappedYet = trappedYet || name == "TrapPage";
        }
        if (refused)
            m_Progress.EndPage();
        else
            m_Progress.FinishPage();
        if (refused) {
            ++m_Totals.left;
        } else {
            // The page keeps the trapping information it was trapped with,
            // as the plug-in's pages do.
            TPDF_PageTrapInfo(page).SetTrappingInfo(info);
            ++m_Totals.trapped;
            m_Totals.traps += traps;
            m_Totals.overprinted += overprinted;
        }
        for (const std::string& warning : warnings)
            std::fprintf(stderr, "warning: %s\n", warning.c_str());
        const std::string counts =
            log.TakeLine("page " + std::to_string(number), m_Options.logFile.empty() ? "--verbose shows them" : "");
        if (!counts.empty() && !m_Options.verbose)
            std::fprintf(stderr, "%s\n", counts.c_str());
        if (!job.basePage.GetDoc().IsSameDoc(m_Doc) && job.basePage.IsValid())
            m_BasePage = job.basePage;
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
    // The base page and the overlay of the last page that made them.
    void SaveDisplayPages()
    {
        if (!m_BasePage.IsValid())
            return;
        CPDF_Doc base = m_BasePage.GetDoc();
        SaveBeside(base, Beside(m_Options.output, "-base"));
        CPDF_Doc overlay = m_BasePage.GetSource().GetDoc();
        if (m_BasePage.GetSource().IsValid() && !overlay.IsSameDoc(base))
            SaveBeside(overlay, Beside(m_Options.output, "-overlay"));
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
            SaveBeside(plates, target);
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
        SaveBeside(all, target);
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
            SaveBeside(plates, file);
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
    if (::access(options.input.c_str(), F_OK) != 0)
        throw Failure{options.input + ": no such file"};
    try {
        // Read only: the trapped copy goes to OUTPUT.pdf, and a writable
        // open would refuse a file the user may only read and raise an old
        // header (%PDF-1.0 to 1.2) in INPUT.pdf itself.
        doc.Open(GFIL_FileSpec(options.input), 0, options.password);
    } catch (const GLIB_Exception& e) {
        // The host's error code travels as the exception's first parameter.
        if (e.GetParameterCount() > 0 && e.GetParameter(0) == std::to_wstring(static_cast<long long>(HOST_kErrBadPassword)))
            throw Failure(options.input + ": " +
                              (options.password.empty() ? "a password is needed (--password)" : "wrong password"),
                          Narrow(e));
        // The object layer's refusal of a file without a PDF header.
        if (e.GetCode() == kNotAPdf)
            throw Failure{options.input + ": not a PDF file", Narrow(e)};
        throw Failure{options.input + ": " + Narrow(e)};
    }
}

int Run(const Options& options)
{
    if (SameFile(options.input, options.output))
        throw UsageError{"OUTPUT.pdf is INPUT.pdf: write the trapped copy to another file"};
    if (IsFolder(options.output))
        throw Failure{options.output + ": is a folder; OUTPUT.pdf needs a file name"};
    std::FILE* logFile = nullptr;
    if (!options.logFile.empty() && !(logFile = std::fopen(options.logFile.c_str(), "a")))
        throw Failure{options.logFile + ": could not be opened (" + std::strerror(errno) + ")"};
    struct CloseLog {
        std::FILE* file;
        ~CloseLog()
        {
            if (file)
                std::fclose(file);
        }
    } closeLog{logFile};
    VXT_LogFilter log(options.verbose, logFile);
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
    for (const std::string& warning : session.TakeReadWarnings())
        std::fprintf(stderr, "warning: %s\n", OneLine(warning).c_str());
    const uint32_t count = doc.GetPageCount();
    if (options.page && *options.page > count)
        throw Failure{options.input + ": no page " + std::to_string(*options.page) + " (the file has " +
                      std::to_string(count) + (count == 1 ? " page)" : " pages)")};

    Trapper trapper(options, doc);
    trapper.ReadSettings();
    for (uint32_t i = 0; i < count; ++i)
        if (!options.page || *options.page == i + 1)
            trapper.TrapPage(i, log);
    if (VXT_Progress::Interrupted())
        throw Failure{options.input + ": interrupted; nothing written"};
    SaveBeside(doc, options.output);
    for (const std::string& warning : session.TakeReadWarnings())
        std::fprintf(stderr, "warning: %s\n", OneLine(warning).c_str());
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
            std::fprintf(stderr, "  %s\n", failure.detail.c_str());
    } catch (const GLIB_Exception& e) {
        std::fprintf(stderr, "%s: %s\n", options.input.c_str(), Narrow(e).c_str());
    } catch (const GLIB_FatalException& e) {
        std::fprintf(stderr, "%s: %s\n", options.input.c_str(), OneLine(GLIB_WideToNarrow(e.GetText())).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", options.input.c_str(), e.what());
    }
    return kExitFailure;
}
