#pragma once
// A failure reported under a code of the sender's choosing: a copy of the
// exception, the code under which it was counted, a second value carried
// unchanged for the receiver, and an empty element.

#include <cstdint>
#include <string>

#include "CPDE/CPDE_Element.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Message.h"

// The argument of PPTL_MessageDispatcher::SendExceptionWrapper.
struct PPTL_ExceptionRecord {
    GLIB_Exception exception;
    uint32_t code = 0;
    uint32_t secondValue = 0;
};

class PPTL_ExceptionWrapperMessage : public GLIB_Message {
public:
    explicit PPTL_ExceptionWrapperMessage(const PPTL_ExceptionRecord& record)
        : m_Exception(record.exception), m_Code(record.code), m_SecondValue(record.secondValue)
    {
    }

    const GLIB_Exception& GetException() const { return m_Exception; }
    uint32_t GetCode() const { return m_Code; }
    uint32_t GetSecondValue() const { return m_SecondValue; }
    const CPDE_Element& GetElement() const { return m_Element; }

    std::string Describe() const override { return std::string(); }

private:
    GLIB_Exception m_Exception;
    uint32_t m_Code;
    uint32_t m_SecondValue;
    CPDE_Element m_Element;
};
