#pragma once

#include <memory>
#include <string>

namespace text {

/// A text that never changes, so that comparing pointers tells whether it is still the same, however long it
/// is. Whoever makes a text anew from unchanged inputs hands on the one made before, so that the stages after
/// it, down to the layout, see at a glance that nothing changed.
using SharedText = std::shared_ptr<const std::string>;

inline SharedText shareText(std::string text = {}) {
    return std::make_shared<const std::string>(std::move(text));
}

/// The same words. Only texts that were made apart are read.
inline bool sameText(const SharedText& a, const SharedText& b) {
    return a == b || (a && b && *a == *b);
}

/// The last text that a stage made, handed on again for as long as the stage makes the same.
class MadeText {
public:
    const SharedText& keep(std::string made) {
        if (made != *last)
            last = shareText(std::move(made));
        return last;
    }
    const SharedText& text() const { return last; }

private:
    SharedText last = shareText();
};

} // namespace text
