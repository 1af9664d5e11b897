#pragma once

namespace eng {

/// Tunes the C library's heap for a game that makes large, short-lived buffers (rasterised
/// pictures and their copies on the way to the graphics driver, files read whole): where the heap
/// can be told, buffers from 1 MB up are taken straight from the system and handed back when
/// freed. Left to itself, glibc raises that limit to the size of each large buffer freed, after
/// which such buffers come from the heap and their memory is kept after they are freed: the
/// window's memory then peaks above what it ever holds at once. Elsewhere it does nothing.
class HeapTuning {
public:
    static void KeepLargeBuffersOutOfTheHeap();
};

} // namespace eng
