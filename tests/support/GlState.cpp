/*
 * Reads the state of the current GL context into a map of labelled numbers, and compares a later
 * reading with an earlier one to name what changed. Tables of queries drive the reading:
 * context-wide values first, then bindings per texture unit, then values per draw buffer and per
 * viewport. The other half moves such state off its defaults, partly through a list of leftovers
 * that can be applied one by one and reset together. The last part counts live objects by probing
 * names.
 */
#include "tests/support/GlState.h"

#include "kit/Gl.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace support {
namespace {

struct Query {
    const char* label;
    GLenum name;
    // Has to match how many values GL writes for the name, since answerTo sizes its buffer by it
    // and glGetDoublev does no bounds check.
    int count;
};

// clang-format off
#define QUERY(name, count) Query{#name, name, count}
// The macro turns each name into its own label, so GL_VIEWPORT is stored and reported under
// "GL_VIEWPORT".
constexpr Query kContextQueries[] = {
    QUERY(GL_DRAW_FRAMEBUFFER_BINDING, 1), QUERY(GL_READ_FRAMEBUFFER_BINDING, 1), QUERY(GL_RENDERBUFFER_BINDING, 1),
    QUERY(GL_DRAW_BUFFER0, 1), QUERY(GL_DRAW_BUFFER1, 1), QUERY(GL_READ_BUFFER, 1),
    QUERY(GL_CURRENT_PROGRAM, 1), QUERY(GL_PROGRAM_PIPELINE_BINDING, 1), QUERY(GL_VERTEX_ARRAY_BINDING, 1),
    QUERY(GL_ARRAY_BUFFER_BINDING, 1), QUERY(GL_ELEMENT_ARRAY_BUFFER_BINDING, 1), QUERY(GL_UNIFORM_BUFFER_BINDING, 1),
    QUERY(GL_PIXEL_PACK_BUFFER_BINDING, 1), QUERY(GL_PIXEL_UNPACK_BUFFER_BINDING, 1), QUERY(GL_ACTIVE_TEXTURE, 1),
    QUERY(GL_VIEWPORT, 4), QUERY(GL_DEPTH_RANGE, 2), QUERY(GL_SCISSOR_BOX, 4),
    QUERY(GL_BLEND, 1), QUERY(GL_CULL_FACE, 1), QUERY(GL_DEPTH_TEST, 1), QUERY(GL_SCISSOR_TEST, 1),
    QUERY(GL_STENCIL_TEST, 1), QUERY(GL_DITHER, 1), QUERY(GL_MULTISAMPLE, 1), QUERY(GL_FRAMEBUFFER_SRGB, 1),
    QUERY(GL_RASTERIZER_DISCARD, 1), QUERY(GL_DEPTH_CLAMP, 1), QUERY(GL_PRIMITIVE_RESTART, 1),
    QUERY(GL_BLEND_SRC_RGB, 1), QUERY(GL_BLEND_DST_RGB, 1), QUERY(GL_BLEND_SRC_ALPHA, 1), QUERY(GL_BLEND_DST_ALPHA, 1),
    QUERY(GL_BLEND_EQUATION_RGB, 1), QUERY(GL_BLEND_EQUATION_ALPHA, 1), QUERY(GL_BLEND_COLOR, 4),
    QUERY(GL_COLOR_WRITEMASK, 4), QUERY(GL_DEPTH_WRITEMASK, 1), QUERY(GL_STENCIL_WRITEMASK, 1),
    QUERY(GL_DEPTH_FUNC, 1), QUERY(GL_CULL_FACE_MODE, 1), QUERY(GL_FRONT_FACE, 1),
    QUERY(GL_COLOR_CLEAR_VALUE, 4), QUERY(GL_DEPTH_CLEAR_VALUE, 1), QUERY(GL_STENCIL_CLEAR_VALUE, 1),
    QUERY(GL_UNPACK_ALIGNMENT, 1), QUERY(GL_UNPACK_ROW_LENGTH, 1), QUERY(GL_UNPACK_SKIP_ROWS, 1),
    QUERY(GL_UNPACK_SKIP_PIXELS, 1), QUERY(GL_UNPACK_SWAP_BYTES, 1), QUERY(GL_UNPACK_LSB_FIRST, 1),
    QUERY(GL_UNPACK_SKIP_IMAGES, 1), QUERY(GL_UNPACK_IMAGE_HEIGHT, 1),
    QUERY(GL_PACK_ALIGNMENT, 1), QUERY(GL_PACK_ROW_LENGTH, 1), QUERY(GL_PACK_SKIP_ROWS, 1),
    QUERY(GL_PACK_SKIP_PIXELS, 1), QUERY(GL_PACK_SKIP_IMAGES, 1), QUERY(GL_PACK_IMAGE_HEIGHT, 1),
    QUERY(GL_POLYGON_MODE, 2), QUERY(GL_POLYGON_OFFSET_FILL, 1), QUERY(GL_POLYGON_OFFSET_FACTOR, 1),
    QUERY(GL_POLYGON_OFFSET_UNITS, 1), QUERY(GL_COLOR_LOGIC_OP, 1), QUERY(GL_LOGIC_OP_MODE, 1),
    QUERY(GL_STENCIL_FUNC, 1), QUERY(GL_STENCIL_REF, 1), QUERY(GL_STENCIL_FAIL, 1),
    QUERY(GL_SAMPLE_ALPHA_TO_COVERAGE, 1), QUERY(GL_SAMPLE_COVERAGE, 1), QUERY(GL_SAMPLE_MASK, 1),
    QUERY(GL_PROVOKING_VERTEX, 1),
    QUERY(GL_CLIP_DISTANCE0, 1), QUERY(GL_CLIP_DISTANCE1, 1), QUERY(GL_CLIP_DISTANCE2, 1),
    QUERY(GL_CLIP_DISTANCE3, 1), QUERY(GL_CLIP_DISTANCE4, 1), QUERY(GL_CLIP_DISTANCE5, 1),
    QUERY(GL_CLIP_DISTANCE6, 1), QUERY(GL_CLIP_DISTANCE7, 1),
};
// GL answers these for the active texture unit only, which is why glState selects one unit after
// another before asking.
constexpr Query kUnitQueries[] = {
    QUERY(GL_TEXTURE_BINDING_2D, 1), QUERY(GL_TEXTURE_BINDING_2D_ARRAY, 1), QUERY(GL_TEXTURE_BINDING_RECTANGLE, 1),
    QUERY(GL_SAMPLER_BINDING, 1),
};
#undef QUERY
// clang-format on

/// State that each draw buffer, or each viewport, has of its own.
struct IndexedQuery {
    // Ends in " of each", which keeps "GL_BLEND of each" a separate key from the context-wide
    // "GL_BLEND".
    const char* label;
    GLenum name;
    int count;
    // Fills `values`, whose size is the query's count, with the state at one index.
    void (*ask)(GLenum name, GLuint index, std::span<double> values);
};

// There is a single flag per index, so this fits queries with a count of 1.
void isEnabledAt(GLenum name, GLuint index, std::span<double> values) {
    values[0] = glIsEnabledi(name, index);
}
void integersAt(GLenum name, GLuint index, std::span<double> values) {
    // Four is the largest count in the indexed tables. GL fills the local array, and only as many
    // values as the span holds are copied on and widened to double.
    GLint integers[4] = {};
    glGetIntegeri_v(name, index, integers);
    std::copy_n(integers, values.size(), values.begin());
}
void booleansAt(GLenum name, GLuint index, std::span<double> values) {
    GLboolean booleans[4] = {};
    glGetBooleani_v(name, index, booleans);
    std::copy_n(booleans, values.size(), values.begin());
}
// Viewport bounds are floating point in the indexed calls, so reading them as integers would hide
// a fractional change.
void floatsAt(GLenum name, GLuint index, std::span<double> values) {
    GLfloat floats[4] = {};
    glGetFloati_v(name, index, floats);
    std::copy_n(floats, values.size(), values.begin());
}
void doublesAt(GLenum name, GLuint index, std::span<double> values) {
    // GL writes straight into the caller's span here, so the query's count must cover everything
    // returned: two values for GL_DEPTH_RANGE.
    glGetDoublei_v(name, index, values.data());
}

// clang-format off
#define QUERY(name, count, ask) IndexedQuery{#name " of each", name, count, ask}
// Without an index GL reports draw buffer 0 for these names. A change to buffer 1 alone, such as
// the "second draw buffer" leftover makes, shows up only through this table.
constexpr IndexedQuery kDrawBufferQueries[] = {
    QUERY(GL_BLEND, 1, isEnabledAt), QUERY(GL_BLEND_SRC_RGB, 1, integersAt), QUERY(GL_BLEND_DST_RGB, 1, integersAt),
    QUERY(GL_BLEND_SRC_ALPHA, 1, integersAt), QUERY(GL_BLEND_DST_ALPHA, 1, integersAt),
    QUERY(GL_BLEND_EQUATION_RGB, 1, integersAt), QUERY(GL_BLEND_EQUATION_ALPHA, 1, integersAt),
    QUERY(GL_COLOR_WRITEMASK, 4, booleansAt),
};
// Likewise, the plain queries see viewport 0 only; changes to viewports 1 and 2 are found here.
constexpr IndexedQuery kViewportQueries[] = {
    QUERY(GL_VIEWPORT, 4, floatsAt), QUERY(GL_SCISSOR_BOX, 4, integersAt), QUERY(GL_SCISSOR_TEST, 1, isEnabledAt),
    QUERY(GL_DEPTH_RANGE, 2, doublesAt),
};
#undef QUERY
// clang-format on

constexpr int kTextureUnits = 32;

// GL converts integers, enums and booleans to double. A double holds any 32-bit integer or float
// exactly, so two readings can be compared with plain equality.
std::vector<double> answerTo(const Query& query) {
    std::vector<double> values(query.count);
    glGetDoublev(query.name, values.data());
    return values;
}

// For textures, buffers and the like GL only reserves a name here; the object comes into being
// when the name is first bound.
GLuint generated(void (*generate)(GLsizei, GLuint*)) {
    GLuint name = 0;
    generate(1, &name);
    return name;
}

// Compiles and links in one call, so the caller receives a program name and has no shader to
// delete.
GLuint emptyProgram() {
    const char* source = "#version 410 core\nvoid main() { gl_Position = vec4(0.0); }";
    return glCreateShaderProgramv(GL_VERTEX_SHADER, 1, &source);
}

/// GL cannot list its objects. A driver either reuses low names or counts upwards to `newest`.
int countNames(GLuint newest, GLboolean (*exists)(GLuint)) {
    int count = 0;
    // Name 0 is no object, so probing starts at 1. With `newest` 7 it covers 1 to 4095, with
    // `newest` 5000 it covers 1 to 4999. `newest` itself can be left out because callers have
    // deleted it by then. GL_TRUE is 1, so adding up the answers counts the objects.
    for (GLuint name = 1; name < std::max(newest, 4096u); ++name)
        count += exists(name);
    return count;
}

int countObjects(void (*generate)(GLsizei, GLuint*), void (*destroy)(GLsizei, const GLuint*),
                 GLboolean (*exists)(GLuint)) {
    // The name is generated only to learn how high the driver has counted, and is deleted before
    // the count so that it does not add to the result.
    const GLuint newest = generated(generate);
    destroy(1, &newest);
    return countNames(newest, exists);
}

} // namespace

