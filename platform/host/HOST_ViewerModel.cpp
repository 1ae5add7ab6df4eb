#include "host/HOST_ViewerModel.h"

#include "host/HOST_AcroViewEntries.h"
#include "host/HOST_Raise.h"
#include "host/HOST_Session.h"
#include "host/HOST_WinEntries.h"

#include <algorithm>
#include <cstring>

namespace
{
HOST_ViewerModel& Viewer() { return HOST_Session::Current().Viewer(); }

std::string TextOrEmpty(const char* text) { return text ? text : ""; }

// Entry 4: an alert with an icon kind, a text and up to three buttons.
HOST_Word AlertEntry(std::int32_t iconKind, const char* text, const char* button1, const char* button2,
                     const char* button3, HOST_Bool beep)
{
    if (!text)
        HOST_RaiseError(HOST_kErrBadParameter);
    HOST_ViewerModel::Alert alert;
    alert.kind = iconKind;
    alert.text = text;
    alert.buttons[0] = TextOrEmpty(button1);
    alert.buttons[1] = TextOrEmpty(button2);
    alert.buttons[2] = TextOrEmpty(button3);
    alert.beep = beep != 0;
    return static_cast<HOST_Word>(Viewer().ShowAlert(std::move(alert)));
}

// Entry 5: a note alert.
void NoteEntry(const char* text)
{
    if (!text)
        HOST_RaiseError(HOST_kErrBadParameter);
    HOST_ViewerModel::Alert alert;
    alert.kind = 3;
    alert.text = text;
    alert.buttons[0] = "OK";
    Viewer().ShowAlert(std::move(alert));
}

void VersionEntry(std::uint16_t* major, std::uint16_t* minor)
{
    if (major)
        *major = Viewer().Major();
    if (minor)
        *minor = Viewer().Minor();
}

// Entry 8: at most three characters and a zero into a four-byte buffer.
void LanguageEntry(char* buffer)
{
    if (!buffer)
        HOST_RaiseError(HOST_kErrBadParameter);
    const std::string& code = Viewer().Language();
    std::size_t length = std::min<std::size_t>(code.size(), 3);
    std::memcpy(buffer, code.data(), length);
    buffer[length] = '\0';
}

HOST_Word FrontDocumentEntry() { return Viewer().FrontDocument() ? HOST_ViewerModel::kFrontViewerDocument : 0; }
HOST_Word DocumentCount() { return Viewer().FrontDocument() ? 1 : 0; }
HOST_PDDoc DocumentOfViewerDocument(HOST_Word viewerDocument)
{
    if (viewerDocument != HOST_ViewerModel::kFrontViewerDocument || !Viewer().FrontDocument())
        HOST_RaiseError(HOST_kErrBadParameter);
    return Viewer().FrontDocument();
}

// --- the document progress monitor (entry 15) ---
void ProgressBegin(void*) { ++Viewer().MutableProgress().begun; }
void ProgressEnd(void*) { ++Viewer().MutableProgress().ended; }
void ProgressDuration(HOST_Word duration, void*) { Viewer().MutableProgress().durations.push_back(duration); }
void ProgressValue(HOST_Word value, void*) { Viewer().ReportProgressValue(value); }

const HOST_ProgressMonitorRec gProgressMonitor{sizeof(HOST_ProgressMonitorRec), &ProgressBegin, &ProgressEnd,
                                               &ProgressDuration, &ProgressValue};

// The monitor, and no client data of its own.
HOST_Word ProgressMonitorEntry(HOST_Word clientDataOut)
{
    if (clientDataOut)
        *reinterpret_cast<void**>(clientDataOut) = nullptr;
    return reinterpret_cast<HOST_Word>(&gProgressMonitor);
}

// --- menus ---
HOST_MenuBar& Bar() { return Viewer().Menus(); }

HOST_MenuBar::Item& CheckedItem(HOST_Word item)
{
    HOST_MenuBar::Item* record = Bar().GetItem(item);
    if (!record)
        HOST_RaiseError(HOST_kErrBadParameter);
    return *record;
}

HOST_Word MenuBarEntry() { return HOST_MenuBar::kBar; }

HOST_Word MenuByName(HOST_Word bar, const char* name)
{
    if (bar != HOST_MenuBar::kBar || !name)
        HOST_RaiseError(HOST_kErrBadParameter);
    HOST_Word menu = Bar().FindMenu(name);
    if (menu)
        Bar().Reference(menu);
    return menu;
}

HOST_Word ItemByName(HOST_Word bar, const char* name)
{
    if (bar != HOST_MenuBar::kBar || !name)
        HOST_RaiseError(HOST_kErrBadParameter);
    HOST_Word item = Bar().FindItem(name);
    if (item)
        Bar().Reference(item);
    return item;
}

HOST_Word ItemByMatch(HOST_Word bar, HOST_Callback match, void* clientData)
{
    if (bar != HOST_MenuBar::kBar || !match)
        HOST_RaiseError(HOST_kErrBadParameter);
    for (HOST_Word item : Bar().ItemsInOrder())
        if (reinterpret_cast<HOST_MenuItemMatchProc>(match)(item, clientData))
        {
            Bar().Reference(item);
            return item;
        }
    return 0;
}

HOST_Word NewMenuEntry(const char* name, const char* title, HOST_ExtensionID)
{
    if (!name || !title)
        HOST_RaiseError(HOST_kErrBadParameter);
    return Bar().NewMenu(name, title);
}

void ReleaseObtained(HOST_Word handle)
{
    if (handle)
        Bar().Unreference(handle);
}

void ReleaseMadeMenu(HOST_Word menu) { Bar().DeleteMenu(menu); }

HOST_Word MenuItemCount(HOST_Word menu)
{
    HOST_MenuBar::Menu* record = Bar().GetMenu(menu);
    if (!record)
        HOST_RaiseError(HOST_kErrBadParameter);
    return record->items.size();
}

HOST_Word ItemIndex(HOST_Word menu, HOST_Word item)
{
    HOST_MenuBar::Menu* record = Bar().GetMenu(menu);
    if (!record)
        HOST_RaiseError(HOST_kErrBadParameter);
    auto found = std::find(record->items.begin(), record->items.end(), item);
    return found == record->items.end() ? static_cast<HOST_Word>(-1)
                                        : static_cast<HOST_Word>(found - record->items.begin());
}

void InsertItem(HOST_Word menu, HOST_Word item, std::int32_t position) { Bar().Insert(menu, item, position); }

HOST_Word NewItemEntry(const char* title, const char* name, HOST_Word submenu, HOST_Word, HOST_Word, HOST_Word,
                       HOST_Word, HOST_ExtensionID)
{
    if (!title || !name || (submenu && !Bar().GetMenu(submenu)))
        HOST_RaiseError(HOST_kErrBadParameter);
    return Bar().NewItem(title, name, submenu);
}

void RemoveItem(HOST_Word item) { Bar().Remove(item); }

HOST_Atom ItemNameAtom(HOST_Word item)
{
    return HOST_Session::Current().Atoms().Intern(CheckedItem(item).name.c_str());
}

// The item's new title, a text.
void SetItemTitle(HOST_Word item, HOST_Word title)
{
    if (!title)
        HOST_RaiseError(HOST_kErrBadParameter);
    CheckedItem(item).title = reinterpret_cast<const char*>(title);
}

HOST_Word ItemText(HOST_Word item, char* buffer, HOST_Word size)
{
    const std::string& title = CheckedItem(item).title;
    if (buffer && size > 0)
    {
        std::size_t length = std::min<std::size_t>(title.size(), size - 1);
        std::memcpy(buffer, title.data(), length);
        buffer[length] = '\0';
    }
    return title.size();
}

void SetExecute(HOST_Word item, HOST_Callback procedure, void* clientData)
{
    HOST_MenuBar::Item& record = CheckedItem(item);
    record.execute = procedure;
    record.executeData = clientData;
}

void SetEnabled(HOST_Word item, HOST_Callback procedure, void* clientData)
{
    HOST_MenuBar::Item& record = CheckedItem(item);
    record.enabled = procedure;
    record.enabledData = clientData;
}

void SetMarked(HOST_Word item, HOST_Callback procedure, void* clientData)
{
    HOST_MenuBar::Item& record = CheckedItem(item);
    record.marked = procedure;
    record.markedData = clientData;
}

HOST_Word Submenu(HOST_Word item)
{
    HOST_Word submenu = CheckedItem(item).submenu;
    if (submenu)
        Bar().Reference(submenu);
    return submenu;
}

// --- tools ---
HOST_ToolRecord* ActiveToolEntry() { return Viewer().ActiveTool(); }
HOST_ToolRecord* PreviousToolEntry() { return Viewer().PreviousTool(); }
HOST_ToolRecord* DefaultToolEntry() { return Viewer().DefaultTool(); }
void SetActiveToolEntry(HOST_ToolRecord* tool, HOST_Bool persistent) { Viewer().SetActiveTool(tool, persistent != 0); }
void RegisterToolEntry(HOST_ToolRecord* tool) { Viewer().RegisterTool(tool); }

// --- tool bars and tool buttons ---
HOST_ToolBarSet& Bars() { return Viewer().ToolBars(); }

HOST_ToolBarSet::Button& CheckedButton(HOST_Word button)
{
    HOST_ToolBarSet::Button* record = Bars().GetButton(button);
    if (!record)
        HOST_RaiseError(HOST_kErrBadParameter);
    return *record;
}

std::string AtomText(HOST_Word atom)
{
    const char* text = HOST_Session::Current().Atoms().Text(static_cast<HOST_Atom>(atom));
    if (!text)
        HOST_RaiseError(HOST_kErrBadParameter);
    return text;
}

const char* CheckedText(HOST_Word text)
{
    if (!text)
        HOST_RaiseError(HOST_kErrBadParameter);
    return reinterpret_cast<const char*>(text);
}

HOST_Word HostToolBarEntry() { return Bars().HostBar(); }
HOST_Word ModifiersEntry() { return Bars().Modifiers(); }
HOST_Word ButtonByName(HOST_Word bar, HOST_Word atom) { return Bars().FindButton(bar, AtomText(atom)); }
void AddButtonEntry(HOST_Word bar, HOST_Word button, HOST_Word before, HOST_Word reference)
{
    Bars().AddButton(bar, button, before != 0, reference);
}
HOST_Bool RoomEntry(HOST_Word bar, HOST_Word buttons, HOST_Word separators)
{
    return Bars().IsRoomFor(bar, static_cast<std::int32_t>(buttons), static_cast<std::int32_t>(separators)) ? 1 : 0;
}
void UpdateButtonsEntry(HOST_Word bar)
{
    if (!Bars().GetBar(bar))
        HOST_RaiseError(HOST_kErrBadParameter);
}
HOST_Word NewButtonEntry(HOST_Word atom, HOST_Word icon, HOST_Word, HOST_Word separator)
{
    return Bars().NewButton(AtomText(atom), icon, separator != 0);
}
void ReleaseButtonEntry(HOST_Word button) { Bars().ReleaseButton(button); }
HOST_Bool ButtonNameEntry(HOST_Word button)
{
    return static_cast<HOST_Bool>(HOST_Session::Current().Atoms().Intern(CheckedButton(button).name.c_str()));
}
void SetButtonExecute(HOST_Word button, HOST_Word procedure, HOST_Word clientData)
{
    HOST_ToolBarSet::Button& record = CheckedButton(button);
    record.execute = reinterpret_cast<HOST_Callback>(procedure);
    record.executeData = reinterpret_cast<void*>(clientData);
}
void SetButtonEnabled(HOST_Word button, HOST_Word procedure, HOST_Word clientData)
{
    HOST_ToolBarSet::Button& record = CheckedButton(button);
    record.enabled = reinterpret_cast<HOST_Callback>(procedure);
    record.enabledData = reinterpret_cast<void*>(clientData);
}
void SetButtonMarked(HOST_Word button, HOST_Word procedure, HOST_Word clientData)
{
    HOST_ToolBarSet::Button& record = CheckedButton(button);
    record.marked = reinterpret_cast<HOST_Callback>(procedure);
    record.markedData = reinterpret_cast<void*>(clientData);
}
// Entry 181: asks the tool's own procedure; a tool without one is not persistent.
HOST_Bool ToolPersistentEntry(HOST_Word tool)
{
    auto* record = reinterpret_cast<HOST_ToolRecord*>(tool);
    if (!record)
        HOST_RaiseError(HOST_kErrBadParameter);
    return record->isPersistent ? reinterpret_cast<HOST_ToolPersistentProc>(record->isPersistent)(record) : 0;
}
void SetToolTipEntry(HOST_Word button, HOST_Word text) { CheckedButton(button).toolTip = CheckedText(text); }
HOST_Word NewFlyoutEntry() { return Bars().NewBar("", "", true); }
void AttachFlyoutEntry(HOST_Word button, HOST_Word bar)
{
    HOST_ToolBarSet::Bar* record = Bars().GetBar(bar);
    if (!record || !record->flyout)
        HOST_RaiseError(HOST_kErrBadParameter);
    CheckedButton(button).flyout = bar;
}
HOST_Word NewToolBarEntry(HOST_Word name, HOST_Word title)
{
    return Bars().NewBar(CheckedText(name), CheckedText(title), false);
}
// Entry 349: the placement record is 40 bytes and says so in its first word.
void PlaceToolBarEntry(HOST_Word name, HOST_Word, HOST_Word record)
{
    std::uint32_t size = 0;
    if (!record)
        HOST_RaiseError(HOST_kErrBadParameter);
    std::memcpy(&size, reinterpret_cast<const void*>(record), sizeof size);
    if (size != 40)
        HOST_RaiseError(HOST_kErrBadParameter);
    Bars().PlaceBar(CheckedText(name));
}
HOST_Word ToolBarByName(HOST_Word name) { return Bars().FindBar(CheckedText(name)); }

void BeginModalEntry(HOST_Word) { Viewer().BeginModal(); }
void EndModalEntry() { Viewer().EndModal(); }

void RegisterIdle(HOST_Callback procedure, void* clientData, std::int32_t period)
{
    if (!procedure)
        HOST_RaiseError(HOST_kErrBadParameter);
    Viewer().MutableIdleProcs().push_back({procedure, clientData, period});
}

void UnregisterIdle(HOST_Callback procedure, void* clientData)
{
    auto& idle = Viewer().MutableIdleProcs();
    auto found = std::find_if(idle.begin(), idle.end(), [&](const HOST_ViewerModel::Idle& entry) {
        return entry.procedure == procedure && entry.clientData == clientData;
    });
    if (found != idle.end())
        idle.erase(found);
}

void RegisterNotification(std::int32_t number, HOST_ExtensionID extension, HOST_Callback procedure,
                          void* clientData)
{
    if (!procedure)
        HOST_RaiseError(HOST_kErrBadParameter);
    Viewer().Register({number, extension, procedure, clientData});
}

void UnregisterNotification(std::int32_t number, HOST_ExtensionID extension, HOST_Callback procedure,
                            void* clientData)
{
    Viewer().Unregister({number, extension, procedure, clientData});
}

// Standard cursors are numbered from 1 up as handles; 0 is "no cursor".
// Standard cursors by number: the arrow family from 0 and the viewer's own
// cursors (busy 1112, grab 1206, ...) are all 16-bit numbers.
HOST_Word StandardCursor(std::int32_t cursorId)
{
    if (cursorId < 0 || cursorId > 0xFFFF)
        HOST_RaiseError(HOST_kErrBadParameter);
    return static_cast<HOST_Word>(cursorId) + 1;
}
void SetCursorEntry(HOST_Word cursor) { Viewer().SetCursor(cursor); }
HOST_Word CursorEntry() { return Viewer().Cursor(); }

void BusyEntry(std::int32_t busy, HOST_Word) { Viewer().SetBusy(busy != 0); }

// The Windows table's entry 1: the host takes note of a modeless dialog's window.
void ModelessWindowEntry(HOST_Word) {}

void DebugWindowPrint(const char* text) { Viewer().DebugPrint(text); }
}  // namespace

