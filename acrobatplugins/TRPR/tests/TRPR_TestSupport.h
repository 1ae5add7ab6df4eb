#pragma once
// What the plug-in's tests share: a running stand-in host whose plug-in module
// carries the plug-in's resources, over a fresh dialog manager; a plug-in object built by the framework's handshake and driven
// through the host's life cycle, a two-page PDF opened as the front document,
// and a preference file written in the test.

#include "GNRC/GNRC_AtomDict.h"
#include "GNRC/GNRC_OperationCore.h"
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_ExceptionHandler.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "TRPR/core/TRPR_Plugin.h"
#include "TRPR/resources/TRPR_Resources.h"
#include "XCHG/XCHG_MainToolBar.h"
#include "XCHG/tests/XCHG_TestHost.h"
#include "adm/ADM_Suites.h"
#include "host/HOST_PluginLoader.h"
#include "host/HOST_SendNotification.h"
#include "testsupport/VX_TestPdf.h"
#include "win/WIN_Input.h"
#include "win/WIN_Script.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

// The resources that the framework's test host hands the kit (XCHG_TestHost.cpp).
extern const char* gXCHG_TestExtraResources;

struct TRPR_TestHost : XCHG_TestHost
{
    // major: the host's major version.
    explicit TRPR_TestHost(std::uint16_t major = 5) : XCHG_TestHost(TRPR_GetResourceText())
    {
        ADM_ResetModel();
        // The loader runs the kit's start-up again: keep the plug-in's resources for it.
        gXCHG_TestExtraResources = TRPR_GetResourceText();
        session.Viewer().SetVersion(major, 0);
        // The framework keeps its main tool bar for the process: find it in this host.
        XCHG_GetMainToolBar().Find();
        gXCHG_TestFactory = [this]() -> XCHG_Plugin* {
            if (!plugin)
                plugin = std::make_unique<TRPR_Plugin>();
            return plugin.get();
        };
    }
    ~TRPR_TestHost()
    {
        Finish();
        CloseDocument();
        plugin.reset();
        gXCHG_TestExtraResources = nullptr;
        ADM_ResetModel();
        WIN_ResetInput();
    }

    // Handshake to Initialize; false with the loader's reason.
    bool Load(std::string* error = nullptr)
    {
        return loader.Load(&XCHG_TestPlugInMain, "TestPlug.api", nullptr, error);
    }
    // AppWillQuit and Unload, once.
    void Finish()
    {
        if (!finished && plugin)
            loader.Finish();
        finished = true;
    }

    // A PDF of pages pages (612 by 792) opened as the front document. Each
    // page paints a black rectangle and a rectangle in the spot colour "Gold".
    void OpenDocument(int pages = 2)
    {
        std::vector<std::string> bodies{"<< /Type /Catalog /Pages 2 0 R >>", "",
                                        "[/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] "
                                        "/C0 [0 0 0 0] /C1 [0 0.2 0.9 0.1] /N 1 >>]",
                                        VX_PdfStream("", "0 0 0 1 k 10 10 100 100 re f /CS0 cs 1 scn 200 200 100 "
                                                         "100 re f")};
        std::string kids;
        for (int i = 0; i < pages; ++i)
        {
            kids += std::to_string(5 + i) + " 0 R ";
            bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
                             "/Resources << /ColorSpace << /CS0 3 0 R >> >> >>");
        }
        bodies[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
        std::string path = PathIn("doc.pdf");
        std::ofstream(path, std::ios::binary) << VX_MakePdf(bodies);
        HOST_FileSysRec* fileSys = PDFL_ASCall21();
        HOST_Path hostPath = PDFL_ASCall23(fileSys, path.c_str(), 0);
        document = PDFL_PDCall66(hostPath, fileSys, 0, 0);
        PDFL_ASCall25(fileSys, hostPath);
        session.Viewer().SetFrontDocument(document);
    }
    void CloseDocument()
    {
        if (!document)
            return;
        session.Viewer().SetFrontDocument(nullptr);
        PDFL_PDCall71(document);
        document = nullptr;
    }

    // Writes the plug-in's section of a preference store with the given "User"
    // dictionary text, followed by more entries of the section when given.
    void WritePrefs(const std::string& store, const std::string& user, const std::string& more = "")
    {
        std::string objects[2] = {"<< /VAXO_Preferences 2 0 R >>",
                                  "<< /VAXO_Trapwright << /User " + user + more + " >> >>"};
        std::string text = "%VaxoPrefs-1.0\n";
        std::size_t offsets[2];
        for (int i = 0; i < 2; ++i)
        {
            offsets[i] = text.size();
            text += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        std::size_t xref = text.size();
        text += "xref\n0 3\n0000000000 65535 f \n";
        for (std::size_t offset : offsets)
        {
            char line[32];
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
            text += line;
        }
        text += "trailer\n<< /Root 1 0 R /Size 3 >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        std::filesystem::create_directories(PathIn("appdata"));
        std::ofstream(PathIn("appdata/" + store + ".pref"), std::ios::binary) << text;
    }

    HOST_ViewerModel& Viewer() { return session.Viewer(); }
    HOST_PageViewModel& PageView() { return session.Viewer().PageView(); }

    std::unique_ptr<TRPR_Plugin> plugin;
    HOST_PluginLoader loader;
    HOST_PDDoc document = nullptr;
    bool finished = false;
};

// An operation that reports a count under a result key (none: nothing), then
// succeeds or fails: a run's outcome without the work behind it.
class TRPR_CountingOp : public GNRC_OperationCore
{
public:
    TRPR_CountingOp(const std::wstring& name, const char* key, std::int32_t count, bool succeeds)
        : GNRC_OperationCore(std::string(name.begin(), name.end()), L"Count", nullptr, 0.0), m_Key(key),
          m_Count(count), m_Succeeds(succeeds)
    {
    }
    bool Execute(GNRC_AtomDict* results) override
    {
        if (m_Key && results)
        {
            GNRC_Atom atom;
            atom.SetInteger(m_Count);
            results->SetAtom(m_Key, atom);
        }
        return m_Succeeds;
    }

private:
    const char* m_Key;
    std::int32_t m_Count;
    bool m_Succeeds;
};
