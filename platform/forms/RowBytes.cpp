/*
 * Row text is stored once and handed back as views. Keep first asks Holds whether the text already
 * stands in a held block and copies it into the list's own room only if not. Adopt and Share add
 * blocks through Hold, which keeps them in address order, the order that the search in Holds
 * relies on.
 */
#include "platform/forms/RowBytes.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {
// Own blocks start small and grow with what the list has copied, up to a size that keeps the
// unused room of the newest block small beside a list that large.
constexpr qsizetype kFirstRoom = 64 * 1024;
constexpr qsizetype kLargestRoom = 64 * 1024 * 1024;

bool Before(const char* a, const char* b) {
    return std::less<const char*>()(a, b);
}
} // namespace

// The size is read from bytes_, as the parameter has been moved from by then; used_ equal to it
// leaves Room() at 0.
TRowBlock::TRowBlock(QByteArray bytes) : bytes_(std::move(bytes)), used_(bytes_.size()) {}

TRowBlock::TRowBlock(qsizetype capacity) : bytes_(capacity, Qt::Uninitialized), used_(0) {}

QByteArrayView TRowBlock::Append(QByteArrayView text) {
    char* at = bytes_.data() + used_;
    std::memcpy(at, text.data(), static_cast<size_t>(text.size()));
    used_ += text.size();
    return QByteArrayView(at, text.size());
}

bool TRowBytes::Holds(QByteArrayView text) const {
    const char* first = text.data();
    auto after = std::upper_bound(
        blocks_.begin(), blocks_.end(), first,
        [](const char* at, const std::shared_ptr<TRowBlock>& b) { return Before(at, b->Begin()); });
    if (after == blocks_.begin())
        return false;
    // The last block that begins at or before the text is the only one that can contain it.
    const TRowBlock& block = **(after - 1);
    return !Before(block.End(), first + text.size());
}

void TRowBytes::Hold(std::shared_ptr<TRowBlock> block) {
    auto at = std::lower_bound(blocks_.begin(), blocks_.end(), block->Begin(),
                               [](const std::shared_ptr<TRowBlock>& b, const char* begin) {
                                   return Before(b->Begin(), begin);
                               });
    if (at != blocks_.end() && *at == block)
        return;
    blocks_.insert(at, std::move(block));
}

QByteArrayView TRowBytes::Keep(QByteArrayView text) {
    if (text.isEmpty())
        return {};
    if (Holds(text))
        return text;
    if (!room_ || room_->Room() < text.size()) {
        // Doubles once under way: blocks of 64, 64, 128 and 256 KiB follow each other, while a
        // longer text gets a block of its own length. The block replaced stays in blocks_, so
        // earlier views hold.
        const qsizetype grown = std::clamp(roomMade_, kFirstRoom, kLargestRoom);
        room_ = std::make_shared<TRowBlock>(std::max(text.size(), grown));
        roomMade_ += room_->Capacity();
        Hold(room_);
    }
    return room_->Append(text);
}

void TRowBytes::Adopt(QByteArray bytes) {
    if (!bytes.isEmpty())
        Hold(std::make_shared<TRowBlock>(std::move(bytes)));
}

void TRowBytes::Share(const TRowBytes& other) {
    if (&other == this)
        return;
    for (const std::shared_ptr<TRowBlock>& block : other.blocks_)
        Hold(block);
}

void TRowBytes::Clear() {
    blocks_.clear();
    room_.reset();
    roomMade_ = 0;
}
