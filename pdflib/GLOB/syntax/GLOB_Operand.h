#pragma once
// GLOB_Operand: one value standing before an operator in PDF content and the
// other operator languages (calculator functions, character maps, object text).
// Numbers, booleans, names and strings are held directly; arrays, dictionaries,
// streams and references as an object handle.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "GLOB/GLOB_Object.h"

class GLOB_Doc;

// Kinds of operands; their own numbering, not that of GLOB_ObjectType.
enum GLOB_OperandType : int32_t {
    GLOB_OperandNull = 0,
    GLOB_OperandMark = 1,
    GLOB_OperandBoolean = 2,
    GLOB_OperandInteger = 3,
    GLOB_OperandReal = 4,
    GLOB_OperandName = 5,
    GLOB_OperandString = 6,
    GLOB_OperandArray = 7,
    GLOB_OperandDict = 8,
    GLOB_OperandStream = 9,
    GLOB_OperandReference = 10
};

class GLOB_Operand {
public:
    GLOB_Operand() noexcept : m_Kind(GLOB_OperandNull) { m_Value.m_Real = 0.0; }
    GLOB_Operand(const GLOB_Operand& other) { CopyFrom(other); }
    GLOB_Operand& operator=(const GLOB_Operand& other);
    ~GLOB_Operand() = default;

    // Initialisers by kind. SetKind accepts Null and Mark.
    void SetKind(GLOB_OperandType kind);
    void SetBoolean(bool value);
    void SetInteger(int32_t value);
    void SetReal(double value);
    void SetName(std::string_view name);      // the name without '/'
    void SetString(std::string_view bytes);
    // Arrays, dictionaries, streams and references are held; any other kind
    // of object gives a Null operand.
    void FromObject(const GLOB_Object& object);

    // Copy construction by kind (the string is copied, the object shared).
    void CopyFrom(const GLOB_Operand& other);
    // Releases the held string or object; the operand becomes Null.
    void Destroy();

    GLOB_OperandType GetKind() const { return m_Kind; }
    bool GetBoolean() const { return m_Value.m_Boolean != 0; }
    int32_t GetInteger() const { return m_Value.m_Integer; }
    double GetReal() const { return m_Value.m_Real; }
    // Name or string bytes.
    const std::string& GetBytes() const { return m_Bytes; }
    const GLOB_Object& GetObject() const { return m_Object; }

    // The operand as an object of the document (the default in-memory
    // document when none is given). Held objects of another back end are
    // copied deeply into a given document.
    GLOB_Object ToObject(const GLOB_Doc* doc = nullptr) const;

    bool IsEqual(const GLOB_Operand& other) const;
    std::ostream& Print(std::ostream& out) const;

private:
    GLOB_OperandType m_Kind;
    union {
        uint8_t m_Boolean;
        int32_t m_Integer;
        double m_Real;
    } m_Value;
    std::string m_Bytes;
    GLOB_Object m_Object;
};
