#include "EXSR/EXSR_EditDialog.h"

#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_CosCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_AVToolObj.h"
#include "XCHG/XCHG_HostCallbackGuard.h"
#include "XCHG/XCHG_PluginKit.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr std::int32_t kNotifyFrontDocDidChange = 2;
constexpr std::int32_t kNotifyDocDidChangePages = 24;
// Page insertions and deletions among the host's page operations.
constexpr std::int32_t kPagesInserted = 0;
constexpr std::int32_t kPagesDeleted = 1;

std::int32_t TypeOf(HOST_CosObj obj) { return PDFL_CosCall2(obj); }

HOST_CosObj SeparationInfoOf(HOST_PDPage page)
{
    return PDFL_CosCall21(PDFL_PDCall140(page), PDFL_CorCall5("SeparationInfo"));
}

// The PDF document of the front document, null without one.
HOST_PDDoc FrontPDDoc()
{
    const HOST_Word front = XCHG_AVCall12();
    return front ? XCHG_AVCall48(front) : nullptr;
}

// Releases an acquired page at the end of a scope.
struct PageHold
{
    HOST_PDPage page;
    ~PageHold()
    {
        if (page)
            PDFL_PDCall138(page);
    }
};
}  // namespace

EXSR_EditDialog::~EXSR_EditDialog() = default;

// --- window events ---
void EXSR_EditDialog::OnCreated()
{
    XCHG_AVCall41(kNotifyFrontDocDidChange, gXCHG_Kit.extension,
                  reinterpret_cast<HOST_Callback>(&Notification_AVAppFrontDocDidChange), this);
    XCHG_AVCall41(kNotifyDocDidChangePages, gXCHG_Kit.extension,
                  reinterpret_cast<HOST_Callback>(&Notification_PDDocDidChangePages), this);
    m_Registered = true;
}

void EXSR_EditDialog::OnDestroying()
{
    if (!m_Registered)
        return;
    XCHG_AVCall42(kNotifyFrontDocDidChange, gXCHG_Kit.extension,
                  reinterpret_cast<HOST_Callback>(&Notification_AVAppFrontDocDidChange), this);
    XCHG_AVCall42(kNotifyDocDidChangePages, gXCHG_Kit.extension,
                  reinterpret_cast<HOST_Callback>(&Notification_PDDocDidChangePages), this);
    m_Registered = false;
}

void EXSR_EditDialog::OnShowing()
{
    if (const HOST_Word front = XCHG_AVCall12())
        FillList(front);
}

bool EXSR_EditDialog::OnWillClose(bool quitting)
{
    if (quitting)
        return true;
    XCHG_AVCall188(GetHostWindow());
    OnHide();
    return false;
}

void EXSR_EditDialog::OnHide()
{
    if (XCHG_AVCall12())
        XCHG_AVCall21(XCHG_AVCall20(), 1);
}

void EXSR_EditDialog::OnDidBecomeKey()
{
    if (m_PageTool && IsOpen() && XCHG_AVCall189(GetHostWindow()) && XCHG_AVCall12())
        XCHG_AVCall21(m_PageTool->GetRecord(), 1);
}

void EXSR_EditDialog::OnIdle() { (void)m_Enabled; }

void EXSR_EditDialog::OnFrontDocChanged(HOST_Word viewerDocument)
{
    if (!IsOpen() || !XCHG_AVCall189(GetHostWindow()))
        return;
    if (m_Enabled && viewerDocument && viewerDocument == XCHG_AVCall12())
        FillList(viewerDocument);
}

void EXSR_EditDialog::OnPagesChanged(HOST_PDDoc, std::int32_t operation)
{
    if (m_Enabled && (operation == kPagesInserted || operation == kPagesDeleted))
        FillList(XCHG_AVCall12());
}

void EXSR_EditDialog::OnCommand(int item, int)
{
    switch (item)
    {
    case kGoToPageButton: GoToSelectedPage(); break;
    case kGroupButton:
        GroupSelectedPages();
        FillList(XCHG_AVCall12());
        break;
    default: break;
    }
}

// --- the list ---
void EXSR_EditDialog::FormatSeparationLine(std::int32_t pageIndex, HOST_CosObj separationInfo, char* buffer,
                                           std::size_t size)
{
    if (!buffer || size == 0)
        return;
    const HOST_CosObj colorant = PDFL_CosCall21(separationInfo, PDFL_CorCall5("DeviceColorant"));
    std::string text;
    switch (TypeOf(colorant))
    {
    case HOST_kCosNull: text = "(Invalid Separation)"; break;
    case HOST_kCosName: text = PDFL_CorCall7(PDFL_CosCall19(colorant)); break;
    case HOST_kCosString:
    {
        HOST_Size count = 0;
        const char* bytes = PDFL_CosCall20(colorant, &count);
        text.assign(bytes ? bytes : "", bytes ? count : 0);
        break;
    }
    default: text = "(Unknown Color)"; break;
    }
    std::snprintf(buffer, size, "     %s [page %d]", text.c_str(), pageIndex + 1);
}