void HOST_ViewerModel::ReportProgressValue(HOST_Word value)
{
    m_Progress.values.push_back(value);
    if (!m_ProgressSink)
        return;
    const double duration = m_Progress.durations.empty() || m_Progress.durations.back() == 0
                                ? 100.0
                                : static_cast<double>(m_Progress.durations.back());
    const double percent = std::clamp(static_cast<double>(value) * 100.0 / duration, 0.0, 100.0);
    m_ProgressSink(static_cast<std::int32_t>(percent));
}

std::int32_t HOST_ViewerModel::ShowAlert(Alert alert)
{
    std::int32_t answer = 1;
    if (!m_AlertAnswers.empty())
    {
        answer = m_AlertAnswers.front();
        m_AlertAnswers.pop_front();
    }
    m_Alerts.push_back(std::move(alert));
    if (m_AlertSink)
        m_AlertSink(m_Alerts.back());
    return answer;
}

void HOST_ViewerModel::Register(const Notification& notification) { m_Notifications.push_back(notification); }

bool HOST_ViewerModel::Unregister(const Notification& n)
{
    auto found = std::find_if(m_Notifications.begin(), m_Notifications.end(), [&](const Notification& entry) {
        return entry.number == n.number && entry.extension == n.extension && entry.procedure == n.procedure &&
               entry.clientData == n.clientData;
    });
    if (found == m_Notifications.end())
        return false;
    m_Notifications.erase(found);
    return true;
}

