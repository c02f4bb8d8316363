/*
 * Switches the whole process to another locale for the lifetime of an object, and throws if the
 * decimal comma did not arrive.
 */
#include "tests/support/CommaLocale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace support {

CommaLocale::CommaLocale() {
    setenv("LOCPATH", LETTERPOUR_LOCALE_DIR, 1);
    std::setlocale(LC_ALL, "de_DE.ISO-8859-1");
    unsetenv("LOCPATH");
    if (!inForce())
        throw std::runtime_error("the locale with a decimal comma was not built");
}

CommaLocale::~CommaLocale() {
    std::setlocale(LC_ALL, "C");
}

bool CommaLocale::inForce() {
    char text[8];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    // 0.5 prints as "0,5", so index 1 holds the separator.
    return text[1] == ',';
}

} // namespace support
