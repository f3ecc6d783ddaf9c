#pragma once
// Bytes that may be a key: every buffer that held them is wiped before it goes back to the heap, so that
// copies made on the way (a vector growing, a value handed between threads) leave nothing behind.
#include <sodium.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace tramel {

template <typename T>
struct WipingAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = WipingAllocator<U>;
    };
    WipingAllocator() = default;
    template <typename U>
    WipingAllocator(const WipingAllocator<U>&) {}
    void deallocate(T* data, std::size_t count) {
        sodium_memzero(data, count * sizeof(T));
        std::allocator<T>::deallocate(data, count);
    }
};

using SecretBytes = std::vector<unsigned char, WipingAllocator<unsigned char>>;

}  // namespace tramel
