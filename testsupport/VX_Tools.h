#pragma once
// Outside tools for the tests: run a shell command, see whether a tool is
// installed (tests that need one skip cleanly without it), and the temporary
// files such a run reads or writes.

#include <string>

// Runs a shell command. Its standard output goes to output when given (add
// " 2>&1" to the command for its errors too); input, when given, is fed to
// its standard input. Returns the exit status, or -1 when the command could
// not be run or did not exit normally.
int VX_RunTool(const std::string& command, std::string* output = nullptr, const std::string* input = nullptr);

// Whether a program of that name is on the search path.
bool VX_HaveTool(const std::string& name);

// What vxhost wrote to standard error (saved in the file), without the host's
// count of the plug-ins' log lines ("note: STEP: 2 ERROR log lines (--verbose
// shows them)"), which is not the operator's output, and without the
// progress lines ("Trapping Page: 40%"), which go to progress when given.
std::string VX_ReadHostErrors(const std::string& file, std::string* progress = nullptr);

// A path under $TMPDIR (else /tmp), unique within the process, whose file is
// removed when the object goes.
class VX_TempPath {
public:
    VX_TempPath(const char* stem, const char* suffix);
    ~VX_TempPath();
    VX_TempPath(const VX_TempPath&) = delete;
    VX_TempPath& operator=(const VX_TempPath&) = delete;

    const std::string& Path() const { return m_Path; }
    // Replaces the file's contents with the bytes.
    void Write(const std::string& bytes) const;

private:
    std::string m_Path;
};
