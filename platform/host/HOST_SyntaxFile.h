#pragma once
// Files in PDF syntax whose first line is not a PDF header (preference files
// "%VaxoPrefs-1.0", trap-set files "%VaxoTrapParams-1.0"): indirect objects, a
// cross-reference table and a trailer after the host's own header line.

#include <string>

class QPDF;

class HOST_SyntaxFile
{
public:
    // The objects reachable from the document's trailer, written after the
    // header line with their cross-reference table and trailer.
    static std::string Write(QPDF& qpdf, const std::string& header);
    // Reads such a file into an unprocessed qpdf document. False when the
    // first line is not a header line ("%" and text) or differs from
    // expectedHeader (when that is not empty); header receives the line.
    // Throws qpdf's exceptions when the body cannot be read.
    static bool Read(const std::string& bytes, const std::string& expectedHeader, QPDF& qpdf, std::string& header);
};
