#ifndef XXAD_INPUTADAPTER_H
#define XXAD_INPUTADAPTER_H

#include "GFIL/GFIL_FileSpec.h"

#include <xercesc/sax/InputSource.hpp>

// Parser input from a file. The file is opened for shared sequential reading
// when the parser asks for the stream; open and read errors reach the
// parser's caller as file-module exceptions.
class XXAD_InputAdapter : public xercesc::InputSource {
public:
    explicit XXAD_InputAdapter(const GFIL_FileSpec& spec);
    ~XXAD_InputAdapter() override;

    xercesc::BinInputStream* makeStream() const override;

private:
    GFIL_FileSpec m_spec;
};

#endif