GlState glState() {
    GlState state;
    // This has to run before the loop over the units, which moves the active unit: read
    // afterwards, GL_ACTIVE_TEXTURE would be the last unit of the loop instead of the caller's.
    for (const Query& query : kContextQueries)
        state[query.label] = answerTo(query);
    for (int unit = 0; unit < kTextureUnits; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        // Each label collects one value per unit in unit order, so index 5 of
        // GL_TEXTURE_BINDING_2D belongs to unit 5.
        for (const Query& query : kUnitQueries)
            state[query.label].push_back(answerTo(query).front());
    }
    // Puts back the unit that was read above; otherwise taking a reading would itself change the
    // state.
    glActiveTexture(static_cast<GLenum>(state["GL_ACTIVE_TEXTURE"].front()));
    const auto askEach = [&](std::span<const IndexedQuery> queries, GLenum countName) {
        GLint count = 0;
        glGetIntegerv(countName, &count);
        for (const IndexedQuery& query : queries) {
            std::vector<double>& values = state[query.label];
            const auto width = static_cast<std::size_t>(query.count);
            // Values lie flat, one index after another. With 16 viewports and a width of 4 there
            // are 64 values, and viewport 2 fills positions 8 to 11.
            values.resize(static_cast<std::size_t>(count) * width);
            for (GLint index = 0; index < count; ++index)
                query.ask(query.name, static_cast<GLuint>(index),
                          std::span(values).subspan(static_cast<std::size_t>(index) * width, width));
        }
    };
    askEach(kDrawBufferQueries, GL_MAX_DRAW_BUFFERS);
    askEach(kViewportQueries, GL_MAX_VIEWPORTS);
    // A context without clip control does not know these names, and asking would leave a GL error
    // pending. The two keys are then absent from the map.
    if (hasClipControl()) {
        for (const Query& query :
             {Query{"GL_CLIP_ORIGIN", GL_CLIP_ORIGIN, 1}, Query{"GL_CLIP_DEPTH_MODE", GL_CLIP_DEPTH_MODE, 1}})
            state[query.label] = answerTo(query);
    }
    return state;
}

