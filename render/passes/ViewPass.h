/*
 * Holds the program that projects the block, with its samplers and uniforms looked up once on
 * construction. A draw takes the front, back and silhouette textures from the view targets and the
 * video clip from the frame.
 */
#pragma once

#include "render/Device.h"
#include "render/FrameSetup.h"
#include "render/Program.h"
#include "render/Targets.h"
#include "render/passes/VideoInputs.h"

namespace sdfkit {

/// Shows the flat block through the camera, tilted or extruded.
class ViewPass {
public:
    explicit ViewPass(const Device& shared);
    // Drawing does not look at the link itself, so this is the place to ask beforehand.
    bool linked() const { return static_cast<bool>(program); }

    /// Replaces the host's pixels around the projected block.
    void draw(const Frame& frame, const FrameSetup& setup, const ViewTargets& targets) const;

private:
    const Device& device;
    // Must stay above the members below, whose initialisers look up their names in it.
    Program program;
    VideoInputs videoInputs{program};
    // Units 0 to 2 keep clear of unit 12, which the video inputs take in the same program.
    Sampler uFront = program.sampler("uFront", 0);
    Sampler uBack = program.sampler("uBack", 1);
    Sampler uSil = program.sampler("uSil", 2);
    Uniform uUsed = program.uniform("uUsed");
    Uniform uRect = program.uniform("uRect");
    Uniform uScale = program.uniform("uScale");
    Uniform uSilClamp = program.uniform("uSilClamp");
    Uniform uAnchor = program.uniform("uAnchor");
    Uniform uRot = program.uniform("uRot");
    Uniform uFocal = program.uniform("uFocal");
    Uniform uDepth = program.uniform("uDepth");
    Uniform uBevel = program.uniform("uBevel");
    Uniform uEdge = program.uniform("uEdge");
    Uniform uSide = program.uniform("uSide");
    Uniform uLight = program.uniform("uLight");
    Uniform uShading = program.uniform("uShading");
    Uniform uGloss = program.uniform("uGloss");
};

} // namespace sdfkit
