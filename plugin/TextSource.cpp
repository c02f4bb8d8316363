/*
 * Runs one text instance for the host: it sets up and releases the painter, takes in time and
 * tempo, and draws a frame on request. A frame goes through stages in a fixed order: fonts are
 * resolved, the clock moves playback on, the feed gives a text, the layout cache turns it into a
 * block, the scroller places copies of that block, and the painter composes and renders them. The
 * Picture carries the frame's style, view and transform between the later stages. Without a main
 * face the text stages are left out, but the frame is still drawn.
 */
#include "plugin/TextSource.h"

#include "plugin/frame/Settings.h"
#include "plugin/params/EffectModes.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace text {

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TextSource::TextSource() : ParamPlugin(kParamCount), params(*this), fonts(params, FontDatabase::instance()) {
    SetMinInputs(1);
    SetMaxInputs(1);
    updateVisibility();
    notifyVisibility = true;
    FontDatabase::instance().ensureScanning();
}

FFResult TextSource::InitGL(const FFGLViewportStructTag* viewport) {
    currentViewport = *viewport;
    announceLabels();
    // When init fails, whatever the painter had made by then is released before the failure is
    // reported.
    if (painter.init())
        return FF_SUCCESS;
    DeInitGL();
    return FF_FAIL;
}

FFResult TextSource::DeInitGL() {
    painter.release();
    return FF_SUCCESS;
}

FFResult TextSource::Connect() {
    clock.connect();
    return FF_SUCCESS;
}

FFResult TextSource::SetTime(double time) {
    // A time that is not finite reaches neither the clock nor the base class, yet counts as
    // success, so the host carries on.
    if (!std::isfinite(time))
        return FF_SUCCESS;
    clock.hostTime(time);
    return ParamPlugin::SetTime(time);
}

void TextSource::SetBeatInfo(float bpm, float barPhase) {
    beatClock.setBeatInfo(bpm, barPhase);
}

FFResult TextSource::ProcessOpenGL(ProcessOpenGLStructTag* frame) {
    // Read once, so that the stages of the frame share one time and one beat.
    const Moment now{wallSeconds(), beatClock.currentBeats(hostTime), beatClock.tempo(), localNow()};
    const Output output(static_cast<float>(currentViewport.width),
                        static_cast<float>(currentViewport.height));

    // The catalogue may have the characters that a font file lacked.
    if (fonts.update())
        layouts.invalidate();
    if (!firstFrameDone)
        adoptComposition();
    feed.osc.follow(params);
    advanceClock(now, output.scale);

    Picture picture{output,
                    currentStyle(params, output.scale),
                    currentView(params, output),
                    currentVideo(params, *frame),
                    currentTransform(params, output),
                    {}};
    if (fonts.mainFace()) {
        const std::shared_ptr<TextBlock>& block = layOut(takeText(now), output.scale);
        // This needs the font size of the finished layout, so it cannot be part of the style made
        // above, and it must come before scroll(), which reads the reach of that style.
        addExtraReach(picture.style, params, picture.view, block->layout.fontSize, output.scale);
        const Copies copies = scroll(block, picture, now.beats);
        painter.compose(params, fonts, copies, playback, now.beats, picture);
    } else {
        painter.composeNothing();
    }
    draw(frame->hostFramebuffer, picture);

    // The exchange sets the flag and yields its old value, so this update runs only at the end of
    // the first frame, with the flag already set.
    if (!std::exchange(firstFrameDone, true))
        updateVisibility();
    return FF_SUCCESS;
}

/// By the first frame the host has restored all the values that it saved.
void TextSource::adoptComposition() {
    deriveModesFromValues(params);
    for (int k = 0; k < kAnimators; ++k)
        visibility.refreshShownProperties(params, k, true);
}

void TextSource::advanceClock(const Moment& now, float scale) {
    constexpr double kLongestStepSeconds = 0.25;
    const ffglkit::FrameClock::Tick tick = clock.tick(now.seconds, ffglkit::FrameClock::Mode::Host);
    // A first tick or a jump in time starts the clip anew instead of being played through as one
    // huge step.
    if (tick.first || tick.discontinuity) {
        playback.onClipStart(now.beats);
        feed.timer.onClipStart(params, now.seconds);
    } else {
        // After a stall of 2 s playback moves on by 0.25 s only, and a negative step counts as 0.
        playback.advance(params, base::clampSafe(tick.dt, 0.0, kLongestStepSeconds), scale);
    }
    playback.followBeats(now.beats);
}

SharedText TextSource::takeText(const Moment& now) {
    // Noted before frameText(), which may switch between table and plain text; the visible
    // parameters are worked out again only on such a switch.
    const bool showedTable = feed.showsTable();
    SharedText text = feed.frameText(params, playback, now);
    if (feed.showsTable() != showedTable)
        updateVisibility();
    return text;
}

// Dereferences the main face, so the caller must have checked that there is one.
const std::shared_ptr<TextBlock>& TextSource::layOut(const SharedText& text, float scale) {
    LayoutParams layout = currentLayoutParams(params, scale, fonts);
    layout.features = features.read(params.text(Param::OpenTypeFeatures));
    const SharedText& shown =
        params.display() == Display::Ticker ? tickerLine.apply(params, layout, text) : text;
    return layouts.layOut(*fonts.mainFace(), std::move(layout), shown);
}

Copies TextSource::scroll(const std::shared_ptr<TextBlock>& block, const Picture& picture, double beats) {
    // An ending outranks a waiting cue: while it runs no further pass follows, even if a cue is
    // waiting.
    NextPass next = NextPass::Same;
    if (playback.ending != Ending::No)
        next = NextPass::None;
    else if (params.source() == Source::Cue && feed.cues.waiting())
        next = NextPass::Update;

    // While a value is wild, a copy of the scroller does the placing. Its changes are dropped with
    // it, and the early return skips both the hand-over and the ending.
    const float reach = picture.style.reach();
    // A wild value can collapse the text for a frame, which must not count as the end of its pass.
    if (params.scrolls() && params.anyWild())
        return Scroller(playback.scroller).place(params, picture.output, block, reach, next);

    Copies copies = playback.scroller.place(params, picture.output, block, reach, next);
    // The waiting cue is taken over when the scroller reports the hand-over, not as soon as it
    // arrives.
    if (copies.handOver)
        feed.cues.takeOverWaiting();
    if (copies.finished && playback.isUp())
        playback.beginEnding(params, beats);
    return copies;
}

void TextSource::draw(std::uint32_t framebuffer, const Picture& picture) {
    const sdfkit::Viewport viewport{currentViewport.x, currentViewport.y, currentViewport.width,
                                    currentViewport.height};
    painter.render(viewport, framebuffer, picture);
    // The guide needs a layout to outline, and is drawn after the picture into the same
    // framebuffer.
    if (params.boxed() && params.on(Param::ShowBox) && layouts.last())
        painter.drawGuide(params, layouts.last()->layout, viewport, framebuffer, picture);
}

} // namespace text
