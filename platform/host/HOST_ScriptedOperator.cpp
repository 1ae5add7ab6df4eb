#include "host/HOST_ScriptedOperator.h"

#include "host/HOST_FunctionTable.h"
#include "host/HOST_Session.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
// The operator that serves now; null: the table's procedures answer as a
// host without an operator would (cancel, the first button).
HOST_ScriptedOperator* gOperator = nullptr;
// Set by Interrupt (a signal handler), taken by the operator.
volatile std::sig_atomic_t gInterrupt = 0;

bool ModalDialogProc(const HOST_OperatorDialog* dialog)
{
    return gOperator && dialog && dialog->size >= sizeof(HOST_OperatorDialog) && gOperator->ModalDialog(*dialog);
}

std::int32_t MessageBoxProc(HOST_OperatorBoxKind kind, const char* text, const char*, HOST_OperatorBoxButtons buttons,
                            std::int32_t defaultButton)
{
    return gOperator ? gOperator->MessageBox(kind, text ? text : "", buttons, defaultButton) : 1;
}

bool FileDialogProc(bool save, const char* title, char* path, std::int32_t size)
{
    return gOperator && gOperator->FileDialog(save, title ? title : "", path, size);
}

bool ChooseColorProc(const char*, std::uint16_t rgb[3]) { return gOperator && rgb && gOperator->ChooseColor(rgb); }

std::int32_t PopupMenuProc(std::int32_t* path, std::int32_t capacity)
{
    return gOperator && path && capacity > 0 ? gOperator->PopupMenu(path, capacity) : 0;
}

bool ProgressProc(const char* group, std::int32_t percent)
{
    return gOperator && gOperator->Progress(group ? group : "", percent);
}

bool InterruptedProc() { return gOperator && gOperator->Interrupted(); }

void AddSourceProc(const HOST_OperatorDialogSource* source)
{
    if (gOperator && source && source->size >= sizeof(HOST_OperatorDialogSource) && source->find)
        gOperator->AddSource(source);
}

void RemoveSourceProc(const HOST_OperatorDialogSource* source)
{
    if (gOperator)
        gOperator->RemoveSource(source);
}

// Constant for the process: a library may still call it as it unloads.
const HOST_OperatorTable kTable{sizeof(HOST_OperatorTable), &ModalDialogProc, &MessageBoxProc, &FileDialogProc,
                                &ChooseColorProc,           &PopupMenuProc,   &ProgressProc,   &AddSourceProc,
                                &RemoveSourceProc,          &InterruptedProc};

const HOST_OperatorTable* TableEntry() { return &kTable; }

// The buttons a box offers, by their numbers, in order.
std::vector<std::int32_t> ButtonsOf(HOST_OperatorBoxButtons buttons)
{
    switch (buttons)
    {
    case HOST_kOperatorBoxOKCancel: return {1, 2};
    case HOST_kOperatorBoxAbortRetryIgnore: return {3, 4, 5};
    case HOST_kOperatorBoxYesNoCancel: return {6, 7, 2};
    case HOST_kOperatorBoxYesNo: return {6, 7};
    case HOST_kOperatorBoxRetryCancel: return {4, 2};
    default: return {1};
    }
}

// The answer when the run has ended: the box's Cancel or No, else its first button.
std::int32_t Retreat(const std::vector<std::int32_t>& offered)
{
    for (std::int32_t button : {2, 7, 3})
        if (std::find(offered.begin(), offered.end(), button) != offered.end())
            return button;
    return offered.front();
}

std::string Quoted(const std::string& text)
{
    std::string line = text.substr(0, text.find('\n'));
    if (line.size() > 60)
        line = line.substr(0, 57) + "...";
    return "\"" + line + "\"";
}
}  // namespace

HOST_ScriptedOperator::HOST_ScriptedOperator(HOST_DialogScript script, bool defaults)
    : m_Script(std::move(script)), m_Defaults(defaults)
{
    gOperator = this;
}

HOST_ScriptedOperator::~HOST_ScriptedOperator()
{
    if (gOperator == this)
        gOperator = nullptr;
}

void HOST_ScriptedOperator::Publish(HOST_Session& session)
{
    HOST_FunctionTable& table = session.AddHostTable(HOST_kOperatorTableName, {HOST_kOperatorTableVersion}, 2);
    table.Entries()[1] = reinterpret_cast<HOST_Proc>(&TableEntry);
}

const HOST_DialogScriptEntry* HOST_ScriptedOperator::Next(HOST_DialogScriptEntry::Kind kind) const
{
    if (m_Next >= m_Script.entries.size() || m_Script.entries[m_Next].kind != kind)
        return nullptr;
    return &m_Script.entries[m_Next];
}

