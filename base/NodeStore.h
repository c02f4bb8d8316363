#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <vector>

namespace base {

/// Blocks of the few sizes that the nodes of containers take, kept for reuse once given back rather than
/// handed to the general heap, where a thread that frees thousands of blocks another thread made leaves work
/// for the next allocation there. Not thread-safe: its owner guards it as it guards the containers.
class NodeStore {
public:
    NodeStore() = default;
    NodeStore(const NodeStore&) = delete;
    NodeStore& operator=(const NodeStore&) = delete;
    ~NodeStore() {
        for (void* chunk : chunks)
            ::operator delete(chunk);
    }

    /// A block of at least `bytes`, aligned for any object.
    void* take(std::size_t bytes) {
        const std::size_t size = blockSize(bytes);
        if (size > kLargest)
            return ::operator new(bytes);
        Free*& head = heads[size / kGrain - 1];
        if (!head)
            fill(head, size);
        Free* const block = head;
        head = block->next;
        return block;
    }
    /// A block that `take` gave for as many bytes.
    void give(void* block, std::size_t bytes) noexcept {
        const std::size_t size = blockSize(bytes);
        if (size > kLargest) {
            ::operator delete(block);
            return;
        }
        Free*& head = heads[size / kGrain - 1];
        head = ::new (block) Free{head};
    }

private:
    struct Free {
        Free* next;
    };
    static constexpr std::size_t kGrain = alignof(std::max_align_t);
    static constexpr std::size_t kLargest = 256;
    static constexpr std::size_t kChunkBytes = std::size_t{64} << 10;

    static constexpr std::size_t blockSize(std::size_t bytes) {
        return (std::max(bytes, sizeof(Free)) + kGrain - 1) / kGrain * kGrain;
    }

    /// Cuts a new chunk into blocks of `size`; nothing changes when there is no memory for it.
    void fill(Free*& head, std::size_t size) {
        chunks.reserve(chunks.size() + 1);
        std::byte* const chunk = static_cast<std::byte*>(::operator new(kChunkBytes));
        chunks.push_back(chunk);
        for (std::size_t at = kChunkBytes / size * size; at >= size; at -= size)
            head = ::new (chunk + at - size) Free{head};
    }

    std::array<Free*, kLargest / kGrain> heads{};
    std::vector<void*> chunks;
};

/// Gives a container's nodes from a `NodeStore`, and anything larger from the general heap.
template <class T>
class StoreAllocator {
public:
    using value_type = T;

    explicit StoreAllocator(NodeStore& nodes) noexcept : store(&nodes) {}
    template <class U>
    StoreAllocator(const StoreAllocator<U>& other) noexcept : store(other.store) {}

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        if (count != 1)
            return static_cast<T*>(::operator new(count* kBytes));
        return static_cast<T*>(store->take(kBytes));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        if (count != 1)
            ::operator delete(block);
        else
            store->give(block, kBytes);
    }

    template <class U>
    bool operator==(const StoreAllocator<U>& other) const noexcept {
        return store == other.store;
    }

private:
    template <class U>
    friend class StoreAllocator;
    /// What one takes: a node, or where a table of nodes is wanted, a pointer, whose size is then meant.
    static constexpr std::size_t kBytes = sizeof(T); // NOLINT(bugprone-sizeof-expression)

    NodeStore* store;
};

} // namespace base
