#pragma once
// TINF_BaseMemento: what every undo memento records of its page, the
// document and the zero-based page index, and the question whether it holds
// any saved state at all. A memento is a value: copies share the saved
// objects and copy everything else.

#include <cstdint>

#include "CPDF/document/CPDF_Doc.h"

class TINF_BaseMemento {
public:
    TINF_BaseMemento() = default;
    TINF_BaseMemento(const CPDF_Doc& doc, int32_t pageIndex) : m_Doc(doc), m_PageIndex(pageIndex) {}
    virtual ~TINF_BaseMemento();

    // True when nothing was saved: restoring such a memento would do nothing
    // useful, and a run that stored only such a memento leaves no undo entry.
    virtual bool IsUnchanged() const = 0;

    const CPDF_Doc& GetDoc() const { return m_Doc; }
    int32_t GetPageIndex() const { return m_PageIndex; }

protected:
    TINF_BaseMemento(const TINF_BaseMemento&) = default;
    TINF_BaseMemento& operator=(const TINF_BaseMemento&) = default;

    // The page of the memento; the empty page when the document is not valid.
    CPDF_Page FetchPage() const;

private:
    CPDF_Doc m_Doc;
    int32_t m_PageIndex = 0;
};

// A deep copy of the page's trap and screening state dictionary in the
// default in-memory document, or the empty object when the page has none.
// The copy holds no reference cycle (GLOB_CopyToDefaultDocWithoutCycles).
GLOB_Object TINF_SnapshotTrapInfo(const CPDF_Page& page);
