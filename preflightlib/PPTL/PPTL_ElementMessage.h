#pragma once
// A preflight finding about one content element: the check's error code, its
// text parameters and the element concerned (a counted copy of the handle).

#include <cstdint>
#include <string>

#include "CPDE/CPDE_Element.h"
#include "GLIB/GLIB_Message.h"
#include "GLIB/GLIB_Types.h"

class PPTL_ElementMessage : public GLIB_Message {
public:
    PPTL_ElementMessage(uint32_t code, const GLIB_WStringList& parameters, const CPDE_Element& element)
        : m_Code(code), m_Parameters(parameters), m_Element(element)
    {
    }

    uint32_t GetCode() const { return m_Code; }
    const GLIB_WStringList& GetParameters() const { return m_Parameters; }
    const CPDE_Element& GetElement() const { return m_Element; }

    // Empty: receivers read the fields.
    std::string Describe() const override { return std::string(); }

private:
    uint32_t m_Code;
    GLIB_WStringList m_Parameters;
    CPDE_Element m_Element;
};
