#pragma once
// Common interface of the bit-granular tuple reader and writer: tuples of any
// number of bits packed back to back, a tuple starting at any bit of a byte.
class FILT_FilterBuffer;

class FILT_BitTupleBuffer {
public:
    virtual void SetTupleBits(unsigned tupleBits) = 0;
    virtual void Reset() = 0;
    virtual void Attach(FILT_FilterBuffer& buffer) = 0;

    // Room of the spanning buffer that carries a tuple across buffer ends.
    static constexpr unsigned kSpanningBytes = 33;
    // Widest tuple: one that starts at bit 7 still fits the spanning buffer.
    static constexpr unsigned kMaxTupleBits = kSpanningBytes * 8 - 7;

protected:
    FILT_BitTupleBuffer() = default;
    ~FILT_BitTupleBuffer() = default;
};