void HOST_ScriptedOperator::End(const std::string& reason)
{
    if (m_Ended)
        return;
    m_Ended = true;
    m_EndReason = reason;
}

std::string HOST_ScriptedOperator::Describe(const std::string& dialog, std::int32_t item, HOST_OperatorResult result,
                                            const std::string& value) const
{
    const std::string name = dialog + ": item " + std::to_string(item);
    switch (result)
    {
    case HOST_kOperatorNoSuchItem: return name + ": no such item";
    case HOST_kOperatorDisabled: return name + " is disabled";
    case HOST_kOperatorRefused: return name + " refuses " + (value.empty() ? "the action" : "the value " + Quoted(value));
    default: return std::string();
    }
}

bool HOST_ScriptedOperator::ModalDialog(const HOST_OperatorDialog& dialog)
{
    if (m_Ended)
        return false;
    const std::string name = dialog.name ? dialog.name : "";
    const HOST_DialogScriptEntry* entry = Next(HOST_DialogScriptEntry::kDialog);
    if (entry && entry->name == name)
    {
        const bool canAsk = dialog.size >= offsetof(HOST_OperatorDialog, isOpen) + sizeof dialog.isOpen && dialog.isOpen;
        for (;;)
        {
            ++m_Next;
            if (!Answer(dialog, name, *entry))
                return false;
            // Still up after its press: the next entry of the same name goes on with it.
            if (m_Ended || !canAsk || !dialog.isOpen(dialog.context))
                return true;
            entry = Next(HOST_DialogScriptEntry::kDialog);
            if (!entry || entry->name != name)
                return true;
        }
    }
    const std::int32_t confirm = dialog.defaultItem ? dialog.defaultItem : dialog.cancelItem;
    if (m_Defaults && confirm && dialog.press)
    {
        PictureModal(dialog, name);
        return dialog.press(dialog.context, confirm, 0) == HOST_kOperatorDone;
    }
    End(name + ": dialog not answered (--dialog-script or --dialog-defaults)");
    return false;
}

bool HOST_ScriptedOperator::Answer(const HOST_OperatorDialog& dialog, const std::string& name,
                                   const HOST_DialogScriptEntry& entry)
{
    for (const HOST_DialogItemValue& value : entry.items)
    {
        HOST_OperatorResult result =
            value.row < 0 ? (dialog.setItem ? dialog.setItem(dialog.context, value.item, value.value.c_str())
                                            : HOST_kOperatorRefused)
                          : (dialog.setCell ? dialog.setCell(dialog.context, value.item, value.row, value.column,
                                                             value.value.c_str())
                                            : HOST_kOperatorRefused);
        if (result == HOST_kOperatorDone)
            continue;
        if (value.tried && result == HOST_kOperatorRefused)
        {
            if (m_LineSink)
                m_LineSink(Describe(name, value.item, result, value.value));
            continue;
        }
        End(Describe(name, value.item, result, value.value));
        return false;
    }
    PictureModal(dialog, name);
    HOST_OperatorResult pressed =
        dialog.press ? dialog.press(dialog.context, entry.press, entry.modifiers) : HOST_kOperatorRefused;
    if (pressed != HOST_kOperatorDone)
    {
        End(Describe(name, entry.press, pressed, ""));
        return false;
    }
    return true;
}

std::int32_t HOST_ScriptedOperator::MessageBox(HOST_OperatorBoxKind kind, const char* text,
                                               HOST_OperatorBoxButtons buttons, std::int32_t defaultButton)
{
    if (m_BoxSink)
        m_BoxSink(Box{kind, text});
    const std::vector<std::int32_t> offered = ButtonsOf(buttons);
    std::int32_t answer = 0;
    if (m_Ended)
        return Retreat(offered);
    if (const HOST_DialogScriptEntry* entry = Next(HOST_DialogScriptEntry::kBox))
    {
        ++m_Next;
        if (std::find(offered.begin(), offered.end(), entry->button) == offered.end())
        {
            End("line " + std::to_string(entry->line) + ": the message box " + Quoted(text) +
                " has no such button");
            return Retreat(offered);
        }
        answer = entry->button;
    }
    else if (offered.size() == 1 || m_Defaults)
        answer = offered[static_cast<std::size_t>(std::clamp<std::int32_t>(defaultButton, 0,
                                                                            static_cast<std::int32_t>(offered.size()) - 1))];
    else
    {
        End("message box " + Quoted(text) + " not answered (--dialog-script or --dialog-defaults)");
        return Retreat(offered);
    }
    if (kind == HOST_kOperatorBoxError && m_CommandsRunning)
        End("");
    return answer;
}

