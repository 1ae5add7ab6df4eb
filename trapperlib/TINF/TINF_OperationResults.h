#pragma once
// TINF_OperationResults: the results of one run of a command's operations.
// A dictionary of named values (keys in TINF_ResultKeys.h) in which each
// operation records its operation type, adds its processing time and adds
// its counters; the undo mementos that the first page-changing operation of
// the run stores; and the changed-object list, through which the overprint
// operation tells the trap operation of the same run which objects it set
// to overprint.
//
// Operations receive the results as a GNRC_AtomDict pointer and find the
// mementos by run-time type; given a plain dictionary they store none.

#include <cstdint>
#include <vector>

#include "GNRC/GNRC_AtomDict.h"
#include "TINF/TINF_TesselaMemento.h"
#include "TINF/TINF_TrapperMemento.h"
#include "TMPL/TMPL_ReferenceCountPointer.h"

// A counted list of object identifiers.
using TINF_ObjectIDList = TMPL_ReferenceCountPointer<std::vector<int32_t>>;

class TINF_OperationResults : public GNRC_AtomDict {
public:
    // No values, both mementos empty, no changed-object list.
    TINF_OperationResults();
    TINF_OperationResults(const TINF_OperationResults&) = default;
    TINF_OperationResults& operator=(const TINF_OperationResults&) = default;
    ~TINF_OperationResults() override;

    TINF_TrapperMemento& GetTrapperMemento() { return m_TrapperMemento; }
    const TINF_TrapperMemento& GetTrapperMemento() const { return m_TrapperMemento; }
    TINF_TesselaMemento& GetTesselaMemento() { return m_TesselaMemento; }
    const TINF_TesselaMemento& GetTesselaMemento() const { return m_TesselaMemento; }
    // Both mementos are empty: the run has not stored one yet.
    bool HasNoMemento() const { return m_TrapperMemento.IsUnchanged() && m_TesselaMemento.IsUnchanged(); }

    TINF_ObjectIDList& GetChangedObjects() { return m_ChangedObjects; }
    const TINF_ObjectIDList& GetChangedObjects() const { return m_ChangedObjects; }

private:
    TINF_TrapperMemento m_TrapperMemento;
    TINF_TesselaMemento m_TesselaMemento;
    TINF_ObjectIDList m_ChangedObjects;
};
