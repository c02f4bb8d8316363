#pragma once

#include "plugin/layout/TextBlock.h"
#include "plugin/sources/SharedText.h"
#include "textinput/Utf8.h"
#include "typeset/layout/Layout.h"

#include <memory>

namespace text {

/// The most bytes of text that one layout takes; the rest is left out. A text file may hold no more, but a
/// ticker's separator or a row template repeated over thousands of paragraphs makes far more, whose millions
/// of glyphs would stall the frame for seconds and could exhaust the host's memory.
inline constexpr std::size_t kLongestLaidText = 1 << 20;

/// The last layout, kept until something that it depends on changes.
class LayoutCache {
public:
    /// Lays `text` out with `settings`, whose own text is not read, unless the last layout was made of the
    /// same. A text handed on unchanged is known at a glance; only a new one is read to see whether its words
    /// changed.
    const std::shared_ptr<TextBlock>& layOut(const FontFace& face, LayoutParams settings,
                                             const SharedText& text) {
        settings.text.clear();
        if (!layoutCached || cached->faceId != face.id() || settings != cachedSettings ||
            !sameText(text, cachedText)) {
            settings.text = utf8Prefix(*text, kLongestLaidText);
            cached = std::make_shared<TextBlock>(layoutText(face, settings), face.id());
            settings.text = {};
            cachedSettings = std::move(settings);
            layoutCached = true;
        }
        cachedText = text;
        return cached;
    }

    /// Has the next frame lay the text out anew.
    void invalidate() { layoutCached = false; }
    /// Null before the first layout.
    const TextBlock* last() const { return cached.get(); }

private:
    bool layoutCached = false;
    LayoutParams cachedSettings;
    SharedText cachedText;
    std::shared_ptr<TextBlock> cached;
};

} // namespace text
