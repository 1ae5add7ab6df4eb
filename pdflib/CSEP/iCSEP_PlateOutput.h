#pragma once
// iCSEP_PlateOutput: the writer output of one plate stream. The plate writer
// hands over a few bytes at every switch between plates; collecting them in
// a buffer of its own before they reach the stream data keeps the encoder,
// and stream data that has spilled to a file, from seeing one tiny write per
// token.

#include <memory>

#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB/writer/GLOB_WriterOutput.h"

class iCSEP_PlateOutput : public GLOB_WriterOutput {
public:
    static constexpr size_t kBufferSize = 0x10000;

    explicit iCSEP_PlateOutput(const GLOB_StreamData& data);
    bool IsWriting() const override { return m_Writing; }
    void Write(FILT_FilterBuffer& buffer) override;
    void FinishWriting() override;

private:
    void Pass();

    GLOB_StreamData m_Data;
    FILT_FilterBuffer m_Buffer;
    bool m_Writing = true;
};