bool HOST_ScriptedOperator::FileDialog(bool save, const char* title, char* path, std::int32_t size)
{
    if (m_Ended)
        return false;
    if (const HOST_DialogScriptEntry* entry = Next(HOST_DialogScriptEntry::kFile))
    {
        ++m_Next;
        if (entry->cancel)
            return false;
        // A name without a folder is typed in the folder the dialog shows.
        std::string chosen = entry->name;
        if (path && size > 0 && chosen[0] != '/')
        {
            const std::string start(path, strnlen(path, static_cast<std::size_t>(size)));
            if (!start.empty())
                chosen = start + (start.back() == '/' ? "" : "/") + chosen;
        }
        if (!path || size <= 0 || chosen.size() >= static_cast<std::size_t>(size))
        {
            End("line " + std::to_string(entry->line) + ": the path is too long for the file dialog");
            return false;
        }
        std::memcpy(path, chosen.c_str(), chosen.size() + 1);
        return true;
    }
    if (!m_Defaults)
        End(std::string(save ? "save" : "open") + " file dialog " + Quoted(title) +
            " not answered (--dialog-script or --dialog-defaults)");
    return false;
}

bool HOST_ScriptedOperator::ChooseColor(std::uint16_t rgb[3])
{
    const HOST_DialogScriptEntry* entry = m_Ended ? nullptr : Next(HOST_DialogScriptEntry::kColor);
    if (!entry)
        return false;
    ++m_Next;
    if (entry->cancel)
        return false;
    std::copy(entry->color, entry->color + 3, rgb);
    return true;
}

std::int32_t HOST_ScriptedOperator::PopupMenu(std::int32_t* path, std::int32_t capacity)
{
    const HOST_DialogScriptEntry* entry = m_Ended ? nullptr : Next(HOST_DialogScriptEntry::kMenu);
    if (!entry)
        return 0;
    ++m_Next;
    const std::int32_t depth = std::min<std::int32_t>(capacity, static_cast<std::int32_t>(entry->path.size()));
    std::copy(entry->path.begin(), entry->path.begin() + depth, path);
    return entry->cancel ? 0 : depth;
}

bool HOST_ScriptedOperator::Progress(const char* group, std::int32_t percent)
{
    if (m_Ended || TakeInterrupt())
        return true;
    if (group == m_LastGroup && percent == m_LastPercent)
        return false;
    m_LastGroup = group;
    m_LastPercent = percent;
    ++m_Reports;
    if (m_ProgressSink)
        m_ProgressSink(m_LastGroup, percent);
    auto at = [this](const std::vector<std::int32_t>& reports) {
        return std::find(reports.begin(), reports.end(), m_Reports) != reports.end();
    };
    if (at(m_Script.stopAt))
        return true;
    if (!at(m_Script.cancelAt))
        return false;
    End("cancelled");
    return true;
}

void HOST_ScriptedOperator::Interrupt() { gInterrupt = 1; }

bool HOST_ScriptedOperator::TakeInterrupt()
{
    if (!gInterrupt)
        return false;
    gInterrupt = 0;
    End("cancelled");
    return true;
}

void HOST_ScriptedOperator::AddSource(const HOST_OperatorDialogSource* source)
{
    if (std::find(m_Sources.begin(), m_Sources.end(), source) == m_Sources.end())
        m_Sources.push_back(source);
}

void HOST_ScriptedOperator::RemoveSource(const HOST_OperatorDialogSource* source)
{
    m_Sources.erase(std::remove(m_Sources.begin(), m_Sources.end(), source), m_Sources.end());
}

namespace
{
// The dialog's texts, each line led by its name; false when the library's
// record has no texts to give.
bool ShowTexts(const HOST_OperatorDialog& dialog, const std::string& name, std::string& shown)
{
    if (dialog.size < offsetof(HOST_OperatorDialog, describe) + sizeof dialog.describe || !dialog.describe)
        return false;
    std::string text(256, '\0');
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const std::int32_t length = dialog.describe(dialog.context, text.data(), static_cast<std::int32_t>(text.size()));
        if (length < 0)
            return false;
        if (static_cast<std::size_t>(length) < text.size())
        {
            text.resize(static_cast<std::size_t>(length));
            break;
        }
        text.assign(static_cast<std::size_t>(length) + 1, '\0');
    }
    // A dialog that grew between the two calls gives what the second held.
    text.resize(std::strlen(text.c_str()));
    for (std::size_t start = 0; start < text.size();)
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        shown += name + ":" + text.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return true;
}
}  // namespace

