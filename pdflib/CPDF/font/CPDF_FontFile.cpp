#include "CPDF/font/CPDF_FontFile.h"

#include "CPDF/CPDF_Exception.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FONT/FONT_Utils.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GFIL/GFIL_FileStream.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"

#include <cstring>
#include <ostream>
#include <vector>

namespace {

const char* const kSource = "CPDF_FontFile";

}  // namespace

bool CPDF_FontFile::DetectKind(const std::uint8_t* b, std::size_t length, int& kind)
{
    if (length >= 2 && b[0] == '%' && b[1] == '!') {
        kind = kType1;
        return true;
    }
    if (length < 4)
        return false;
    if ((b[0] == 0 && (b[1] == 1 || b[1] == 2) && b[2] == 0 && b[3] == 0) || std::memcmp(b, "OTTO", 4) == 0 ||
        std::memcmp(b, "true", 4) == 0) {
        kind = kTrueType;
        return true;
    }
    if (b[0] == 1 && b[1] == 0 && b[3] >= 1 && b[3] <= 4) {
        kind = kType1C;
        return true;
    }
    return false;
}

bool CPDF_FontFile::Validate(const GLOB_Object& object, int* kindOut, std::string* message)
{
    auto fail = [&](const std::string& text) {
        if (message)
            *message = text;
        return false;
    };
    if (object.GetType() != GLOB_TypeStream)
        return fail("The font file object must be a stream.");
    int kind = 0;
    {
        const GLOB_StreamData data = object.GetStreamData();
        const GLOB_StreamReadState state = data.OpenRead(0);
        std::vector<std::uint8_t> first;
        try {
            FILT_FilterBuffer& chunk = data.Read(state);
            first.assign(chunk.GetReadPos(), chunk.GetReadPos() + chunk.DataAvailable());
        } catch (...) {
            data.CloseRead(state);
            throw;
        }
        data.CloseRead(state);
        if (!DetectKind(first.data(), first.size(), kind))
            return fail("The font file stream contains an unsupported font format.");
    }
    const GLOB_Object dict = object.GetStreamDict();
    std::vector<std::string> listed;
    if (kind == kType1) {
        for (const char* key : {"Length1", "Length2", "Length3"})
            if (dict.Get(key).GetType() == GLOB_TypeNull)
                listed.push_back(key);
    } else if (kind == kType1C) {
        const GLOB_Object subtype = dict.Get("Subtype");
        const std::string name = subtype.GetType() == GLOB_TypeName ? subtype.GetNameValue() : std::string();
        if (name == "CIDFontType0C")
            kind = kCIDFontType0C;
        else if (name != "Type1C")
            listed.push_back("Subtype");
    }
    if (kindOut)
        *kindOut = kind;
    if (!listed.empty()) {
        std::string text = "The following required font file fields are missing or invalid: ";
        for (std::size_t i = 0; i < listed.size(); ++i)
            text += (i ? "," : "") + listed[i];
        return fail(text);
    }
    return true;
}

CPDF_FontFile::CPDF_FontFile(const GFIL_FileSpec& file, const GLOB_Doc* doc) : m_Kind(0)
{
    if (!file->IsOpen())
        file->Open(GFIL_FileSystem::kRead | GFIL_FileSystem::kSharedSequential);
    GFIL_FileStream stream(file);
    FONT_FontFileKind kind = FONT_FFK_None;
    GLIB_OStringStream path;
    GFIL_WriteFileSpec(path, file);
    if (!FONT_Utils::DetectFontFileKind(stream, kind)) {
        const std::string text = "Failed to determine type of font file '" + path.str() + "'";
        throw CPDF_Exception(1128034, text.c_str(), kSource, __LINE__);
    }
    if (kind == FONT_FFK_PFA || kind == FONT_FFK_PFB) {
        m_Kind = kType1;
    } else if (kind == FONT_FFK_Type42) {
        m_Kind = kTrueType;
    } else {
        // A program of a kind that cannot be embedded from a file comes from
        // the search path, not from the code: refused with the file error.
        GLIB_OStringStream text;
        text << "Unexpected type " << int(kind) << "for font file '" << path.str() << "'";
        throw CPDF_Exception(1128034, text.str().c_str(), kSource, __LINE__);
    }
    const GLOB_Doc target = doc ? *doc : GLOB_GetDefaultDoc();
    const GLOB_Object dict = target.NewDict(1, true);
    const GLOB_StreamData data = FONT_Utils::ReadFontFile(stream, dict);
    m_Stream = target.NewStream(data, dict);
}

std::string CPDF_FontFile::GetKindName(int kind)
{
    switch (kind) {
    case kType1: return "Type1";
    case kTrueType: return "TrueType";
    case kType1C: return "Type1C";
    case kCIDFontType0C: return "CIDFontType0C";
    default: {
        GLIB_OStringStream text;
        text << "Unsupported font file stream type: " << kind;
        GLIB_LogMessage(GLIB_LOG_FATAL, text.str().c_str(), kSource, __LINE__);
        return std::string();
    }
    }
}

std::ostream& CPDF_FontFile::Dump(std::ostream& out) const
{
    out << "***Embedded Font Stream****\n" << "Type     : " << GetKindName(m_Kind);
    if (m_Kind == kType1) {
        const GLOB_Object dict = m_Stream.GetStreamDict();
        out << "\nLength 1 : " << dict.GetRequiredInteger("Length1") << "\nLength 2 : "
            << dict.GetRequiredInteger("Length2") << "\nLength 3 : " << dict.GetRequiredInteger("Length3");
    }
    return out;
}