int HOST_ViewerModel::Send(std::int32_t number)
{
    return SendEach(number, [](HOST_Callback procedure, void* clientData) {
        reinterpret_cast<HOST_NotifyProc>(procedure)(clientData);
    });
}

int HOST_ViewerModel::SendEach(std::int32_t number, const std::function<void(HOST_Callback, void*)>& call)
{
    // A handler may register or unregister others: call a snapshot.
    std::vector<Notification> handlers;
    for (const Notification& entry : m_Notifications)
        if (entry.number == number)
            handlers.push_back(entry);
    int raised = 0;
    for (const Notification& entry : handlers)
    {
        if (HOST_Session::Current().CallProtected([&] { call(entry.procedure, entry.clientData); }) != 0)
            ++raised;
    }
    return raised;
}

int HOST_ViewerModel::RunIdleProcs()
{
    const std::vector<Idle> turn = m_Idle;
    int raised = 0;
    for (const Idle& entry : turn)
    {
        const bool registered = std::any_of(m_Idle.begin(), m_Idle.end(), [&](const Idle& idle) {
            return idle.procedure == entry.procedure && idle.clientData == entry.clientData;
        });
        if (registered && HOST_Session::Current().CallProtected([&] {
                reinterpret_cast<HOST_IdleProc>(entry.procedure)(entry.clientData);
            }) != 0)
            ++raised;
    }
    return raised;
}