bool HOST_ScriptedOperator::Find(const std::string& name, HOST_OperatorDialog* dialog) const
{
    for (const HOST_OperatorDialogSource* source : m_Sources)
        if (source->find(source->context, name.c_str(), dialog))
            return true;
    return false;
}

std::vector<std::string> HOST_ScriptedOperator::OpenDialogs() const
{
    std::vector<std::string> names;
    for (const HOST_OperatorDialogSource* source : m_Sources)
    {
        // A library built before the names were offered gives none.
        if (source->size < offsetof(HOST_OperatorDialogSource, names) + sizeof source->names || !source->names)
            continue;
        std::string text(256, '\0');
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            const std::int32_t length = source->names(source->context, text.data(), static_cast<std::int32_t>(text.size()));
            if (length < 0)
            {
                text.clear();
                break;
            }
            if (static_cast<std::size_t>(length) < text.size())
                break;
            text.assign(static_cast<std::size_t>(length) + 1, '\0');
        }
        text.resize(std::strlen(text.c_str()));
        for (std::size_t start = 0; start < text.size();)
        {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            if (end > start)
                names.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    return names;
}

std::string HOST_ScriptedOperator::NotOpen(const std::string& name) const
{
    std::string open;
    for (const std::string& other : OpenDialogs())
        open += (open.empty() ? "" : ", ") + other;
    return name + ": no such dialog open" + (open.empty() ? " (none is open)" : " (open: " + open + ")");
}

void HOST_ScriptedOperator::PictureModal(const HOST_OperatorDialog& dialog, const std::string& name)
{
    for (const auto& [wanted, path] : m_ModalPictures)
    {
        if (wanted != name)
            continue;
        std::string failure;
        char reason[512] = "";
        if (dialog.size < offsetof(HOST_OperatorDialog, writePicture) + sizeof dialog.writePicture ||
            !dialog.writePicture)
            failure = name + ": the dialog cannot be shown as a picture";
        else if (!dialog.writePicture(dialog.context, path.c_str(), reason, sizeof reason))
            failure = path + ": " + (reason[0] ? reason : "the picture could not be written");
        m_ModalPictured.emplace_back(name, failure);
    }
}

bool HOST_ScriptedOperator::ModalPicture(const std::string& dialog, std::string* reason) const
{
    // The last time the dialog showed counts.
    for (auto it = m_ModalPictured.rbegin(); it != m_ModalPictured.rend(); ++it)
        if (it->first == dialog)
        {
            if (reason)
                *reason = it->second;
            return true;
        }
    return false;
}

std::string HOST_ScriptedOperator::WritePicture(const std::string& name, const std::string& path) const
{
    HOST_OperatorDialog dialog;
    if (!Find(name, &dialog))
        return NotOpen(name);
    // A library built before pictures existed fills a shorter record.
    if (dialog.size < offsetof(HOST_OperatorDialog, writePicture) + sizeof dialog.writePicture || !dialog.writePicture)
        return name + ": the dialog cannot be shown as a picture";
    char reason[512] = "";
    if (!dialog.writePicture(dialog.context, path.c_str(), reason, sizeof reason))
        return path + ": " + (reason[0] ? reason : "the picture could not be written");
    return "";
}

std::string HOST_ScriptedOperator::Act(const HOST_DialogAction& action, std::string* shown)
{
    HOST_OperatorDialog dialog;
    if (!Find(action.dialog, &dialog))
        return NotOpen(action.dialog);
    if (action.kind == HOST_DialogAction::kShow)
    {
        std::string texts;
        if (!ShowTexts(dialog, action.dialog, texts))
            return action.dialog + ": its texts cannot be read";
        if (shown)
            *shown += texts;
        return std::string();
    }
    HOST_OperatorResult result = HOST_kOperatorRefused;
    switch (action.kind)
    {
    case HOST_DialogAction::kPress:
        if (dialog.press)
            result = dialog.press(dialog.context, action.item, action.modifiers);
        break;
    case HOST_DialogAction::kSet:
        if (dialog.setItem)
            result = dialog.setItem(dialog.context, action.item, action.value.c_str());
        break;
    case HOST_DialogAction::kClick:
        if (dialog.click)
            result = dialog.click(dialog.context, action.item, action.x1, action.y1, action.modifiers);
        break;
    case HOST_DialogAction::kDrag:
        if (dialog.drag)
            result = dialog.drag(dialog.context, action.item, action.x1, action.y1, action.x2, action.y2,
                                 action.modifiers);
        break;
    case HOST_DialogAction::kShow: break;
    }
    return Describe(action.dialog, action.item, result, action.kind == HOST_DialogAction::kSet ? action.value : "");
}
