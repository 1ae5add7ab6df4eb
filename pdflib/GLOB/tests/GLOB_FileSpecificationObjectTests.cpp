// The file reference object: validation, entries, path strings to files
// and back, relative to the file of the document holding the reference.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/filespec/GLOB_FileSpecification.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"

namespace {

// An in-memory document with a file behind it (nothing is read or written).
class FiledMemoryImpl : public GLOB_Memory_Impl {
public:
    explicit FiledMemoryImpl(const char* path)
    {
        m_File = GFIL_FileSpec(path);
        m_HasFile = true;
    }
};

GLOB_Doc DocWithFile(const char* path) { return GLOB_Doc(new FiledMemoryImpl(path)); }

std::wstring FilePathOf(const GFIL_FileSpec& file) { return GFIL_FileSpecToPath(file); }

GLOB_Object ParseSpecObject(const char* text) { return GLOB_GetDefaultDoc().ParseObject(text, 0); }

TEST(FileSpecificationObject, PathStringsToFiles)
{
    const GLOB_Doc report = DocWithFile("/docs/sub/report.pdf");
    const struct {
        std::string path;
        const wchar_t* file;
    } rows[] = {
        {"/C/docs/file.pdf", L"/C/docs/file.pdf"},
        {"/server/share/f.pdf", L"/server/share/f.pdf"},
        {"../x.pdf", L"/docs/x.pdf"},
        {"../../x.pdf", L"/x.pdf"},
        {"img//a.tif", L"/docs/sub/img/a.tif"},  // empty components vanish
        {"/C/../x", L"/x"},                      // the root, not the first folder, is the limit here
        {std::string("\xFE\xFF/\x00" "a\x00\xE9/\x00" "b", 10), L"/a\u00E9/b"},
        {std::string("\xFF\xFE/a\x00\xE9\x00/b\x00", 10), L"/a\u00E9/b"},
        {"/caf\xE9", L"/caf\u00E9"},  // 8-bit: one character per byte
    };
    for (const auto& row : rows)
        EXPECT_EQ(FilePathOf(GLOB_FileSpecification::ToFile(row.path, report)), row.file) << row.path;
}

TEST(FileSpecificationObject, PathStringsThatNameNoFile)
{
    const GLOB_Doc report = DocWithFile("/docs/sub/report.pdf");
    const GLOB_Doc noFile = GLOB_NewMemoryDoc();
    const struct {
        std::string path;
        const GLOB_Doc* base;
        const char* message;
    } rows[] = {
        {"x.pdf", &noFile, "Invalid relative file specification x.pdf"},
        {"", &report, "Invalid file specification "},
        {"/", &report, "Invalid file specification /"},
        {"/../a", &report, "Invalid relative file specification /../a"},
        {"/C/a/..", &report, "Invalid relative file specification /C/a/.."},
        {"a/..", &report, "Invalid relative file specification a/.."},
        {"../../../x.pdf", &report, "Invalid relative file specification ../../../x.pdf"},
        // A "/" inside a component, or a zero character, would name another file.
        {"/a\\/../../etc", &report, "Invalid file specification /a\\/../../etc"},
        {std::string("\xFE\xFF/\x00" "a\x00\x00", 7), &report, nullptr},
    };
    for (const auto& row : rows) {
        try {
            GLOB_FileSpecification::ToFile(row.path, *row.base);
            ADD_FAILURE() << "no exception for " << row.path;
        } catch (const GLIB_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1151044) << row.path;
            if (row.message) {
                EXPECT_EQ(e.GetNarrowMessage(), row.message);
            }
        }
    }
}

