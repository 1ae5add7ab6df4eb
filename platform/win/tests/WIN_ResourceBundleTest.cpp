// Resource bundles as the window system reads them: the header, each kind of
// item, escapes, and lines that do not parse.

#include <gtest/gtest.h>

#include "win/WIN_Api.h"
#include "win/WIN_ResourceBundle.h"
#include "win/WIN_Script.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace
{
TEST(WIN_ResourceBundleTest, ItemsAndEscapes)
{
    WIN_ResourceBundle bundle;
    ASSERT_TRUE(bundle.Parse("VXRES 1\r\n"
                             "# a comment\n"
                             "STRING 1 \"tab\\there \\\"q\\\" back\\\\ nl\\n hex\\x41\"\n"
                             "STRING 65535 \"top\"\n"
                             "DATA PDCL 300 0100 ff 00\n"
                             "BITMAP 7\n"
                             "ICON 8\n"
                             "CURSOR 9\n"
                             "VERSION \"2.1\"\n"
                             "STRING 2 \"first\"\n"
                             "STRING 2 \"second\"\n"));
    EXPECT_EQ(*bundle.FindString(1), "tab\there \"q\" back\\ nl\n hexA");
    EXPECT_EQ(*bundle.FindString(65535), "top");
    EXPECT_EQ(*bundle.FindString(2), "second");
    EXPECT_EQ(*bundle.FindData("PDCL", 300), std::string("\x01\x00\xff\x00", 4));
    EXPECT_TRUE(bundle.HasBitmap(7));
    EXPECT_TRUE(bundle.HasIcon(8));
    EXPECT_TRUE(bundle.HasCursor(9));
    EXPECT_FALSE(bundle.HasBitmap(8));
    EXPECT_EQ(bundle.Version(), "2.1");
    EXPECT_EQ(bundle.SkippedLines(), 0);
}

TEST(WIN_ResourceBundleTest, BadLinesAreSkippedAndCounted)
{
    const char* bad[] = {
        "STRING 65536 \"too big\"", "STRING -1 \"negative\"", "STRING 5 \"unterminated", "STRING 5 \"x\" trailing",
        "STRING 5 \"bad \\q escape\"", "STRING 5 \"short \\x4\"", "DATA PDCL 5 0g", "DATA PDCL 5 012",
        "DATA 5", "BITMAP", "BITMAP 5 6", "UNKNOWN 1", "STRING 123456 \"x\"", "STRING 5 \"ends in \\\"",
    };
    std::string text = "VXRES 1\n";
    for (const char* line : bad)
        text += std::string(line) + "\n";
    WIN_ResourceBundle bundle;
    ASSERT_TRUE(bundle.Parse(text));
    EXPECT_EQ(bundle.SkippedLines(), static_cast<int>(std::size(bad)));
    EXPECT_EQ(bundle.StringCount(), 0u);
    EXPECT_EQ(bundle.FindData("PDCL", 5), nullptr);
    for (const char* header : {"", "VXRES 2\nSTRING 1 \"x\"", "vxres 1", "\x7f" "ELF"})
        EXPECT_FALSE(WIN_ResourceBundle().Parse(header)) << header;
}

TEST(WIN_ResourceBundleTest, LibrariesAreReadAsDataAndFreed)
{
    char path[] = "/tmp/win-bundle-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(path) << "VXRES 1\nSTRING 3 \"three\"\n";
    HMODULE library = LoadLibraryA(path);
    ASSERT_NE(library, nullptr);
    char buffer[4];
    EXPECT_EQ(LoadStringA(library, 3, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "thr");
    EXPECT_EQ(LoadStringA(library, 4, buffer, sizeof buffer), 0);
    EXPECT_TRUE(FreeLibrary(library));
    std::ofstream(path) << "#!/bin/sh\necho run\n";
    EXPECT_EQ(LoadLibraryA(path), nullptr);
    EXPECT_EQ(GetLastError(), 11u);
    std::remove(path);
    EXPECT_EQ(LoadLibraryA(path), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(WIN_LiveModules(), 0u);
}
}  // namespace

namespace
{
TEST(WIN_ResourceBundleTest, DialogTemplatesAndTheirControls)
{
    WIN_ResourceBundle bundle;
    ASSERT_TRUE(bundle.Parse("VXRES 1\n"
                             "CONTROL 5 10 STATIC 1 2 3 4 \"before the dialog\"\n"
                             "DIALOG 5 0 0 100 50 \"Five\"\n"
                             "CONTROL 5 11 LISTBOX 1 2 3 4 \"\"\n"
                             "CONTROL 5 12 SLIDER 1 2 3 4 \"\"\n"  // unknown class
                             "CONTROL 6 13 EDIT 1 2 3 4 \"no dialog 6\"\n"
                             "DIALOG 7 0 0 70000 1 \"too wide\"\n"));
    const WIN_DialogTemplate* five = bundle.FindDialog(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->caption, "Five");
    EXPECT_EQ(five->cx, 100);
    ASSERT_EQ(five->controls.size(), 2u);
    EXPECT_EQ(five->controls[0].text, "before the dialog");
    EXPECT_EQ(five->controls[1].className, "LISTBOX");
    EXPECT_EQ(bundle.FindDialog(6), nullptr);
    EXPECT_EQ(bundle.FindDialog(7), nullptr);
    EXPECT_EQ(bundle.SkippedLines(), 2);
}
}  // namespace
