#include "typeset/fonts/FontPlatform.h"

#include "textinput/Files.h"
#include "textinput/Utf8.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <span>

namespace text {
namespace {

struct FcDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
template <class T>
using FcOwned = std::unique_ptr<T, FcDeleter>;

std::span<FcPattern*> fontsOf(FcFontSet* set) {
    return set ? std::span(set->fonts, set->nfont) : std::span<FcPattern*>();
}

std::string textOf(FcPattern* font, const char* property) {
    FcChar8* value = nullptr;
    return FcPatternGetString(font, property, 0, &value) == FcResultMatch ? reinterpret_cast<char*>(value)
                                                                          : "";
}

bool flagOf(FcPattern* font, const char* property) {
    FcBool value = FcFalse;
    return FcPatternGetBool(font, property, 0, &value) == FcResultMatch && value == FcTrue;
}

/// Colour fonts keep their pictures elsewhere than in outlines. A variable font is also listed by its named
/// instances, which unlike the whole have a name to find them by.
bool canDraw(FcPattern* font, std::uint32_t codePoint) {
    FcCharSet* characters = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch &&
           FcCharSetHasChar(characters, codePoint) && flagOf(font, FC_OUTLINE) && !flagOf(font, FC_COLOR) &&
           !flagOf(font, FC_VARIABLE);
}

/// A configuration of our own. The host may use fontconfig too, so its current one is never touched.
class Fontconfig {
public:
    // Only FcFini frees fontconfig's globals, and calling it would pull them from under the host. So we keep
    // that library loaded, or each time ours is unloaded one more set would be lost. This cannot wait for the
    // scan thread: a host unloading us joins it while holding the loader's lock.
    Fontconfig() {
        if (void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
            dlclose(library);
    }

    std::vector<std::string> files(const std::atomic<bool>& stop) {
        const std::lock_guard lock(mutex);
        std::vector<std::string> paths;
        if (!stop && load())
            for (FcPattern* font : fontsOf(FcConfigGetFonts(config.get(), FcSetSystem)))
                paths.push_back(textOf(font, FC_FILE));
        return paths;
    }

    std::optional<SystemFont> fallback(const FontEntry& base, std::uint32_t codePoint) {
        const std::lock_guard lock(mutex);
        if (!load())
            return std::nullopt;
        if (!ranking || rankedFor != base.key()) {
            ranking = rankByLikeness(base);
            rankedFor = base.key();
        }
        for (FcPattern* font : fontsOf(ranking.get()))
            if (canDraw(font, codePoint))
                return SystemFont{textOf(font, FC_FILE), textOf(font, FC_POSTSCRIPT_NAME)};
        return std::nullopt;
    }

private:
    bool load() {
        if (!config)
            config.reset(FcInitLoadConfigAndFonts());
        return config != nullptr;
    }

    FcOwned<FcFontSet> rankByLikeness(const FontEntry& base) const {
        const FcOwned<FcPattern> wanted(FcPatternCreate());
        if (!wanted)
            return nullptr;
        FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(base.family.c_str()));
        FcPatternAddInteger(wanted.get(), FC_WEIGHT, FcWeightFromOpenType(base.weight));
        FcPatternAddInteger(wanted.get(), FC_SLANT, base.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
        FcDefaultSubstitute(wanted.get());
        FcResult result = FcResultMatch;
        return FcOwned<FcFontSet>(FcFontSort(config.get(), wanted.get(), FcFalse, nullptr, &result));
    }

    std::mutex mutex;
    FcOwned<FcConfig> config;
    /// Ranking all fonts is the slow part, and missing characters come many to a face.
    FcOwned<FcFontSet> ranking;
    std::string rankedFor;
};

// Not local to a function: made when the library loads, it outlives the database and its scan thread.
Fontconfig fontconfig;

} // namespace

std::vector<std::string> platformFontFiles(const std::atomic<bool>& stop) {
    return fontconfig.files(stop);
}

std::string platformCacheDirectory() {
    const char* caches = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path folder;
    if (caches && *caches == '/')
        folder = pathFromUtf8(caches);
    else if (home && *home)
        folder = pathFromUtf8(home) / ".cache";
    else
        return "";
    folder /= kCacheFolderName;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return utf8FromPath(folder);
}

std::optional<SystemFont> platformFallbackChoice(const FontEntry& base, const std::string& character) {
    return fontconfig.fallback(base, decodeUtf8At(character, 0));
}

} // namespace text
