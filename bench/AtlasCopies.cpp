/*
 * Tallies texture work by defining three GL functions under the library's own names. Each notes in
 * the shared `counted` what matters to the atlas figures, then hands its arguments unchanged to
 * the real function, which it looks up on its first call. A caller takes one snapshot before some
 * work and one after, and subtracts them.
 */
#include "bench/AtlasCopies.h"

#include "kit/Gl.h"

#include <dlfcn.h>

#include <cstdlib>

namespace {

bench::AtlasCopies counted;

template <typename Function>
Function next(const char* name) {
    // `RTLD_NEXT` searches only behind this program; an ordinary lookup could find the function
    // defined here, which would then call itself without end.
    void* found = dlsym(RTLD_NEXT, name);
    if (!found)
        std::abort();
    return reinterpret_cast<Function>(found);
}

} // namespace

// Seen by the dynamic linker, whatever the build hides.
extern "C" {

[[gnu::visibility("default")]] void glTexImage3D(GLenum target, GLint level, GLint internalFormat,
                                                 GLsizei width, GLsizei height, GLsizei depth, GLint border,
                                                 GLenum format, GLenum type, const void* pixels) {
    using TexImage3D =
        void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    static const auto call = next<TexImage3D>("glTexImage3D");
    if (target == GL_TEXTURE_2D_ARRAY && internalFormat == GL_RGBA16F && level == 0) {
        counted.seen = true;
        // Against the array made last, which is the one copied while one instance draws: what tells an
        // opening from packing anew is whether the pages grew in number or side.
        static GLsizei lastLayers = 0, lastSide = 0;
        // The first array has no forerunner to copy, so it only leaves its size for the next.
        // After 4 layers, 6 of the same side count as opened and 4 as packed anew; either way 4
        // pages are added, the number in the old array.
        if (lastLayers > 0) {
            if (depth > lastLayers || width > lastSide)
                ++counted.opened;
            else
                ++counted.packedAnew;
            counted.pagesCopied += lastLayers;
        }
        lastLayers = depth;
        lastSide = width;
    }
    call(target, level, internalFormat, width, height, depth, border, format, type, pixels);
}

[[gnu::visibility("default")]] void glTexSubImage3D(GLenum target, GLint level, GLint x, GLint y, GLint z,
                                                    GLsizei width, GLsizei height, GLsizei depth,
                                                    GLenum format, GLenum type, const void* pixels) {
    using TexSubImage3D =
        void (*)(GLenum, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLenum, const void*);
    static const auto call = next<TexSubImage3D>("glTexSubImage3D");
    // Only a write to a single layer at the base level is a field.
    if (target == GL_TEXTURE_2D_ARRAY && level == 0 && depth == 1)
        ++counted.fieldsPlaced;
    call(target, level, x, y, z, width, height, depth, format, type, pixels);
}

[[gnu::visibility("default")]] void glBlitFramebuffer(GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1,
                                                      GLint dstX0, GLint dstY0, GLint dstX1, GLint dstY1,
                                                      GLbitfield mask, GLenum filter) {
    using Blit = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);
    static const auto call = next<Blit>("glBlitFramebuffer");
    // The area of the source rectangle; widening the first factor makes the product 64-bit.
    counted.blitTexels += std::int64_t{srcX1 - srcX0} * (srcY1 - srcY0);
    call(srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter);
}

} // extern "C"

namespace bench {

AtlasCopies AtlasCopies::now() {
    return counted;
}

AtlasCopies AtlasCopies::operator-(const AtlasCopies& before) const {
    // `seen` is a state and not a tally, so the later snapshot's value stands while the counts are
    // subtracted.
    return {seen,
            opened - before.opened,
            packedAnew - before.packedAnew,
            pagesCopied - before.pagesCopied,
            blitTexels - before.blitTexels,
            fieldsPlaced - before.fieldsPlaced};
}

} // namespace bench