std::string glChangesSince(const GlState& before) {
    std::string changes;
    // Taken before the queries below, so that an error of theirs is not blamed on the code under
    // test. Each call fetches and clears one error; GL_INVALID_ENUM, for example, is reported as
    // "GL error 1280 ".
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        changes += "GL error " + std::to_string(error) + ' ';
    for (const auto& [label, values] : glState()) {
        // `before` needs the same keys as the new reading, since `at` throws for a missing label;
        // both should come from the same context. Whole vectors are compared, so a label appears
        // once however many of its units or indices differ.
        if (values != before.at(label))
            changes += label + ' ';
    }
    return changes;
}

void disturbGlState() {
    for (int unit = 0; unit < kTextureUnits; ++unit) {
        // A fresh name for each target and unit makes every unit's binding nonzero and different
        // from its neighbours'.
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, generated(glGenTextures));
        glBindTexture(GL_TEXTURE_2D_ARRAY, generated(glGenTextures));
    }
    // Leaves a unit active that is neither the default, 0, nor the last one of the loop.
    glActiveTexture(GL_TEXTURE5);
    // Only the read target moves; the draw framebuffer stays as the caller had it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, generated(glGenFramebuffers));
    glBindRenderbuffer(GL_RENDERBUFFER, generated(glGenRenderbuffers));
    glBindVertexArray(generated(glGenVertexArrays));
    glBindBuffer(GL_ARRAY_BUFFER, generated(glGenBuffers));
    // While a buffer is bound here, GL takes the pointer given to a texture upload as an offset
    // into that buffer, not as client memory.
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, generated(glGenBuffers));
    glUseProgram(emptyProgram());

    for (const GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_SCISSOR_TEST})
        glEnable(capability);
    // With culling enabled above, this discards every triangle, whichever way it faces.
    glCullFace(GL_FRONT_AND_BACK);
    glScissor(1, 2, 3, 4);
    glBlendFuncSeparate(GL_DST_COLOR, GL_SRC_COLOR, GL_ZERO, GL_DST_ALPHA);
    glBlendEquationSeparate(GL_FUNC_SUBTRACT, GL_MAX);
    // Together with the enabled depth test this rejects every fragment wherever there is a depth
    // buffer.
    glDepthFunc(GL_NEVER);
    glDepthMask(GL_FALSE);
    glClearColor(0.25f, 0.5f, 0.75f, 1);
    glClearDepth(0);

    // An upload that kept these settings would assume rows of 1000 pixels and start 3 rows and 5
    // pixels into its data.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 1000);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 3);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 5);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_TRUE);
    glPixelStorei(GL_UNPACK_SKIP_IMAGES, 1);
    glPixelStorei(GL_UNPACK_IMAGE_HEIGHT, 3);

    // Besides the leftovers, what a renderer would do well to set although it changes nothing here: written
    // depths are clamped to this range, and a clip distance that a program does not write is undefined.
    glDepthRange(0.5, 0.5);
    glEnable(GL_DEPTH_CLAMP);
    for (int plane = 0; plane < 8; ++plane)
        glEnable(GL_CLIP_DISTANCE0 + plane);
    // Viewports other than the first, which only a geometry shader would choose.
    glViewportIndexedf(1, 3, 4, 50, 60);
    // The calls without an index, such as glScissor, glDepthRange and glEnable, set all viewports
    // at once, so the indexed ones have to come after them.
    glScissorIndexed(2, 5, 6, 70, 80);
    glDisablei(GL_SCISSOR_TEST, 2);
    glDepthRangeIndexed(1, 0.25, 0.75);
    for (const Leftover& leftover : carelessLeftovers())
        leftover.apply();
}

