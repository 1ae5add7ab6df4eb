#pragma once
// GLOB_StreamDataLexerInput: lexer input over the decoded bytes of stream
// data. The stream data is shared, so the input keeps it alive.

#include "GLOB/syntax/GLOB_LexerInput.h"
#include "GLOB/stream/GLOB_StreamData.h"

class GLOB_StreamDataLexerInput : public GLOB_LexerInput {
public:
    explicit GLOB_StreamDataLexerInput(const GLOB_StreamData& data);
    ~GLOB_StreamDataLexerInput() override;

    // False when the stream data has no byte source (nothing written yet).
    bool OpenRead() override;
    FILT_FilterBuffer* Read() override;
    void CloseRead() override;

    const GLOB_StreamData& GetStreamData() const { return m_Data; }

private:
    GLOB_StreamData m_Data;
    GLOB_StreamReadState m_State;
};
