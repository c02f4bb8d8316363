#pragma once

#include "typeset/fields/GlyphBitmap.h"
#include "typeset/fields/ThreadFreeType.h"

#include <atomic>
#include <memory>

namespace text {

/// The field of a glyph at a level, never null. It is empty when the glyph has no outline, cannot be read or
/// is too large, and when `stop` is set meanwhile.
std::shared_ptr<const GlyphBitmap> generateGlyphBitmap(ThreadFreeType& freeType,
                                                       const std::shared_ptr<FontFace>& face, unsigned glyph,
                                                       int level, const std::atomic<bool>* stop = nullptr);

/// What `generateGlyphBitmap` would make of the glyph, but its texels: whether it has ink, and its bounds.
/// It takes a small part of the time.
GlyphExtent measureGlyph(ThreadFreeType& freeType, const std::shared_ptr<FontFace>& face, unsigned glyph,
                         int level, const std::atomic<bool>* stop = nullptr);

} // namespace text
