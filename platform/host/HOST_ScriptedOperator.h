#pragma once
// HOST_ScriptedOperator: the person at the stand-in host, played from a
// dialog script (HOST_DialogScript) and the command line's dialog actions. It
// serves the operator's table (host/HOST_Operator.h) to the plug-ins: modal
// dialogs, boxes, file dialogs, the colour picker and popup menus take the
// script's answers in order; with defaults, whatever the script leaves
// unanswered is confirmed with its default item (a file dialog is
// cancelled). A dialog, a box with a choice or a file dialog that nothing
// answers, a value an item refuses and an error box while the commands run
// end the run: the operator cancels what comes after and tells the front end
// why (Ended, EndReason).
//
// Boxes are handed to the sink as they are shown. One operator serves at a
// time; the table stays valid for the whole process (its procedures answer
// as without an operator once this one is gone).
//
// Progress reports go to the progress sink, each group and whole per cent
// once (a repeat of the last one is not passed on); the script's "cancel N"
// presses Cancel (or Stop) at the N-th of them. An interrupt (Interrupt, safe
// in a signal handler) is answered at the library's next event pump. Either
// ends the run with the reason "cancelled". The script's "stop N" presses the
// button at the N-th report and leaves the run going.

#include "host/HOST_DialogScript.h"
#include "host/HOST_Operator.h"

#include <csignal>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class HOST_Session;

class HOST_ScriptedOperator
{
public:
    struct Box
    {
        HOST_OperatorBoxKind kind;
        std::string text;
    };

    explicit HOST_ScriptedOperator(HOST_DialogScript script = {}, bool defaults = false);
    ~HOST_ScriptedOperator();
    HOST_ScriptedOperator(const HOST_ScriptedOperator&) = delete;
    HOST_ScriptedOperator& operator=(const HOST_ScriptedOperator&) = delete;

    // Publishes the operator's table in the session (once per session).
    void Publish(HOST_Session& session);
    void SetBoxSink(std::function<void(const Box&)> sink) { m_BoxSink = std::move(sink); }
    void SetProgressSink(std::function<void(const std::string& group, std::int32_t percent)> sink)
    {
        m_ProgressSink = std::move(sink);
    }
    // Asks the running work to stop (Ctrl-C): sets a flag and nothing else,
    // so a signal handler may call it.
    static void Interrupt();
    // An interrupt not yet answered ends the run ("cancelled"); true then.
    bool TakeInterrupt();
    // Lines the operator tells as it goes on: a refusal a try-set or a
    // try-cell line expected.
    void SetLineSink(std::function<void(const std::string&)> sink) { m_LineSink = std::move(sink); }
    // While the commands run, an error box ends the run.
    void SetCommandsRunning(bool running) { m_CommandsRunning = running; }
    // An error box shown elsewhere (the viewer's own alerts).
    void ErrorShown()
    {
        if (m_CommandsRunning)
            End("");
    }

    // Acts on an open floating dialog; an empty text when done, else the
    // reason (naming the dialog and the item). A kShow action appends the
    // dialog's texts to *shown, each line led by the dialog's name and ':'
    // (host/HOST_OperatorText.h), so that it reads as --press names the item.
    std::string Act(const HOST_DialogAction& action, std::string* shown = nullptr);
    // Writes what the open floating dialog shows as a PNG file; an empty text
    // when done, else the reason (naming the dialog or the file).
    std::string WritePicture(const std::string& dialog, const std::string& path) const;
    // Pictures of modal dialogs: each modal dialog of a name here is written
    // to its file as it shows when the operator presses the item that ends it
    // (its values set). ModalPicture: whether one of the name was shown, and
    // the reason when it could not be written (empty when it was).
    void SetModalPictures(std::vector<std::pair<std::string, std::string>> pictures)
    {
        m_ModalPictures = std::move(pictures);
    }
    bool ModalPicture(const std::string& dialog, std::string* reason) const;
    // The names of the open floating dialogs, in the order the libraries
    // offered them.
    std::vector<std::string> OpenDialogs() const;

    bool Ended() const { return m_Ended; }
    // Why the run ended; empty when a box the sink showed says it already.
    const std::string& EndReason() const { return m_EndReason; }
    // The script's answers not used by the end of the run.
    std::size_t Unused() const { return m_Script.entries.size() - m_Next; }

    // --- the table's procedures (the plug-ins call them) ---
    bool ModalDialog(const HOST_OperatorDialog& dialog);
    std::int32_t MessageBox(HOST_OperatorBoxKind kind, const char* text, HOST_OperatorBoxButtons buttons,
                            std::int32_t defaultButton);
    bool FileDialog(bool save, const char* title, char* path, std::int32_t size);
    bool ChooseColor(std::uint16_t rgb[3]);
    std::int32_t PopupMenu(std::int32_t* path, std::int32_t capacity);
    bool Progress(const char* group, std::int32_t percent);
    // Whether the running work is to stop: an interrupt, or a run that ended.
    bool Interrupted() { return TakeInterrupt() || m_Ended; }
    void AddSource(const HOST_OperatorDialogSource* source);
    void RemoveSource(const HOST_OperatorDialogSource* source);

private:
    bool Find(const std::string& name, HOST_OperatorDialog* dialog) const;
    // The next entry of the script when it is of the kind, else null.
    const HOST_DialogScriptEntry* Next(HOST_DialogScriptEntry::Kind kind) const;
    void End(const std::string& reason);
    // Plays one dialog entry on the dialog; false when the run ended.
    bool Answer(const HOST_OperatorDialog& dialog, const std::string& name, const HOST_DialogScriptEntry& entry);
    std::string Describe(const std::string& dialog, std::int32_t item, HOST_OperatorResult result,
                         const std::string& value) const;

    HOST_DialogScript m_Script;
    std::size_t m_Next = 0;
    bool m_Defaults = false;
    bool m_CommandsRunning = false;
    bool m_Ended = false;
    std::string m_EndReason;
    std::int32_t m_Reports = 0;
    std::string m_LastGroup;
    std::int32_t m_LastPercent = -1;
    std::function<void(const Box&)> m_BoxSink;
    std::function<void(const std::string&, std::int32_t)> m_ProgressSink;
    std::function<void(const std::string&)> m_LineSink;
    std::vector<const HOST_OperatorDialogSource*> m_Sources;
    std::vector<std::pair<std::string, std::string>> m_ModalPictures;
    std::vector<std::pair<std::string, std::string>> m_ModalPictured;  // name, failure

    void PictureModal(const HOST_OperatorDialog& dialog, const std::string& name);
    // "NAME: no such dialog open", with the open ones named.
    std::string NotOpen(const std::string& name) const;
};