void HOST_ViewerModel::RegisterTool(HOST_ToolRecord* tool)
{
    if (!tool || tool->size < sizeof(HOST_ToolRecord))
        HOST_RaiseError(HOST_kErrBadParameter);
    if (std::find(m_Tools.begin(), m_Tools.end(), tool) == m_Tools.end())
        m_Tools.push_back(tool);
}

void HOST_ViewerModel::SetActiveTool(HOST_ToolRecord* tool, bool persistent)
{
    if (!tool || (tool != &m_HandTool && std::find(m_Tools.begin(), m_Tools.end(), tool) == m_Tools.end()))
        HOST_RaiseError(HOST_kErrBadParameter);
    HOST_ToolRecord* old = m_ActiveTool;
    if (old->deactivate)
        reinterpret_cast<HOST_ToolDeactivateProc>(old->deactivate)(old);
    m_PreviousTool = old;
    m_ActiveTool = tool;
    if (tool->activate)
        reinterpret_cast<HOST_ToolActivateProc>(tool->activate)(tool, persistent ? 1 : 0);
}

void HOST_ViewerModel::EnableDebugWindow(std::function<void(const char*)> sink)
{
    bool published = static_cast<bool>(m_DebugSink);
    m_DebugSink = std::move(sink);
    if (published || !m_DebugSink)
        return;
    HOST_FunctionTable& table = HOST_Session::Current().AddHostTable("ADBE_DebuggerWindow", {1}, 4);
    table.Entries()[3] = reinterpret_cast<HOST_Proc>(&DebugWindowPrint);
}

