#pragma once
// qpdf's view of one page of a PDF file, for tests that check a page was
// left as it was: the page dictionary with every object it reaches resolved
// (streams as their dictionary and decoded data), without the back reference
// to the page tree and the stream lengths, keys sorted. Two files whose page
// objects are the same give the same text, whatever their object numbers.

#include <string>

// The view as one line of JSON; "qpdf: N" when qpdf fails with status N.
std::string VX_QpdfPageView(const std::string& pdf, int pageIndex);
