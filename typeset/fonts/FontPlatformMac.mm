#include "typeset/fonts/FontPlatform.h"

#import <CoreText/CoreText.h>
#import <Foundation/Foundation.h>

namespace text {
namespace {

/// Owns what a Create or Copy function returned, which may be null.
template <class Ref>
class CfOwned {
public:
    explicit CfOwned(Ref owned) : ref(owned) {}
    ~CfOwned() {
        if (ref)
            CFRelease(ref);
    }
    CfOwned(const CfOwned&) = delete;
    CfOwned& operator=(const CfOwned&) = delete;

    Ref get() const { return ref; }

private:
    Ref ref;
};

CFStringRef createString(const char* utf8) {
    return CFStringCreateWithCString(kCFAllocatorDefault, utf8, kCFStringEncodingUTF8);
}

std::string pathOf(CFURLRef url) {
    char buffer[4096];
    if (!url || !CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(buffer), sizeof buffer))
        return "";
    return buffer;
}

std::string utf8Of(CFStringRef string) {
    char buffer[1024];
    if (!string || !CFStringGetCString(string, buffer, sizeof buffer, kCFStringEncodingUTF8))
        return "";
    return buffer;
}

} // namespace

std::vector<std::string> platformFontFiles(const std::atomic<bool>& stop) {
    @autoreleasepool {
        std::vector<std::string> paths;
        const CfOwned<CFArrayRef> urls(CTFontManagerCopyAvailableFontURLs());
        const CFIndex count = urls.get() ? CFArrayGetCount(urls.get()) : 0;
        for (CFIndex i = 0; i < count && !stop; ++i) {
            const std::string path = pathOf(static_cast<CFURLRef>(CFArrayGetValueAtIndex(urls.get(), i)));
            if (!path.empty())
                paths.push_back(path);
        }
        return paths;
    }
}

std::string platformCacheDirectory() {
    @autoreleasepool {
        NSArray<NSString*>* caches =
            NSSearchPathForDirectoriesInDomains(NSCachesDirectory, NSUserDomainMask, YES);
        if ([caches count] == 0)
            return "";
        NSString* name = [NSString stringWithUTF8String:kCacheFolderName];
        NSString* folder = [[caches objectAtIndex:0] stringByAppendingPathComponent:name];
        [[NSFileManager defaultManager] createDirectoryAtPath:folder
                                  withIntermediateDirectories:YES
                                                   attributes:nil
                                                        error:nullptr];
        return std::string([folder fileSystemRepresentation]);
    }
}

std::optional<SystemFont> platformFallbackChoice(const FontEntry& base, const std::string& character) {
    @autoreleasepool {
        const CfOwned<CFStringRef> name(
            createString(base.postScriptName.empty() ? "Helvetica" : base.postScriptName.c_str()));
        const CfOwned<CFStringRef> string(createString(character.c_str()));
        if (!name.get() || !string.get())
            return std::nullopt;

        const CfOwned<CTFontRef> baseFont(CTFontCreateWithName(name.get(), 12.0, nullptr));
        if (!baseFont.get())
            return std::nullopt;
        const CFRange whole = CFRangeMake(0, CFStringGetLength(string.get()));
        const CfOwned<CTFontRef> found(CTFontCreateForString(baseFont.get(), string.get(), whole));
        if (!found.get())
            return std::nullopt;

        const CfOwned<CFTypeRef> url(CTFontCopyAttribute(found.get(), kCTFontURLAttribute));
        const bool isUrl = url.get() && CFGetTypeID(url.get()) == CFURLGetTypeID();
        const CfOwned<CFStringRef> postScriptName(CTFontCopyPostScriptName(found.get()));
        return SystemFont{isUrl ? pathOf(static_cast<CFURLRef>(url.get())) : "",
                          utf8Of(postScriptName.get())};
    }
}

} // namespace text
