#pragma once
// TINF_ExecuteFrame: the frame that every trapping operation's Execute
// follows. Made at the start of the work, it takes the process clock; before
// the first change to the page the operation asks it to store the run's undo
// memento (only the first page-changing operation of a run stores one);
// Finish takes the clock again and, when there are results, writes the
// operation type, adds the elapsed seconds to "ProcTimeInS" and adds the
// operation's counters to their old values.
//
//   TINF_ExecuteFrame frame(results);
//   try {
//       frame.StoreTrapperMemento(list);
//       frame.AddCounter(TINF_KeyNumTrapped, list.TrapPage(...));
//   } catch (const GLIB_Exception& e) {
//       if (TINF_ExecuteFrame::IsCancel(e))
//           return false;  // nothing more is written
//       throw;
//   }
//   frame.Finish(11);
//   return true;

#include <cstdint>
#include <utility>
#include <vector>

class GLIB_Exception;
class GNRC_AtomDict;
class TINF_DisplayList;
class TINF_OperationResults;

// When an operation writes its operation type: always, replacing an earlier
// one, or only while the results hold none yet.
enum class TINF_OpTypeRule { Always, WhenAbsent };

class TINF_ExecuteFrame {
public:
    explicit TINF_ExecuteFrame(GNRC_AtomDict* results);
    TINF_ExecuteFrame(const TINF_ExecuteFrame&) = delete;
    TINF_ExecuteFrame& operator=(const TINF_ExecuteFrame&) = delete;

    GNRC_AtomDict* GetResults() const { return m_Results; }
    // The results as a run's results; null for a plain dictionary or none.
    TINF_OperationResults* GetOperationResults() const;

    // Store the page's memento when the results are a run's results and hold
    // no memento yet; true when one was stored.
    bool StoreTrapperMemento(const TINF_DisplayList& list) const;
    bool StoreTesselaMemento(const TINF_DisplayList& list) const;

    // Counts to add at Finish, in this order.
    void AddCounter(const char* key, int32_t count);

    // Takes the end time and writes the results (nothing without results).
    // Operations that record neither type nor time do not call it.
    void Finish(int32_t opType, TINF_OpTypeRule rule = TINF_OpTypeRule::Always);

    // The exception announces a cancel request.
    static bool IsCancel(const GLIB_Exception& e);

private:
    GNRC_AtomDict* m_Results;
    uint32_t m_Start;
    std::vector<std::pair<const char*, int32_t>> m_Counters;
};
