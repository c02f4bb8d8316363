#pragma once

#include "kit/FrameClock.h"
#include "plugin/TextFeed.h"
#include "plugin/TextFonts.h"
#include "plugin/frame/Painter.h"
#include "plugin/layout/FeatureText.h"
#include "plugin/layout/LayoutCache.h"
#include "plugin/layout/TickerLine.h"
#include "plugin/params/Visibility.h"
#include "plugin/playback/BeatClock.h"

namespace text {

/// One instance of the effect: the host's counterpart, and the conductor of a frame. All calls come from one
/// thread at a time, and none waits for another thread.
class TextSource final : public ffglkit::ParamPlugin {
public:
    TextSource();

    FFResult InitGL(const FFGLViewportStructTag* viewport) override;
    FFResult DeInitGL() override;
    FFResult Connect() override;
    FFResult SetTime(double time) override;
    void SetBeatInfo(float bpm, float barPhase) override;
    FFResult ProcessOpenGL(ProcessOpenGLStructTag* frame) override;

    FFResult SetFloatParameter(unsigned index, float value) override;
    FFResult SetTextParameter(unsigned index, const char* text) override;
    const char* GetTextParameter(unsigned index) override;
    const char* GetParameterDisplay(unsigned index) override;

private:
    // The stages of a frame.
    void adoptComposition();
    void advanceClock(const Moment& now, float scale);
    SharedText takeText(const Moment& now);
    const std::shared_ptr<TextBlock>& layOut(const SharedText& text, float scale);
    Copies scroll(const std::shared_ptr<TextBlock>& block, const Picture& picture, double beats);
    void draw(std::uint32_t framebuffer, const Picture& picture);

    // What the host's changes set off.
    void pressButton(Param button);
    void runCommand(Param menu, int choice);
    void changeSetting(Param param, float value, bool changed);
    void changeTextFile();

    void updateVisibility() { visibility.update(params, feed.lines.shownLines(), feed.showsTable()); }

    Parameters params;
    Visibility visibility;
    TextFonts fonts;

    ffglkit::FrameClock clock;
    BeatClock beatClock;
    Playback playback;
    TextFeed feed;

    FeatureText features;
    TickerLine tickerLine;
    LayoutCache layouts;
    Painter painter;

    /// Until then the host is restoring a composition, and menus only keep what it sends.
    bool firstFrameDone = false;
    /// The defaults that every new instance is sent have all arrived.
    bool defaultsDone = false;
    bool sourceSetByHost = false;
};

/// The steady clock.
double wallSeconds();

} // namespace text
