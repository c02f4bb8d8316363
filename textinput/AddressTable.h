#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace text {

/// A value for each OSC address, within limits that no sender can lift.
///
/// An entry once stored stays. A table full of addresses takes no new one, and a table that its bytes would
/// take over its limit takes no new address and lets no entry grow: a flood can fill it, but can neither
/// push out what a show relies on nor make it hold more.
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

    /// Lets `change` alter the value of `address`, a fresh one if need be, when the table has room for it.
    /// `mostBytes` tells, of the value as it is, the most bytes that it can hold after the change; `change`
    /// returns the bytes that it then holds.
    template <class MostBytes, class Change>
    void update(const std::string& address, MostBytes mostBytes, Change change) {
        auto entry = entries.find(address);
        if (entry == entries.end()) {
            if (entries.size() >= maxAddresses || !fits(0, address.size() + mostBytes(Value{})))
                return;
            entry = entries.try_emplace(address).first;
        } else if (!fits(entry->second.bytes,
                         address.size() + mostBytes(std::as_const(entry->second.value)))) {
            return;
        }
        const std::size_t entryBytes = address.size() + change(entry->second.value);
        bytes = bytes - entry->second.bytes + entryBytes;
        entry->second.bytes = entryBytes;
    }

private:
    struct Entry {
        Value value{};
        std::size_t bytes = 0;
    };

    /// Whether an entry of `before` bytes may become one of `after`: shrinking always may.
    bool fits(std::size_t before, std::size_t after) const {
        return after <= before || bytes - before + after <= maxBytes;
    }

    std::size_t maxAddresses;
    std::size_t maxBytes;
    std::size_t bytes = 0;
    std::map<std::string, Entry, std::less<>> entries;
};

} // namespace text
