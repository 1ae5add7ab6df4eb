#include "CPDE/CPDE_XObjectReference.h"

#include <ostream>

#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"

CPDE_XObjectReference::CPDE_XObjectReference(const std::string& name, const CPDF_ResourcesDict& resources)
    : m_Name(name), m_Object(resources.GetXObject(name))
{
}

void CPDE_XObjectReference::Dump(std::ostream& out) const
{
    out << "XObject Name: " << m_Name << "\n";
}

std::string CPDE_XObjectReference::Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                                         const std::string& prefix) const
{
    if (m_Object.IsEmpty())
        return std::string();
    const std::string name = resources.AddXObject(m_Object, prefix.empty() ? "XObj" : prefix);
    writer.WriteName(name);
    writer.WriteOperator("Do");
    return name;
}
