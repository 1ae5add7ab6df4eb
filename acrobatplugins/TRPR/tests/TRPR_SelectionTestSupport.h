#pragma once
// What the plug-in's selection tests share: a loaded plug-in over a one-page
// document of the test's own content, the trap editor started on it, "Trap
// Page" run without the trap set dialog, the document saved and read back
// through qpdf, and the selection clicks and boxes of the page view.

#include "TRPR/messages/TRPR_PerformOperationMsg.h"
#include "TRPR/messages/TRPR_SelectByPositionMsg.h"
#include "TRPR/core/TRPR_HostHelpers.h"
#include "TRPR_TestSupport.h"
#include "testsupport/VX_Tools.h"

#include <fstream>
#include <string>

struct SelectionHost
{
    // content: the page's content stream; empty for the test host's own
    // document. With isFile, content is the path of a PDF file to open.
    explicit SelectionHost(std::uint16_t major = 5, const std::string& content = "", bool isFile = false)
        : host(major)
    {
        TRPR_ResetFileChangeCheck();
        std::ofstream(host.PathIn("Tessela.sif")) << "<Screens/>";
        host.WritePrefs("TrapperPrefs", "<< >>");
        EXPECT_TRUE(host.Load());
        host.loader.StartupFinished();
        if (isFile)
            OpenFile(content);
        else if (content.empty())
            host.OpenDocument();
        else
            OpenPage(content);
        plugin = host.plugin.get();
    }

    void OpenPage(const std::string& content)
    {
        std::vector<std::string> bodies{"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [4 0 R] /Count 1 >>", VX_PdfStream("", content),
                                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 3 0 R /Resources << >> >>"};
        std::string path = host.PathIn("squares.pdf");
        std::ofstream(path, std::ios::binary) << VX_MakePdf(bodies);
        OpenFile(path);
    }
    void OpenFile(const std::string& path)
    {
        HOST_FileSysRec* fileSys = PDFL_ASCall21();
        HOST_Path hostPath = PDFL_ASCall23(fileSys, path.c_str(), 0);
        host.document = PDFL_PDCall66(hostPath, fileSys, 0, 0);
        PDFL_ASCall25(fileSys, hostPath);
        host.session.Viewer().SetFrontDocument(host.document);
    }
    ~SelectionHost() { TRPR_ResetFileChangeCheck(); }

    void Activate(TRPR_ViewTool& tool) { host.Viewer().SetActiveTool(tool.GetRecord(), true); }
    // Starts the trap editor on the front page.
    void StartTrapEditor()
    {
        Activate(plugin->TrapEditorTool());
        ASSERT_TRUE(plugin->IsToolModeRunning());
        ASSERT_TRUE(plugin->GetTrapEditor()->GetPageState().page.IsValid());
    }
    // "Trap Page" from the trap editor, without the trap set dialog.
    void TrapPage()
    {
        plugin->OnPerformOperation(TRPR_PerformOperationMsg(11, TRPR_DisplayOptions(), false, false));
        ASSERT_TRUE(plugin->GetDisplayList().HasEngine());
    }
    // The front document saved and uncompressed by qpdf.
    std::string SavedText()
    {
        const std::string file = host.PathIn("saved.pdf");
        HOST_PDSaveRec record;
        record.flags = 0x21;
        record.path = PDFL_ASCall23(PDFL_ASCall21(), file.c_str(), 0);
        PDFL_PDCall297(host.document, &record);
        PDFL_ASCall25(PDFL_ASCall21(), record.path);
        std::string out;
        if (VX_RunTool("qpdf --qdf --object-streams=disable '" + file + "' - 2>&1", &out) != 0)
            return "qpdf failed: " + out;
        return out;
    }
    // As the mode's windows deliver a message to the plug-in.
    void Deliver(const GLIB_Message& message) { plugin->ForwardWindowMessage(message); }

    TRPR_TestHost host;
    TRPR_Plugin* plugin = nullptr;
};


inline TRPR_SelectByPositionMsg ClickAt(double x, double y, std::int32_t mode, std::int32_t action)
{
    TRPR_SelectByPositionMsg message;
    message.point = GRPH_Point(x, y);
    message.mode = mode;
    message.action = action;
    message.selectionDistance = 3;
    return message;
}

inline TRPR_SelectByPositionMsg Box(const GRPH_Rect& region, std::int32_t mode, std::int32_t action)
{
    TRPR_SelectByPositionMsg message = ClickAt(0, 0, mode, action);
    message.pointSelection = false;
    message.region = region;
    return message;
}

