#include "PPRP/PPRP_XmlCallbacks.h"

#include "GLIB/GLIB_TextConversion.h"
#include "PPRP/PPRP_XmlLexer.h"

bool PPRP_DeliverMarkup(PPRP_XmlCallbacks* callbacks, const std::wstring& markup)
{
    if (callbacks == nullptr || !PPRP_IsTagMarkup(markup)) {
        return false;
    }
    PPRP_XmlElementTag tag;
    if (!tag.Parse(markup) || !tag.IsValid()) {
        return false;
    }
    // Declarations ("<!DOCTYPE", "<!ENTITY", ...) and instructions are no
    // elements; their content is never acted upon.
    const char lead = tag.GetName()[0];
    if (lead == '!' || lead == '?') {
        return false;
    }
    if (PPRP_IsEndTag(markup)) {
        return callbacks->OnEndTag(tag);
    }
    bool result = callbacks->OnStartTag(tag);
    if (result && PPRP_IsEmptyElementTag(markup)) {
        result = callbacks->OnEndTag(tag);
    }
    return result;
}

bool PPRP_DeliverText(PPRP_XmlCallbacks* callbacks, const std::wstring& text)
{
    if (callbacks == nullptr) {
        return false;
    }
    const int first = PPRP_FirstNonBlank(text);
    if (first < 0) {
        return false;
    }
    const int last = PPRP_LastNonBlank(text);
    const std::wstring trimmed =
        text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
    if (!PPRP_IsCharacterData(trimmed)) {
        return false;
    }
    return callbacks->OnCharacterData(PPRP_DecodeEntities(trimmed));
}

void PPRP_ScanReportText(PPRP_XmlCallbacks* callbacks, const char* text, std::size_t size)
{
    std::size_t runStart = 0;
    bool inMarkup = false;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '<') {
            if (!inMarkup && i > runStart) {
                PPRP_DeliverText(callbacks, GLIB_NarrowToWide(std::string(text + runStart, i - runStart)));
            }
            inMarkup = true;
            runStart = i;
        } else if (c == '>') {
            if (i > runStart) {
                PPRP_DeliverMarkup(callbacks,
                                   GLIB_NarrowToWide(std::string(text + runStart, i + 1 - runStart)));
            }
            runStart = i + 1;
            inMarkup = false;
        }
    }
}
