#pragma once

#include <cstdint>
#include <iosfwd>

// A small tagged value: integer, real, boolean, string or opaque pointer.
// A string atom owns its own zero-terminated copy of the text; a null source
// text gives a string atom with no text (GetString returns null).
class GNRC_Atom {
public:
    enum Type : int32_t { kInteger = 0, kReal = 1, kBoolean = 2, kString = 3, kPointer = 4 };

    // Integer 0.
    GNRC_Atom() = default;
    // String atom holding a copy of the text (null stays null).
    GNRC_Atom(const char* text);
    GNRC_Atom(const GNRC_Atom& other);
    GNRC_Atom& operator=(const GNRC_Atom& other);
    ~GNRC_Atom();

    // Each setter gives the atom that type and value.
    void SetInteger(int32_t value);
    void SetReal(double value);
    void SetBoolean(bool value);
    void SetString(const char* text);
    // An opaque value: never owned, never dereferenced.
    void SetPointer(void* value);

    Type GetType() const { return m_type; }
    // Values of the matching type; the getters do not convert.
    int32_t GetInteger() const { return m_type == kInteger ? m_value.i : 0; }
    double GetReal() const { return m_type == kReal ? m_value.r : 0.0; }
    bool GetBoolean() const { return m_type == kBoolean && m_value.b; }
    const char* GetString() const { return m_type == kString ? m_value.s : nullptr; }
    void* GetPointer() const { return m_type == kPointer ? m_value.p : nullptr; }

    // Same type and same value: reals within 1e-6, strings byte by byte (two
    // absent texts are equal, an absent text equals no present one).
    bool IsEqual(const GNRC_Atom& other) const;

private:
    static char* Duplicate(const char* text);
    void FreeString();

    Type m_type = kInteger;
    union {
        int32_t i;
        double r;
        bool b;
        char* s;
        void* p;
    } m_value{0};
};

// Writes the value in the stream's own formatting: integers in decimal, reals
// in the default form, "true" or "false", the text itself (nothing for an
// absent text), pointers in the stream's pointer form.
std::ostream& GNRC_WriteAtom(std::ostream& out, const GNRC_Atom& atom);
// The same for a wide stream; the text is widened from the ANSI code page.
std::wostream& GNRC_WriteAtom(std::wostream& out, const GNRC_Atom& atom);
