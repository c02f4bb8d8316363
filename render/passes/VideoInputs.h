/*
 * Looks up the video uniforms of one program on construction, to be filled from a frame later.
 */
#pragma once

#include "render/Device.h"
#include "render/Frame.h"
#include "render/Program.h"

namespace sdfkit {

/// The uniforms of video.glsl in one program.
class VideoInputs {
public:
    explicit VideoInputs(const Program& owner) : program(owner) {}

    void set(const Device& device, const Frame& frame) const;

private:
    // Comes before the members below, whose initialisers read it.
    const Program& program;
    // Unit 12 is one that LayerInputs leaves free, so both can serve one program.
    Sampler uVideo = program.sampler("uVideo", 12);
    Uniform uVideoMode = program.uniform("uVideoMode");
    Uniform uVideoMax = program.uniform("uVideoMax");
    Uniform uPremul = program.uniform("uPremul");
    Uniform uScreenCorner = program.uniform("uScreenCorner");
    Uniform uScreenSize = program.uniform("uScreenSize");
};

} // namespace sdfkit
