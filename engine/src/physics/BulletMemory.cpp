#include "physics/BulletMemory.h"

#include <cstddef>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace engine {
namespace {

// Each block starts with a header that names its size class, so that a free
// (which Bullet makes without a size) finds its list. Bullet steps on the main
// thread only.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 64;  // blocks up to 4 KB are kept
constexpr std::size_t kLarge = kClasses;

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock*& FreeList(std::size_t sizeClass) {
    static FreeBlock* lists[kClasses] = {};
    return lists[sizeClass];
}

void* Allocate(std::size_t size) {
    const std::size_t sizeClass = size == 0 ? 0 : (size - 1) / kClassBytes;
    if (sizeClass >= kClasses) {
        auto* block = static_cast<unsigned char*>(::operator new(size + kHeader));
        *reinterpret_cast<std::size_t*>(block) = kLarge;
        return block + kHeader;
    }
    unsigned char* block;
    if (FreeBlock*& head = FreeList(sizeClass)) {
        block = reinterpret_cast<unsigned char*>(head);
        head = head->next;
    } else {
        block =
            static_cast<unsigned char*>(::operator new((sizeClass + 1) * kClassBytes + kHeader));
    }
    *reinterpret_cast<std::size_t*>(block) = sizeClass;
    return block + kHeader;
}

void Free(void* memory) {
    if (!memory) return;
    unsigned char* block = static_cast<unsigned char*>(memory) - kHeader;
    const std::size_t sizeClass = *reinterpret_cast<std::size_t*>(block);
    if (sizeClass == kLarge) return ::operator delete(block);
    auto* freed = reinterpret_cast<FreeBlock*>(block);
    freed->next = FreeList(sizeClass);
    FreeList(sizeClass) = freed;
}

}  // namespace

void UseRecycledBulletMemory() {
    static const bool installed = [] {
        // A few small blocks from the start, for the first steps' short-lived arrays.
        // The smallest (a pair's lists of child algorithms) are the most held at once.
        constexpr std::size_t kReservedClasses = 16;
        for (std::size_t sizeClass = 0; sizeClass < kReservedClasses; ++sizeClass)
            for (int i = 0, count = sizeClass < 2 ? 256 : 16; i < count; ++i) {
                auto* block = static_cast<unsigned char*>(
                    ::operator new((sizeClass + 1) * kClassBytes + kHeader));
                *reinterpret_cast<std::size_t*>(block) = sizeClass;
                Free(block + kHeader);
            }
        btAlignedAllocSetCustom(Allocate, Free);
        return true;
    }();
    (void)installed;
}

// Before anything in the program can make a Bullet object.
[[maybe_unused]] static const bool installedAtStart = (UseRecycledBulletMemory(), true);

}  // namespace engine
