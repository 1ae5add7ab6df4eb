#include "host/HOST_ASExtraTable.h"

#include "host/HOST_ASExtraEntries.h"
#include "host/HOST_Raise.h"
#include "host/iHOST_Documents.h"

namespace
{
// Windows-1252 bytes 0x80 to 0x9F; the other bytes are the same code points.
constexpr char16_t kHigh1252[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

HOST_Text NewEmptyText() { return HOST_Docs().NewText(u""); }

// A text object from narrow text in the host's narrow encoding (Windows-1252).
HOST_Text TextFromNarrow(const char* text, HOST_Word)
{
    if (!text)
        HOST_RaiseError(HOST_kErrBadParameter);
    std::u16string wide;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        wide.push_back(*p >= 0x80 && *p < 0xA0 ? kHigh1252[*p - 0x80] : char16_t(*p));
    return HOST_Docs().NewText(std::move(wide));
}

void DestroyText(HOST_Text text) { HOST_Docs().DestroyText(text); }

// The text as UTF-16, zero-terminated, owned by the text object.
const char16_t* TextUnicode(HOST_Text text) { return HOST_Docs().CheckedText(text)->text.c_str(); }
}  // namespace

void HOST_ASExtraTable::Install(HOST_FunctionTable& table)
{
    HOST_FillASExtraUnsupported(table.Entries());
    table.Install<HOST_ASExtraEntry<3>>(&NewEmptyText);
    table.Install<HOST_ASExtraEntry<6>>(&TextFromNarrow);
    table.Install<HOST_ASExtraEntry<12>>(&DestroyText);
    table.Install<HOST_ASExtraEntry<21>>(&TextUnicode);
}
