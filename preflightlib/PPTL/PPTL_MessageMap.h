#pragma once
// PPTL_MessageMap: the process-wide counter that stops a flood of identical
// preflight reports. Every gated send counts one message of its error code;
// the first `limit` messages of a code pass and the rest are dropped silently
// (the count keeps rising, so GetCount shows how many were offered). Codes are
// counted alike whatever the message class.
//
// The map is made at first use and destroyed at process exit; a use after
// that throws std::runtime_error rather than touching a dead object.

#include <cstdint>
#include <map>

class PPTL_MessageMap {
public:
    static PPTL_MessageMap& Instance();

    // Counts one more message of the code; true when it may be sent. A code
    // seen for the first time always passes.
    bool ShouldDispatch(uint32_t code);
    uint32_t GetCount(uint32_t code) const;
    void SetLimit(uint32_t limit) { m_Limit = limit; }
    uint32_t GetLimit() const { return m_Limit; }
    // Forgets every count; the limit stays.
    void Reset() { m_Counts.clear(); }

    PPTL_MessageMap(const PPTL_MessageMap&) = delete;
    PPTL_MessageMap& operator=(const PPTL_MessageMap&) = delete;

private:
    PPTL_MessageMap() = default;
    ~PPTL_MessageMap();

    std::map<uint32_t, uint32_t> m_Counts;
    uint32_t m_Limit = 200;
};
