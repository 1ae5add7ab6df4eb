#pragma once
// EXSR_EditDialog: the palette "Separation Repair Tool". Its list shows the
// separation pages of the front document grouped by plate set: a page with a
// "SeparationInfo" dictionary belongs to the set whose "Pages" array is the
// same object as its own. Each group opens with a header line "PAGE n"
// (value -n), each page line shows its colorant and page number (value: the
// page index). The operator can jump to a page or make the selected pages one
// new plate set. The list is rebuilt from the document whenever it may have
// changed; it keeps no state of its own beyond the line values.

#include "XCHG/XCHG_Dialog.h"
#include "host/HOST_DocTypes.h"

#include <cstddef>

class XCHG_AVToolObj;

class EXSR_EditDialog : public XCHG_Dialog
{
public:
    static constexpr unsigned kResourceId = 128;
    static constexpr int kGoToPageButton = 1001;
    static constexpr int kGroupButton = 1002;
    static constexpr int kList = 1003;

    ~EXSR_EditDialog() override;

    void OnCreated() override;
    void OnDestroying() override;
    bool OnWillClose(bool quitting) override;
    void OnDidBecomeKey() override;
    void OnShowing() override;
    void OnCommand(int item, int code) override;
    void OnIdle() override;
    virtual void OnHide();
    virtual void OnFrontDocChanged(HOST_Word viewerDocument);
    virtual void OnPagesChanged(HOST_PDDoc doc, std::int32_t operation);

    // Rebuilds the list from the viewer document (0: the list stays empty).
    void FillList(HOST_Word viewerDocument);
    void AddSeparationPage(HOST_PDPage page);
    // "     <colorant> [page <index + 1>]", cut to the buffer.
    void FormatSeparationLine(std::int32_t pageIndex, HOST_CosObj separationInfo, char* buffer, std::size_t size);
    // The page of the line, acquired (the caller releases it), or null for a
    // header, a line without a page or no front document.
    HOST_PDPage GetLinePage(int line);
    void GoToSelectedPage();
    void GroupSelectedPages();

    // The tool whose palette this is (not owned).
    void SetPageTool(XCHG_AVToolObj* tool) { m_PageTool = tool; }
    bool IsListFilled() const { return m_ListFilled; }
    int GetGroupCounter() const { return m_GroupCounter; }

    // The host notification procedures (guarded).
    static void Notification_AVAppFrontDocDidChange(HOST_Word viewerDocument, void* clientData);
    static void Notification_PDDocDidChangePages(HOST_PDDoc doc, std::int32_t operation, std::int32_t first,
                                                  std::int32_t last, HOST_ErrorCode error, void* clientData);

private:
    XCHG_AVToolObj* m_PageTool = nullptr;
    bool m_Enabled = true;
    bool m_ListFilled = false;
    bool m_Registered = false;
    int m_GroupCounter = 0;
};
