#include "CPDF_AllocationLimit.h"

#include <cstdlib>

namespace {

// No limit: the largest size.
std::size_t g_CpdfAllocationLimit = static_cast<std::size_t>(-1);

void* LimitedAllocate(std::size_t size) noexcept
{
    return size > g_CpdfAllocationLimit ? nullptr : std::malloc(size ? size : 1);
}

[[noreturn]] void RefusePastLimit(std::size_t size)
{
    if (size > g_CpdfAllocationLimit)
        throw CPDF_AllocationPastLimit(size, g_CpdfAllocationLimit);
    throw std::bad_alloc();
}

}  // namespace

CPDF_AllocationPastLimit::CPDF_AllocationPastLimit(std::size_t size, std::size_t limit)
    : m_Text("an allocation of " + std::to_string(size) + " bytes, past the test's limit of " +
             std::to_string(limit))
{
}

CPDF_AllocationLimit::CPDF_AllocationLimit(std::size_t bytes) : m_Previous(g_CpdfAllocationLimit)
{
    g_CpdfAllocationLimit = bytes;
}

CPDF_AllocationLimit::~CPDF_AllocationLimit()
{
    g_CpdfAllocationLimit = m_Previous;
}

// Every form of new and delete is replaced, so that whatever one allocates
// the other frees in kind.
void* operator new(std::size_t size)
{
    if (void* p = LimitedAllocate(size))
        return p;
    RefusePastLimit(size);
}
void* operator new[](std::size_t size)
{
    if (void* p = LimitedAllocate(size))
        return p;
    RefusePastLimit(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return LimitedAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return LimitedAllocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
