#pragma once
// CPDF_MarkList: the marked-content sequences open at a point of page
// content, outermost first. Copies share the list until one of them changes;
// the marks themselves are shared handles. WriteChanges turns the marks open
// in an output stream into the marks an element needs.

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "CPDF/content/CPDF_Mark.h"
#include "TMPL/TMPL_RefCountPrivateBase.h"

class CPDF_ResourcesDict;
class GLOB_ObjectWriterBase;

class CPDF_MarkList {
public:
    // Returned by the searches when nothing is found.
    static constexpr uint32_t kNotFound = 0xFFFFFFFFu;

    explicit CPDF_MarkList(uint32_t capacity = 0);

    uint32_t GetCount() const { return static_cast<uint32_t>(List().size()); }
    const CPDF_Mark& GetMarkConst(uint32_t index) const;
    CPDF_Mark& GetMark(uint32_t index);
    // Opens a sequence inside the others (BMC, BDC).
    void AddMark(const CPDF_Mark& mark);
    // Closes the innermost sequence (EMC).
    void PopMark();
    // Removes a run and keeps the order of the rest; a run reaching past the
    // end stops there.
    void RemoveMarks(uint32_t position, uint32_t count);
    // Moves the last mark into the position: the order is not kept.
    void RemoveMarkAt(uint32_t position);
    void Clear();
    // Inserts the other's marks, in their order, in front of / after these.
    // An empty other list changes nothing.
    void Prepend(const CPDF_MarkList& other);
    void Append(const CPDF_MarkList& other);

    // The first mark at or after start with the tag / equal to the mark.
    uint32_t FindTag(const std::string& tag, uint32_t start = 0) const;
    uint32_t FindMark(const CPDF_Mark& mark, uint32_t start = 0) const;

    bool operator==(const CPDF_MarkList& other) const;
    bool operator!=(const CPDF_MarkList& other) const { return !(*this == other); }

    // Writes EMC for every open mark after the common prefix, then BMC or
    // BDC for every wanted mark after it (named properties are added to the
    // Properties resources with the prefix "Prop"). The open list then shares
    // this list.
    void WriteChanges(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources, CPDF_MarkList& open) const;
    // Only the EMCs of WriteChanges, each popping the open list.
    void WriteEndMarks(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources, CPDF_MarkList& open) const;

    void Dump(std::ostream& out) const;
    void DumpToLog() const;

private:
    uint32_t CommonPrefixLength(const CPDF_MarkList& other) const;

    // The counted list: copies share it, a change unshares it first. Like
    // the marks in it, its count takes no lock.
    class Body : public TMPL_RefCountPrivateBase<std::vector<CPDF_Mark>> {
    public:
        std::vector<CPDF_Mark>& Mutable() { return GetMutableCore(); }
        bool Shares(const Body& other) const { return &GetCore() == &other.GetCore(); }
    };
    const std::vector<CPDF_Mark>& List() const { return m_Marks.GetCore(); }
    std::vector<CPDF_Mark>& MutableList() { return m_Marks.Mutable(); }

    Body m_Marks;
};

// For each mark "Mark[i of n]:", its dump and a line feed.
std::ostream& CPDF_PrintMarkList(std::ostream& out, const CPDF_MarkList& list);
