#pragma once
// TRPR_ViewTool: the base of the five tools that start the plug-in's tool
// modes. It ties the rectangle tool to the plug-in object (the rectangle is
// shown only on the page view the running mode is bound to) and to the trap
// editor of the running mode, whose visible part of the page the rectangle
// marks. Each derived tool fixes its mode word and its type name; activating
// it asks the plug-in to start that mode.

#include "TRPR/tools/TRPR_RectTool.h"
#include "TRPR/TRPR_ToolMode.h"

class TRPR_Plugin;
class TRPR_TrapEditorDialog;

class TRPR_ViewTool : public TRPR_RectTool
{
public:
    TRPR_ViewTool() = default;

    // Starts the tool's mode on the plug-in (when one is set), then shows the rectangle.
    void OnActivate(bool persistent) override;

    unsigned GetOutlineColorID() override { return 1034; }
    void GetTrackRect(HOST_Word pageView, HOST_FixedRect& rect) override;
    void OnTrackRect(HOST_Word pageView, const HOST_FixedRect& rect, bool dragging) override;
    bool IsTrackingOn(HOST_Word pageView) override;

    // The mode that this tool starts.
    virtual TRPR_ToolMode GetToolMode() const = 0;
    // The type name of the tool's atom, such as "VAXO:TRPR_Viewer".
    virtual const char* GetToolTypeName() const = 0;
    HOST_Atom GetToolType() override;

    void SetPlugin(TRPR_Plugin* plugin) { m_Plugin = plugin; }
    TRPR_Plugin* GetPlugin() const { return m_Plugin; }
    void SetTrapEditor(TRPR_TrapEditorDialog* editor) { m_TrapEditor = editor; }
    TRPR_TrapEditorDialog* GetTrapEditor() const { return m_TrapEditor; }
    // Erases and draws the rectangle again in the front page view.
    void RedrawTrackRect();

private:
    TRPR_TrapEditorDialog* m_TrapEditor = nullptr;
    TRPR_Plugin* m_Plugin = nullptr;
};
