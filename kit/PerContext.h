#pragma once

#include "kit/ContextKey.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace ffglkit {

/// One counted `T` for each GL context. Those still held when the registry goes are never destroyed, because
/// their contexts may be gone by then.
template <class T>
class PerContext {
public:
    /// A share in the current context's object, which `make` returns as a `std::unique_ptr` when there is
    /// none yet. Null when that fails.
    template <class Factory>
    T* acquire(const Factory& make) {
        const std::lock_guard lock(mutex);
        const ContextKey context = currentContextKey();
        for (Item& item : items) {
            if (item.context == context) {
                ++item.refs;
                return item.object;
            }
        }
        std::unique_ptr<T> object = make();
        if (object)
            items.push_back({context, object.get(), 1});
        return object.release();
    }

    /// Gives a share back, with its context current. The last one destroys the object.
    void release(const T* object) {
        const std::lock_guard lock(mutex);
        const auto item =
            std::find_if(items.begin(), items.end(), [&](const Item& each) { return each.object == object; });
        if (item == items.end() || --item->refs > 0)
            return;
        delete item->object;
        items.erase(item);
    }

private:
    struct Item {
        ContextKey context;
        T* object;
        int refs;
    };

    std::mutex mutex;
    std::vector<Item> items;
};

} // namespace ffglkit
