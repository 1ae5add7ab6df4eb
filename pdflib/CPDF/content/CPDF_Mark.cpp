#include "CPDF/content/CPDF_Mark.h"

#include <ostream>
#include <sstream>

#include "CPDF/content/iCPDF_MarkCore.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"

namespace {

bool IsNullValue(const GLOB_Object& object)
{
    return object.IsEmpty() || object.GetType() == GLOB_TypeNull;
}

}  // namespace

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

int32_t CPDF_Mark::GetShareCount() const { return m_Core->m_RefCount; }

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

void CPDF_Mark::Set(const std::string& tag, const GLOB_Object& properties, bool propertiesInline)
{
    Detach();
    m_Core->m_Tag = tag;
    m_Core->m_Properties = properties;
    m_Core->m_PropertiesInline = propertiesInline;
}

bool CPDF_Mark::operator==(const CPDF_Mark& other) const
{
    if (m_Core == other.m_Core)
        return true;
    const iCPDF_MarkCore& a = *m_Core;
    const iCPDF_MarkCore& b = *other.m_Core;
    if (a.m_Tag != b.m_Tag || a.m_PropertiesInline != b.m_PropertiesInline)
        return false;
    const bool aNull = IsNullValue(a.m_Properties), bNull = IsNullValue(b.m_Properties);
    if (aNull || bNull)
        return aNull && bNull;
    if (a.m_PropertiesInline)
        return GLOB_Object::CompareDeep(a.m_Properties, b.m_Properties);
    GLOB_Impl* impl = a.m_Properties.GetImpl();
    return impl == b.m_Properties.GetImpl() && impl->IsSameObject(a.m_Properties, b.m_Properties);
}

void CPDF_Mark::Dump(std::ostream& out) const
{
    out << "***** Mark *****\n";
    out << "Tag         : " << m_Core->m_Tag << "\n";
    out << "Properties  : ";
    m_Core->m_Properties.Print(out);
    out << "\n";
    out << "PropsInline : " << (m_Core->m_PropertiesInline ? "true" : "false");
}

void CPDF_Mark::DumpToLog() const
{
    std::ostringstream text;
    Dump(text);
    GLIB_LogMessage(GLIB_LOG_INFO, text.str().c_str(), __FILE__, __LINE__);
}
