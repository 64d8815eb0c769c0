#pragma once

#include <QtGlobal>
#include <array>

// Finds the five-byte sync header that begins every answer of the serial probe:
// h0 + h1 = h2 + h3, h4 = h0 + h1 + h2 + h3 (as integers, so the total stays
// below 256) and h4 not 0. Descrambled bytes are shifted through a five-byte
// window; whatever came before the header is forgotten with the window.
class SerialSyncHeader {
public:
    using Window = std::array<quint8, 5>;

    static bool holds(const Window& window);

    // Shifts `byte` in; true when the last five bytes form a header. Fewer than
    // five bytes never do, so the empty window's zeros cannot complete a header.
    bool shift(quint8 byte);
    void reset();

private:
    Window window_{};
    int filled_ = 0;
};
