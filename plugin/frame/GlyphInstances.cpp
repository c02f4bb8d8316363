#include "plugin/frame/GlyphInstances.h"

#include "plugin/TextFonts.h"
#include "plugin/frame/Instances.h"

namespace text {
namespace {

using sdfkit::Vec2;

PathPlacement restingPlace(const LaidGlyph& glyph, const GlyphInstances::Inputs& inputs) {
    if (inputs.path.shape == PathShape::Off)
        return {glyph.x, glyph.y, 0};
    // Only a text that does not scroll is on a path, so the glyph is one of this layout's.
    const LineBox& line = inputs.layout.lines[glyph.line];
    // The middle of the advance is what is set on the path, so that a wide glyph turns about its
    // centre and not about its left edge.
    return placeOnPath(inputs.path, glyph.x + glyph.advance / 2, glyph.y, glyph.advance, line.left,
                       circleSpan(line.penEnd - line.left, line.count), inputs.layout.lines.front().baseline);
}

/// `centring` moves a stand-in to the middle of the advance of the glyph that it replaces.
sdfkit::ShapeInstance glyphInstance(const LaidGlyph& glyph, const GlyphState& state,
                                    const sdfkit::AtlasSlot& slot, float centring,
                                    const GlyphInstances::Inputs& inputs) {
    const PathPlacement place = restingPlace(glyph, inputs);
    const float rotation = place.angle + state.rotation;
    // The animated offset is turned with the path, so a glyph that moves up leaves the curve at a
    // right angle. The glyph's own rotation does not bend that offset.
    Vec2 position = Vec2{place.x, place.y} + turned(Vec2{state.dx, state.dy}, sdfkit::direction(place.angle));
    // `centring` already holds the glyph's layout scale, so just the animated scale is applied to
    // it here.
    if (centring != 0)
        position = position + sdfkit::direction(rotation) * (state.scale * centring);
    const float scale = state.scale * glyph.scale;
    const FieldLevel& field = spreadLevel(slot.level);

    sdfkit::ShapeInstance instance = instanceWith(state);
    instance.iQuad = {slot.left, slot.bottom, slot.right, slot.top};
    instance.iUV = {slot.u0, slot.v0, slot.u1, slot.v1};
    instance.iPosScaleRot = {position.x, position.y, scale, rotation};
    instance.iMisc.index = alongText(glyph, inputs.layout.glyphCount);
    // Reckoned from the level that the slot really has, so a field borrowed from another level
    // still draws at the right size. At a font size of 48, a scale of 2 and an `emPx` of 32, each
    // atlas pixel covers 3 px.
    instance.iMisc.pxPerAtlasPx = scale * inputs.layout.fontSize / static_cast<float>(field.emPx);
    instance.iMisc.spreadAtlasPx = static_cast<float>(field.rangePx);
    instance.iRest = {glyph.x + centring, glyph.y, glyph.scale, static_cast<float>(slot.page)};
    instance.iExtra.weight = glyph.scale * inputs.thickness + state.thickness;
    return instance;
}

} // namespace

void GlyphInstances::add(const GlyphScene& scene, const Inputs& inputs, GlyphFields& fields,
                         FieldLevels& levels, std::vector<sdfkit::ShapeInstance>& instances) {
    const std::size_t first = instances.size();
    const FieldLevels before = levels;
    const auto all = [&] {
        instances.resize(first);
        uses.clear();
        missed.clear();
        for (std::size_t i = 0; i < scene.copyGlyphs.size(); ++i)
            if (const std::optional<Made> made = make(i, scene, inputs, fields, levels)) {
                // Noted before the instance is appended, so the list's size is the index that the
                // instance is about to get.
                if (!made->whole)
                    missed.push_back({i, instances.size(), true});
                instances.push_back(made->instance);
                uses.push_back(made->use);
            } else {
                missed.push_back({i, instances.size(), false});
            }
    };
    all();
    // Each way of making room is taken once a frame. Where the atlas moved the fields drawn from, all go in
    // again; else only those that found no field, or not their own, each where it belongs in the frame's
    // order.
    while (fields.madeRoom()) {
        // Instances carry copies of their slots' coordinates, which are stale once slots move;
        // otherwise what is already drawn can stay.
        if (fields.slotsMoved())
            all();
        else
            again(scene, inputs, fields, levels, instances, first);
    }
    levels = before;
    // Noted only after the last pass, so that fields which a repeat replaced do not count.
    for (const auto& [level, scale] : uses)
        levels.use(level, scale);
    // What lies in the picture first, so that a page whose first lines lie beyond its edge is not blank
    // until their fields are made.
    fields.orderAwaited([&scene](std::uint32_t place) { return scene.outside(place); });
}

// Merges the old instances with the retried ones in one walk, which relies on `missed` being in
// order of `at`. `from` is the next old instance not yet copied; `uses` has no entries for those
// before `first`, hence the subtraction. Say `first` is 2, with A, B and C at 2, 3 and 4, and
// missed are a glyph without an instance at 3 and B, drawn from another level. A is copied, the
// new glyph lands at 3, B's own field replaces it at 4, and C moves to 5.
void GlyphInstances::again(const GlyphScene& scene, const Inputs& inputs, GlyphFields& fields,
                           const FieldLevels& levels, std::vector<sdfkit::ShapeInstance>& instances,
                           std::size_t first) {
    merged.assign(instances.begin(), instances.begin() + static_cast<std::ptrdiff_t>(first));
    mergedUses.clear();
    std::vector<Missed> still;
    std::size_t from = first;
    const auto copyUpTo = [&](std::size_t to) {
        merged.insert(merged.end(), instances.begin() + static_cast<std::ptrdiff_t>(from),
                      instances.begin() + static_cast<std::ptrdiff_t>(to));
        mergedUses.insert(mergedUses.end(), uses.begin() + static_cast<std::ptrdiff_t>(from - first),
                          uses.begin() + static_cast<std::ptrdiff_t>(to - first));
        from = to;
    };
    for (const Missed& glyph : missed) {
        copyUpTo(glyph.at);
        const std::optional<Made> made = make(glyph.index, scene, inputs, fields, levels);
        // One drawn from another field keeps it unless its own has come.
        const bool better = made && (made->whole || !glyph.drawn);
        if (!better && glyph.drawn) {
            copyUpTo(glyph.at + 1);
            // Positions in `still` count in `merged`, which becomes the instance list below, so a
            // further round can use them as they are.
            still.push_back({glyph.index, merged.size() - 1, true});
            continue;
        }
        // Steps over the old instance, which the new one replaces; otherwise the glyph would be
        // drawn twice.
        if (glyph.drawn)
            ++from;
        if (!made) {
            still.push_back({glyph.index, merged.size(), false});
            continue;
        }
        if (!made->whole)
            still.push_back({glyph.index, merged.size(), true});
        merged.push_back(made->instance);
        mergedUses.push_back(made->use);
    }
    copyUpTo(instances.size());
    instances.swap(merged);
    uses.swap(mergedUses);
    missed.swap(still);
}

std::optional<GlyphInstances::Made> GlyphInstances::make(std::size_t index, const GlyphScene& scene,
                                                         const Inputs& inputs, GlyphFields& fields,
                                                         const FieldLevels& levels) {
    const LaidGlyph& glyph = scene.copyGlyphs[index];
    const GlyphState& state = scene.glyphStates[index];
    const int level = levels.of(glyph);
    const FaceGlyph own = faceGlyph(glyph, inputs.fonts);
    const FaceGlyph wanted = state.scramble != 0 ? standIn(own, state, inputs) : own;

    float centring = 0;
    const auto place = static_cast<std::uint32_t>(index);
    const sdfkit::AtlasSlot* slot = fields.slotFor(*wanted.face, wanted.glyph, level, place);
    // A field of another level will do for now, but the glyph counts as missed and is tried again
    // if room is made.
    bool whole = slot && slot->level == level;
    if (wanted != own && slot) {
        const float advanceEm = static_cast<float>(wanted.face->glyphAdvance(wanted.glyph)) /
                                static_cast<float>(wanted.face->unitsPerEm());
        centring = (glyph.advance - advanceEm * inputs.layout.fontSize * glyph.scale) / 2;
    } else if (wanted != own) {
        slot = fields.slotFor(*own.face, own.glyph, level, place);
        whole = false;
    }
    if (!slot)
        return std::nullopt;
    return Made{glyphInstance(glyph, state, *slot, centring, inputs),
                {slot->level, state.scale * glyph.scale},
                whole};
}

sdfkit::ShapeInstance GlyphInstances::atRest(const LaidGlyph& glyph, const sdfkit::AtlasSlot& slot,
                                             const Inputs& inputs) {
    // As `glyphInstance` makes them with no offset, turn, centring or skew, and a scale of 1.
    const PathPlacement place = restingPlace(glyph, inputs);
    sdfkit::ShapeInstance instance;
    instance.iQuad = {slot.left, slot.bottom, slot.right, slot.top};
    instance.iPosScaleRot = {place.x, place.y, glyph.scale, place.angle};
    return instance;
}

GlyphInstances::FaceGlyph GlyphInstances::faceGlyph(const LaidGlyph& glyph, const TextFonts& fonts) {
    // The face is borrowed from the glyph or from `fonts`, which has to outlive the result.
    return {glyph.face ? glyph.face : &fonts.styleFace(glyph.style), glyph.glyph};
}

GlyphInstances::FaceGlyph GlyphInstances::standIn(FaceGlyph own, const GlyphState& state,
                                                  const Inputs& inputs) {
    if (state.charset == Charset::SameAsText) {
        const std::vector<LaidGlyph>& glyphs = inputs.layout.glyphs;
        // The glyph picked may come from another face than `own`; its layout scale is not taken
        // over.
        return glyphs.empty() ? own : faceGlyph(glyphs[state.scramble % glyphs.size()], inputs.fonts);
    }
    const std::span<const std::uint32_t> alphabet = charsetCodepoints(state.charset);
    const std::uint32_t codePoint = alphabet[state.scramble % alphabet.size()];
    // The face id fills the upper 32 bits and the code point the lower, so id 2 and code point 65
    // give 0x200000041. A lookup that yields 0 is remembered too, and is not repeated each frame.
    const auto [entry, isNew] =
        scrambleGlyphs.try_emplace(static_cast<std::uint64_t>(own.face->id()) << 32 | codePoint);
    if (isNew)
        entry->second = own.face->nominalGlyph(codePoint);
    return entry->second != 0 ? FaceGlyph{own.face, entry->second} : own;
}

} // namespace text
