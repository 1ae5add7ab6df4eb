// Any bytes as the plug-in's locale library. Lookups give the library's
// strings, the plug-in's own or the unknown-string text, always terminated
// within their buffers; the texts used as formats by the reports and the
// preference messages are shown formatted only when they fit their
// arguments; dialogs made from its templates open and close cleanly.
// Anything else aborts (or is reported by the sanitizers).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../FuzzPluginHost.h"
#include "GLIB/GLIB_Exception.h"
#include "PDFL/PDFL_ExceptionHandler.h"
#include "XCHG/XCHG_Dialog.h"
#include "XCHG/XCHG_FreebieAboutDialog.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_PluginPreferences.h"
#include "win/WIN_Api.h"

namespace
{
[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_XCHG_LocaleBundle: unexpected outcome at line %d\n", line);
    std::abort();
}

VX_FuzzPluginHost& Host()
{
    static VX_FuzzPluginHost host("fuzz_XCHG_LocaleBundle");
    return host;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    VX_FuzzPluginHost& host = Host();
    std::string path = host.folder + "/FuzzPlug.ENU";
    if (FILE* file = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    else
        return 0;
    XCHG_GetLocaleLibrary().Clear();
    XCHG_GetLocaleLibrary().Reset();
    host.session.Viewer().ClearAlerts();

    for (unsigned id : {0u, 1u, 100u, 20019u, 20020u, 20021u, 20022u, 20023u, 20024u, 20026u, 20027u, 65535u})
        for (int bufferSize : {1, 7, 256})
        {
            char buffer[256];
            std::memset(buffer, 'x', sizeof buffer);
            XCHG_LoadResourceString(id, buffer, bufferSize);
            if (std::memchr(buffer, '\0', static_cast<std::size_t>(bufferSize)) == nullptr)
                Fail(__LINE__);
        }
    HOST_ColorValue color;
    for (unsigned id : {300u, 301u, 20000u})
        XCHG_GetPDCLResource(id, &color);
    for (unsigned id : {20015u, 20016u})
        if (void* bitmap = XCHG_LoadBitmapOrIcon(id, true))
            XCHG_DeleteBitmapOrIcon(bitmap, true);

    // Dialog templates: the about box from the library (or the plug-in), and
    // a modeless dialog of any number the library may hold, with its list box.
    {
        XCHG_FreebieAboutDialog about;
        about.ShowModal();
        if (about.IsOpen())
            Fail(__LINE__);
        for (unsigned id : {1u, 100u, 20000u})
        {
            XCHG_Dialog dialog;
            dialog.Create(id, 0, false, 0);
            if (!dialog.GetWindow())
                continue;
            for (int item : {1, 11, 20010})
            {
                dialog.InsertListString(item, 3, "x");
                dialog.AddComboString(item, "y");
                char text[8];
                if (dialog.GetComboEntryText(item, 0, text, sizeof text) > 0 && std::strlen(text) >= sizeof text)
                    Fail(__LINE__);
                dialog.GetItemInt(item);
            }
            DestroyWindow(dialog.GetWindow());
        }
    }

    // The texts used as formats, at the outermost callback.
    PDFL_SetCallbackLevel(1);
    XCHG_ReportException(GLIB_Exception(1234, "message", __FILE__, __LINE__), "Class", "Method");
    XCHG_ReportException(GLIB_Exception(1125002, "memory", __FILE__, __LINE__), "Class", "Method");
    XCHG_ReportSystemException("Class", "Method");
    XCHG_ReportOutOfMemory("Class", "Method");
    PDFL_SetCallbackLevel(0);
    for (unsigned id : {20020u, 20021u, 20022u, 20023u, 20024u})
        XCHG_PluginPreferences::ShowMessage(id, "text", "a", "b", "c");
    for (const auto& alert : host.session.Viewer().Alerts())
        if (alert.text.size() >= 512)
            Fail(__LINE__);
    return 0;
}
