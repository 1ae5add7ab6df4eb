// File specifications to and from paths.

#include <gtest/gtest.h>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/filespec/GLOB_FileSpecification.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_Names.h"
#include "testsupport/VX_LogCapture.h"

namespace {

TEST(FileSpecification, StringToPath)
{
    const std::pair<const char*, const char*> rows[] = {
        {"/c/dir/file", "/c/dir/file"},
        {"/server/share/file", "/server/share/file"},
        {"//dir/file", "/dir/file"},
        {"dir/file", "dir/file"},
        {"dir//file/", "dir/file"},
        {"a\\/b/c", "a/b/c"},
        {"/", "/"},
        {"", ""},
    };
    for (const auto& [text, path] : rows)
        EXPECT_EQ(GLOB_FileSpecStringToPath(text), path) << text;
}

TEST(FileSpecification, PathToStringAndBack)
{
    const std::pair<const char*, const char*> rows[] = {
        {"/home/user/file.pdf", "/home/user/file.pdf"},
        {"/home//user/", "/home/user"},
        {"a/b", "a/b"},
        {"/", "/"},
        {"", ""},
    };
    for (const auto& [path, text] : rows) {
        EXPECT_EQ(GLOB_PathToFileSpecString(path), text) << path;
        EXPECT_EQ(GLOB_FileSpecStringToPath(GLOB_PathToFileSpecString(path)), text) << path;
    }
}

TEST(FileSpecification, FileName)
{
    EXPECT_EQ(GLOB_FileSpecStringFileName("/c/dir/file.pdf"), "file.pdf");
    EXPECT_EQ(GLOB_FileSpecStringFileName("x/a\\/b"), "a/b");
    EXPECT_EQ(GLOB_FileSpecStringFileName("plain"), "plain");
    EXPECT_EQ(GLOB_FileSpecStringFileName("dir/"), "");
}

TEST(FileSpecification, ObjectsGiveTheirString)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GLOB_Object dict = doc.NewDict();
    dict.PutText("F", "x.pdf");
    dict.PutText("DOS", "y.pdf");
    VX_LogCapture log;
    EXPECT_EQ(GLOB_GetFileSpecString(dict), "");  // no /Type /Filespec
    EXPECT_EQ(log.Formatted().at(0).substr(0, 9), "WARNING: ");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Dictionary is not a valid file specification dictionary"});
    log.Clear();
    dict.GetImpl()->DictPut(dict, GLOB_KeyType, doc.NewName(GLOB_KeyFilespec));
    EXPECT_EQ(GLOB_GetFileSpecString(dict), "y.pdf");
    dict.GetImpl()->DictPut(dict, "DOS", doc.NewInteger(1));
    EXPECT_EQ(GLOB_GetFileSpecString(dict), "x.pdf");
    dict.GetImpl()->DictRemove(dict, "F");
    EXPECT_EQ(GLOB_GetFileSpecString(dict), "");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"File specification dictionary defines neither a valid "
                                                    "platform-dependent or platform-independent path"});
    log.Clear();
    EXPECT_EQ(GLOB_GetFileSpecString(doc.NewString("/tmp/a b.pdf")), "/tmp/a b.pdf");
    EXPECT_EQ(GLOB_FileSpecToPath(doc.NewString("/tmp//a.pdf")), "/tmp/a.pdf");
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_EQ(GLOB_GetFileSpecString(doc.NewInteger(3)), "");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Unexpected file specification object type: Integer, must be "
                                                    "string or dictionary"});
}

}  // namespace
