#pragma once

// What a device operation that reads something gives back: the link's result code
// and the data read. `code` is 1 when every exchange succeeded, otherwise the
// failing exchange's code (-1 no port or device, wake-up or writing failed; -2 no
// valid answer within the link's budgets). `value` is meaningful only when ok(),
// except where an operation says otherwise (ReadTouchedTomBuffer keeps what it
// read before a failure).
template <typename T> struct ProbeResult {
    int code = 0;
    T value{};

    bool ok() const { return code > 0; }
};
