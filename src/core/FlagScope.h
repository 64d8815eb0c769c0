#pragma once

// Raises a flag for the lifetime of the object, also on early returns and
// errors, and then gives it back the value it had: a scope inside another that
// raised the same flag must not clear it while the outer one still works.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = previous_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool previous_;
};
