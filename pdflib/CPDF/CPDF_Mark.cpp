#include "CPDF/CPDF_Mark.h"

#include "CPDF/iCPDF_MarkCore.h"
#include "GLIB/GLIB_New.h"

CPDF_Mark::CPDF_Mark() : m_Core(GLIB_NEW iCPDF_MarkCore()) {}

CPDF_Mark::CPDF_Mark(const std::string& tag, const GLOB_Object& properties, bool propertiesInline)
    : m_Core(GLIB_NEW iCPDF_MarkCore())
{
    m_Core->m_Tag = tag;
    m_Core->m_Properties = properties;
    m_Core->m_PropertiesInline = propertiesInline;
}

CPDF_Mark::CPDF_Mark(const CPDF_Mark& other) : m_Core(other.m_Core)
{
    ++m_Core->m_RefCount;
}

CPDF_Mark& CPDF_Mark::operator=(const CPDF_Mark& other)
{
    if (m_Core != other.m_Core) {
        ++other.m_Core->m_RefCount;
        Release();
        m_Core = other.m_Core;
    }
    return *this;
}

CPDF_Mark::~CPDF_Mark()
{
    Release();
}

void CPDF_Mark::Release()
{
    if (m_Core && --m_Core->m_RefCount == 0)
        delete m_Core;
    m_Core = nullptr;
}

const std::string& CPDF_Mark::GetTag() const { return m_Core->m_Tag; }
const GLOB_Object& CPDF_Mark::GetProperties() const { return m_Core->m_Properties; }
bool CPDF_Mark::IsPropertiesInline() const { return m_Core->m_PropertiesInline; }

void CPDF_Mark::Detach()
{
    if (m_Core->m_RefCount == 1)
        return;
    iCPDF_MarkCore* copy = GLIB_NEW iCPDF_MarkCore(*m_Core);
    copy->m_RefCount = 1;
    --m_Core->m_RefCount;
    m_Core = copy;
}

void CPDF_Mark::SetTag(const std::string& tag)
{
    Detach();
    m_Core->m_Tag = tag;
}

void CPDF_Mark::SetProperties(const GLOB_Object& properties)
{
    Detach();
    m_Core->m_Properties = properties;
}

void CPDF_Mark::SetPropertiesInline(bool propertiesInline)
{
    Detach();
    m_Core->m_PropertiesInline = propertiesInline;
}
