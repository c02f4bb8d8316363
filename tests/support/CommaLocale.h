#pragma once

namespace support {

/// While it lives the process locale is German Latin-1, as a host might set it: a decimal comma, and letters
/// above 127.
class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    /// Whether the C library prints a decimal comma on this thread.
    static bool inForce();
};

} // namespace support
