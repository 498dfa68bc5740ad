#pragma once
// Memory that runs out on demand: while one lives, every allocation through
// operator new of at least the given size throws std::bad_alloc, as when the
// memory is exhausted. The test program's operator new is replaced for this.
#include <cstddef>

class FailingAllocations {
public:
    explicit FailingAllocations(std::size_t fromBytes);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
};
