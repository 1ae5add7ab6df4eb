#pragma once
// TINF_CommandRun: runs one command's operation list for a caller outside the
// trapping plug-in (the batch front end, the trap corpus check) under the
// rules the plug-in's own run keeps:
//
//   - every run fills a new TINF_OperationResults, and every operation gets
//     the caller's cancel callback before its Execute;
//   - the user messages the parser and the engine send while an operation
//     runs are recorded into that run's results as the progress monitor
//     records them (1222004 "TilingPatternIgnored"; 1227003
//     "ComplexBitmaps"; 1227004 "ComplexBitmaps" and "NumSkippedBitmaps");
//   - a run that stops at a failure, an exception or a cancel gives the page
//     back the run's memento (the trapper memento sets the engine up anew),
//     so page and engine are as before the run; a stop by failed trap edits
//     keeps the page, whose failed traps are already gone from it;
//   - the messages the plug-in would show after the run are handed to the
//     caller as texts, counts filled in.
//
// An exception other than a cancel leaves Run unchanged, after the rollback.
//
//   TINF_CommandRun run(list, &cancel);
//   if (run.Run(factory.TrapPage(parameters, &list, &options, &base, nullptr, &selection)) != TINF_RunStatus::Done)
//       ...
//   for (const TINF_RunMessage& m : run.GetMessages())
//       std::puts(m.text.c_str());

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GLIB/GLIB_UserMessageCallback.h"
#include "GNRC/GNRC_Operation.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_OperationResults.h"

class GNRC_AtomDict;
class GNRC_CancelCallback;

enum class TINF_RunStatus {
    Done,         // every operation ran
    Cancelled,    // the cancel callback asked to stop; page rolled back
    FailedEdits,  // stopped with failed trap edits; page kept
    Stopped,      // an operation answered false without a cancel; rolled back
};

// A message for the user after a run: its number in the plug-in's string
// table and its English text with the count filled in.
struct TINF_RunMessage {
    int32_t id = 0;
    std::string text;
};

class TINF_CommandRun : public GLIB_UserMessageCallback {
public:
    // The list's page is the page rolled back; the callback is not owned and
    // may be null.
    TINF_CommandRun(const TINF_DisplayList& list, GNRC_CancelCallback* cancel, double interval = 0.25);
    ~TINF_CommandRun() override;
    TINF_CommandRun(const TINF_CommandRun&) = delete;
    TINF_CommandRun& operator=(const TINF_CommandRun&) = delete;

    // Called before each operation of a run with its index (a front end
    // shows the operation's title).
    using StartHook = std::function<void(std::size_t, const GNRC_Operation&)>;
    void SetStartHook(StartHook hook) { m_StartHook = std::move(hook); }

    // Runs the list into new results.
    TINF_RunStatus Run(const std::vector<GNRC_Operation>& operations);
    // Runs the list into the caller's dictionary: a plain GNRC_AtomDict
    // takes no memento, so nothing is rolled back.
    TINF_RunStatus Run(const std::vector<GNRC_Operation>& operations, GNRC_AtomDict& results);

    // The results of the last run (empty before the first and after a run
    // into the caller's dictionary).
    const TINF_OperationResults& GetResults() const { return m_Results; }
    // The index of the operation the last run stopped at (by an answer of
    // false or an exception), -1 when all ran.
    int32_t GetStoppedAt() const { return m_StoppedAt; }
    // The messages of the last run, in the order the plug-in shows them.
    const std::vector<TINF_RunMessage>& GetMessages() const { return m_Messages; }

    // The English text of message 10005, 10006, 10008, 12034 or 14027, "%d"
    // replaced by the count; empty for another number.
    static std::string MessageText(int32_t id, int32_t count = 0);

protected:
    void HandleUserMessage(const char* file, int line, int severity, int code,
                           const GLIB_WStringArray& parameters) override;

private:
    TINF_RunStatus RunInto(const std::vector<GNRC_Operation>& operations, GNRC_AtomDict* results);
    void RollBack(GNRC_AtomDict* results);
    // An exception other than a cancel at operation `at`: rolled back,
    // message 14027.
    void Failed(std::size_t at, GNRC_AtomDict* results);
    void AddMessage(int32_t id, int32_t count = 0);

    TINF_DisplayList m_List;
    GNRC_CancelCallback* m_Cancel;
    double m_Interval;
    TINF_OperationResults m_Results;
    GNRC_AtomDict* m_Current = nullptr;
    int32_t m_StoppedAt = -1;
    std::vector<TINF_RunMessage> m_Messages;
    StartHook m_StartHook;
};
