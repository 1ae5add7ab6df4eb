#include "COSF/COSF_PDFL_Library.h"

#include "COSF/COSF_PDFLibrary.h"

COSF_PDFL_Library::COSF_PDFL_Library(bool deferred) : m_Deferred(deferred)
{
    COSF_InitPDFLibrary(deferred);
}

COSF_PDFL_Library::~COSF_PDFL_Library()
{
    COSF_ReleasePDFLibrary();
}
