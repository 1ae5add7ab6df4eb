#pragma once
// Receiver of what a report reader finds: start tags, character data and end
// tags, in document order. Each answers whether it took the item.

#include <string>

#include "PPRP/PPRP_XmlElementTag.h"

class PPRP_XmlCallbacks {
public:
    virtual ~PPRP_XmlCallbacks() = default;
    virtual bool OnStartTag(const PPRP_XmlElementTag& tag) = 0;
    virtual bool OnCharacterData(const std::wstring& text) = 0;
    virtual bool OnEndTag(const PPRP_XmlElementTag& tag) = 0;
};

// Delivery of one run of report text to the callbacks, shared by the
// readers. A markup run that is no tag (comment, declaration, stray '>') or
// no valid tag is refused; an empty-element tag is a start and an end tag.
bool PPRP_DeliverMarkup(PPRP_XmlCallbacks* callbacks, const std::wstring& markup);
// Blank-trimmed character data; false when nothing is left or it is markup.
bool PPRP_DeliverText(PPRP_XmlCallbacks* callbacks, const std::wstring& text);
// Cuts narrow report text into markup runs and character-data runs at '<'
// and '>' and delivers each; character data after the last '>' is dropped.
void PPRP_ScanReportText(PPRP_XmlCallbacks* callbacks, const char* text, std::size_t size);
