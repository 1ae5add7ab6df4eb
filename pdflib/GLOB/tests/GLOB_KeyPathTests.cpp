// Key paths of objects: walking, storing, removing, typed getters and the
// messages of paths that cannot be walked.

#include <gtest/gtest.h>

#include <string>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB_TestFailure.h"

namespace {

class KeyPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = doc.ParseObject("<< /Pages << /Kids [ << /Contents 7 /Name /P1 >> << /Contents 8 >> ] >> "
                               "/Plain (p) /Real 2.5 >>",
                               0);
    }
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object root;
};

TEST_F(KeyPathTest, ReadsNestedEntriesAndTellsWhetherEveryStepWasPresent)
{
    EXPECT_EQ(root.GetRequiredInteger("/Pages/Kids[1]/Contents"), 8);
    EXPECT_EQ(root.GetRequiredInteger("/Pages /Kids [ 0 ] /Contents "), 7);
    EXPECT_EQ(root.GetRequiredName("/Pages/Kids[0]/Name"), "P1");
    EXPECT_EQ(root.GetRequiredString("Plain"), "p");
    EXPECT_DOUBLE_EQ(root.GetNumber("/Real", 0), 2.5);
    EXPECT_EQ(root.GetInteger("/Pages/Kids[1]/Missing", -1), -1);

    GLOB_Object out;
    EXPECT_TRUE(root.GetPathIfKnown("/Pages/Kids", &out));
    EXPECT_EQ(out.GetType(), GLOB_TypeArray);
    EXPECT_FALSE(root.KnownPath("/Pages/Kids[2]"));
    EXPECT_EQ(root.GetPath("/Pages/Kids[2]").GetType(), GLOB_TypeNull);
    EXPECT_FALSE(root.KnownPath("/Pages/Kids[-1]"));
    EXPECT_FALSE(root.KnownPath("/Resources"));
    EXPECT_EQ(root.GetPath("/Resources").GetType(), GLOB_TypeNull);
    EXPECT_TRUE(root.KnownPath("Plain"));

    EXPECT_EQ(Failure([&] { root.GetRequiredInteger("/Pages/Kids[1]/Missing"); }),
              std::make_pair(1151008, std::string("Unable to find /Pages/Kids[1]/Missing")));
    EXPECT_EQ(Failure([&] { root.GetRequiredInteger("/Pages/Kids[0]/Name"); }),
              std::make_pair(1151007, std::string("Expecting /Pages/Kids[0]/Name to be a Integer, found a Name")));
}

TEST_F(KeyPathTest, PathsThatCannotBeWalkedThrowWithTheirPlace)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/Resources/Font", "CosObj at 'Resources' has type 'Null' expecting Dict or Stream"},
        {"/Plain[0]", "CosObj at 'Plain' has type 'String' expecting Array"},
        {"[0]", "CosObj at '' has type 'Dict' expecting Array"},
        {"/Pages/Kids[x]", "Error parsing '/Pages/Kids[x]' near 'x'"},
        {"/Pages/Kids[0 1]", "Error parsing '/Pages/Kids[0 1]' near '1'"},
        {"/Pages 3", "Error parsing '/Pages 3' near '3'"},
    };
    for (const auto& [pathText, message] : cases) {
        const char* path = pathText;
        SCOPED_TRACE(path);
        EXPECT_EQ(Failure([&] { root.GetPath(path); }), std::make_pair(1151003, std::string(message)));
        EXPECT_EQ(Failure([&] { root.PutPath(path, doc.NewInteger(1)); }).first, 1151003);
    }
    EXPECT_EQ(Failure([&] { root.GetPath("/Pages/Kids[<4G>]"); }).first, 1151043);
    // Long messages stop at 511 characters.
    const std::string longPath = "/Pages/Kids[" + std::string(600, 'x') + "]";
    EXPECT_EQ(Failure([&] { root.GetPath(longPath.c_str()); }).second.size(), 511u);
}

TEST_F(KeyPathTest, PutAndRemoveAtTheLastStep)
{
    root.PutPath("/Pages/Kids[1]", doc.NewInteger(42));
    EXPECT_EQ(root.GetRequiredInteger("/Pages/Kids[1]"), 42);
    root.PutPath("/Pages/Count", doc.NewInteger(2));
    EXPECT_EQ(root.GetRequiredInteger("/Pages/Count"), 2);
    root.PutPath("Top", doc.NewName("T"));
    EXPECT_EQ(root.GetRequiredName("Top"), "T");

    root.RemovePath("/Pages/Kids[5]");
    EXPECT_EQ(root.GetPath("/Pages/Kids").GetImpl()->ArrayLength(root.GetPath("/Pages/Kids")), 2);
    root.RemovePath("/Pages/Kids[0]");
    EXPECT_EQ(root.GetRequiredInteger("/Pages/Kids[0]"), 42);
    root.RemovePath("/Pages/Count");
    EXPECT_FALSE(root.KnownPath("/Pages/Count"));
    root.RemovePath("/Pages/Absent");  // absent last step: nothing happens
    root.RemovePath("Top");
    EXPECT_FALSE(root.KnownPath("Top"));
}

}  // namespace
