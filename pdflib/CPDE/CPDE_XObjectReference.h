#pragma once
// CPDE_XObjectReference: an XObject as page content names it: the resource
// name it was read under and the XObject's object. Writing adds the object to
// the output's XObject resources and paints it under the name it gets there.

#include <iosfwd>
#include <string>

#include "GLOB/GLOB_Object.h"

class CPDF_ResourcesDict;
class GLOB_ObjectWriterBase;

class CPDE_XObjectReference {
public:
    CPDE_XObjectReference() = default;
    CPDE_XObjectReference(const std::string& name, const GLOB_Object& object) : m_Name(name), m_Object(object) {}
    // The XObject resource of that name.
    CPDE_XObjectReference(const std::string& name, const CPDF_ResourcesDict& resources);

    const std::string& GetName() const { return m_Name; }
    GLOB_Object GetObject() const { return m_Object; }
    const GLOB_Object& GetObjectRef() const { return m_Object; }

    // "XObject Name: ", the name, a line feed.
    void Dump(std::ostream& out) const;
    // Adds the object to the XObject resources under a name of the prefix
    // ("XObj" when empty), writes that name and "Do", and returns the name.
    // Without an object nothing is written and the name is empty.
    std::string Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources, const std::string& prefix) const;

private:
    std::string m_Name;
    GLOB_Object m_Object;
};
