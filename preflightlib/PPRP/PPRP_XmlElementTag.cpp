#include "PPRP/PPRP_XmlElementTag.h"

#include "GLIB/GLIB_TextConversion.h"
#include "PPRP/PPRP_XmlLexer.h"

namespace {
std::wstring PprpTrimBlanks(const std::wstring& text)
{
    const int first = PPRP_FirstNonBlank(text);
    if (first < 0) {
        return std::wstring();
    }
    const int last = PPRP_LastNonBlank(text);
    return text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
}
}  // namespace

bool PPRP_ParseAttribute(const std::wstring& piece, std::string& name, std::string& value)
{
    const std::size_t eq = piece.find(L'=');
    if (eq == std::wstring::npos || eq == 0) {
        return false;
    }
    const std::size_t q1 = piece.find(L'"', eq + 1);
    if (q1 == std::wstring::npos) {
        return false;
    }
    const std::size_t q2 = piece.find(L'"', q1 + 1);
    if (q2 == std::wstring::npos) {
        return false;
    }
    name = GLIB_WideToNarrow(PprpTrimBlanks(piece.substr(0, eq)));
    value = GLIB_WideToNarrow(PPRP_DecodeEntities(piece.substr(q1 + 1, q2 - q1 - 1)));
    return true;
}

bool PPRP_XmlElementTag::Parse(const std::wstring& markup)
{
    Clear();
    if (!PPRP_IsTagMarkup(markup)) {
        return false;
    }
    const bool endTag = PPRP_IsEndTag(markup);
    const bool emptyTag = PPRP_IsEmptyElementTag(markup);
    const std::size_t begin = endTag ? markup.find(L'/') + 1 : markup.find(L'<') + 1;
    const std::size_t end = emptyTag ? markup.rfind(L'/') : markup.rfind(L'>');
    std::wstring inside = end > begin ? markup.substr(begin, end - begin) : std::wstring();

    const int first = PPRP_FirstNonBlank(inside);
    if (first < 0) {
        return true;
    }
    inside.erase(0, static_cast<std::size_t>(first));
    const int blank = PPRP_FirstBlank(inside);
    if (blank < 0) {
        mName = GLIB_WideToNarrow(inside);
        return true;
    }
    mName = GLIB_WideToNarrow(inside.substr(0, static_cast<std::size_t>(blank)));

    std::size_t pos = static_cast<std::size_t>(blank);
    for (;;) {
        const std::size_t q1 = inside.find(L'"', pos);
        if (q1 == std::wstring::npos) {
            break;
        }
        const std::size_t q2 = inside.find(L'"', q1 + 1);
        if (q2 == std::wstring::npos) {
            break;
        }
        std::string name;
        std::string value;
        if (!PPRP_ParseAttribute(inside.substr(pos, q2 + 1 - pos), name, value)) {
            break;
        }
        SetAttribute(name, value);
        pos = q2 + 1;
    }
    return true;
}

bool PPRP_XmlElementTag::IsValid() const
{
    if (mName.empty()) {
        return false;
    }
    for (const Attribute& a : mAttributes) {
        if (a.first.empty() || a.second.empty()) {
            return false;
        }
    }
    return true;
}

void PPRP_XmlElementTag::SetAttribute(const std::string& name, const std::string& value)
{
    if (name.empty() || value.empty()) {
        return;
    }
    for (Attribute& a : mAttributes) {
        if (a.first == name) {
            a.second = value;
            return;
        }
    }
    mAttributes.emplace_back(name, value);
}

std::string PPRP_XmlElementTag::GetAttribute(const std::string& name) const
{
    for (const Attribute& a : mAttributes) {
        if (a.first == name) {
            return a.second;
        }
    }
    return std::string();
}

void PPRP_XmlElementTag::RemoveAttribute(const std::string& name)
{
    for (auto it = mAttributes.begin(); it != mAttributes.end(); ++it) {
        if (it->first == name) {
            mAttributes.erase(it);
            return;
        }
    }
}

void PPRP_XmlElementTag::Clear()
{
    mName.clear();
    mAttributes.clear();
}

std::string PPRP_XmlElementTag::ToText() const
{
    std::string text = mName;
    for (const Attribute& a : mAttributes) {
        text += ' ';
        text += a.first;
        text += "=\"";
        text += PPRP_EscapeText(a.second);
        text += '"';
    }
    return text;
}
