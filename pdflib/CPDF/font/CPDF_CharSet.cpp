#include "CPDF/font/CPDF_CharSet.h"

#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"

#include <ostream>

CPDF_CharSet::CPDF_CharSet(const char* text) : m_Text(text ? text : "")
{
    m_Index.reserve(256);
    Reindex();
}

void CPDF_CharSet::Reindex()
{
    m_Index.clear();
    for (std::size_t i = 0; i < m_Text.size(); ++i)
        if (m_Text[i] == '/')
            m_Index.push_back(static_cast<std::int32_t>(i));
    m_Index.push_back(static_cast<std::int32_t>(m_Text.size()));
}

std::string CPDF_CharSet::GetGlyphName(int index) const
{
    if (index < 0 || index >= GetCount())
        return std::string();
    return m_Text.substr(m_Index[index] + 1, m_Index[index + 1] - m_Index[index] - 1);
}

std::string CPDF_CharSet::GetGlyphNameWithSlash(int index) const
{
    if (index < 0 || index >= GetCount())
        return std::string();
    return "/" + GetGlyphName(index);
}

void CPDF_CharSet::AppendGlyphName(const char* name)
{
    const std::string text = name ? name : "";
    if (text.empty() || text[0] != '/')
        m_Text += '/';
    m_Text += text;
    m_Index.push_back(static_cast<std::int32_t>(m_Text.size()));
    // A name holding "/" itself counts as several names: keep the index exact.
    if (text.find('/', 1) != std::string::npos)
        Reindex();
}

void CPDF_CharSet::SetGlyphName(int index, const char* name)
{
    if (index < 0 || index >= GetCount())
        return;
    const std::string tail = m_Text.substr(m_Index[index + 1]);
    m_Text.resize(m_Index[index], '\0');
    m_Index.resize(index + 1);
    AppendGlyphName(name);
    m_Text += tail;
    Reindex();
}

void CPDF_CharSet::Clear()
{
    m_Text.clear();
    Reindex();
}

std::ostream& CPDF_CharSet::Dump(std::ostream& out) const
{
    out << "***Character Set****\n";
    const int count = GetCount();
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            out << "\n";
        out << "Glyph[" << i << " of " << count << "] = " << GetGlyphName(i - 1);
    }
    return out;
}

void CPDF_CharSet::Log() const
{
    GLIB_OStringStream text;
    text << "\n";
    Dump(text);
    GLIB_LogMessage(GLIB_LOG_INFO, text.str().c_str(), "CPDF_CharSet", __LINE__);
}
