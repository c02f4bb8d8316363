/*
 * Formats and parses numbers with the calling thread switched to the "C" locale, so that a host's
 * decimal comma neither appears in the output nor stops the parsing.
 */
#include "base/CLocale.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#if __has_include(<xlocale.h>)
#include <xlocale.h>
#endif

namespace base {
namespace {

/// Puts the calling thread alone into the "C" locale for one scope.
class ScopedCLocale {
public:
    ScopedCLocale() : previous(uselocale(cLocale())) {}
    ~ScopedCLocale() { uselocale(previous); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    static locale_t cLocale() {
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
        return locale;
    }

    locale_t previous;
};

} // namespace

std::string format(const char* pattern, ...) {
    const ScopedCLocale locale;
    char small[128];
    va_list arguments;
    va_start(arguments, pattern);
    const int length = std::vsnprintf(small, sizeof small, pattern, arguments);
    va_end(arguments);
    if (length < 0)
        return {};
    const auto size = static_cast<std::size_t>(length);
    // The length leaves out the terminating zero: 127 characters fit whole, while 128 would lose
    // the last and take the second pass.
    if (size < sizeof small)
        return {small, size};

    std::string large(size, '\0');
    // The first pass used up the arguments, so they are started again.
    va_start(arguments, pattern);
    std::vsnprintf(large.data(), size + 1, pattern, arguments);
    va_end(arguments);
    return large;
}

std::optional<double> parseDouble(std::string_view text) {
    const ScopedCLocale locale;
    const std::string terminated(text);
    char* end = nullptr;
    const double value = std::strtod(terminated.c_str(), &end);
    // Empty text needs its own test, as `strtod` then ends where the text does. "1.5x" ends early,
    // and "1e999" overflows to infinity.
    if (text.empty() || end != terminated.c_str() + terminated.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace base
