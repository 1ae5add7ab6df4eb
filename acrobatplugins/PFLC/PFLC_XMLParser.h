#pragma once
// PFLC_XMLParser: the locator's view of a preflight report. It reads the
// whole report into an element tree when it is made and then answers, for
// the target of a clicked report link (file name, page, rectangle, error
// code), which problem of the report the link stands for and which
// rectangles belong to it.

#include <cstdint>
#include <functional>
#include <list>
#include <string>

#include "PFLC/PFLC_ReportItem.h"
#include "PPRP/PPRP_XmlIF.h"

class PFLC_XMLReader;
class PPRP_XmlFileReader;

class PFLC_XMLParser : public PPRP_XmlIF {
public:
    // Read the whole report through the reader, which is connected to the
    // parser for that. Reading errors pass to the caller.
    explicit PFLC_XMLParser(PFLC_XMLReader& reader);
    explicit PFLC_XMLParser(PPRP_XmlFileReader& reader);
    // Any source of report runs: the procedure feeds the callbacks it gets.
    explicit PFLC_XMLParser(const std::function<void(PPRP_XmlCallbacks&)>& read);

    // The document information is kept without the profile name.
    bool OnStartTag(const PPRP_XmlElementTag& tag) override;

    // Matches a link target: page (0-based), error code, the rectangle as the
    // host gives it (16.16 fixed values left, top, right, bottom) and the file
    // name. True with out pointing to the parser's item; false (the item
    // reset) when the report holds no such problem.
    bool FindReportItems(int32_t page, int32_t errorCode, int32_t left, int32_t top, int32_t right, int32_t bottom,
                         const std::string& fileName, PFLC_ReportItem*& out);

    // The element tree as read (a list holding the root).
    const std::list<PPRP_XmlElement>& GetTree() const { return mTree; }
    const PFLC_ReportItem& GetReportItem() const { return mItem; }

private:
    void Build(const std::function<void(PPRP_XmlCallbacks&)>& read);

    std::list<PPRP_XmlElement> mTree;
    PFLC_ReportItem mItem;
};
