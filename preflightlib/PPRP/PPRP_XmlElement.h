#pragma once
// One element of a report's element tree: its tag, its character data and
// its children, held by value in document order. Copying an element copies
// its whole subtree; the children of a copy name the copy as their parent,
// and the copy keeps the source's parent.

#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>
#include <unordered_map>

#include "PPRP/PPRP_XmlElementTag.h"

// Occurrences of problems of one report level by fix state.
struct PPRP_ProblemCounts {
    int32_t failed = 0;
    int32_t all = 0;
    int32_t notFixed = 0;
    int32_t fixed = 0;
};

class PPRP_XmlElement {
public:
    // Name an element carries until the first tag given to it names it.
    static const char* const kPlaceholderName;  // "RootElement"

    PPRP_XmlElement();
    explicit PPRP_XmlElement(const PPRP_XmlElementTag& tag, PPRP_XmlElement* parent = nullptr);
    PPRP_XmlElement(const PPRP_XmlElement& other);
    PPRP_XmlElement& operator=(const PPRP_XmlElement& other);
    virtual ~PPRP_XmlElement() = default;

    const PPRP_XmlElementTag& GetTag() const { return mTag; }
    PPRP_XmlElement* GetParent() const { return mParent; }
    const std::wstring& GetText() const { return mText; }
    void SetText(const std::wstring& text) { mText = text; }
    std::list<PPRP_XmlElement> GetChildren() const { return mChildren; }
    const std::list<PPRP_XmlElement>& Children() const { return mChildren; }
    // First child with that element name; null when none.
    const PPRP_XmlElement* FindChild(const std::string& name) const;

    // Re-enters the child whose tag equals the given one (by name: whose name
    // equals; its tag is then replaced) or appends a new one; the child
    // becomes the current child. An element still carrying the placeholder
    // name first takes over the tag.
    PPRP_XmlElement* AddChild(const PPRP_XmlElementTag& tag, bool byName = false);
    PPRP_XmlElement* GetCurrentChild() const { return mCurrentChild; }
    // An element with the placeholder name takes the tag over and matches;
    // otherwise the tags must be equal.
    bool MatchTag(const PPRP_XmlElementTag& tag);

    // Depth-first search, in document order, for the occurrence element of a
    // problem that a report link names: same file name and page index text,
    // the coordinates within 0.01, and the error code of the candidate's
    // grandparent equal to the query's. The element name is not compared.
    bool FindElement(const PPRP_XmlElementTag& query, const PPRP_XmlElement*& out) const;

    // Writes the subtree as indented XML, depth tabs before each tag line.
    void Write(std::ostream& out, int depth) const;
    // Adds the occurrences of the problems in this subtree to the counts of
    // their report level.
    void CountProblems(PPRP_ProblemCounts& errors, PPRP_ProblemCounts& warnings,
                       PPRP_ProblemCounts& information) const;

private:
    void CopyChildrenFrom(const PPRP_XmlElement& other);
    // The first child, in document order, whose tag equals the given one (by
    // name: whose name equals); null when none.
    PPRP_XmlElement* FindEqualChild(const PPRP_XmlElementTag& tag, bool byName);
    void IndexChild(PPRP_XmlElement& child);
    // A tag of a child changed (or this element's own, for its parent): the
    // index is built again at the next look-up.
    void InvalidateIndex();

    PPRP_XmlElementTag mTag;
    std::wstring mText;
    std::list<PPRP_XmlElement> mChildren;
    PPRP_XmlElement* mParent = nullptr;
    PPRP_XmlElement* mCurrentChild = nullptr;
    // The children by tag and by name, each key naming its first child, so
    // that a start tag finds the sibling it repeats without comparing it with
    // every sibling: a problem with thousands of occurrences loads in linear
    // time. Built on first use and kept up to date as children are appended.
    std::unordered_map<std::string, PPRP_XmlElement*> mByTag;
    std::unordered_map<std::string, PPRP_XmlElement*> mByName;
    bool mIndexValid = false;
};
