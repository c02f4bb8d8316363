#pragma once

namespace text {

/// Owns a file descriptor that never blocks and that programs the host starts do not inherit.
class Descriptor {
public:
    /// Takes over `descriptor`; -1 is none.
    explicit Descriptor(int descriptor = -1);
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept;
    Descriptor& operator=(Descriptor&& other) noexcept;

    int get() const { return number; }
    explicit operator bool() const { return number >= 0; }

private:
    int number;
};

} // namespace text
