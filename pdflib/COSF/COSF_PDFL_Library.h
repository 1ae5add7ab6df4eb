#pragma once
// COSF_PDFL_Library: the guard that binds the object layer to the host.
//
// Static instances in many modules pass true (nothing happens at load); the
// host back end holds one made with false, so that the first back end ever
// made installs the host-error handler and the exception mapper.

class COSF_PDFL_Library
{
public:
    explicit COSF_PDFL_Library(bool deferred);
    COSF_PDFL_Library(const COSF_PDFL_Library&) = delete;
    COSF_PDFL_Library& operator=(const COSF_PDFL_Library&) = delete;
    ~COSF_PDFL_Library();

    bool IsDeferred() const { return m_Deferred; }

private:
    bool m_Deferred;
};
