#pragma once

#include "plugin/layout/Output.h"
#include "plugin/layout/TextBlock.h"
#include "plugin/params/Parameters.h"
#include "render/FrameInputs.h"

#include <optional>

namespace text {

/// How far one copy of a block is moved, in px. Far down a long text a float would move it in visible steps.
struct CopyOffset {
    double dx = 0, dy = 0;
};

/// A block, and the places where it is drawn in this frame.
struct BlockCopies {
    std::shared_ptr<TextBlock> block;
    std::vector<CopyOffset> offsets;
};

/// Where the text is in one frame, and what its getting there calls for.
struct Copies {
    BlockCopies current;
    /// The ticker text that the current one is following out; it has no offsets when there is none.
    BlockCopies outgoing;
    sdfkit::Window window;
    /// The last copy has left.
    bool finished = false;
    /// The update that was waiting is to be the text from the next frame on.
    bool handOver = false;
};

/// What should follow the pass that is under way.
enum class NextPass { Same, Update, None };

/// Moves a ticker or a roll through its window.
class Scroller {
public:
    /// The text sets out anew. An endless loop, which goes by the clip's time, is not moved by that.
    void restart();
    void dropOutgoing() { outgoing.reset(); }
    void advance(const Parameters& params, double dt, float scale);

    /// The copies of `block` for the current display. `reach` is how far the effects extend from a glyph.
    Copies place(const Parameters& params, const Output& output, const std::shared_ptr<TextBlock>& block,
                 float reach, NextPass next);

private:
    struct Track;

    struct Outgoing {
        std::shared_ptr<TextBlock> block;
        double travel;
        std::int64_t lastCopy;
    };

    void placeTicker(Copies& copies, const Track& track, NextPass next);
    void placeOutgoing(Copies& copies, const Track& track);
    void placeRoll(Copies& copies, const Track& track, double gap, NextPass next);
    double passTravel(const Track& track, double length, double spacing, NextPass next);
    double loopPhase(const Track& track, double spacing) const;

    /// Seconds since the clip started.
    double clipTime = 0;
    /// Px since the text set out.
    double travel = 0;
    /// The copy after which the text stops repeating; -1 while it does not.
    std::int64_t enteringIndex = -1;
    /// After a hand-over: take "Scroll Position" out of `travel`, which already is where the text must be.
    bool rebaseTravel = false;
    std::optional<Outgoing> outgoing;
};

} // namespace text
