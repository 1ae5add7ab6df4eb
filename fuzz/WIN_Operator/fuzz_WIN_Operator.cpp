// The host's operator acting on a floating dialog of the stand-in window
// system with values from any bytes, as a dialog script or the command line
// gives them: typed texts, list entries by text or "#N", check states,
// presses, clicks on list rows, and the dialog's texts read back with
// buffers of any size. The dialog copies what is typed into its static text
// and its list, so typed bytes come back in the texts. Every action must
// answer one of the operator's results; the texts must be UTF-8 lines, each
// led by an item number, and a short buffer must get their start, ended by a
// zero, and the length of the whole; the windows are balanced after each run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

#include "host/HOST_Operator.h"
#include "win/WIN_Api.h"
#include "win/WIN_Script.h"

namespace {

constexpr int kStatic = 10, kEdit = 11, kList = 12, kCombo = 13, kCheck = 14, kButton = 15;

const HOST_OperatorDialogSource* gSource = nullptr;

void AddSource(const HOST_OperatorDialogSource* source) { gSource = source; }
void RemoveSource(const HOST_OperatorDialogSource* source)
{
    if (gSource == source)
        gSource = nullptr;
}

INT_PTR Palette(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        for (const char* entry : {"Cyan", "Magenta \x96 plate", "#1"}) {
            SendDlgItemMessageA(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
            SendDlgItemMessageA(dialog, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        }
        return 1;
    }
    if (message != WM_COMMAND)
        return 0;
    const int id = LOWORD(wParam);
    if (id == kEdit && HIWORD(wParam) == 0x300) {
        char text[256] = "";
        GetDlgItemTextA(dialog, kEdit, text, sizeof text);
        SetDlgItemTextA(dialog, kStatic, text);
        if (SendDlgItemMessageA(dialog, kList, LB_GETCOUNT, 0, 0) < 32)
            SendDlgItemMessageA(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    } else if (id == kButton) {
        SendDlgItemMessageA(dialog, kList, LB_RESETCONTENT, 0, 0);
        EnableWindow(GetDlgItem(dialog, kCombo), IsWindowEnabled(GetDlgItem(dialog, kCombo)) ? 0 : 1);
    }
    return 1;
}

bool IsUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > text.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2)
                return false;
        i += n;
    }
    return true;
}

void Fail(int line)
{
    std::fprintf(stderr, "fuzz_WIN_Operator: unexpected outcome at line %d\n", line);
    std::abort();
}

std::string Texts(const HOST_OperatorDialog& dialog)
{
    const std::int32_t length = dialog.describe(dialog.context, nullptr, 0);
    if (length < 0)
        Fail(__LINE__);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    if (dialog.describe(dialog.context, text.data(), length + 1) != length || text[length] != '\0')
        Fail(__LINE__);
    text.resize(static_cast<std::size_t>(length));
    if (!IsUtf8(text) || (!text.empty() && text.back() != '\n'))
        Fail(__LINE__);
    for (std::size_t start = 0; start < text.size(); start = text.find('\n', start) + 1)
        if (text[start] < '0' || text[start] > '9')
            Fail(__LINE__);
    return text;
}

struct Fixture {
    std::string bundle;
    HOST_OperatorTable table;

    Fixture()
    {
        const char* tmp = std::getenv("TMPDIR");
        bundle = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_WIN_Operator-" + std::to_string(::getpid()) + ".res";
        std::ofstream(bundle, std::ios::binary) << "VXRES 1\n"
                                                   "DIALOG 5 0 0 200 120 \"Palette\"\n"
                                                   "CONTROL 5 10 STATIC 4 4 100 10 \"Shown\"\n"
                                                   "CONTROL 5 11 EDIT 4 16 100 12 \"\"\n"
                                                   "CONTROL 5 12 LISTBOX 4 30 100 60 \"\"\n"
                                                   "CONTROL 5 13 COMBOBOX 110 4 80 12 \"\"\n"
                                                   "CONTROL 5 14 CHECKBOX 110 20 80 12 \"Keep\"\n"
                                                   "CONTROL 5 15 BUTTON 110 36 80 14 \"Group\"\n";
        table.addDialogSource = &AddSource;
        table.removeDialogSource = &RemoveSource;
        WIN_ConnectOperator(&table);
    }
    ~Fixture() { std::remove(bundle.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Fixture fixture;
    HMODULE module = LoadLibraryA(fixture.bundle.c_str());
    HWND window = module ? CreateDialogParamA(module, 5, nullptr, &Palette, 0) : nullptr;
    HOST_OperatorDialog dialog;
    if (!window || !gSource || !gSource->find(gSource->context, "5", &dialog) || !dialog.describe)
        Fail(__LINE__);
    std::size_t at = 0;
    for (int steps = 0; at + 2 <= size && steps < 64; ++steps) {
        const std::uint8_t op = data[at] % 5, item = static_cast<std::uint8_t>(10 + data[at + 1] % 7);
        at += 2;
        std::string value;
        while (at < size && data[at] != 0 && value.size() < 64)
            value += static_cast<char>(data[at++]);
        ++at;
        HOST_OperatorResult result = HOST_kOperatorDone;
        switch (op) {
        case 0: result = dialog.setItem(dialog.context, item, value.c_str()); break;
        case 1: result = dialog.press(dialog.context, item, 0); break;
        case 2: {
            const int y = value.empty() ? 0 : static_cast<signed char>(value[0]) * 2;
            result = dialog.click(dialog.context, item, 5, y, value.size() > 1 ? std::uint32_t(HOST_kOperatorCtrl) : 0u);
            break;
        }
        case 3: {
            // A short buffer: the start of the texts, ended by a zero.
            const std::string whole = Texts(dialog);
            const std::int32_t room = static_cast<std::int32_t>(value.size() % 24);
            char buffer[24];
            std::memset(buffer, 'z', sizeof buffer);
            if (dialog.describe(dialog.context, buffer, room) != static_cast<std::int32_t>(whole.size()))
                Fail(__LINE__);
            if (room > 0 && (std::strlen(buffer) != std::min<std::size_t>(whole.size(), room - 1) ||
                             whole.compare(0, std::strlen(buffer), buffer) != 0))
                Fail(__LINE__);
            break;
        }
        default: Texts(dialog); break;
        }
        if (result < HOST_kOperatorDone || result > HOST_kOperatorDisabled)
            Fail(__LINE__);
    }
    Texts(dialog);
    DestroyWindow(window);
    FreeLibrary(module);
    if (WIN_LiveWindows() != 0)
        Fail(__LINE__);
    return 0;
}
