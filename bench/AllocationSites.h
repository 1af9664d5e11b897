#pragma once

#include <cstddef>

namespace bench {

/// Where the counted allocations come from, for finding them rather than measuring them: with
/// AELORIA_ALLOC_SITES=1 in the environment, the allocation benchmarks note the call stack of each
/// counted allocation (into room set aside beforehand, so noting allocates nothing) and print the
/// most frequent stacks when they end.
class AllocationSites {
public:
    /// True when the environment asks for the sites.
    static bool Wanted();
    /// Called from `operator new` while counting; cheap when nothing is wanted.
    static void Note();
    /// Prints the `top` most frequent stacks noted so far to the standard error, and forgets them.
    static void PrintAndClear(const char* title, std::size_t top = 40);
};

} // namespace bench
