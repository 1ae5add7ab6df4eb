#pragma once
// Reads a preflight report from a plain XML file and feeds its runs to the
// attached callbacks. The file's bytes are taken as narrow text; nothing the
// text names (entities, document types) is ever opened.

#include <string>

#include "PPRP/PPRP_XmlCallbacks.h"

class PPRP_XmlFileReader {
public:
    explicit PPRP_XmlFileReader(std::string path) : mPath(std::move(path)) {}

    void SetCallbacks(PPRP_XmlCallbacks* callbacks) { mCallbacks = callbacks; }
    // 0 when read, -1 without callbacks or when the file cannot be read.
    int ReadReport(const std::string& path);
    int ReadReport() { return ReadReport(mPath); }

    bool OnMarkup(const std::wstring& text) { return PPRP_DeliverMarkup(mCallbacks, text); }
    bool OnText(const std::wstring& text) { return PPRP_DeliverText(mCallbacks, text); }

private:
    std::string mPath;
    PPRP_XmlCallbacks* mCallbacks = nullptr;
};
