#pragma once

// A limit on the size of any one allocation while a CPDF_AllocationLimit is in
// scope: a larger request throws CPDF_AllocationPastLimit (a std::bad_alloc
// that names the size) at once, where an allocation of gigabytes would take
// the machine's memory or end the process under AddressSanitizer. The test
// program's operator new and delete are replaced for it (malloc and free
// behind them), for every test of the program.

#include <cstddef>
#include <new>
#include <string>

class CPDF_AllocationPastLimit : public std::bad_alloc {
public:
    CPDF_AllocationPastLimit(std::size_t size, std::size_t limit);
    const char* what() const noexcept override { return m_Text.c_str(); }

private:
    std::string m_Text;
};

class CPDF_AllocationLimit {
public:
    explicit CPDF_AllocationLimit(std::size_t bytes);
    ~CPDF_AllocationLimit();
    CPDF_AllocationLimit(const CPDF_AllocationLimit&) = delete;
    CPDF_AllocationLimit& operator=(const CPDF_AllocationLimit&) = delete;

private:
    std::size_t m_Previous;
};
