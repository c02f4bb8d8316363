#pragma once

#include "plugin/layout/TextBlock.h"
#include "typeset/layout/Layout.h"

#include <memory>

namespace text {

/// The last layout, kept until something that it depends on changes.
class LayoutCache {
public:
    const std::shared_ptr<TextBlock>& layOut(const FontFace& face, LayoutParams params) {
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
