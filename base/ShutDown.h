#pragma once

namespace base {

/// As a process exits, its statics are destroyed in the reverse order of their making, so a host's
/// destructors may call in after some of ours have gone. Every static that a call relies on is followed by
/// one of these, which is therefore destroyed just before it.
struct ShutDownNotice {
    ~ShutDownNotice();
};

/// Whether any notice has been destroyed. From then on no call is served.
bool isShutDown();

} // namespace base