TEST(FileSpecificationObject, WritesPathsRelativeToABase)
{
    const struct {
        const wchar_t* file;
        const char* base;
        std::string written;
    } rows[] = {
        {L"/docs/img/a.tif", "/docs/report.pdf", "img/a.tif"},
        {L"/docs/img/a.tif", "/other/r.pdf", "../docs/img/a.tif"},
        {L"/docs/img/a.tif", nullptr, "/docs/img/a.tif"},
        {L"/docs/report.pdf", "/docs/report.pdf", "report.pdf"},
        // U+00E9, and U+012F whose low byte 0x2F gets a backslash before it.
        {L"/\u00E9/\u012F", nullptr, std::string("\xFE\xFF/\x00\xE9/\x01\\/", 9)},
        {L"/docs/\u00E9.pdf", "/docs/r.pdf", std::string("\xFE\xFF\x00\xE9\x00.\x00p\x00" "d\x00" "f", 12)},
    };
    for (const auto& row : rows) {
        GLOB_FileSpecification spec;
        spec.SetF(GFIL_FileSpec(row.file), row.base ? GFIL_FileSpec(row.base) : GFIL_FileSpec());
        EXPECT_EQ(spec.GetPathString(), row.written) << row.file;
        // Read back against a document in the base's folder, the same file.
        const GLOB_Doc doc = DocWithFile(row.base ? row.base : "/any/doc.pdf");
        EXPECT_EQ(FilePathOf(GLOB_FileSpecification::ToFile(spec.GetPathString(), doc)), row.file);
    }

    GLOB_FileSpecification spec;
    spec.PutEntry("Desc", GLOB_GetDefaultDoc().NewString("d"));
    spec.SetDOS(GFIL_FileSpec("/a/b"));
    ASSERT_EQ(spec.GetEntry("DOS").GetText(), "/a/b");
    spec.SetDOS(GFIL_FileSpec());  // no file: the entry goes
    EXPECT_TRUE(spec.GetEntry("DOS").IsEmpty());
}

// A folder name whose bytes end in a backslash would read back, before the
// next separator, as an escaped "/": such a path is refused, not written.
TEST(FileSpecificationObject, NamesThePathSyntaxCannotHold)
{
    const wchar_t* const refused[] = {L"/docs/a\\/b.pdf", L"/docs/\uA55C/b.pdf"};
    for (const wchar_t* file : refused) {
        GLOB_FileSpecification spec(ParseSpecObject("(old)"));
        try {
            spec.SetF(GFIL_FileSpec(file));
            ADD_FAILURE() << "no exception";
        } catch (const GLIB_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1151044);
        }
        EXPECT_EQ(spec.GetPathString(), "old");
    }
    // As the last name the backslash is no escape.
    GLOB_FileSpecification spec;
    spec.SetF(GFIL_FileSpec(L"/docs/b\\"));
    EXPECT_EQ(spec.GetPathString(), "/docs/b\\");
    EXPECT_EQ(FilePathOf(GLOB_FileSpecification::ToFile(spec.GetPathString(), GLOB_NewMemoryDoc())), L"/docs/b\\");
}

TEST(FileSpecificationObject, ConstructedForAFileOfADocument)
{
    const GLOB_Doc doc = DocWithFile("/docs/report.pdf");
    const GLOB_FileSpecification relative(GFIL_FileSpec("/docs/img/a.tif"), false, &doc);
    EXPECT_EQ(relative.GetObject().GetType(), GLOB_TypeString);
    EXPECT_EQ(relative.GetPathString(), "img/a.tif");
    EXPECT_FALSE(relative.IsAbsolute());
    EXPECT_EQ(relative.GetFileName(), L"a.tif");
    EXPECT_EQ(FilePathOf(relative.GetFile()), L"/docs/img/a.tif");
    EXPECT_EQ(relative.GetObject().GetDoc().GetImpl(), doc.GetImpl());

    const GLOB_FileSpecification absolute(GFIL_FileSpec("/docs/img/a.tif"), true, &doc);
    EXPECT_EQ(absolute.GetPathString(), "/docs/img/a.tif");
    EXPECT_TRUE(absolute.IsAbsolute());

    const GLOB_FileSpecification empty;
    EXPECT_EQ(empty.GetObject().GetType(), GLOB_TypeString);
    EXPECT_TRUE(GLOB_GetDefaultImpl()->IsIndirect(empty.GetObject()));
    EXPECT_EQ(empty.GetPathString(), "");
    EXPECT_EQ(empty.GetFileName(), L"");
}

