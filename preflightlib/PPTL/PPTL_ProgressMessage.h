#pragma once
// Progress of a preflight run: a kind, a flag and a count, whose meaning the
// sender and its receivers agree on.

#include <cstdint>
#include <string>

#include "GLIB/GLIB_Message.h"

class PPTL_ProgressMessage : public GLIB_Message {
public:
    PPTL_ProgressMessage(int16_t kind, uint8_t flag, int32_t count) : m_Kind(kind), m_Flag(flag), m_Count(count) {}

    int16_t GetKind() const { return m_Kind; }
    uint8_t GetFlag() const { return m_Flag; }
    int32_t GetCount() const { return m_Count; }

    std::string Describe() const override { return std::string(); }

private:
    int16_t m_Kind;
    uint8_t m_Flag;
    int32_t m_Count;
};
