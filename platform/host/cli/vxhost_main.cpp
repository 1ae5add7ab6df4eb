// vxhost: runs the stand-in host and drives it through its tables, as a
// plug-in would: opens a PDF, lists its pages with their boxes, saves it.
// Run "vxhost --help" for the options.
#include "COSF/COSF_PDFLibrary.h"
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_CosCalls5.h"
#include "PDFL/PDFL_CosObj.h"
#include "PDFL/PDFL_HostBinding.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "host/HOST_DialogScript.h"
#include "host/HOST_LogTally.h"
#include "host/HOST_PDModelTable.h"
#include "host/HOST_PageDrawing.h"
#include "host/HOST_PluginLoader.h"
#include "host/HOST_ScriptedOperator.h"
#include "host/HOST_Session.h"
#include "vxhost_dialogpng.h"
#include "vxhost_list.h"
#include "vxhost_link.h"
#include "vxhost_pageview.h"
#include "vxhost_plugins.h"
#include "vxhost_progress.h"

#include "GLIB/GLIB_Exception.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <utility>

#ifndef VXHOST_PLUGIN_DIR
#define VXHOST_PLUGIN_DIR "lib/vaxo/plug-ins"
#endif
#ifndef VXHOST_VERSION
#define VXHOST_VERSION "1.0"
#endif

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
    bool verbose = false;
    std::string logFile;  // --log: where the plug-ins' log and debug lines go
    std::vector<std::string> plugins;
    bool debug = false;
    std::optional<std::pair<std::uint16_t, std::uint16_t>> hostVersion;
    std::string language;
    bool readOnlyHost = false;
    // Menu items to choose, tool buttons to press and actions on floating
    // dialogs, in command-line order.
    struct Command
    {
        enum Kind
        {
            kMenu,
            kButton,
            kDialog,
            kPage,
            kLink
        };
        Kind kind;
        std::string name;
        HOST_DialogAction action;
        VXHOST_PageAction page;
        std::pair<std::int32_t, std::int32_t> link{};  // page and link, from 1
    };
    VXHOST_PageViewOptions pageView;
    std::vector<Command> commands;
    HOST_DialogScript script;
    bool dialogDefaults = false;
    bool list = false;  // --list: the names of menu items, tool buttons and open dialogs
    std::vector<VXHOST_DialogPicture> dialogPictures;
    bool help = false;
    bool version = false;

    bool Secures() const { return userPassword || ownerPassword || restrictions; }
};

const char kUsage[] = "usage: vxhost [OPTIONS] INPUT.pdf\n       vxhost --plugin PLUGIN.api [OPTIONS] [INPUT.pdf]\n";

