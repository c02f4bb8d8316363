/*
 * Passes the frame's video clip and the screen's place to a program's uniforms.
 */
#include "render/passes/VideoInputs.h"

namespace sdfkit {

void VideoInputs::set(const Device& device, const Frame& frame) const {
    const VideoInput& video = frame.video;
    const bool shown = video.isBackdrop() || video.isFill();
    device.bindClip(uVideo, shown ? video.texture : 0);
    // A clip that is neither backdrop nor fill counts as None, in step with the texture 0 bound
    // above.
    uVideoMode.set(static_cast<int>(shown ? video.mode : VideoMode::None));
    uVideoMax.set(Vec2{video.maxU, video.maxV});
    uPremul.set(video.premultiplied);
    uScreenCorner.set(cornerOf(frame.screen.box));
    uScreenSize.set(frame.screen.box.size);
}

} // namespace sdfkit
