#pragma once

#include <memory>

namespace base {

/// Whether `kept` was taken from the very object that `object` holds, and that object still lives. A cache
/// keyed so cannot mistake a new object at a freed one's address for the one it was made from.
template <class Kept, class Held>
bool isStill(const std::weak_ptr<Kept>& kept, const std::shared_ptr<Held>& object) {
    return !kept.owner_before(object) && !object.owner_before(kept) && !kept.expired();
}

/// The same for two weak references.
template <class Kept, class Held>
bool isStill(const std::weak_ptr<Kept>& kept, const std::weak_ptr<Held>& other) {
    return !kept.owner_before(other) && !other.owner_before(kept) && !kept.expired();
}

} // namespace base
