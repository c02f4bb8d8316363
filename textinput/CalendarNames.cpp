/*
 * Looks up weekday and month names in a constant table of six languages. Both name functions go
 * through namesFor, where an empty code means English, and return an empty string for a language
 * that the table lacks. Weekdays count from 0 and wrap around, while months count from 1 and do
 * not.
 */
#include "textinput/CalendarNames.h"

#include <array>

namespace text {
namespace {

// The names of one language. Order matters, as the lookups index by number: weekdays start with
// Sunday in every language, and January is at index 0. An entry with too few names would still
// compile and leave null pointers at the end of its array.
struct Names {
    std::string_view code;
    std::array<const char*, 7> weekdays;
    std::array<const char*, 7> shortWeekdays;
    std::array<const char*, 12> months;
    std::array<const char*, 12> shortMonths;
};

// clang-format off
constexpr Names kNames[] = {
    {"en",
     {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
     {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
     {"January", "February", "March", "April", "May", "June",
      "July", "August", "September", "October", "November", "December"},
     {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}},
    {"de",
     {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
     {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"},
     {"Januar", "Februar", "März", "April", "Mai", "Juni",
      "Juli", "August", "September", "Oktober", "November", "Dezember"},
     {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"}},
    {"fr",
     {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"},
     {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."},
     {"janvier", "février", "mars", "avril", "mai", "juin",
      "juillet", "août", "septembre", "octobre", "novembre", "décembre"},
     {"janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.", "oct.", "nov.", "déc."}},
    {"es",
     {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"},
     {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"},
     {"enero", "febrero", "marzo", "abril", "mayo", "junio",
      "julio", "agosto", "septiembre", "octubre", "noviembre", "diciembre"},
     {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sept", "oct", "nov", "dic"}},
    {"it",
     {"domenica", "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato"},
     {"dom", "lun", "mar", "mer", "gio", "ven", "sab"},
     {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno",
      "luglio", "agosto", "settembre", "ottobre", "novembre", "dicembre"},
     {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"}},
    {"nl",
     {"zondag", "maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag"},
     {"zo", "ma", "di", "wo", "do", "vr", "za"},
     {"januari", "februari", "maart", "april", "mei", "juni",
      "juli", "augustus", "september", "oktober", "november", "december"},
     {"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"}},
};
// clang-format on

const Names* namesFor(std::string_view code) {
    // The code must match exactly: "de" is found, while "DE" and "de-AT" give null. The result
    // points into the static table and stays valid.
    for (const Names& names : kNames)
        if (names.code == (code.empty() ? "en" : code))
            return &names;
    return nullptr;
}

} // namespace

bool isLanguage(std::string_view code) {
    // The empty code is ruled out first, since namesFor would find English for it.
    return !code.empty() && namesFor(code);
}

std::string weekdayName(std::int32_t weekday, std::string_view language, bool shortName) {
    const Names* names = namesFor(language);
    if (!names)
        return {};
    // A remainder in C++ takes the sign of the dividend, so 7 is added before the second one: -1
    // becomes 6, Saturday, and 7 becomes 0, Sunday.
    return (shortName ? names->shortWeekdays
                      : names->weekdays)[static_cast<std::size_t>((weekday % 7 + 7) % 7)];
}

std::string monthName(std::int32_t month, std::string_view language, bool shortName) {
    const Names* names = namesFor(language);
    // Keeps month - 1 within the twelve names.
    if (!names || month < 1 || month > 12)
        return {};
    return (shortName ? names->shortMonths : names->months)[static_cast<std::size_t>(month - 1)];
}

} // namespace text
