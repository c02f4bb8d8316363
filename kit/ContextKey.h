#pragma once

namespace ffglkit {

/// Tells GL contexts apart; good for comparing only.
using ContextKey = const void*;

/// The key of this thread's current GL context; null when there is none.
ContextKey currentContextKey();

} // namespace ffglkit
