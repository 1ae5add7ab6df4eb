// The object layer's back-end object and stream tests, run on the host back end.

#include <memory>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF_TestHost.h"
#include "GLOB/tests/GLOB_BackEndObjectTests.h"

namespace {

struct HostDocFactory {
    struct Context {
        std::unique_ptr<COSF_TestHost> host = std::make_unique<COSF_TestHost>();
    };
    static GLOB_Doc Make()
    {
        GLOB_Doc doc = COSF_NewDoc();
        doc.Create("%PDF-1.3", 0);
        return doc;
    }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Host, GLOB_BackEndObjectTest, HostDocFactory);
