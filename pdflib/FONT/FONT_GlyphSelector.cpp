#include "FONT/FONT_GlyphSelector.h"

#include "FONT/FONT_Utils.h"

#include <ostream>

FONT_GlyphSelector FONT_GlyphSelector::FromString(const std::string& bytes)
{
    FONT_GlyphSelector selector;
    selector.m_Kind = kString;
    selector.m_Value.SetString(bytes.c_str());
    return selector;
}

FONT_GlyphSelector FONT_GlyphSelector::FromName(const std::string& name)
{
    FONT_GlyphSelector selector;
    selector.m_Kind = kName;
    selector.m_Value.SetString(name.c_str());
    return selector;
}

std::int32_t FONT_GlyphSelector::GetCID() const
{
    if (m_Value.GetType() == GNRC_Atom::kReal) {
        const double v = m_Value.GetReal();
        if (!(v > -2147483648.0 && v < 2147483648.0))
            return 0;
        return static_cast<std::int32_t>(v);
    }
    return m_Value.GetInteger();
}

std::string FONT_GlyphSelector::GetString() const
{
    const char* text = m_Value.GetString();
    return text ? std::string(text) : std::string();
}

void FONT_GlyphSelector::Advance(std::int32_t offset)
{
    switch (m_Kind) {
    case kCID:
        m_Value.SetInteger(static_cast<std::int32_t>(static_cast<std::uint32_t>(GetCID()) +
                                                     static_cast<std::uint32_t>(offset)));
        break;
    case kString: {
        const std::string text = GetString();
        const std::string sum = FONT_Utils::AddToCode(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                      text.size(), static_cast<std::uint32_t>(offset));
        m_Value.SetString(sum.c_str());
        break;
    }
    default: break;
    }
}

std::ostream& operator<<(std::ostream& out, const FONT_GlyphSelector& selector)
{
    if (selector.GetKind() == FONT_GlyphSelector::kString) {
        const std::string text = selector.GetString();
        return FONT_Utils::WriteHexCode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), out);
    }
    return GNRC_WriteAtom(out, selector.GetValue());
}