HOST_PDPage EXSR_EditDialog::GetLinePage(int line)
{
    const HOST_PDDoc doc = FrontPDDoc();
    if (!doc)
        return nullptr;
    const std::int32_t value = GetListValue(kList, line);
    if (value < 0)
        return nullptr;
    return PDFL_PDCall84(doc, value);
}

void EXSR_EditDialog::AddSeparationPage(HOST_PDPage page)
{
    const HOST_CosObj info = SeparationInfoOf(page);
    if (TypeOf(info) == HOST_kCosNull)
        return;
    const HOST_CosObj pages = PDFL_CosCall21(info, PDFL_CorCall5("Pages"));
    if (TypeOf(pages) != HOST_kCosArray)
        return;
    const std::int32_t index = PDFL_PDCall137(page);
    char line[256];
    FormatSeparationLine(index, info, line, sizeof line);

    // The group of the page: the last line whose page shares the array (line 0
    // is always a header).
    for (int at = GetListCount(kList) - 1; at >= 1; --at)
    {
        PageHold other{GetLinePage(at)};
        if (!other.page)
            continue;
        const HOST_CosObj otherPages = PDFL_CosCall21(SeparationInfoOf(other.page), PDFL_CorCall5("Pages"));
        if (PDFL_CosCall1(otherPages, pages))
        {
            const int inserted = InsertListString(kList, at + 1, line);
            SetListValue(kList, inserted, index);
            return;
        }
    }
    ++m_GroupCounter;
    char header[32];
    std::snprintf(header, sizeof header, "PAGE %d", m_GroupCounter);
    SetListValue(kList, AddListString(kList, header), -m_GroupCounter);
    SetListValue(kList, AddListString(kList, line), index);
}

void EXSR_EditDialog::FillList(HOST_Word viewerDocument)
{
    if (GetListCount(kList) > 0)
        ResetList(kList);
    m_GroupCounter = 0;
    if (!viewerDocument)
        return;
    const HOST_PDDoc doc = XCHG_AVCall48(viewerDocument);
    if (!doc)
        return;
    const std::int32_t count = PDFL_PDCall83(doc);
    for (std::int32_t i = 0; i < count; ++i)
    {
        PageHold page{PDFL_PDCall84(doc, i)};
        AddSeparationPage(page.page);
    }
    if (m_GroupCounter == 0)
    {
        AddListString(kList, "Document contains");
        AddListString(kList, "no separation info.");
    }
    m_ListFilled = true;
}

void EXSR_EditDialog::GoToSelectedPage()
{
    if (GetListSelCount(kList) != 1)
        return;
    int line = -1;
    GetListSelItems(kList, 1, &line);
    if (line < 0 || GetListValue(kList, line) < 0)
        return;
    const HOST_Word front = XCHG_AVCall12();
    if (!front)
        return;
    // The front document's page view goes to the page.
    XCHG_AVCall117(XCHG_AVCall49(front), static_cast<HOST_Word>(GetListValue(kList, line)));
}

void EXSR_EditDialog::GroupSelectedPages()
{
    const int selected = GetListSelCount(kList);
    if (selected <= 0)
        return;
    std::vector<int> lines(static_cast<std::size_t>(selected));
    const int n = GetListSelItems(kList, selected, lines.data());
    lines.resize(static_cast<std::size_t>(n > 0 ? n : 0));

    const HOST_PDDoc doc = FrontPDDoc();
    if (!doc)
        return;
    const HOST_CosObj group = PDFL_CosCall12(PDFL_PDCall78(doc), 1, static_cast<HOST_Size>(selected));
    const HOST_Atom pagesKey = PDFL_CorCall5("Pages");
    for (int line : lines)
    {
        PageHold page{GetLinePage(line)};
        if (!page.page)
            continue;
        const HOST_CosObj dict = PDFL_PDCall140(page.page);
        PDFL_CosCall26(group, PDFL_CosCall29(group), dict);
        const HOST_CosObj info = SeparationInfoOf(page.page);
        if (TypeOf(info) == HOST_kCosNull)
            continue;
        const HOST_CosObj old = PDFL_CosCall21(info, pagesKey);
        if (TypeOf(old) != HOST_kCosNull)
            PDFL_CosCall28(old, dict);
        PDFL_CosCall23(info, pagesKey);
        PDFL_CosCall22(info, pagesKey, group);
    }
}

// --- notifications ---
void EXSR_EditDialog::Notification_AVAppFrontDocDidChange(HOST_Word viewerDocument, void* clientData)
{
    XCHG_HostCallbackGuard("EXSR_EditDialog", "Notification_AVAppFrontDocDidChange", [&] {
        static_cast<EXSR_EditDialog*>(clientData)->OnFrontDocChanged(viewerDocument);
    });
}

void EXSR_EditDialog::Notification_PDDocDidChangePages(HOST_PDDoc doc, std::int32_t operation, std::int32_t,
                                                       std::int32_t, HOST_ErrorCode, void* clientData)
{
    XCHG_HostCallbackGuard("EXSR_EditDialog", "Notification_PDDocDidChangePages", [&] {
        static_cast<EXSR_EditDialog*>(clientData)->OnPagesChanged(doc, operation);
    });
}