TEST(FileSpecificationObject, Validation)
{
    const struct {
        const char* object;
        const char* messages;
    } rows[] = {
        {"(a.pdf)", ""},
        {"()", "Empty F string.\n"},
        {"12", "Invalid F object of type: Integer.\n"},
        {"<< /Unix (a) >>", ""},
        {"<< /Type /Filespec /F (a) /FS /URL /ID [(x) (y)] /V false >>", ""},
        {"<< /F () >>", "Empty F string.\nFile specification string is not defined.\n"},
        {"<< /FS 1 /F (a) >>", "Invalid file system name of type Integer\n"},
        {"<< /Type /Foo /DOS (a) >>", "Type must be the name Filespec\n"},
        {"<< /ID [(a)] /F (a) >>", "Invalid file identifier\n"},
        {"<< /V 1 /F (a) >>", "Invalid volatile flag of type: Integer\n"},
        {"<< /Mac 3 /F (a) >>", "Invalid Mac object of type: Integer.\n"},
        {"<< >>", "File specification string is not defined.\n"},
    };
    for (const auto& row : rows) {
        std::string messages = "before|";
        EXPECT_EQ(GLOB_FileSpecification::Validate(ParseSpecObject(row.object), &messages), *row.messages == '\0')
            << row.object;
        EXPECT_EQ(messages, std::string("before|") + row.messages) << row.object;
        EXPECT_EQ(GLOB_FileSpecification::Validate(ParseSpecObject(row.object), nullptr), *row.messages == '\0');
    }
}

TEST(FileSpecificationObject, EntriesOfStringAndDictionary)
{
    GLOB_FileSpecification spec(ParseSpecObject("(dir/file.pdf)"));
    EXPECT_EQ(spec.GetEntry("F").GetText(), "dir/file.pdf");
    EXPECT_TRUE(spec.GetEntry("DOS").IsEmpty());

    // A null value for another key changes nothing; a value makes a dictionary.
    spec.PutEntry("Desc", GLOB_Object());
    EXPECT_EQ(spec.GetObject().GetType(), GLOB_TypeString);
    spec.SetVolatile(true);
    ASSERT_EQ(spec.GetObject().GetType(), GLOB_TypeDict);
    EXPECT_EQ(spec.GetObject().GetName("Type", ""), "Filespec");
    EXPECT_EQ(spec.GetEntry("F").GetText(), "dir/file.pdf");
    EXPECT_TRUE(spec.IsVolatile());
    EXPECT_TRUE(GLOB_FileSpecification::Validate(spec.GetObject(), nullptr));

    // The platform entry comes before F.
    spec.PutEntry("DOS", GLOB_GetDefaultDoc().NewString("/p/q"));
    EXPECT_EQ(spec.GetPathString(), "/p/q");
    EXPECT_TRUE(spec.IsAbsolute());
    spec.PutEntry("DOS", GLOB_GetDefaultDoc().NewInteger(3));
    EXPECT_EQ(spec.GetPathString(), "dir/file.pdf");

    std::string name, first, second;
    EXPECT_FALSE(spec.GetFileSystem(name));
    spec.SetFileSystem("URL");
    EXPECT_TRUE(spec.GetFileSystem(name));
    EXPECT_EQ(name, "URL");
    spec.SetFileSystem("");
    EXPECT_FALSE(spec.GetFileSystem(name));

    spec.SetID("a", "");
    EXPECT_FALSE(spec.GetID(first, second));
    spec.SetID("a", "b");
    ASSERT_TRUE(spec.GetID(first, second));
    EXPECT_EQ(first + second, "ab");

    spec.SetVolatile(false);
    EXPECT_FALSE(spec.GetObject().GetImpl()->DictKnown(spec.GetObject(), "V"));

    // Values of another document are copied into the reference's.
    const GLOB_Doc other = GLOB_NewMemoryDoc();
    spec.PutEntry("Desc", other.NewString("x"));
    EXPECT_EQ(spec.GetEntry("Desc").GetImpl(), spec.GetObject().GetImpl());
    spec.PutEntry("Desc", GLOB_Object());
    EXPECT_TRUE(spec.GetEntry("Desc").IsEmpty());
}

TEST(FileSpecificationObject, AbsoluteMarksAndFileNames)
{
    const struct {
        std::string path;
        bool absolute;
        std::wstring name;
    } rows[] = {
        {"/a/b.pdf", true, L"b.pdf"},
        {"a/b\\/c", false, L"b/c"},
        {std::string("\xFE\xFF/\x00z", 5), true, L"z"},
        {std::string("\xFF\xFE/z\x00", 5), true, L"z"},
        {std::string("\xFE\xFF\x00z", 4), false, L"z"},
        {"", false, L""},
    };
    for (const auto& row : rows) {
        GLOB_FileSpecification spec;
        spec.PutEntry("F", GLOB_GetDefaultDoc().NewString(row.path));
        EXPECT_EQ(spec.IsAbsolute(), row.absolute) << row.path;
        EXPECT_EQ(spec.GetFileName(), row.name) << row.path;
    }
}

}  // namespace
