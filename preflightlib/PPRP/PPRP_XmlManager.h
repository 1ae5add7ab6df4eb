#pragma once
// Owner of a report's element tree: one root (named by the first tag given
// to it) and the path of tags from the root to the element added last, which
// is where the next element goes.

#include <iosfwd>
#include <list>
#include <string>
#include <vector>

#include "PPRP/PPRP_XmlElement.h"

using PPRP_XmlPath = std::vector<PPRP_XmlElementTag>;

class PPRP_XmlManager {
public:
    PPRP_XmlManager();
    PPRP_XmlManager(const PPRP_XmlManager&) = delete;
    PPRP_XmlManager& operator=(const PPRP_XmlManager&) = delete;

    // Adds (or re-enters) the element with the tag under the element the
    // path leads to, creating missing elements on the way. An empty path
    // addresses the root itself. False for an invalid tag or a path whose
    // first tag does not match the root.
    bool AddElement(const PPRP_XmlPath& path, const PPRP_XmlElementTag& tag, bool byName);
    // AddElement, then the text replaces that element's text.
    bool SetElementText(const PPRP_XmlPath& path, const PPRP_XmlElementTag& tag,
                        const std::wstring& text, bool byName);

    PPRP_XmlElement& GetRoot() { return mRoots.front(); }
    const PPRP_XmlElement& GetRoot() const { return mRoots.front(); }
    const std::list<PPRP_XmlElement>& GetRootList() const { return mRoots; }
    const PPRP_XmlPath& GetCurrentPath() const { return mCurrentPath; }
    PPRP_XmlElement* GetCurrentElement() const { return mCurrent; }

    void Write(std::ostream& out) const { GetRoot().Write(out, 0); }
    void CountProblems(PPRP_ProblemCounts& errors, PPRP_ProblemCounts& warnings,
                       PPRP_ProblemCounts& information) const
    {
        GetRoot().CountProblems(errors, warnings, information);
    }

private:
    std::list<PPRP_XmlElement> mRoots;
    PPRP_XmlElement* mCurrent = nullptr;
    PPRP_XmlPath mCurrentPath;
    // A by-name add may give two siblings one tag; the tree is then only
    // ever walked from the root.
    bool mByNameUsed = false;
};
