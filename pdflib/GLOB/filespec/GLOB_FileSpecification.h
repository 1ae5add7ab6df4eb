#pragma once
// Conversions between PDF file references and file-system paths, and the
// file reference object (GLOB_FileSpecification, below).
//
// A file reference string separates components with '/'; a '/' preceded
// by '\' belongs to its component. Paths are POSIX paths: an absolute
// reference (/dir/file) is the absolute path /dir/file, a relative one
// (dir/file) the relative path dir/file. Empty components vanish.

#include <string>
#include <vector>

#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/GLOB_Object.h"

class GLOB_Doc;

// The file reference string of a String or a Filespec dictionary ("DOS",
// else "F"); empty, after a WARNING in the log, when there is none.
std::string GLOB_GetFileSpecString(const GLOB_Object& fileSpec);
// The path of a file reference string.
std::string GLOB_FileSpecStringToPath(const std::string& text);
std::string GLOB_FileSpecStringToPath(const char* text);
// The path of a file reference object.
std::string GLOB_FileSpecToPath(const GLOB_Object& fileSpec);
// The file reference string of a path.
std::string GLOB_PathToFileSpecString(const std::string& path);
// The last component of a file reference string, escapes removed.
std::string GLOB_FileSpecStringFileName(const std::string& text);

// ---------------------------------------------------------------------------
// GLOB_FileSpecification: a PDF file reference object, either a path
// string or a dictionary (/Type /Filespec with /F, /Mac, /DOS, /Unix, /FS,
// /ID, /V). It validates a reference, reads and writes its entries, and
// converts between path strings and files, absolute or relative to the file
// of the document that holds the reference.
//
// Path strings: a leading "/" makes a path absolute; components are split at
// every "/" not preceded by a backslash ("\/" is a "/" inside a component);
// empty components vanish. A string starting FE FF (FF FE) holds its
// components as big-endian (little-endian) UTF-16, separators and the
// leading "/" being single bytes; other strings hold one character per byte.
// Written paths are 8-bit when every character is below 0x80, else FE FF and
// big-endian UTF-16 with a backslash byte before every 0x2F byte.
//
// Files are POSIX paths: the root has no component, and ".." may cancel any
// component but never climb above the root. The platform's own entry is
// "DOS", as for the path functions above.

class GLOB_FileSpecification {
public:
    // The key of this platform's own path entry.
    static const char* const kPlatformKey;

    // An empty indirect string in the document (none: the default document).
    explicit GLOB_FileSpecification(const GLOB_Doc* doc = nullptr);
    // An empty string reference, then the file under "F", relative to
    // the document's own file unless absolute is true.
    GLOB_FileSpecification(const GFIL_FileSpec& file, bool absolute, const GLOB_Doc* doc = nullptr);
    // Wraps an existing reference object without checking it.
    explicit GLOB_FileSpecification(const GLOB_Object& specification);

    const GLOB_Object& GetObject() const { return m_Specification; }

    // True when the object is a valid file reference; the findings are
    // appended to the messages (when given), one line each. Never throws.
    static bool Validate(const GLOB_Object& object, std::string* messages);

    // A dictionary's entry (null when absent); for a string reference the
    // string under "F", null for any other key.
    GLOB_Object GetEntry(const std::string& key) const;
    // Stores a value (copied into the reference's document), a null value
    // removing the key. A string reference becomes a dictionary with /F
    // holding the old string when another key is given a value; a string
    // given under "F" replaces it.
    void PutEntry(const std::string& key, const GLOB_Object& value);

    // The platform entry when it is a string, else "F" when it is a string;
    // empty otherwise.
    std::string GetPathString() const;
    bool IsAbsolute() const;
    // The last component of the path string; empty when there is none.
    std::wstring GetFileName() const;
    // The file the path string names. Throws GLIB_Exception 1151044 for a
    // path without components, a relative path in a document without a file,
    // and ".." that leads nowhere.
    GFIL_FileSpec GetFile() const;
    static GFIL_FileSpec ToFile(const std::string& pathString, const GLOB_Doc& base);

    // Writes the file's path under the key, relative to the base file when
    // one with a path is given; no file (or one without a path) removes the key.
    // A name that the path syntax cannot hold (its bytes end in a backslash
    // before a separator) throws 1151044 and leaves the key as it was.
    void SetPath(const std::string& key, const GFIL_FileSpec& file, const GFIL_FileSpec& base = GFIL_FileSpec());
    void SetF(const GFIL_FileSpec& file, const GFIL_FileSpec& base = GFIL_FileSpec()) { SetPath("F", file, base); }
    void SetMac(const GFIL_FileSpec& file, const GFIL_FileSpec& base = GFIL_FileSpec()) { SetPath("Mac", file, base); }
    void SetDOS(const GFIL_FileSpec& file, const GFIL_FileSpec& base = GFIL_FileSpec()) { SetPath("DOS", file, base); }
    void SetUnix(const GFIL_FileSpec& file, const GFIL_FileSpec& base = GFIL_FileSpec()) { SetPath("Unix", file, base); }

    bool GetFileSystem(std::string& name) const;
    // An empty name removes /FS.
    void SetFileSystem(const std::string& name);
    bool IsVolatile() const;
    void SetVolatile(bool flag);
    // True when /ID is an array of exactly two strings.
    bool GetID(std::string& first, std::string& second) const;
    // Stores the two strings when both are non-empty.
    void SetID(const std::string& first, const std::string& second);

    // Path strings and their components.
    static void SplitPathString(const std::string& pathString, std::vector<std::wstring>& components, bool& absolute);
    static std::string MakePathString(const std::vector<std::wstring>& components, bool absolute);
    // The components of a file's path from the root down to its name.
    static std::vector<std::wstring> FileComponents(const GFIL_FileSpec& file);

private:
    GLOB_Object m_Specification;
};