std::span<const Leftover> carelessLeftovers() {
    // Static storage keeps the returned span valid after the call. The lambdas capture nothing,
    // which lets them convert to plain function pointers.
    static constexpr Leftover kLeftovers[] = {
        {"polygon mode", [] { glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); }},
        {"samplers",
         [] {
             // A bound sampler object overrides the filter and wrap settings of the texture in its
             // unit, so this one object affects textures in all the units. Every call generates
             // another.
             const GLuint sampler = generated(glGenSamplers);
             glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
             glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
             glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_MIRRORED_REPEAT);
             glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
             for (int unit = 0; unit < kTextureUnits; ++unit)
                 glBindSampler(unit, sampler);
         }},
        {"colour mask", [] { glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE); }},
        {"second draw buffer",
         [] {
             glEnablei(GL_BLEND, 1);
             glBlendFuncSeparatei(1, GL_DST_COLOR, GL_SRC_COLOR, GL_ZERO, GL_DST_ALPHA);
             glBlendEquationSeparatei(1, GL_FUNC_SUBTRACT, GL_MAX);
             // Comes after the "colour mask" entry for a reason: glColorMask sets all draw
             // buffers, so in the opposite order this mask would be lost.
             glColorMaski(1, GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE);
         }},
        {"rasterizer discard", [] { glEnable(GL_RASTERIZER_DISCARD); }},
        {"stencil test",
         [] {
             glEnable(GL_STENCIL_TEST);
             // GL_NEVER fails every fragment when there is a stencil buffer, and the operation
             // below still raises the stored values.
             glStencilFunc(GL_NEVER, 1, 0xFF);
             glStencilOp(GL_INCR, GL_INCR, GL_INCR);
         }},
        {"logic op",
         [] {
             // While enabled, the logic op replaces blending; it has no effect on floating-point
             // colour buffers.
             glEnable(GL_COLOR_LOGIC_OP);
             glLogicOp(GL_XOR);
         }},
        {"sRGB writes", [] { glEnable(GL_FRAMEBUFFER_SRGB); }},
        {"alpha to coverage", [] { glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE); }},
        {"sample coverage",
         [] {
             glEnable(GL_SAMPLE_COVERAGE);
             // Matters in multisampled framebuffers only, where about half of the samples are
             // dropped; the inversion selects the other half.
             glSampleCoverage(0.5f, GL_TRUE);
         }},
        {"sample mask",
         [] {
             glEnable(GL_SAMPLE_MASK);
             // An empty mask drops the samples it covers, so a multisampled framebuffer receives
             // nothing.
             glSampleMaski(0, 0);
         }},
        // Turns every picture upside down; a context without clip control has no such state to leave.
        {"clip control",
         [] {
             if (hasClipControl())
                 ffglkit::clipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
         }},
    };
    return kLeftovers;
}

