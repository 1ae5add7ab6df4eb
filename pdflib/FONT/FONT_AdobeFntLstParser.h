#pragma once
// FONT_AdobeFntLstParser: reads a font list file ("AdobeFnt.lst") record by
// record. A record runs from a line "%BeginFont" to a line "%EndFont"; each
// line "key:value" inside it becomes an entry (the value is everything after
// the colon, spaces included). Records come back as dictionaries of the
// process-wide memory document, their values as string objects. A key with a
// delimiter character skips its record with an ERROR log line; a record
// without its end line is not returned. Only the bytes actually read are
// parsed.

#include "GLOB/GLOB_Object.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GFIL_FileSpec;

class FONT_AdobeFntLstParser {
public:
    // Reads the whole file; failures of the file layer pass to the caller.
    explicit FONT_AdobeFntLstParser(const GFIL_FileSpec& file);
    // Over bytes in memory; the path only names them in messages.
    FONT_AdobeFntLstParser(const void* bytes, std::size_t length, const std::string& path);

    // The next complete record, or an empty object at the end of the content.
    GLOB_Object NextFont();
    bool AtEnd() const { return m_Position >= m_Content.size(); }

private:
    enum State { kOutside, kMarkerLine, kKeyStart, kKey, kValue, kCommentLine };

    std::string m_Path;
    std::vector<std::uint8_t> m_Content;
    std::size_t m_Position = 0;
    State m_State = kOutside;
    std::string m_Line;
    std::string m_Key;
    GLOB_Object m_Record;
};
