#pragma once

#include "typeset/fonts/FontDatabase.h"
#include "typeset/fonts/FontFace.h"
#include "typeset/fonts/FontPlatform.h"

#include <functional>
#include <map>
#include <unordered_map>

namespace text {

/// Whether the character is an emoji even without a variation selector.
bool isEmojiPresentation(std::uint32_t codePoint);

/// Whether the character is a mark, joiner or modifier, which belongs to the one before it.
bool continuesCluster(std::uint32_t codePoint);

/// The built-in emoji face; null if it cannot be loaded.
const std::shared_ptr<FontFace>& emojiFace();

/// Finds faces for characters that the chosen font lacks, and keeps them for as long as it lives.
/// Any thread may ask.
class FontFallback {
public:
    using SystemQuery = std::function<std::optional<SystemFont>(const FontEntry&, const std::string&)>;

    /// `fonts` must outlive the object.
    explicit FontFallback(const FontDatabase& fonts, SystemQuery query = platformFallbackChoice)
        : database(fonts), askSystem(std::move(query)) {}

    /// A face that has the character, or null. The first answer holds for all later base faces.
    std::shared_ptr<FontFace> faceFor(std::uint32_t codePoint, const FontEntry& base);

private:
    struct Answer {
        std::shared_ptr<FontFace> face;
        /// Nothing was found, but the catalogue could not be searched yet.
        bool provisional = false;
    };

    const FontEntry* platformFallbackFont(const FontEntry& base, std::uint32_t codePoint);
    std::shared_ptr<FontFace> lastResort(std::uint32_t codePoint);
    const std::shared_ptr<FontFace>& keep(const FontEntry& entry);

    const FontDatabase& database;
    SystemQuery askSystem;
    /// Taken before the system's lock and the face registry's, never after.
    std::mutex mutex;
    std::unordered_map<std::uint32_t, Answer> answers;
    std::map<std::string, std::shared_ptr<FontFace>> kept;
    std::map<std::string, std::vector<FontEntry>> scanned;
};

/// Asks the fallback that the whole process shares, whose faces stay until the process ends.
std::shared_ptr<FontFace> fallbackFaceFor(std::uint32_t codePoint, const FontFace& baseFace);

} // namespace text
