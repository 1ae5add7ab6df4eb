#include "host/HOST_TextEntries.h"

#include "host/HOST_ASExtraEntries.h"
#include "host/HOST_AcroViewEntries.h"
#include "host/HOST_PDModelEntries.h"
#include "host/HOST_Raise.h"
#include "host/iHOST_Documents.h"

namespace
{
bool gDoubleByte = false;

// Windows-1252 bytes 0x80 to 0x9F; the other bytes are the same code points.
constexpr char16_t kCp1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

void SetFromUnicode(HOST_Text text, const char16_t* unicode, HOST_Word)
{
    HOST_TextRec* rec = HOST_Docs().CheckedText(text);
    rec->text = unicode ? unicode : u"";
}

void SetFromNarrow(HOST_Text text, const char* narrow)
{
    HOST_TextRec* rec = HOST_Docs().CheckedText(text);
    if (!narrow)
        HOST_RaiseError(HOST_kErrBadParameter);
    std::u16string wide;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(narrow); *p; ++p)
        wide.push_back(*p >= 0x80 && *p < 0xA0 ? kCp1252High[*p - 0x80] : char16_t(*p));
    rec->text = std::move(wide);
}

void MakeEmpty(HOST_Text text) { HOST_Docs().CheckedText(text)->text.clear(); }

// The number of further bytes of the character that starts with the byte.
HOST_Word FurtherBytes(HOST_Word byte)
{
    if (!gDoubleByte)
        return 0;
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC) ? 1 : 0;
}
HOST_Word HostScript() { return gDoubleByte ? 1 : 0; }
}  // namespace

void HOST_TextEntries::Install(HOST_FunctionTable& asExtra, HOST_FunctionTable& pdModel, HOST_FunctionTable& acroView)
{
    acroView.Install<HOST_AcroViewEntry<384>>(&HostScript);
    asExtra.Install<HOST_ASExtraEntry<13>>(&SetFromUnicode);
    asExtra.Install<HOST_ASExtraEntry<19>>(&SetFromNarrow);
    asExtra.Install<HOST_ASExtraEntry<94>>(&MakeEmpty);
    pdModel.Install<HOST_PDModelEntry<305>>(&FurtherBytes);
}

void HOST_TextEntries::SetDoubleByteScript(bool doubleByte) { gDoubleByte = doubleByte; }
bool HOST_TextEntries::IsDoubleByteScript() { return gDoubleByte; }
