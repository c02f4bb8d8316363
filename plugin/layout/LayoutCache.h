#pragma once

#include "plugin/layout/TextBlock.h"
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
    const std::shared_ptr<TextBlock>& layOut(const FontFace& face, LayoutParams params) {
        params.text.resize(utf8Prefix(params.text, kLongestLaidText).size());
        if (!layoutCached || cached->faceId != face.id() || params != cachedParams) {
            cached = std::make_shared<TextBlock>(layoutText(face, params), face.id());
            cachedParams = std::move(params);
            layoutCached = true;
        }
        return cached;
    }

    /// Has the next frame lay the text out anew.
    void invalidate() { layoutCached = false; }
    /// Null before the first layout.
    const TextBlock* last() const { return cached.get(); }

private:
    bool layoutCached = false;
    LayoutParams cachedParams;
    std::shared_ptr<TextBlock> cached;
};

} // namespace text
