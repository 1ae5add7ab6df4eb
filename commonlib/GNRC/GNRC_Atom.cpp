#include "GNRC/GNRC_Atom.h"

#include <cmath>
#include <cstring>
#include <ostream>

#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_TextConversion.h"

char* GNRC_Atom::Duplicate(const char* text)
{
    if (!text)
        return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* copy = GLIB_NEW char[size];
    std::memcpy(copy, text, size);
    return copy;
}

void GNRC_Atom::FreeString()
{
    if (m_type == kString)
        delete[] m_value.s;
}

GNRC_Atom::GNRC_Atom(const char* text) : m_type(kString)
{
    m_value.s = Duplicate(text);
}

GNRC_Atom::GNRC_Atom(const GNRC_Atom& other) : m_type(other.m_type), m_value(other.m_value)
{
    if (m_type == kString)
        m_value.s = Duplicate(other.m_value.s);
}

GNRC_Atom& GNRC_Atom::operator=(const GNRC_Atom& other)
{
    if (this == &other)
        return *this;
    // Copy first: if that fails, this atom is left as it was.
    auto value = other.m_value;
    if (other.m_type == kString)
        value.s = Duplicate(other.m_value.s);
    FreeString();
    m_type = other.m_type;
    m_value = value;
    return *this;
}

GNRC_Atom::~GNRC_Atom()
{
    FreeString();
}

void GNRC_Atom::SetInteger(int32_t value)
{
    FreeString();
    m_type = kInteger;
    m_value.i = value;
}

void GNRC_Atom::SetReal(double value)
{
    FreeString();
    m_type = kReal;
    m_value.r = value;
}

void GNRC_Atom::SetBoolean(bool value)
{
    FreeString();
    m_type = kBoolean;
    m_value.b = value;
}

void GNRC_Atom::SetString(const char* text)
{
    // The copy is made before the own text is freed: text may point into it.
    char* copy = Duplicate(text);
    FreeString();
    m_type = kString;
    m_value.s = copy;
}

void GNRC_Atom::SetPointer(void* value)
{
    FreeString();
    m_type = kPointer;
    m_value.p = value;
}

bool GNRC_Atom::IsEqual(const GNRC_Atom& other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case kInteger:
        return m_value.i == other.m_value.i;
    case kReal:
        // The tolerance is the single-precision 1e-6 (a hair below 1e-6), so
        // that 1.0 and 1.000001 count as different.
        return std::fabs(m_value.r - other.m_value.r) < double(1e-6f);
    case kBoolean:
        return m_value.b == other.m_value.b;
    case kString:
        if (!m_value.s || !other.m_value.s)
            return m_value.s == other.m_value.s;
        return std::strcmp(m_value.s, other.m_value.s) == 0;
    case kPointer:
        return m_value.p == other.m_value.p;
    }
    return false;
}

namespace {

template <class Stream>
void WriteNonString(Stream& out, const GNRC_Atom& atom)
{
    switch (atom.GetType()) {
    case GNRC_Atom::kInteger:
        out << atom.GetInteger();
        break;
    case GNRC_Atom::kReal:
        out << atom.GetReal();
        break;
    case GNRC_Atom::kBoolean:
        out << (atom.GetBoolean() ? "true" : "false");
        break;
    default:
        out << static_cast<const void*>(atom.GetPointer());
        break;
    }
}

} // namespace

std::ostream& GNRC_WriteAtom(std::ostream& out, const GNRC_Atom& atom)
{
    if (atom.GetType() == GNRC_Atom::kString) {
        if (const char* text = atom.GetString())
            out << text;
    } else {
        WriteNonString(out, atom);
    }
    return out;
}

std::wostream& GNRC_WriteAtom(std::wostream& out, const GNRC_Atom& atom)
{
    if (atom.GetType() == GNRC_Atom::kString) {
        if (const char* text = atom.GetString())
            out << GLIB_NarrowToWide(text);
    } else {
        WriteNonString(out, atom);
    }
    return out;
}