const char kHelp[] =
    "Opens a PDF through the stand-in host's document tables, prints its PDF\n"
    "version, page count and permissions, lists each page's rotation and boxes\n"
    "and, with --save, writes a full copy of the document.\n"
    "\n"
    "Options:\n"
    "  --password PW        password that opens INPUT.pdf when it is encrypted\n"
    "                       (the user or the owner password)\n"
    "  --save OUTPUT.pdf    write a copy of the document to OUTPUT.pdf; without\n"
    "                       security options an encrypted input stays encrypted\n"
    "                       with its own passwords\n"
    "  --user-password U    encrypt the copy (AES-256); U is needed to open it\n"
    "  --owner-password O   encrypt the copy; O opens it with every right (without\n"
    "                       it, the user password, or a random one when there is\n"
    "                       none, becomes the owner password)\n"
    "  --no-print           encrypt the copy and forbid printing it\n"
    "  --no-edit            encrypt the copy and forbid changing its content\n"
    "  --no-copy            encrypt the copy and forbid copying text and graphics\n"
    "  --no-notes           encrypt the copy and forbid adding or changing\n"
    "                       annotations and form fields\n"
    "  --verbose            on an error, print its full description as well (code,\n"
    "                       message, source file and line), and print the log\n"
    "                       lines of the plug-ins and their engines (without it\n"
    "                       each step that logged prints one line with their\n"
    "                       count by kind)\n"
    "  --log FILE           write the plug-ins' log and debug lines to FILE\n"
    "  --plugin PATH        load the plug-in library PATH (repeatable); a name\n"
    "                       without a path, such as Trapwright, is NAME.api in\n"
    "                       the installed plug-ins' folder\n"
    "                       (PREFIX/" VXHOST_PLUGIN_DIR "): its\n"
    "                       start-up runs before INPUT.pdf is opened, its\n"
    "                       notifications and unload after; the host's alerts go\n"
    "                       to standard error\n"
    "  --debug              offer the plug-ins the host's debugger window: their\n"
    "                       debug lines go to standard error\n"
    "  --menu NAME          choose the plug-ins' menu item NAME (its host name, such\n"
    "                       as VAXO_Trapwright:VAXO:TRPR_TrapEditorToolMenu;\n"
    "                       repeatable) on INPUT.pdf, after\n"
    "                       listing its pages and before saving\n"
    "  --button NAME        press the plug-ins' tool button NAME (its host name, such\n"
    "                       as VAXO:TRPR_TrapViewerToolButton; repeatable)\n"
    "  --follow-link PAGE:N follow the N-th link of page PAGE of the front document\n"
    "                       as a click on it would (a link to another file: the\n"
    "                       host announces the action, opens the file at the\n"
    "                       link's page, on hosts above 5.0 in place of the\n"
    "                       document that holds the link, and reports it done)\n"
    "  --press DIALOG:ITEM[+alt|+shift|+ctrl]\n"
    "                       press item ITEM of the open floating dialog DIALOG\n"
    "                       (such as VAXO:TrapEditor:1317+alt) with the keys held\n"
    "  --set DIALOG:ITEM=VALUE\n"
    "                       type or choose VALUE in an item of a floating dialog\n"
    "  --click DIALOG:ITEM:X,Y[+alt|+shift|+ctrl|+right]\n"
    "                       click a user item, or a list whose entries the plug-in\n"
    "                       draws, at X,Y (item coordinates)\n"
    "  --drag DIALOG:ITEM:X1,Y1:X2,Y2[+alt|+shift|+ctrl]\n"
    "                       drag in a user item from X1,Y1 to X2,Y2\n"
    "  --show DIALOG        print the texts the open floating dialog DIALOG shows\n"
    "                       to standard output, one line an item as DIALOG:ITEM KIND:\n"
    "                       TEXT (KIND text, edit, button, check on|off, list, ...;\n"
    "                       \"disabled\" after it when it is), a list's entries on\n"
    "                       lines DIALOG:ITEM #N[ selected]: TEXT after it; of a\n"
    "                       tool button, \"BUTTON button[ on|off]: TIP\", on or off\n"
    "                       for a switch\n"
    "                       (--menu, --button and these five run in command-line\n"
    "                       order; an unknown dialog or item, a disabled item or a\n"
    "                       refused value is one line and exit status 1)\n"
    "  --dialog-script FILE answer the plug-ins' modal dialogs, message boxes, file\n"
    "                       dialogs, colour pickers, popup menus and progress from\n"
    "                       FILE, in order (see below)\n"
    "  --dialog-defaults    confirm with its default item whatever the script leaves\n"
    "                       unanswered (a file dialog is cancelled)\n"
    "%s"
    "%s"
    "%s"
    "  --host-version M.N   the viewer version the host reports (default 5.0)\n"
    "  --language CODE      the host's language code (default ENU)\n"
    "  --host-read-only     the host answers that it cannot edit documents (its\n"
    "                       configuration \"CanEdit\" is false)\n"
    "  --help               print this help and exit\n"
    "  --version            print the version and exit\n"
    "\n"
    "The security options need --save. Exit status: 0 on success, 1 when the file\n"
    "could not be opened, read or saved or a plug-in could not be loaded, 2 for a\n"
    "wrong command line.\n"
    "\n"
    "Message boxes go to standard error as \"error: \", \"warning: \" or \"note: \" and\n"
    "their text; an error box while the commands run ends the run (exit status 1,\n"
    "nothing saved). A modal dialog, a box with a choice or a file dialog that\n"
    "nothing answers ends the run the same way, with one line naming it.\n"
    "\n"
    "A plug-in's long run prints its progress on standard error, each operation\n"
    "as it starts and its whole per cent while its progress dialog shows, as\n"
    "\"NAME: N%%\" (each value once). Ctrl-C presses the running dialog's Cancel\n"
    "(or Stop); the run then ends with the line \"cancelled\" (exit status 1,\n"
    "nothing saved). A second Ctrl-C ends vxhost at once.\n"
    "\n"
    "The dialog script: one answer a line, in the order the plug-ins ask; '#'\n"
    "starts a comment.\n"
    "  dialog NAME                      the next modal dialog, by name; then\n"
    "    set ITEM=VALUE                 an item's value: text, number, on/off, or a\n"
    "                                   list entry by its text or #N (from 0)\n"
    "    cell ITEM:ROW:COLUMN=VALUE     a cell of a table item (row 0: the header)\n"
    "    press ITEM[+alt|+shift|+ctrl]  the item pressed; a dialog it leaves open\n"
    "                                   takes the next entry of the same name\n"
    "    try-set ITEM=VALUE, try-cell ITEM:ROW:COLUMN=VALUE\n"
    "                                   as set and cell, but a refused value is\n"
    "                                   one line and the script goes on\n"
    "  box ok|cancel|yes|no|abort|retry|ignore    the next message box's button\n"
    "  file PATH | file cancel          the next file dialog (a relative PATH is\n"
    "                                   in the folder the dialog opens at)\n"
    "  color R G B | color cancel       the next colour picker (0-65535 each)\n"
    "  menu N[,N...] | menu cancel      the next popup menu: positions from 0\n"
    "  cancel N                         press Cancel (or Stop) at the N-th\n"
    "                                   progress line, as Ctrl-C would\n"
    "  stop N                           press Stop (or Cancel) at the N-th\n"
    "                                   progress line; the run goes on\n"
    "A malformed line is a usage error naming its line (exit status 2) before\n"
    "anything runs.\n";

// A wrong command line: the reason, printed before the usage line.
struct UsageError
{
    std::string reason;
};

