/*
 * Finds a face for a character in stages, the first that has the glyph winning: the built-in emoji
 * face for emoji, an earlier answer, the system's choice, the emoji face for other characters, and
 * last a list of well-known families in the catalogue. Answers are kept by code point alone, next
 * to the loaded faces and the scanned files, all under one mutex. An empty answer given before the
 * catalogue was ready is looked up again once it is.
 */
#include "typeset/fonts/FontFallback.h"

#include "base/ShutDown.h"
#include "textinput/Files.h"
#include "textinput/Utf8.h"

namespace text {
namespace {

struct CodePointRange {
    std::uint32_t first;
    std::uint32_t last;
};

// Both tables ascend.
constexpr CodePointRange kEmojiPresentation[] = {
    {0x1F004, 0x1F0CF}, // tiles and cards
    {0x1F170, 0x1F251}, // enclosed characters and the letters of flags
    {0x1F300, 0x1F64F}, // pictographs and emoticons
    {0x1F680, 0x1F6FF}, // transport and maps
    {0x1F900, 0x1F9FF}, // further pictographs
    {0x1FA70, 0x1FAFF},
};

constexpr CodePointRange kClusterContinuations[] = {
    {0x0300, 0x036F},   // combining marks
    {0x1AB0, 0x1AFF},   // combining marks, extended
    {0x1DC0, 0x1DFF},   // combining marks, supplement
    {0x200D, 0x200D},   // zero width joiner
    {0x20D0, 0x20FF},   // combining marks for symbols, the keycap among them
    {0xFE00, 0xFE0F},   // variation selectors
    {0xFE20, 0xFE2F},   // combining half marks
    {0x1F3FB, 0x1F3FF}, // skin tones
    {0xE0020, 0xE007F}, // tags
};

// Tried in this order. stylesOf wants the exact spelling, and a family that is not installed is
// simply passed over.
constexpr std::string_view kLastResort[] = {
    "Arial Unicode MS",  "Segoe UI Symbol",     "Segoe UI",      "Microsoft YaHei", "Yu Gothic",
    "Malgun Gothic",     "Nirmala UI",          "Apple Symbols", "Noto Sans",       "Noto Sans CJK SC",
    "Noto Sans Symbols", "Noto Sans Symbols 2", "DejaVu Sans",   "FreeSerif",       "Symbola",
};

// The first range that does not end below the code point decides, which is why the tables must
// ascend. 0x1F100 lies past 0x1F0CF, then meets the range up to 0x1F251, which starts at 0x1F170,
// so the answer is false.
bool isIn(std::span<const CodePointRange> ranges, std::uint32_t codePoint) {
    for (const CodePointRange& range : ranges)
        if (codePoint <= range.last)
            return codePoint >= range.first;
    return false;
}

std::shared_ptr<FontFace> ifItHas(std::uint32_t codePoint, const std::shared_ptr<FontFace>& face) {
    return face && face->hasGlyph(codePoint) ? face : nullptr;
}

/// The colour emoji have no outlines, and the last resort draws only placeholders.
bool isAcceptable(const SystemFont& offer, const FontEntry& base) {
    // The base font itself is turned down as well, since it is the one that lacks the character.
    return !offer.path.empty() && offer.postScriptName != "AppleColorEmoji" &&
           offer.postScriptName != "LastResort" && offer.postScriptName != base.postScriptName;
}

/// The face of that name, a whole face rather than a named instance; failing that, the first.
const FontEntry* faceNamed(const std::vector<FontEntry>& faces, const std::string& postScriptName) {
    for (const FontEntry& face : faces)
        if (face.postScriptName == postScriptName && face.instance == 0)
            return &face;
    for (const FontEntry& face : faces)
        if (face.postScriptName == postScriptName)
            return &face;
    if (faces.empty())
        return nullptr;
    // Systems call a variable font's default instance by the font's own name, and its first is the thinnest.
    return faces.front().instance > 0 ? &regularStyle(faces) : &faces.front();
}

} // namespace

bool isEmojiPresentation(std::uint32_t codePoint) {
    return isIn(kEmojiPresentation, codePoint);
}

bool continuesCluster(std::uint32_t codePoint) {
    return isIn(kClusterContinuations, codePoint);
}

// Loaded by the first call, and that result stands: if loading fails, null stays for the rest of
// the process.
const std::shared_ptr<FontFace>& emojiFace() {
    static const std::shared_ptr<FontFace> face = FontFace::get({.path = std::string(kEmojiFontPath),
                                                                 .family = "Noto Emoji",
                                                                 .style = "Regular",
                                                                 .postScriptName = "NotoEmoji-Regular"});
    static const base::ShutDownNotice notice;
    return face;
}

std::shared_ptr<FontFace> FontFallback::faceFor(std::uint32_t codePoint, const FontEntry& base) {
    // Comes before the lock and the answers, so for these characters neither the base face nor an
    // earlier answer counts if the emoji face has the glyph.
    if (isEmojiPresentation(codePoint))
        if (std::shared_ptr<FontFace> emoji = ifItHas(codePoint, emojiFace()))
            return emoji;

    const std::lock_guard lock(mutex);
    // Read once, so that the search and the mark on its answer agree. If the scan ended between
    // two reads, an answer could be marked final although the last resort had been skipped.
    const bool catalogueReady = database.ready();
    const auto known = answers.find(codePoint);
    // A provisional answer still serves while the scan runs, which saves asking the system again
    // for each use.
    if (known != answers.end() && !(known->second.provisional && catalogueReady))
        return known->second.face;

    std::shared_ptr<FontFace> face;
    if (const FontEntry* offered = platformFallbackFont(base, codePoint))
        face = ifItHas(codePoint, keep(*offered));
    if (!face)
        face = ifItHas(codePoint, emojiFace());
    if (!face && catalogueReady)
        face = lastResort(codePoint);
    // Failures are kept too. Finding nothing stores null as provisional before the catalogue is
    // ready, and as final afterwards.
    answers[codePoint] = {face, !face && !catalogueReady};
    return face;
}

const FontEntry* FontFallback::platformFallbackFont(const FontEntry& base, std::uint32_t codePoint) {
    std::string character;
    appendUtf8(character, codePoint);
    const std::optional<SystemFont> offer = askSystem(base, character);
    if (!offer || !isAcceptable(*offer, base))
        return nullptr;

    // Each file is scanned once, and an empty result is remembered as well. The pointer returned
    // below stays valid when further files are added, because a map does not move its elements.
    auto file = scanned.find(offer->path);
    if (file == scanned.end())
        file = scanned.emplace(offer->path, FontDatabase::scanFile(offer->path)).first;
    return faceNamed(file->second, offer->postScriptName);
}

std::shared_ptr<FontFace> FontFallback::lastResort(std::uint32_t codePoint) {
    // Only the regular style of a family is tested; if that lacks the character, the next family
    // is tried.
    for (const std::string_view family : kLastResort)
        if (const std::vector<FontEntry> styles = database.stylesOf(family); !styles.empty())
            if (std::shared_ptr<FontFace> face = ifItHas(codePoint, keep(regularStyle(styles))))
                return face;
    return nullptr;
}

const std::shared_ptr<FontFace>& FontFallback::keep(const FontEntry& entry) {
    // A new slot and one whose load failed are both null, so a failed face is tried again. The
    // strong pointer here is what keeps the registry's weak one in FontFace::get alive.
    std::shared_ptr<FontFace>& face = kept[entry.key()];
    if (!face)
        face = FontFace::get(entry);
    return face;
}

std::shared_ptr<FontFace> fallbackFaceFor(std::uint32_t codePoint, const FontFace& baseFace) {
    // The database is built while this object is being initialised, so it is destroyed after it,
    // as the reference inside requires.
    static FontFallback shared(FontDatabase::instance());
    static const base::ShutDownNotice notice;
    return shared.faceFor(codePoint, baseFace.entry());
}

} // namespace text
