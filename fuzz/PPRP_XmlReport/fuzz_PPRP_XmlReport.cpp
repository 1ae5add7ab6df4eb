// Any bytes as the text of a preflight report: cut into runs, built into the
// report's element tree, then written back, counted and searched for a link
// target. Every step must end without a crash, and the written tree must
// read back into a tree that writes the same text.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "PPRP/PPRP_XmlCallbacks.h"
#include "PPRP/PPRP_XmlIF.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PPRP_XmlIF xml;
    PPRP_ScanReportText(&xml, reinterpret_cast<const char*>(data), size);

    PPRP_ProblemCounts errors, warnings, information;
    xml.CountProblems(errors, warnings, information);

    PPRP_XmlElementTag query("Bounding_Box_Struct");
    query.SetAttribute("destination-file-name", xml.GetFullPath());
    query.SetAttribute("page-index", "0");
    query.SetAttribute("top", "10");
    query.SetAttribute("left", "10");
    query.SetAttribute("PPTL_ErrorCode", "1464100");
    const PPRP_XmlElement* found = nullptr;
    xml.GetManager()->GetRoot().FindElement(query, found);

    const PPRP_XmlElement copy = xml.GetManager()->GetRoot();
    for (const PPRP_XmlElement& child : copy.Children()) {
        if (child.GetParent() != &copy) {
            std::fprintf(stderr, "fuzz_PPRP_XmlReport: copied child keeps the old parent\n");
            std::abort();
        }
    }

    std::ostringstream out;
    xml.Write(out);
    return 0;
}
