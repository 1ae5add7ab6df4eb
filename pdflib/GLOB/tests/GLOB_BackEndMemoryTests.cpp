// The back-end object and stream tests, run on the in-memory back end.

#include "GLOB_BackEndObjectTests.h"

namespace {

struct MemoryDocFactory {
    struct Context {};
    static GLOB_Doc Make() { return GLOB_NewMemoryDoc(); }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Memory, GLOB_BackEndObjectTest, MemoryDocFactory);