void HOST_ViewerModel::Install(HOST_FunctionTable& acroView, HOST_FunctionTable& win)
{
    HOST_FillAcroViewUnsupported(acroView.Entries());
    m_PageView.Install(acroView);
    acroView.Install<HOST_AcroViewEntry<4>>(&AlertEntry);
    acroView.Install<HOST_AcroViewEntry<5>>(&NoteEntry);
    acroView.Install<HOST_AcroViewEntry<7>>(&VersionEntry);
    acroView.Install<HOST_AcroViewEntry<8>>(&LanguageEntry);
    acroView.Install<HOST_AcroViewEntry<12>>(&FrontDocumentEntry);
    acroView.Install<HOST_AcroViewEntry<13>>(&DocumentCount);
    acroView.Install<HOST_AcroViewEntry<48>>(&DocumentOfViewerDocument);
    acroView.Install<HOST_AcroViewEntry<15>>(&ProgressMonitorEntry);
    acroView.Install<HOST_AcroViewEntry<16>>(&MenuBarEntry);
    acroView.Install<HOST_AcroViewEntry<18>>(&ActiveToolEntry);
    acroView.Install<HOST_AcroViewEntry<19>>(&PreviousToolEntry);
    acroView.Install<HOST_AcroViewEntry<20>>(&DefaultToolEntry);
    acroView.Install<HOST_AcroViewEntry<21>>(&SetActiveToolEntry);
    acroView.Install<HOST_AcroViewEntry<24>>(&RegisterToolEntry);
    acroView.Install<HOST_AcroViewEntry<71>>(&MenuByName);
    acroView.Install<HOST_AcroViewEntry<74>>(&ItemByName);
    acroView.Install<HOST_AcroViewEntry<75>>(&ItemByMatch);
    acroView.Install<HOST_AcroViewEntry<78>>(&NewMenuEntry);
    acroView.Install<HOST_AcroViewEntry<80>>(&ReleaseObtained);
    acroView.Install<HOST_AcroViewEntry<81>>(&ReleaseMadeMenu);
    acroView.Install<HOST_AcroViewEntry<84>>(&MenuItemCount);
    acroView.Install<HOST_AcroViewEntry<86>>(&ItemIndex);
    acroView.Install<HOST_AcroViewEntry<89>>(&InsertItem);
    acroView.Install<HOST_AcroViewEntry<90>>(&NewItemEntry);
    acroView.Install<HOST_AcroViewEntry<92>>(&ReleaseObtained);
    acroView.Install<HOST_AcroViewEntry<93>>(&RemoveItem);
    acroView.Install<HOST_AcroViewEntry<94>>(&ItemNameAtom);
    acroView.Install<HOST_AcroViewEntry<95>>(&ItemText);
    acroView.Install<HOST_AcroViewEntry<96>>(&SetItemTitle);
    acroView.Install<HOST_AcroViewEntry<99>>(&SetExecute);
    acroView.Install<HOST_AcroViewEntry<100>>(&SetEnabled);
    acroView.Install<HOST_AcroViewEntry<101>>(&SetMarked);
    acroView.Install<HOST_AcroViewEntry<102>>(&Submenu);
    acroView.Install<HOST_AcroViewEntry<17>>(&HostToolBarEntry);
    acroView.Install<HOST_AcroViewEntry<156>>(&ModifiersEntry);
    acroView.Install<HOST_AcroViewEntry<163>>(&ButtonByName);
    acroView.Install<HOST_AcroViewEntry<165>>(&AddButtonEntry);
    acroView.Install<HOST_AcroViewEntry<167>>(&RoomEntry);
    acroView.Install<HOST_AcroViewEntry<168>>(&UpdateButtonsEntry);
    acroView.Install<HOST_AcroViewEntry<169>>(&NewButtonEntry);
    acroView.Install<HOST_AcroViewEntry<170>>(&ReleaseButtonEntry);
    acroView.Install<HOST_AcroViewEntry<173>>(&ButtonNameEntry);
    acroView.Install<HOST_AcroViewEntry<175>>(&SetButtonExecute);
    acroView.Install<HOST_AcroViewEntry<176>>(&SetButtonEnabled);
    acroView.Install<HOST_AcroViewEntry<177>>(&SetButtonMarked);
    acroView.Install<HOST_AcroViewEntry<181>>(&ToolPersistentEntry);
    acroView.Install<HOST_AcroViewEntry<214>>(&SetToolTipEntry);
    acroView.Install<HOST_AcroViewEntry<275>>(&NewFlyoutEntry);
    acroView.Install<HOST_AcroViewEntry<276>>(&AttachFlyoutEntry);
    acroView.Install<HOST_AcroViewEntry<348>>(&NewToolBarEntry);
    acroView.Install<HOST_AcroViewEntry<349>>(&PlaceToolBarEntry);
    acroView.Install<HOST_AcroViewEntry<383>>(&ToolBarByName);
    acroView.Install<HOST_AcroViewEntry<36>>(&BeginModalEntry);
    acroView.Install<HOST_AcroViewEntry<38>>(&EndModalEntry);
    acroView.Install<HOST_AcroViewEntry<39>>(&RegisterIdle);
    acroView.Install<HOST_AcroViewEntry<40>>(&UnregisterIdle);
    acroView.Install<HOST_AcroViewEntry<41>>(&RegisterNotification);
    acroView.Install<HOST_AcroViewEntry<42>>(&UnregisterNotification);
    acroView.Install<HOST_AcroViewEntry<159>>(&StandardCursor);
    acroView.Install<HOST_AcroViewEntry<160>>(&SetCursorEntry);
    acroView.Install<HOST_AcroViewEntry<161>>(&CursorEntry);
    acroView.Install<HOST_AcroViewEntry<386>>(&BusyEntry);
    HOST_WindowSet::Install(acroView);
    HOST_FillWinUnsupported(win.Entries());
    win.Install<HOST_WinEntry<1>>(&ModelessWindowEntry);
}
