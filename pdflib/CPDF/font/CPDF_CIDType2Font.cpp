#include "CPDF/font/CPDF_CIDType2Font.h"

#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

const char* const kSource = "CPDF_CIDType2Font";

std::string Printed(const GLOB_Object& object)
{
    GLIB_OStringStream text;
    object.Print(text);
    return text.str();
}

std::string Written(const FONT_GlyphSelector& selector)
{
    GLIB_OStringStream text;
    text << selector;
    return text.str();
}

}  // namespace

void CPDF_CIDType2Font::SetCIDToGIDMap(const GLOB_Object& map)
{
    GetDict().PutCopied("CIDToGIDMap", map);
    m_MapRead = false;
    m_Map.clear();
    m_Map.shrink_to_fit();
}

std::uint32_t CPDF_CIDType2Font::GetGlyphIndex(const FONT_GlyphSelector& cid)
{
    if (!m_MapRead) {
        const GLOB_Object map = GetDict().Get("CIDToGIDMap");
        if (map.GetType() == GLOB_TypeStream) {
            std::vector<std::uint8_t> bytes;
            const GLOB_StreamData data = map.GetStreamData();
            const GLOB_StreamReadState state = data.OpenRead(0);
            try {
                int idle = 0;
                for (;;) {
                    FILT_FilterBuffer& chunk = data.Read(state);
                    const std::size_t available = chunk.DataAvailable();
                    if (available == 0) {
                        if (chunk.IsEndOfData() || ++idle > 64)
                            break;
                        continue;
                    }
                    idle = 0;
                    bytes.insert(bytes.end(), chunk.GetReadPos(), chunk.GetReadPos() + available);
                    chunk.Consume(available);
                }
            } catch (...) {
                data.CloseRead(state);
                throw;
            }
            data.CloseRead(state);
            m_Map.swap(bytes);
        } else if (!(map.GetType() == GLOB_TypeNull ||
                     (map.GetType() == GLOB_TypeName && map.GetNameValue() == "Identity"))) {
            throw CPDF_Exception(1128007,
                                 ("The " + GetBaseFontName() + " font specifies an illegal CIDToGIDMap value " +
                                  Printed(map))
                                     .c_str(),
                                 kSource, __LINE__);
        }
        m_MapRead = true;
    }
    if (cid.GetKind() != FONT_GlyphSelector::kCID)
        throw CPDF_Exception(1128005,
                             ("The " + GetBaseFontName() + " font cannot translate the non integer CID " +
                              Written(cid) + " to a glyph index")
                                 .c_str(),
                             kSource, __LINE__);
    const std::int32_t value = cid.GetCID();
    if (m_Map.empty())
        return static_cast<std::uint32_t>(value);
    // A CID outside the map, negative included, is an error: nothing before
    // the map is read.
    const std::int64_t o = 2 * std::int64_t(value);
    if (o < 0 || o + 1 >= static_cast<std::int64_t>(m_Map.size()))
        throw CPDF_Exception(1128005,
                             ("The " + GetBaseFontName() + " font cannot translate the CID " + Written(cid) +
                              " to a glyph index using the defined CIDToGIDMap")
                                 .c_str(),
                             kSource, __LINE__);
    return std::uint32_t(m_Map[o]) * 256 + m_Map[o + 1];
}

bool CPDF_CIDType2Font::Validate(std::string* message)
{
    {
        std::string text;
        if (!CPDF_CIDBaseFont::Validate(&text)) {
            if (message)
                *message = text;
            return false;
        }
    }
    CPDF_ValidationReport report(message);
    const GLOB_Object map = GetDict().Get("CIDToGIDMap");
    if (map.GetType() == GLOB_TypeName) {
        if (map.GetNameValue() != "Identity")
            report.AddMessage("The Font dictionary's CIDToGIDMap key specifies an illegal name ") << Printed(map);
    } else if (map.GetType() != GLOB_TypeNull && map.GetType() != GLOB_TypeStream) {
        report.AddMessage("The Font dictionary's CIDToGIDMap key must specify a stream of name, found ")
            << Printed(map) << " of type " << GLOB_GetTypeName(map.GetType());
    }
    return report.IsEmpty();
}
