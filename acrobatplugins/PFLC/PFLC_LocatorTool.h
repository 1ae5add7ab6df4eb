#pragma once
// PFLC_LocatorTool: the rectangle tool of the report locator. It holds the
// target of the report link that was clicked (page, error code, rectangle,
// file name), loads the report of the report PDF, and when the host
// activates it finds the problem the link stands for, shows the locator
// dialog and outlines the problem's rectangles on the checked page.
//
// One tool exists, owned by the plug-in object; the dialog, once made, lives
// as long as the tool.

#include <cstdint>
#include <memory>
#include <string>

#include "PFLC/PFLC_RectTool.h"

class PFLC_ADMDialog;
class PFLC_XMLParser;

class PFLC_LocatorTool : public PFLC_RectTool {
public:
    static const char* const kToolName;  // "VAXO:PFLC_FlawscoutTool"
    static constexpr unsigned kHighlightColorID = 1301;

    PFLC_LocatorTool();
    ~PFLC_LocatorTool() override;

    void OnActivate(bool persistent) override;
    // Switching to another tool leaves dialog and outlines alone.
    void OnDeactivate() override {}
    void OnUnregister() override;
    HOST_Atom GetToolType() override;
    void OnRegister() override;
    unsigned GetHighlightColorID() override { return kHighlightColorID; }
    bool IsDialogShown() override;

    // Reads the report embedded in the report PDF at the path into a new
    // parser (the previous one goes first). False, with a note alert, when
    // the path names no file; reading errors pass to the caller.
    bool LoadReport(const std::string& reportPath);

    void SetTarget(std::int32_t page, std::int32_t errorCode)
    {
        m_TargetPage = page;
        m_TargetErrorCode = errorCode;
    }
    std::int32_t GetTargetPage() const { return m_TargetPage; }
    std::int32_t GetTargetErrorCode() const { return m_TargetErrorCode; }
    void SetTargetFileName(const std::string& name) { m_TargetFileName = name; }
    const std::string& GetTargetFileName() const { return m_TargetFileName; }

    // Hides the dialog and erases the outlines; dialog, parser and lists stay.
    void Reset();
    // Draws the outlines in the view when it shows a page, and shows the dialog again.
    void RefreshView(HOST_Word pageView);

    void OnFrontDocDidChange(HOST_Word document);
    void OnPageViewDidChange(HOST_Word pageView, std::int32_t changes);
    void OnDocWillClose(HOST_Word document);

    // Host notification procedures; the client data is the tool.
    static void Notification_AVAppFrontDocDidChange(HOST_Word document, void* tool);
    static void Notification_AVPageViewDidChange(HOST_Word pageView, std::int32_t changes, void* tool);
    static void Notification_AVDocWillClose(HOST_Word document, void* tool);

    PFLC_ADMDialog* GetDialog() const { return m_Dialog.get(); }
    PFLC_XMLParser* GetParser() const { return m_Parser.get(); }
    HOST_Word GetPreflightedDocument() const { return m_PreflightedDocument; }
    bool IsPreflightedDocumentClosing() const { return m_PreflightedDocumentClosing; }

private:
    std::unique_ptr<PFLC_ADMDialog> m_Dialog;
    std::unique_ptr<PFLC_XMLParser> m_Parser;
    std::int32_t m_TargetPage = 0;
    std::int32_t m_TargetErrorCode = 0;
    HOST_Word m_PreflightedDocument = 0;
    bool m_PreflightedDocumentClosing = false;
    std::string m_TargetFileName;
    HOST_Callback m_FrontDocDidChange = nullptr;
    HOST_Callback m_PageViewDidChange = nullptr;
    HOST_Callback m_DocWillClose = nullptr;
};
