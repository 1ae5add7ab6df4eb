#include "CPDF/CPDF_MarkList.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "CPDF/CPDF_ResourcesDict.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_ObjectWriterBase.h"

CPDF_MarkList::CPDF_MarkList(uint32_t capacity) : m_Marks(std::make_shared<std::vector<CPDF_Mark>>())
{
    m_Marks->reserve(capacity);
}

uint32_t CPDF_MarkList::GetCount() const
{
    return static_cast<uint32_t>(m_Marks->size());
}

const CPDF_Mark& CPDF_MarkList::GetMarkConst(uint32_t index) const
{
    return (*m_Marks)[index];
}

CPDF_Mark& CPDF_MarkList::GetMark(uint32_t index)
{
    Detach();
    return (*m_Marks)[index];
}

void CPDF_MarkList::AddMark(const CPDF_Mark& mark)
{
    Detach();
    m_Marks->push_back(mark);
}

void CPDF_MarkList::PopMark()
{
    Detach();
    if (!m_Marks->empty())
        m_Marks->pop_back();
}

void CPDF_MarkList::Clear()
{
    Detach();
    m_Marks->clear();
}

void CPDF_MarkList::Detach()
{
    if (m_Marks.use_count() > 1)
        m_Marks = std::make_shared<std::vector<CPDF_Mark>>(*m_Marks);
}

void CPDF_MarkList::RemoveMarks(uint32_t position, uint32_t count)
{
    const size_t size = m_Marks->size();
    if (count == 0 || position >= size)
        return;
    Detach();
    const size_t end = std::min<size_t>(size, static_cast<size_t>(position) + count);
    m_Marks->erase(m_Marks->begin() + position, m_Marks->begin() + static_cast<std::ptrdiff_t>(end));
}

void CPDF_MarkList::RemoveMarkAt(uint32_t position)
{
    if (position >= m_Marks->size())
        return;
    Detach();
    std::vector<CPDF_Mark>& marks = *m_Marks;
    if (position + 1 < marks.size())
        marks[position] = marks.back();
    marks.pop_back();
}

void CPDF_MarkList::Prepend(const CPDF_MarkList& other)
{
    if (other.m_Marks->empty())
        return;
    const std::vector<CPDF_Mark> marks = *other.m_Marks;  // the other may be this list
    Detach();
    m_Marks->insert(m_Marks->begin(), marks.begin(), marks.end());
}

void CPDF_MarkList::Append(const CPDF_MarkList& other)
{
    if (other.m_Marks->empty())
        return;
    const std::vector<CPDF_Mark> marks = *other.m_Marks;
    Detach();
    m_Marks->insert(m_Marks->end(), marks.begin(), marks.end());
}

uint32_t CPDF_MarkList::FindTag(const std::string& tag, uint32_t start) const
{
    for (size_t i = start; i < m_Marks->size(); ++i)
        if ((*m_Marks)[i].GetTag() == tag)
            return static_cast<uint32_t>(i);
    return kNotFound;
}

uint32_t CPDF_MarkList::FindMark(const CPDF_Mark& mark, uint32_t start) const
{
    for (size_t i = start; i < m_Marks->size(); ++i)
        if ((*m_Marks)[i] == mark)
            return static_cast<uint32_t>(i);
    return kNotFound;
}

bool CPDF_MarkList::operator==(const CPDF_MarkList& other) const
{
    if (m_Marks == other.m_Marks)
        return true;
    return m_Marks->size() == other.m_Marks->size() && CommonPrefixLength(other) == m_Marks->size();
}

uint32_t CPDF_MarkList::CommonPrefixLength(const CPDF_MarkList& other) const
{
    const size_t n = std::min(m_Marks->size(), other.m_Marks->size());
    size_t i = 0;
    while (i < n && (*m_Marks)[i] == (*other.m_Marks)[i])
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
        const CPDF_Mark& mark = (*m_Marks)[i];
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
