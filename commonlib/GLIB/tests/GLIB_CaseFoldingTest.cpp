#include "GLIB/GLIB_CaseFolding.h"
#include "GLIB/GLIB_Globals.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/iGLIB_CaseFolder.h"

#include <gtest/gtest.h>

#if VX_HAVE_ICU
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#endif

namespace {

TEST(CaseFolding, CaselessEquality)
{
    const std::pair<const wchar_t*, const wchar_t*> equal[] = {
        {L"STRASSE", L"stra\u00DFe"},
        {L"MASSE", L"Ma\u00DFe"},
        {L"\u1FBC", L"\u1FB3"},
        {L"\uFB03", L"FFI"},
        {L"\u0130", L"i\u0307"},
        {L"\u212A", L"k"},
        {L"", L""},
    };
    for (const auto& [a, b] : equal)
    {
        EXPECT_EQ(GLIB_WcsICmp(a, b), 0) << static_cast<unsigned long>(a[0]);
        EXPECT_EQ(GLIB_WStringICmp(b, a), 0);
    }
    EXPECT_EQ(GLIB_FoldCase(L"\u1FBC"), L"\u03B1\u03B9");
    EXPECT_EQ(GLIB_FoldCase(L"Stra\u00DFe"), L"strasse");
}

TEST(CaseFolding, OrderAndPassThrough)
{
    EXPECT_EQ(GLIB_WcsICmp(L"", L"a"), -1);
    EXPECT_EQ(GLIB_WcsICmp(L"a", nullptr), 1);
    EXPECT_EQ(GLIB_WcsICmp(nullptr, nullptr), 0);
    EXPECT_EQ(GLIB_WcsICmp(L"abc", L"ABD"), -1);
    EXPECT_EQ(GLIB_WcsICmp(L"ab", L"A"), 1);
    // Units compare unsigned: U+E000 is above every ASCII letter.
    EXPECT_EQ(GLIB_WcsICmp(L"\uE000", L"z"), 1);

    const std::wstring untouched = L"0123 \u4E2D\u6587 \xD83D\xDE00 \U0001F600 \U00010400";
    EXPECT_EQ(GLIB_FoldCase(untouched), untouched);
}

TEST(CaseFolding, TableShape)
{
    const auto* begin = iGLIB_CaseFolder::TableBegin();
    const auto* end = iGLIB_CaseFolder::TableEnd();
    EXPECT_EQ(end - begin, 802);
    int longer = 0;
    for (const auto* e = begin; e != end; ++e)
    {
        if (e != begin)
        {
            EXPECT_LT(e[-1].key, e->key);
        }
        longer += e->length > 1;
    }
    EXPECT_EQ(longer, 103);
    // Simple and Turkic foldings are not part of it.
    EXPECT_EQ(iGLIB_CaseFolder::Find(L'I')->folded[0], u'i');
    EXPECT_EQ(iGLIB_CaseFolder::Find(0x0130)->length, 2);
}

#if VX_HAVE_ICU
bool AssignedBy40(UChar32 c)
{
    UVersionInfo age;
    u_charAge(c, age);
    return !(age[0] == 0 && age[1] == 0) && (age[0] < 4 || (age[0] == 4 && age[1] == 0));
}
#endif

TEST(CaseFolding, TableMatchesIcu)
{
#if VX_HAVE_ICU
    // Every code point of the Basic Multilingual Plane assigned by Unicode 4.0
    // whose full folding (to units also assigned then) differs from itself
    // must be in the table with exactly that folding, and nothing else.
    int expected = 0;
    for (UChar32 c = 0; c <= 0xFFFF; ++c)
    {
        if ((c >= 0xD800 && c <= 0xDFFF) || !AssignedBy40(c))
            continue;
        const UChar source[1] = {static_cast<UChar>(c)};
        UChar folded[8];
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = u_strFoldCase(folded, 8, source, 1, U_FOLD_CASE_DEFAULT, &status);
        ASSERT_TRUE(U_SUCCESS(status));
        bool old = true;
        for (int32_t i = 0; i < length; ++i)
            old = old && AssignedBy40(folded[i]);
        if ((length == 1 && folded[0] == source[0]) || !old)
            continue;
        ++expected;
        const iGLIB_CaseFolder::Entry* entry = iGLIB_CaseFolder::Find(static_cast<wchar_t>(c));
        ASSERT_NE(entry, nullptr) << std::hex << c;
        ASSERT_EQ(entry->length, length) << std::hex << c;
        for (int32_t i = 0; i < length; ++i)
            EXPECT_EQ(entry->folded[i], folded[i]) << std::hex << c;
    }
    EXPECT_EQ(iGLIB_CaseFolder::TableEnd() - iGLIB_CaseFolder::TableBegin(), expected);
#else
    GTEST_SKIP() << "ICU not available";
#endif
}

void* FailingAllocator(std::size_t, bool)
{
    return nullptr;
}

void ReturningHandler(std::size_t, const char*, int) {}

TEST(CaseFolding, LongTextAndFailedGrowth)
{
    const std::wstring text(3000, L'\u00DF');
    EXPECT_EQ(GLIB_FoldCase(text), std::wstring(6000, L's'));

    // With growth failing, folding stops at what fits in the first buffer.
    GLIB_Globals::Instance()->SetOutOfMemoryHandler(&ReturningHandler);
    GLIB_RawAllocator previous = GLIB_SetRawAllocator(&FailingAllocator);
    const std::wstring folded = GLIB_FoldCase(text);
    GLIB_SetRawAllocator(previous);
    GLIB_Globals::ResetForTests();
    EXPECT_EQ(folded, std::wstring(1024, L's'));
}

int g_FoldAllocations = 0;
void* CountingFoldAllocator(std::size_t size, bool array)
{
    ++g_FoldAllocations;
    return array ? ::operator new[](size) : ::operator new(size);
}

TEST(CaseFolding, LongTextGrowsItsBufferGeometrically)
{
    // 100,000 units: a buffer growing by 1,024 units would be reallocated
    // about 96 times.
    const std::wstring text(100000, L'A');
    g_FoldAllocations = 0;
    GLIB_RawAllocator previous = GLIB_SetRawAllocator(&CountingFoldAllocator);
    const std::wstring folded = GLIB_FoldCase(text);
    GLIB_SetRawAllocator(previous);
    EXPECT_EQ(folded, std::wstring(100000, L'a'));
    EXPECT_LE(g_FoldAllocations, 20);
}

} // namespace
