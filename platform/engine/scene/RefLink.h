#pragma once

#include <cstdint>
#include <utility>

namespace eng {

// A counted hold on the block that an object or component shares with the
// handles pointing at it. The block outlives its target: removal only clears
// the target, so every handle then reads nullptr instead of freed memory.
// Scenes run on one thread, so the count is a plain integer.
class RefLink {
public:
    struct Block {
        void* target;
        std::uint32_t holds;
    };

    RefLink() = default;
    explicit RefLink(Block* block) : block_(block)
    {
        if (block_) {
            ++block_->holds;
        }
    }
    RefLink(const RefLink& other) : RefLink(other.block_) {}
    RefLink(RefLink&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    RefLink& operator=(RefLink other) noexcept
    {
        std::swap(block_, other.block_);
        return *this;
    }
    ~RefLink() { release(block_); }

    void* get() const { return block_ ? block_->target : nullptr; }

    // Drops one hold; the last one frees the block.
    static void release(Block* block)
    {
        if (block && --block->holds == 0) {
            delete block;
        }
    }

private:
    Block* block_ = nullptr;
};

} // namespace eng
