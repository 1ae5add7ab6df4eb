#include "CPDF/content/CPDF_MarkList.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"

CPDF_MarkList::CPDF_MarkList(uint32_t capacity)
{
    if (capacity > 0)
        MutableList().reserve(capacity);
}

const CPDF_Mark& CPDF_MarkList::GetMarkConst(uint32_t index) const
{
    return List()[index];
}

CPDF_Mark& CPDF_MarkList::GetMark(uint32_t index)
{
    return MutableList()[index];
}

void CPDF_MarkList::AddMark(const CPDF_Mark& mark)
{
    MutableList().push_back(mark);
}

void CPDF_MarkList::PopMark()
{
    std::vector<CPDF_Mark>& marks = MutableList();
    if (!marks.empty())
        marks.pop_back();
}

void CPDF_MarkList::Clear()
{
    MutableList().clear();
}

void CPDF_MarkList::RemoveMarks(uint32_t position, uint32_t count)
{
    const size_t size = List().size();
    if (count == 0 || position >= size)
        return;
    std::vector<CPDF_Mark>& marks = MutableList();
    const size_t end = std::min<size_t>(size, static_cast<size_t>(position) + count);
    marks.erase(marks.begin() + position, marks.begin() + static_cast<std::ptrdiff_t>(end));
}

void CPDF_MarkList::RemoveMarkAt(uint32_t position)
{
    if (position >= List().size())
        return;
    std::vector<CPDF_Mark>& marks = MutableList();
    if (position + 1 < marks.size())
        marks[position] = marks.back();
    marks.pop_back();
}

void CPDF_MarkList::Prepend(const CPDF_MarkList& other)
{
    if (other.List().empty())
        return;
    const std::vector<CPDF_Mark> marks = other.List();  // the other may be this list
    std::vector<CPDF_Mark>& own = MutableList();
    own.insert(own.begin(), marks.begin(), marks.end());
}

void CPDF_MarkList::Append(const CPDF_MarkList& other)
{
    if (other.List().empty())
        return;
    const std::vector<CPDF_Mark> marks = other.List();
    std::vector<CPDF_Mark>& own = MutableList();
    own.insert(own.end(), marks.begin(), marks.end());
}

uint32_t CPDF_MarkList::FindTag(const std::string& tag, uint32_t start) const
{
    const std::vector<CPDF_Mark>& marks = List();
    for (size_t i = start; i < marks.size(); ++i)
        if (marks[i].GetTag() == tag)
            return static_cast<uint32_t>(i);
    return kNotFound;
}

uint32_t CPDF_MarkList::FindMark(const CPDF_Mark& mark, uint32_t start) const
{
    const std::vector<CPDF_Mark>& marks = List();
    for (size_t i = start; i < marks.size(); ++i)
        if (marks[i] == mark)
            return static_cast<uint32_t>(i);
    return kNotFound;
}

bool CPDF_MarkList::operator==(const CPDF_MarkList& other) const
{
    if (m_Marks.Shares(other.m_Marks))
        return true;
    return List().size() == other.List().size() && CommonPrefixLength(other) == List().size();
}

uint32_t CPDF_MarkList::CommonPrefixLength(const CPDF_MarkList& other) const
{
    const std::vector<CPDF_Mark>& a = List();
    const std::vector<CPDF_Mark>& b = other.List();
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return static_cast<uint32_t>(i);
}

void CPDF_MarkList::WriteChanges(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                                 CPDF_MarkList& open) const
{
    if (*this == open)
        return;
    const uint32_t prefix = CommonPrefixLength(open);
    for (uint32_t i = prefix; i < open.GetCount(); ++i)
        writer.WriteOperator("EMC");
    for (uint32_t i = prefix; i < GetCount(); ++i) {
        const CPDF_Mark& mark = List()[i];
        writer.WriteName(mark.GetTag());
        const GLOB_Object& properties = mark.GetProperties();
        if (!properties.IsEmpty() && properties.GetType() != GLOB_TypeNull) {
            if (mark.IsPropertiesInline())
                writer.WriteObject(properties);
            else
                writer.WriteName(resources.AddProperties(properties, "Prop"));
            writer.WriteOperator("BDC");
        } else {
            writer.WriteOperator("BMC");
        }
    }
    open = *this;
}

void CPDF_MarkList::WriteEndMarks(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict&, CPDF_MarkList& open) const
{
    if (*this == open)
        return;
    const uint32_t prefix = CommonPrefixLength(open);
    while (open.GetCount() > prefix) {
        writer.WriteOperator("EMC");
        open.PopMark();
    }
}

void CPDF_MarkList::Dump(std::ostream& out) const
{
    CPDF_PrintMarkList(out, *this);
}

void CPDF_MarkList::DumpToLog() const
{
    std::ostringstream text;
    Dump(text);
    GLIB_LogMessage(GLIB_LOG_INFO, text.str().c_str(), __FILE__, __LINE__);
}

std::ostream& CPDF_PrintMarkList(std::ostream& out, const CPDF_MarkList& list)
{
    const uint32_t n = list.GetCount();
    for (uint32_t i = 0; i < n; ++i) {
        out << "Mark[" << (i + 1) << " of " << n << "]:\n";
        list.GetMarkConst(i).Dump(out);
        out << "\n";
    }
    return out;
}
