/*
 * Holds one constant table per probe generation and computes TOM list addresses from it. The
 * initialisers are positional and must follow the member order in the struct.
 */
#include "ProbeMemoryMap.h"

namespace {

// clang-format off
const ProbeMemoryMap SerialMap{
    ProbeKind::Serial, 2, 31, 31, 0, 0x10000,
    {0, 1}, {1, 3}, {0, 0}, {9, 2}, {11, 2}, {13, 2}, {18, 2}, {20, 2}, {22, 2}, {25, 2},
};
const ProbeMemoryMap UsbMap{
    ProbeKind::Usb, 4, 93, 93, 256, 0x80000,
    {0, 1}, {1, 3}, {9, 2}, {11, 4}, {15, 4}, {19, 4}, {26, 4}, {30, 4}, {34, 2}, {37, 4},
};
// clang-format on

} // namespace

quint32 ProbeMemoryMap::addressMask() const {
    // Four bytes are handled apart because shifting a 32-bit value by 32 is undefined; two bytes
    // give 0x10000 - 1.
    return addressWidth >= 4 ? 0xFFFFFFFFu : (1u << (8 * addressWidth)) - 1;
}

quint32 ProbeMemoryMap::tomListEntryAddress(int index) const {
    return (tomListBase + quint32(index) * TomListEntrySize) & addressMask();
}

const ProbeMemoryMap& ProbeMemoryMap::of(ProbeKind kind) {
    return kind == ProbeKind::Usb ? UsbMap : SerialMap;
}
