#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace text {

/// A value for each OSC address, within limits that no sender can lift.
///
/// A table full of addresses takes no new one. A table over its bytes, which only a flood of huge messages
/// brings about, forgets its largest entries, so that ordinary traffic is served during and after the flood.
template <class Value>
class AddressTable {
public:
    AddressTable(std::size_t addressLimit, std::size_t byteLimit)
        : maxAddresses(addressLimit), maxBytes(byteLimit) {}

    /// The value of `address`, or null.
    const Value* find(std::string_view address) const {
        const auto entry = entries.find(address);
        return entry == entries.end() ? nullptr : &entry->second.value;
    }

    /// Lets `change` alter the value of `address`, a fresh one if need be. It returns the bytes that value
    /// holds.
    template <class Change>
    void update(const std::string& address, Change change) {
        const auto entry =
            entries.size() < maxAddresses ? entries.try_emplace(address).first : entries.find(address);
        if (entry == entries.end())
            return;
        const std::size_t entryBytes = address.size() + change(entry->second.value);
        bytes = bytes - entry->second.bytes + entryBytes;
        entry->second.bytes = entryBytes;
        if (bytes > maxBytes)
            forgetLargestBut(entry);
    }

private:
    struct Entry {
        Value value{};
        std::size_t bytes = 0;
    };
    using Entries = std::map<std::string, Entry, std::less<>>;

    /// Goes down to half the limit, so that a flood does not cost a sort for every message.
    void forgetLargestBut(typename Entries::iterator spared) {
        std::vector<typename Entries::iterator> bySize;
        for (auto entry = entries.begin(); entry != entries.end(); ++entry)
            if (entry != spared)
                bySize.push_back(entry);
        std::sort(bySize.begin(), bySize.end(),
                  [](auto a, auto b) { return a->second.bytes < b->second.bytes; });
        for (; bytes > maxBytes / 2 && !bySize.empty(); bySize.pop_back()) {
            bytes -= bySize.back()->second.bytes;
            entries.erase(bySize.back());
        }
    }

    std::size_t maxAddresses;
    std::size_t maxBytes;
    std::size_t bytes = 0;
    Entries entries;
};

} // namespace text