Options Parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw UsageError{arg + " needs a value"};
            return argv[++i];
        };
        std::optional<VXHOST_PageAction> pageAction;
        bool pageViewOption = false;
        try
        {
            pageViewOption = VXHOST_ParsePageViewOption(arg, value, options.pageView, &pageAction);
        }
        catch (const VXHOST_PageViewUsage& error)
        {
            throw UsageError{error.reason};
        }
        if (pageViewOption)
        {
            if (pageAction)
                options.commands.push_back({Options::Command::kPage, arg + " " + argv[i], {}, *pageAction});
        }
        else if (arg == "--password")
            options.password = value();
        else if (arg == "--save")
            options.output = value();
        else if (arg == "--user-password")
            options.userPassword = value();
        else if (arg == "--owner-password")
            options.ownerPassword = value();
        else if (arg == "--no-print")
            options.restrictions |= HOST_kPermPrint;
        else if (arg == "--no-edit")
            options.restrictions |= HOST_kPermEdit;
        else if (arg == "--no-copy")
            options.restrictions |= HOST_kPermCopy;
        else if (arg == "--no-notes")
            options.restrictions |= HOST_kPermEditNotes;
        else if (arg == "--verbose")
            options.verbose = true;
        else if (arg == "--log")
            options.logFile = value();
        else if (arg == "--plugin")
            options.plugins.push_back(value());
        else if (arg == "--debug")
            options.debug = true;
        else if (arg == "--menu")
            options.commands.push_back({Options::Command::kMenu, value(), {}, {}});
        else if (arg == "--button")
            options.commands.push_back({Options::Command::kButton, value(), {}, {}});
        else if (arg == "--follow-link")
        {
            std::string text = value();
            auto place = VXHOST_ParseLinkPlace(text);
            if (!place)
                throw UsageError{"--follow-link " + text + ": needs PAGE:N, the N-th link of page PAGE (both from 1)"};
            options.commands.push_back({Options::Command::kLink, "--follow-link " + text, {}, {}, *place});
        }
        else if (arg == "--press" || arg == "--set" || arg == "--click" || arg == "--drag" || arg == "--show")
        {
            std::string text = value();
            try
            {
                HOST_DialogAction action = HOST_DialogScript::ParseAction(arg.substr(2), text);
                options.commands.push_back({Options::Command::kDialog, action.dialog, action, {}});
            }
            catch (const HOST_DialogScriptError& error)
            {
                throw UsageError{arg + " " + text + ": " + error.message};
            }
        }
        else if (arg == "--dialog-script")
        {
            std::string path = value();
            std::ifstream file(path, std::ios::binary);
            if (!file)
                throw UsageError{path + ": the dialog script cannot be read"};
            std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            try
            {
                options.script = HOST_DialogScript::Parse(text);
            }
            catch (const HOST_DialogScriptError& error)
            {
                throw UsageError{path + ":" + std::to_string(error.line) + ": " + error.message};
            }
        }
        else if (arg == "--dialog-png")
        {
            std::string text = value();
            auto picture = VXHOST_ParseDialogPicture(text);
            if (!picture)
                throw UsageError{"--dialog-png " + text + ": needs DIALOG=FILE.png"};
            options.dialogPictures.push_back(*picture);
        }
        else if (arg == "--dialog-defaults")
            options.dialogDefaults = true;
        else if (arg == "--list")
            options.list = true;
        else if (arg == "--host-version")
        {
            std::string text = value();
            unsigned major = 0, minor = 0;
            char end = 0;
            if (std::sscanf(text.c_str(), "%u.%u%c", &major, &minor, &end) != 2 || major > 0xFFFF || minor > 0xFFFF)
                throw UsageError{"--host-version needs MAJOR.MINOR, such as 5.0"};
            options.hostVersion = std::pair{static_cast<std::uint16_t>(major), static_cast<std::uint16_t>(minor)};
        }
        else if (arg == "--language")
        {
            options.language = value();
            if (options.language.empty() || options.language.size() > 3)
                throw UsageError{"--language needs a code of one to three letters, such as ENU"};
        }
        else if (arg == "--host-read-only")
            options.readOnlyHost = true;
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg == "--version")
            options.version = true;
        else if (arg.size() > 1 && arg[0] == '-')
            throw UsageError{"unknown option " + arg};
        else if (!options.input.empty())
            throw UsageError{"one input file only (" + options.input + ", " + arg + ")"};
        else if (arg.empty())
            throw UsageError{"the input file name is empty"};
        else
            options.input = arg;
    }
    if (options.help || options.version)
        return options;
    if (options.input.empty() && options.plugins.empty())
        throw UsageError{"no input file"};
    if (options.Secures() && options.output.empty())
        throw UsageError{"the security options need --save"};
    if (!options.pageView.viewPng.empty() && options.input.empty())
        throw UsageError{"--view-png needs INPUT.pdf: it shows the front document's page view"};
    return options;
}

// A failure to report: the file it concerns and the plain reason; with
// --verbose, the full description of the exception behind it.
struct Failure
{
    std::string file;
    std::string reason;
    std::string detail;
};

bool IsFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// The folder part of a path, with its trailing '/'; empty for a bare name.
std::string FolderOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// What can be told about the files before the host reads anything.
void CheckFiles(const Options& options)
{
    if (IsFolder(options.input))
        throw Failure{options.input, "is a folder, not a PDF file", ""};
    if (options.output.empty())
        return;
    if (IsFolder(options.output))
        throw Failure{options.output, "is a folder; --save needs a file name", ""};
    std::string folder = FolderOf(options.output);
    if (!folder.empty() && !IsFolder(folder))
    {
        bool exists = folder.size() > 1 && Exists(folder.substr(0, folder.size() - 1));
        throw Failure{folder, exists ? "is not a folder" : "folder does not exist", ""};
    }
}

