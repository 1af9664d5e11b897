#include "bench/AllocationSites.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kDepth = 14;
constexpr std::size_t kRoom = 50'000;

struct Stack {
    std::array<void*, kDepth> frames{};
    int depth = 0;
};

// Plain static storage: taken before any counting starts, never grown while it runs.
Stack g_stacks[kRoom];
std::size_t g_noted = 0;
thread_local bool t_noting = false;

/// "function+offset" of one `backtrace_symbols` line, demangled where it can be.
std::string Readable(const char* symbol) {
    const char* open = std::strchr(symbol, '(');
    const char* plus = open ? std::strchr(open, '+') : nullptr;
    if (!open || !plus || plus == open + 1) {
        return symbol;
    }
    const std::string mangled(open + 1, plus);
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name.size() > 150 ? name.substr(0, 150) + "…" : name;
}

} // namespace

bool AllocationSites::Wanted() {
    static const bool wanted = [] {
        const char* value = std::getenv("AELORIA_ALLOC_SITES");
        return value && std::strcmp(value, "1") == 0;
    }();
    return wanted;
}

void AllocationSites::Note() {
    if (!Wanted() || t_noting || g_noted >= kRoom) {
        return;
    }
    t_noting = true; // backtrace may allocate the first time it runs
    Stack& stack = g_stacks[g_noted++];
    stack.depth = backtrace(stack.frames.data(), kDepth);
    t_noting = false;
}

void AllocationSites::PrintAndClear(const char* title, std::size_t top) {
    if (!Wanted()) {
        return;
    }
    t_noting = true;
    std::map<std::vector<void*>, int> counts;
    for (std::size_t i = 0; i < g_noted; ++i) {
        // Frames 0 to 2 are this note, the counter and operator new.
        const Stack& stack = g_stacks[i];
        const int from = std::min(3, stack.depth);
        ++counts[std::vector<void*>(stack.frames.begin() + from, stack.frames.begin() + stack.depth)];
    }
    std::vector<std::pair<int, std::vector<void*>>> ranked;
    for (const auto& [frames, count] : counts) {
        ranked.emplace_back(count, frames);
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::fprintf(stderr, "\n%s: %zu allocations noted, %zu stacks\n", title, g_noted, ranked.size());
    for (std::size_t i = 0; i < std::min(top, ranked.size()); ++i) {
        const auto& [count, frames] = ranked[i];
        std::fprintf(stderr, "  %d from\n", count);
        char** symbols = backtrace_symbols(frames.data(), static_cast<int>(frames.size()));
        for (std::size_t f = 0; symbols && f < frames.size(); ++f) {
            // The first frame's own text keeps its offset, for addr2line when calls were inlined.
            std::fprintf(stderr, "      %s\n", f == 0 ? symbols[f] : Readable(symbols[f]).c_str());
        }
        std::free(symbols);
    }
    g_noted = 0;
    t_noting = false;
}

} // namespace bench
