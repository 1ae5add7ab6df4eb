#pragma once
// EXGM_EditDialog: the base of the two box palettes ("Page Geometry" and
// "Trim Box"). It shows four numbers of one box of the page in view, in a
// chosen unit, either as offsets (width, height, X and Y offset) or as
// coordinates (right, top, left, bottom); it follows the box tools while they
// change the box, and applies typed values to this page, all pages, the even
// or the odd pages. Typed text is outside input: every field is parsed by
// EXGM_ParseNumber, and nothing is applied unless all four are numbers.
//
// Fields 1002 to 1005 hold A (width or right), B (height or top), C (X
// offset or left) and D (Y offset or bottom); 1008 the unit, 1007 the scope,
// 1001 applies.

#include "EXGM/EXGM_GeometryListener.h"
#include "XCHG/XCHG_Dialog.h"
#include "host/HOST_DocTypes.h"

#include <string>

class EXGM_EditDialogTool;

class EXGM_EditDialog : public XCHG_Dialog, public EXGM_GeometryListener
{
public:
    static constexpr int kApply = 1001;
    static constexpr int kFieldA = 1002;
    static constexpr int kFieldB = 1003;
    static constexpr int kFieldC = 1004;
    static constexpr int kFieldD = 1005;
    static constexpr int kBoxChoice = 1006;
    static constexpr int kScope = 1007;
    static constexpr int kUnits = 1008;
    static constexpr int kDisplayMode = 1009;
    static constexpr int kPicture = 1019;

    EXGM_EditDialog();
    ~EXGM_EditDialog() override;

    // --- window events ---
    void OnCreated() override;
    void OnDestroying() override;
    bool OnWillClose(bool quitting) override;
    void OnDidBecomeKey() override;
    void OnShowing() override;
    void OnCommand(int item, int code) override;
    virtual void OnHide();
    virtual void OnFrontDocChanged(HOST_Word viewerDocument);
    virtual void OnPageViewChanged(HOST_Word pageView, HOST_Word flags);
    virtual bool IsTrimDialog() const { return false; }

    void OnGeometryChanged(const HOST_FixedRect& rect, int boxType) override;

    void ShowRect(const HOST_FixedRect& rect);
    // The typed values in points; fields that are no number keep the shown value.
    void GetFieldRect(HOST_FixedRect* rect);
    // Parses the four fields; reports and selects the bad ones. True when all parse.
    bool ReadFields();
    // valid: whether fields A, B, C and D parsed.
    void ReportInvalidFields(const bool valid[4]);
    std::string GetFieldLabel(int id);
    void SetEnabled(bool enabled);
    void UpdateRect(const HOST_FixedRect& rect);
    void SetUnits(int units);
    void SetDisplayMode(int mode);
    void RefreshFromFrontDoc();
    // Null: no page (the palette is disabled and empty).
    void RefreshFromPage(HOST_PDPage page);
    void ApplyToPages(const HOST_FixedRect& rect, int boxType, int scope);

    void SetOwnerTool(EXGM_EditDialogTool* tool) { m_OwnerTool = tool; }
    EXGM_EditDialogTool* GetOwnerTool() const { return m_OwnerTool; }
    const HOST_FixedRect& GetRect() const { return m_Rect; }
    int GetBoxType() const { return m_BoxType; }
    int GetUnits() const { return m_Units; }
    int GetScope() const { return m_Scope; }
    int GetDisplayMode() const { return m_DisplayMode; }
    bool IsEnabled() const { return m_Enabled; }
    bool IsShown() const;

    static void Notification_AVAppFrontDocDidChange(HOST_Word viewerDocument, void* clientData);
    static void Notification_AVPageViewDidChange(HOST_Word pageView, HOST_Word flags, void* clientData);

protected:
    HOST_FixedRect m_Rect{};
    int m_BoxType = 2;
    int m_Units = 0;
    int m_Scope = 0;
    int m_DisplayMode = 0;

private:
    void FillCombo(int item, unsigned firstString, int count, int selected);

    // The texts ShowRect wrote into fields A to D: a field whose text is
    // still one of these keeps its exact value instead of the rounded text.
    std::string m_ShownText[4];
    EXGM_EditDialogTool* m_OwnerTool = nullptr;
    bool m_Enabled = true;
    bool m_Registered = false;
};

// The page shown in a page view (host page-view entry), null without one.
HOST_PDPage EXGM_PageOfView(HOST_Word pageView);