// Has to cover each entry of carelessLeftovers, so a new entry there needs its reset here. It
// writes fixed values and does not restore what was set before; the other changes of
// disturbGlState remain.
void undoLeftovers() {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    for (int unit = 0; unit < kTextureUnits; ++unit)
        glBindSampler(unit, 0);
    // Without an index this resets the mask of draw buffer 1 too.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The leftovers enable blending for draw buffer 1 alone, so buffer 0 keeps its setting.
    glDisablei(GL_BLEND, 1);
    glBlendFuncSeparatei(1, GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
    glBlendEquationi(1, GL_FUNC_ADD);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glLogicOp(GL_COPY);
    glSampleCoverage(1, GL_FALSE);
    glSampleMaski(0, ~0u);
    if (hasClipControl())
        ffglkit::clipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    for (const GLenum capability :
         {GL_RASTERIZER_DISCARD, GL_STENCIL_TEST, GL_COLOR_LOGIC_OP, GL_FRAMEBUFFER_SRGB,
          GL_SAMPLE_ALPHA_TO_COVERAGE, GL_SAMPLE_COVERAGE, GL_SAMPLE_MASK})
        glDisable(capability);
}

bool hasClipControl() {
    const auto integer = [](GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    };
    // Pairs compare the major version first: 4.6 and 5.0 pass, while 4.1 goes on to the list of
    // extensions.
    if (std::pair(integer(GL_MAJOR_VERSION), integer(GL_MINOR_VERSION)) >= std::pair(4, 5))
        return true;
    const GLint count = integer(GL_NUM_EXTENSIONS);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        // The whole name has to match, so a longer extension name that merely starts like this one
        // does not count.
        if (name && std::strcmp(name, "GL_ARB_clip_control") == 0)
            return true;
    }
    return false;
}

int liveGlObjects() {
    // Programs and shaders share one set of names, so a single new program gives the upper bound
    // for both, and the two glIs functions tell them apart.
    const GLuint newestProgram = glCreateProgram();
    glDeleteProgram(newestProgram);
    return countNames(newestProgram, glIsProgram) + countNames(newestProgram, glIsShader) +
           countObjects(glGenTextures, glDeleteTextures, glIsTexture) +
           countObjects(glGenBuffers, glDeleteBuffers, glIsBuffer) +
           countObjects(glGenFramebuffers, glDeleteFramebuffers, glIsFramebuffer) +
           countObjects(glGenRenderbuffers, glDeleteRenderbuffers, glIsRenderbuffer) +
           countObjects(glGenVertexArrays, glDeleteVertexArrays, glIsVertexArray);
}

} // namespace support
