#include "GLIB/GLIB_BadAllocException.h"
#include "GLIB/GLIB_Globals.h"
#include "GLIB/GLIB_New.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

void* FailingAllocator(std::size_t, bool)
{
    return nullptr;
}

int g_HandlerCalls = 0;
std::size_t g_HandlerSize = 0;
std::string g_HandlerFile;
int g_HandlerLine = 0;

void ReturningHandler(std::size_t size, const char* file, int line)
{
    ++g_HandlerCalls;
    g_HandlerSize = size;
    g_HandlerFile = file;
    g_HandlerLine = line;
}

struct Counted
{
    Counted() { ++alive; }
    ~Counted() { --alive; }
    static int alive;
    int value = 7;
};
int Counted::alive = 0;

struct ThrowsOnConstruction
{
    ThrowsOnConstruction() { throw 5; }
};

// Runs with an allocator that always fails; restores everything afterwards.
class OutOfMemoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_HandlerCalls = 0;
        m_Previous = GLIB_SetRawAllocator(&FailingAllocator);
    }
    void TearDown() override
    {
        GLIB_SetRawAllocator(m_Previous);
        GLIB_Globals::ResetForTests();
    }
    GLIB_RawAllocator m_Previous = nullptr;
};

TEST(GLIB_New, SatisfiedRequestNeverTouchesTheHandler)
{
    g_HandlerCalls = 0;
    GLIB_Globals::Instance()->SetOutOfMemoryHandler(&ReturningHandler);
    Counted* c = GLIB_NEW Counted;
    EXPECT_EQ(c->value, 7);
    delete c;
    int* array = GLIB_NEW int[16]();
    EXPECT_EQ(array[15], 0);
    delete[] array;
    void* raw = GLIB_New(10, 1, "f");
    ASSERT_NE(raw, nullptr);
    GLIB_Delete(raw, 1, "f");
    EXPECT_EQ(g_HandlerCalls, 0);
    EXPECT_EQ(Counted::alive, 0);
    GLIB_Globals::ResetForTests();
}

TEST(GLIB_New, ConstructorThatThrowsReleasesTheMemory)
{
    // A leak here would show under the sanitizer build.
    EXPECT_THROW(GLIB_NEW ThrowsOnConstruction, int);
}

TEST_F(OutOfMemoryTest, DefaultHandlerThrowsBadAllocWithTheRequest)
{
    static const char kFile[] = "src/Thing.cpp";
    try
    {
        GLIB_New(1234, 56, kFile);
        FAIL() << "no exception";
    }
    catch (const GLIB_BadAllocException& e)
    {
        EXPECT_EQ(e.GetSize(), 1234u);
        EXPECT_EQ(e.GetFile(), kFile);
        EXPECT_EQ(e.GetLine(), 56);
        EXPECT_STREQ(e.what(), "bad allocation");
        std::ostringstream narrow;
        GLIB_WriteBadAlloc(narrow, e);
        EXPECT_EQ(narrow.str(), "size : 1234 file : src/Thing.cpp line : 56 \n");
        std::wostringstream wide;
        GLIB_WriteBadAllocWide(wide, e);
        EXPECT_EQ(wide.str(), L"size : 1234 file : src/Thing.cpp line : 56 \n");
    }
}

TEST_F(OutOfMemoryTest, NewExpressionThrowsAndIsCatchableAsStdBadAlloc)
{
    EXPECT_THROW(GLIB_NEW Counted, std::bad_alloc);
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(OutOfMemoryTest, ReturningHandlerIsCalledOnceAndYieldsNull)
{
    GLIB_Globals::Instance()->SetOutOfMemoryHandler(&ReturningHandler);
    EXPECT_EQ(GLIB_New(99, 12, "a.cpp"), nullptr);
    EXPECT_EQ(g_HandlerCalls, 1);
    EXPECT_EQ(g_HandlerSize, 99u);
    EXPECT_EQ(g_HandlerFile, "a.cpp");
    EXPECT_EQ(g_HandlerLine, 12);
    // A new-expression cannot yield null from a throwing allocation function:
    // after the handler returns it throws, constructing nothing.
    EXPECT_THROW(GLIB_NEW Counted, GLIB_BadAllocException);
    EXPECT_EQ(g_HandlerCalls, 2);
    EXPECT_EQ(Counted::alive, 0);
}

TEST(GLIB_BadAllocException, WideDescriptionCutsLongFileNames)
{
    const std::string longName(300, 'n');
    const GLIB_BadAllocException e(1, longName.c_str(), 2);
    std::ostringstream narrow;
    e.Describe(narrow);
    EXPECT_EQ(narrow.str(), "size : 1 file : " + longName + " line : 2 \n");
    std::wostringstream wide;
    e.DescribeWide(wide);
    EXPECT_EQ(wide.str(), L"size : 1 file : " + std::wstring(255, L'n') + L" line : 2 \n");
    const GLIB_BadAllocException copy(e);
    EXPECT_EQ(copy.GetFile(), e.GetFile());
}

} // namespace