// The host error code that an exception of the host-call layer carries.
HOST_ErrorCode HostCode(const GLIB_Exception& e)
{
    if (e.GetParameterCount() == 0)
        return HOST_kNoError;
    std::wstring text = e.GetParameter(0);
    wchar_t* end = nullptr;
    long value = std::wcstol(text.c_str(), &end, 10);
    return !text.empty() && end && *end == L'\0' ? static_cast<HOST_ErrorCode>(value) : HOST_kNoError;
}

std::string HostText(HOST_ErrorCode code)
{
    char text[512] = "";
    PDFL_ASCall4(code, text, sizeof text);
    text[sizeof text - 1] = '\0';
    std::string reason = text[0] ? text : "failed";
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

// A plain reason for a host error met while reading (opening, listing) or writing.
std::string Reason(HOST_ErrorCode code, bool writing, const Options& options)
{
    switch (code)
    {
    case HOST_kErrFileNotFound:
        return writing ? "could not be created" : "no such file";
    case HOST_kErrBadPassword:
        return options.password.empty() ? "a password is needed (--password)" : "wrong password";
    case HOST_kErrPDFSyntax:
        return "not a PDF file";
    case HOST_kErrBadPDF:
        return "damaged beyond repair";
    case HOST_kErrFileBusy:
        return "the file is in use or locked";
    case HOST_kErrDiskFull:
        return "the disk is full";
    case HOST_kErrFileRead:
        return "could not be read";
    case HOST_kErrFileWrite:
    case HOST_kErrFileOther:
        return writing ? "could not be written" : "could not be read";
    default:
        return HostText(code);
    }
}

std::string Describe(const GLIB_Exception& e)
{
    std::ostringstream text;
    e.Describe(text);
    return text.str();
}

// For --verbose: the host's own code of an error it raised, where in the host
// it was raised and what the host was told there (qpdf's account of a damaged
// file), as a line in front of the coded description.
std::string RaiseDetail(HOST_Session& host, HOST_ErrorCode code)
{
    const HOST_ErrorFrameStack::RaiseSite& site = host.Frames().LastRaiseSite();
    std::ostringstream text;
    text << "host error " << code << " (system " << HOST_ErrorSystem(code) << ", error " << HOST_ErrorNumber(code)
         << ")";
    if (site.code == code && !site.file.empty())
    {
        std::size_t slash = site.file.find_last_of('/');
        text << " raised at " << site.file.substr(slash == std::string::npos ? 0 : slash + 1) << ":" << site.line;
        if (!site.cause.empty())
            text << ": " << site.cause;
    }
    return text.str() + "\n  ";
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

// The permission flags of a PDF by name: what is allowed, then what is not.
std::string PermissionNames(std::uint32_t word)
{
    static const std::pair<std::uint32_t, const char*> kFlags[] = {
        {HOST_kPermPrint, "print"}, {HOST_kPermEdit, "modify"}, {HOST_kPermCopy, "copy"},
        {HOST_kPermEditNotes, "annotate"}};
    std::string allowed, denied;
    for (auto [bit, name] : kFlags)
    {
        std::string& list = (word & bit) ? allowed : denied;
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    std::string text = allowed.empty() ? "none" : allowed;
    if (!denied.empty() && !allowed.empty())
        text += " (not " + denied + ")";
    return text;
}

void ListPages(HOST_PDDoc doc, const std::string& name)
{
    std::uint16_t major = 0, minor = 0;
    PDFL_PDCall81(doc, &major, &minor);
    std::int32_t count = PDFL_PDCall83(doc);
    std::printf("%s: PDF %u.%u, %d page%s, permissions: %s\n", name.c_str(), major, minor, count,
                count == 1 ? "" : "s", PermissionNames(static_cast<std::uint32_t>(PDFL_PDCall114(doc))).c_str());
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

// True when the document was opened from an encrypted file: only an
// unencrypted file gives every right to an empty password.
bool IsEncrypted(HOST_PDDoc doc)
{
    char empty[1] = "";
    return (PDFL_PDCall108(doc, 1, empty) & HOST_kPDAccessOwner) == 0;
}

void Save(HOST_PDDoc doc, const Options& options)
{
    bool keepsEncryption = !options.Secures() && IsEncrypted(doc);
    if (options.Secures())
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
    try
    {
        PDFL_PDCall297(doc, &record);
    }
    catch (...)
    {
        PDFL_ASCall25(PDFL_ASCall21(), record.path);
        throw;
    }
    PDFL_ASCall25(PDFL_ASCall21(), record.path);
    const char* note = options.Secures()   ? " (encrypted, AES-256)"
                       : keepsEncryption ? " (still encrypted: the input's passwords open it)"
                                         : "";
    std::printf("saved %s%s\n", options.output.c_str(), note);
}

int Report(const Failure& failure, const Options& options)
{
    // A run that a box already explained ends without a line of its own.
    if (!failure.file.empty())
        std::fprintf(stderr, "%s: %s\n", failure.file.c_str(), failure.reason.c_str());
    else if (!failure.reason.empty())
        std::fprintf(stderr, "%s\n", failure.reason.c_str());
    if (options.verbose && !failure.detail.empty())
        std::fprintf(stderr, "  %s\n", failure.detail.c_str());
    return 1;
}

const char* AlertKind(std::int32_t kind)
{
    switch (kind)
    {
    case 1: return "error";
    case 2: return "warning";
    case 3: return "note";
    default: return "alert";
    }
}

// The log lines of the plug-ins and their engines, counted by kind, and
// whether they are printed (then they are not summed up).
HOST_LogTally& PluginLog()
{
    static HOST_LogTally tally;
    return tally;
}
bool gPluginLogShown = false;

// The plug-ins always get the host's debugger window: what reaches it is
// counted. Log lines (a kind such as "Error" after the time stamp) are
// printed with --verbose or --debug, other debug lines with --debug only; the
// plug-ins write both to the --log file, and without --log or --debug to no
// file at all.
void SetUpPluginLog(HOST_ViewerModel& viewer, const Options& options)
{
    if (!options.logFile.empty())
        ::setenv("VX_DEBUG_LOG", options.logFile.c_str(), 1);
    else if (!options.debug)
        ::setenv("VX_DEBUG_LOG", "/dev/null", 1);
    const bool showLog = options.verbose || options.debug, showDebug = options.debug;
    gPluginLogShown = showLog;
    viewer.EnableDebugWindow([showLog, showDebug, pending = std::string()](const char* text) mutable {
        // A debug line arrives as time stamp, indentation and the line with CR LF.
        pending += text;
        if (pending.size() < 2 || pending.compare(pending.size() - 2, 2, "\r\n") != 0)
            return;
        pending.replace(pending.size() - 2, 2, "\n");
        if (PluginLog().CountDebugLine(pending) ? showLog : showDebug)
            std::fputs(pending.c_str(), stderr);
        pending.clear();
    });
}

// A note or warning alert shown during the current step after a plug-in
// logged an error in it: the plug-in's report of a failure.
bool gStepFailed = false;

// An alert's text on one line: each line break, with the spaces around it,
// becomes one space.
std::string OneLine(const std::string& text)
{
    std::string line;
    std::size_t i = 0;
    while (i < text.size())
    {
        std::size_t end = text.find_first_of("\r\n", i);
        if (end == std::string::npos)
        {
            line += text.substr(i);
            break;
        }
        std::size_t before = end;
        while (before > i && (text[before - 1] == ' ' || text[before - 1] == '\t'))
            --before;
        line += text.substr(i, before - i);
        i = text.find_first_not_of(" \t\r\n", end);
        if (i == std::string::npos)
            break;
        if (!line.empty())
            line += ' ';
    }
    return line;
}

// A step in which a plug-in logged an error and then showed an alert failed:
// the alert said why, on its line, and the run ends (exit status 1) without
// the count of the log lines. (An alert before the error lines, or error
// lines alone, are no failure: engines log errors on pages that come out
// fine.)
void CheckPluginFailure()
{
    const bool failed = gStepFailed;
    gStepFailed = false;
    if (failed)
    {
        PluginLog().Clear();
        throw Failure{"", "", ""};
    }
}

// One line for the step, when the plug-ins logged during it.
void ReportPluginLog(const std::string& step)
{
    std::string line = PluginLog().TakeLine(step);
    if (!line.empty() && !gPluginLogShown)
        std::fprintf(stderr, "note: %s\n", line.c_str());
}

const char* BoxKind(HOST_OperatorBoxKind kind)
{
    switch (kind)
    {
    case HOST_kOperatorBoxError: return "error";
    case HOST_kOperatorBoxWarning: return "warning";
    default: return "note";
    }
}

// A run the operator ended (an unanswered dialog, a refused value, an error box).
void CheckOperator(HOST_ScriptedOperator& person)
{
    // A Ctrl-C that no running dialog took ends the run all the same.
    person.TakeInterrupt();
    if (!person.Ended())
        return;
    const std::string& reason = person.EndReason();
    std::size_t split = reason.find(": ");
    if (split == std::string::npos)
        throw Failure{"", reason, ""};
    throw Failure{reason.substr(0, split), reason.substr(split + 2), ""};
}

// The viewer's answers and where its alerts and debug lines go.
void SetUpViewer(HOST_Session& host, const Options& options, HOST_ScriptedOperator& person)
{
    person.Publish(host);
    person.SetBoxSink([](const HOST_ScriptedOperator::Box& box) {
        std::fprintf(stderr, "%s: %s\n", BoxKind(box.kind), box.text.c_str());
    });
    person.SetLineSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    HOST_ViewerModel& viewer = host.Viewer();
    if (options.hostVersion)
        viewer.SetVersion(options.hostVersion->first, options.hostVersion->second);
    // Hosts of version 7 and later have the menu "Advanced", where the
    // maker's shared tools menu hangs.
    if (viewer.Major() >= 7)
        viewer.Menus().AddStandardMenu("Advanced");
    if (!options.language.empty())
        viewer.SetLanguage(options.language);
    viewer.SetAlertSink([&person](const HOST_ViewerModel::Alert& alert) {
        // An error alert keeps its lines; a note or a warning, which may be
        // the one line of a failed step, is printed on one.
        const bool error = alert.kind == 1;
        const std::string text = error ? alert.text : OneLine(alert.text);
        std::fprintf(stderr, "%s: %s\n", AlertKind(alert.kind), text.c_str());
        if (error)
            person.ErrorShown();
        else if (PluginLog().CountOf(2) > 0)
            gStepFailed = true;
    });
    SetUpPluginLog(viewer, options);
}

// Chooses the menu items, presses the tool buttons and acts on the floating
// dialogs in order; a disabled or unknown one, and a run the operator ended,
// end the run.
void RunCommands(HOST_Session& host, const Options& options, HOST_ScriptedOperator& person,
                 const std::function<void(const Options::Command&)>& followLink)
{
    CheckOperator(person);
    person.SetCommandsRunning(true);
    gStepFailed = false;
    for (const Options::Command& command : options.commands)
    {
        // The host idles between commands: its idle procedures run.
        host.Viewer().RunIdleProcs();
        CheckOperator(person);
        std::string reason;
        if (command.kind == Options::Command::kLink)
        {
            if (!followLink)
                throw Failure{command.name, "no document is open", ""};
            followLink(command);
            CheckPluginFailure();
            ReportPluginLog(command.name);
            CheckOperator(person);
            continue;
        }
        if (command.kind == Options::Command::kPage)
        {
            HOST_ErrorCode raised = 0;
            const bool done = VXHOST_RunPageAction(host, command.page, &reason, &raised);
            CheckPluginFailure();
            ReportPluginLog(command.name);
            // A host error the tool's click raised ends the run, as one from a dialog does.
            if (raised)
                throw Failure{options.input, Reason(raised, false, options), RaiseDetail(host, raised)};
            CheckOperator(person);
            if (done)
                continue;
            throw Failure{command.name, reason, ""};
        }
        if (command.kind == Options::Command::kDialog && command.action.kind == HOST_DialogAction::kShow &&
            host.Viewer().ToolBars().FindByName(command.name))
        {
            // A tool button shows its tip, and its state when it is a switch.
            std::fputs(VXHOST_ToolButtonLine(host.Viewer().ToolBars(), command.name).c_str(), stdout);
            CheckPluginFailure();
            ReportPluginLog(command.name);
            CheckOperator(person);
            continue;
        }
        if (command.kind == Options::Command::kDialog)
        {
            std::string shown;
            // The dialog's procedures run from the viewer's event loop: a host
            // error they raise and do not catch ends there, as the run's failure.
            const HOST_ErrorCode raised = host.CallProtected([&] { reason = person.Act(command.action, &shown); });
            std::fputs(shown.c_str(), stdout);
            CheckPluginFailure();
            ReportPluginLog(command.name);
            if (raised)
                throw Failure{options.input, Reason(raised, false, options), RaiseDetail(host, raised)};
            CheckOperator(person);
            if (reason.empty())
                continue;
            std::size_t split = reason.find(": ");
            throw Failure{reason.substr(0, split), reason.substr(split + 2), ""};
        }
        const bool button = command.kind == Options::Command::kButton;
        const bool done = button ? host.Viewer().ToolBars().Press(command.name, &reason)
                                 : host.Viewer().Menus().Choose(command.name, &reason);
        CheckPluginFailure();
        ReportPluginLog(command.name);
        CheckOperator(person);
        if (done)
            continue;
        if (reason == "no such menu item" || reason == "no such tool button")
        {
            std::string known;
            for (const std::string& item : button ? host.Viewer().ToolBars().PressableNames()
                                                  : host.Viewer().Menus().ChoosableNames())
                known += (known.empty() ? "" : ", ") + item;
            reason += known.empty() ? " (the plug-ins add none)" : " (known: " + known + ")";
        }
        throw Failure{command.name, reason, ""};
    }
    host.Viewer().RunIdleProcs();
    CheckOperator(person);
    person.SetCommandsRunning(false);
}

// The pictures of the dialogs, once the commands have run (a modal one's
// written as it was answered); then the names, with --list.
void WriteDialogPictures(HOST_Session& host, HOST_ScriptedOperator& person, const Options& options)
{
    std::string what, reason;
    if (!VXHOST_WriteDialogPictures(person, options.dialogPictures, &what, &reason))
        throw Failure{what, reason, ""};
    if (!options.list)
        return;
    reason = VXHOST_PrintList(host.Viewer(), person);
    if (!reason.empty())
    {
        const std::size_t split = reason.find(": ");
        throw Failure{reason.substr(0, split), split == std::string::npos ? reason : reason.substr(split + 2), ""};
    }
}

int Run(const Options& options)
{
    if (!options.input.empty())
        CheckFiles(options);
    // The session lives until the process ends: a plug-in library that
    // cannot be unloaded (thread-local storage of its own keeps it loaded)
    // destroys its objects at exit, and they still release their host parts.
    static HOST_Session* const session = new HOST_Session;
    HOST_Session& host = *session;
    PDFL_HostBinding binding(host, "vxhost", "vxhost");
    if (!binding.Imported())
        throw Failure{"vxhost", "the host's tables could not be bound", ""};
    COSF_InitPDFLibrary(false);
    struct Reset
    {
        ~Reset() { COSF_ResetPDFLibrary(); }
    } reset;
    HOST_ScriptedOperator person(options.script, options.dialogDefaults);
    VXHOST_PrepareDialogPictures(person, options.dialogPictures);
    SetUpViewer(host, options, person);
    VXHOST_ShowProgress(person);
    // The document progress monitor's bar, named after the input, is a run's
    // progress like a plug-in's own dialog's.
    host.Viewer().SetProgressSink([&person, name = options.input](std::int32_t percent) {
        person.Progress(name.c_str(), percent);
    });
    // For tests: the host fails its next page drawings (VX_FAIL_PAGE_DRAWINGS=N).
    if (const char* failing = std::getenv("VX_FAIL_PAGE_DRAWINGS"))
        HOST_FailNextPageDrawings(std::atoi(failing));
    // For tests: the host's records of the page view's drawing and of the
    // progress monitor, written to a file however the run ends
    // (VX_HOST_RECORDS=FILE).
    struct Records
    {
        HOST_ViewerModel& viewer;
        const char* file = std::getenv("VX_HOST_RECORDS");
        ~Records()
        {
            if (!file)
                return;
            const HOST_ViewerModel::Progress& progress = viewer.ProgressRecord();
            std::ofstream(file) << "drawing suspended " << viewer.PageView().DrawingSuspended() << " after "
                                << viewer.PageView().Suspensions() << " suspensions\n"
                                << "progress begun " << progress.begun << " ended " << progress.ended << "\n";
        }
    } records{host.Viewer()};
    if (options.readOnlyHost)
        host.SetConfig("CanEdit", 0);
    HOST_PluginLoader plugins;
    for (const std::string& name : options.plugins)
    {
        std::string path, error;
        if (!VXHOST_FindPlugin(name, VXHOST_PLUGIN_DIR, &path, &error))
            throw Failure{name, "cannot load the plug-in: " + error, ""};
        if (!plugins.Load(path, &error))
            throw Failure{path, error, ""};
    }
    plugins.StartupFinished();
    ReportPluginLog("start-up");
    if (options.input.empty())
    {
        RunCommands(host, options, person, nullptr);
        WriteDialogPictures(host, person, options);
        plugins.Finish();
        ReportPluginLog("quitting");
        return 0;
    }
    HOST_PDDoc doc = nullptr;
    // The documents links opened, with their paths; the front one is shown.
    std::vector<std::pair<HOST_PDDoc, std::string>> linked;
    auto pathOf = [&](HOST_PDDoc d) {
        for (const auto& [open, name] : linked)
            if (open == d)
                return name;
        return options.input;
    };
    // Closing the documents at the end: the window in front tells the
    // plug-ins that it closes first, as the viewer's quitting does, so that
    // they let go of its pages while the document is still open.
    // failing: a run that already failed, whose first failure is the one to
    // report; otherwise closing the input may raise.
    auto closeDocuments = [&](bool failing) {
        HOST_ViewerModel& viewer = host.Viewer();
        const bool front = viewer.FrontDocument() != nullptr;
        if (front)
            viewer.SendWith(7, HOST_ViewerModel::kFrontViewerDocument);
        viewer.SetFrontDocument(nullptr);
        for (const auto& entry : linked)
        {
            try
            {
                PDFL_PDCall71(entry.first);
            }
            catch (const GLIB_Exception&)
            {
                // closing what a link opened reports nothing of its own
            }
        }
        linked.clear();
        if (doc)
        {
            HOST_PDDoc closing = doc;
            doc = nullptr;
            try
            {
                PDFL_PDCall71(closing);
            }
            catch (const GLIB_Exception&)
            {
                if (!failing)
                    throw;
            }
        }
        if (front)
            viewer.SendWith(8, HOST_ViewerModel::kFrontViewerDocument);
    };
    // A click on a link: the host announces the action; on hosts above 5.0
    // the file replaces the document in its window (that document closes
    // first), on older ones it opens in front of it; then it reports the
    // action done.
    auto followLink = [&](const Options::Command& command) {
        HOST_ViewerModel& viewer = host.Viewer();
        HOST_PDDoc front = viewer.FrontDocument();
        if (!front)
            throw Failure{command.name, "no document is open", ""};
        VXHOST_LinkTarget target;
        std::string reason;
        if (!VXHOST_ReadLink(front, pathOf(front), command.link.first, command.link.second, target, &reason))
            throw Failure{pathOf(front), reason, ""};
        VXHOST_PageViewOptions shown = options.pageView;
        shown.page = command.link.first;
        VXHOST_ShowPage(host, front, shown);
        const HOST_Word window = HOST_ViewerModel::kFrontViewerDocument;
        viewer.SendWith(11, window, target.action);
        if (viewer.Major() > 5)
        {
            viewer.SendWith(7, window);
            viewer.SetFrontDocument(nullptr);
            if (front == doc)
                doc = nullptr;
            std::erase_if(linked, [&](const auto& entry) { return entry.first == front; });
            PDFL_PDCall71(front);
            viewer.SendWith(8, window);
        }
        HOST_PDDoc opened = nullptr;
        HOST_Path path = Path(target.file);
        try
        {
            opened = PDFL_PDCall291(path, PDFL_ASCall21(), &Authorize, const_cast<char*>(""), 0);
        }
        catch (const GLIB_Exception& e)
        {
            PDFL_ASCall25(PDFL_ASCall21(), path);
            const HOST_ErrorCode code = HostCode(e);
            viewer.SendWith(12, window, target.action, static_cast<std::int32_t>(code ? code : 1));
            throw Failure{target.file, code ? Reason(code, false, options) : e.GetNarrowMessage(), Describe(e)};
        }
        PDFL_ASCall25(PDFL_ASCall21(), path);
        linked.emplace_back(opened, target.file);
        viewer.SetFrontDocument(opened);
        shown.page = target.page + 1;
        VXHOST_ShowPage(host, opened, shown);
        // A "FitR" rectangle fills the window, unless the operator set the zoom.
        if (target.fitRect && !options.pageView.zoom)
            viewer.PageView().FitRect(target.rect);
        viewer.SendWith(4, window);
        viewer.SendWith(2, window);
        viewer.SendWith(12, window, target.action, std::int32_t(0));
    };
    bool writing = false;
    try
    {
        HOST_Path path = Path(options.input);
        try
        {
            doc = PDFL_PDCall291(path, PDFL_ASCall21(), &Authorize, const_cast<char*>(options.password.c_str()), 0);
        }
        catch (...)
        {
            PDFL_ASCall25(PDFL_ASCall21(), path);
            throw;
        }
        PDFL_ASCall25(PDFL_ASCall21(), path);
        try
        {
            VXHOST_CheckPage(options.pageView, PDFL_PDCall83(doc));
        }
        catch (const VXHOST_PageViewUsage&)
        {
            // A page the document lacks: nothing runs on it.
            PDFL_PDCall71(doc);
            plugins.Finish();
            throw;
        }
        ListPages(doc, options.input);
        host.Viewer().SetFrontDocument(doc);
        VXHOST_ShowPage(host, doc, options.pageView);
        // For tests: once the document is open and shown, acquiring page
        // index N fails (VX_FAIL_PAGE_ACQUIRE=N), or fails once it has been
        // acquired K more times (N:K).
        if (const char* failing = std::getenv("VX_FAIL_PAGE_ACQUIRE"))
        {
            const char* after = std::strchr(failing, ':');
            HOST_FailPageAcquisition(std::atoi(failing), after ? std::atoi(after + 1) : 0);
        }
        try
        {
            RunCommands(host, options, person, followLink);
            WriteDialogPictures(host, person, options);
        }
        catch (const Failure&)
        {
            closeDocuments(true);
            throw;
        }
        if (!options.pageView.viewPng.empty())
        {
            std::string reason;
            HOST_PDDoc front = host.Viewer().FrontDocument();
            if (!front)
                throw Failure{options.pageView.viewPng, "no document is in front to show", ""};
            if (!VXHOST_WriteViewPng(host, front, options.pageView, pathOf(front), &reason))
                throw Failure{options.pageView.viewPng, reason, ""};
        }
        if (!options.pageView.windowPng.empty())
        {
            std::string reason;
            HOST_PDDoc front = host.Viewer().FrontDocument();
            if (!front)
                throw Failure{options.pageView.windowPng, "no document is in front to show", ""};
            if (!VXHOST_WriteWindowPng(host, front, options.pageView, pathOf(front), &reason))
                throw Failure{options.pageView.windowPng, reason, ""};
        }
        if (!options.output.empty())
        {
            if (!doc)
                throw Failure{options.input, "a link closed it before it could be saved", ""};
            CheckOperator(person);
            writing = true;
            Save(doc, options);
        }
    }
    catch (const GLIB_Exception& e)
    {
        HOST_ErrorCode code = HostCode(e);
        std::string raised = code ? RaiseDetail(host, code) : "";  // before closing raises anything
        closeDocuments(true);
        std::string file = writing ? options.output : options.input;
        std::string reason = code ? Reason(code, writing, options) : e.GetNarrowMessage();
        throw Failure{file, reason, raised + Describe(e)};
    }
    closeDocuments(false);
    plugins.Finish();
    ReportPluginLog("quitting");
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    Options options;
    try
    {
        options = Parse(argc, argv);
    }
    catch (const UsageError& error)
    {
        std::fprintf(stderr, "vxhost: %s\n%sRun \"vxhost --help\" for the options.\n", error.reason.c_str(), kUsage);
        return 2;
    }
    if (options.help)
    {
        std::printf("%s\n", kUsage);
        std::printf(kHelp, VXHOST_PageViewHelp(), VXHOST_DialogPictureHelp(), VXHOST_ListHelp());
        return 0;
    }
    if (options.version)
    {
        std::printf("vxhost %s, the command-line front end of the stand-in host\n", VXHOST_VERSION);
        return 0;
    }
    try
    {
        return Run(options);
    }
    catch (const VXHOST_PageViewUsage& error)
    {
        std::fprintf(stderr, "vxhost: %s\n%sRun \"vxhost --help\" for the options.\n", error.reason.c_str(), kUsage);
        return 2;
    }
    catch (const Failure& failure)
    {
        return Report(failure, options);
    }
    catch (const GLIB_Exception& e)
    {
        return Report(Failure{options.input, e.GetNarrowMessage(), Describe(e)}, options);
    }
    catch (const std::exception& e)
    {
        return Report(Failure{options.input, e.what(), ""}, options);
    }
}
