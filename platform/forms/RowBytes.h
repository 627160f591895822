#pragma once
// The bytes that the rows of a list point into. Bytes live in blocks that never move and never
// change a byte once written, so a view into a block stays valid for as long as the block is
// held. Each list holds the blocks its rows point into; a list may also hold another list's
// blocks (the names list points into the bytes of the paths list), and a block is freed when
// the last list lets it go. A row costs its view (16 bytes) and its bytes, which are shared
// wherever they already stand in a held block. UI thread only.
#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <vector>

// One run of row bytes: either bytes taken over as they are (a file's bytes as read), or room
// that rows are copied into one after another.
class TRowBlock {
  public:
    // Takes over bytes without a copy; the block has no room for more.
    explicit TRowBlock(QByteArray bytes);
    // An empty block with room for capacity bytes.
    explicit TRowBlock(qsizetype capacity);
    TRowBlock(const TRowBlock&) = delete;
    TRowBlock& operator=(const TRowBlock&) = delete;

    const char* Begin() const { return bytes_.constData(); }
    const char* End() const { return bytes_.constData() + bytes_.size(); }
    qsizetype Capacity() const { return bytes_.size(); }
    qsizetype Room() const { return bytes_.size() - used_; }
    // Copies text into the room (at most Room() bytes) and returns the copy.
    QByteArrayView Append(QByteArrayView text);

  private:
    QByteArray bytes_;
    qsizetype used_;
};

// The blocks that one list holds.
class TRowBytes {
  public:
    // text where it already stands when that is inside a held block, else a copy of it in
    // this list's own room. An empty text needs no bytes and gives an empty view.
    QByteArrayView Keep(QByteArrayView text);
    // Holds bytes without a copy; views into them can then be kept as they are.
    void Adopt(QByteArray bytes);
    // Holds every block that other holds, so that views into other's rows can be kept.
    void Share(const TRowBytes& other);
    // Lets every block go: no view that this list kept may be used afterwards.
    void Clear();
    // Whether all of text lies inside one held block.
    bool Holds(QByteArrayView text) const;

  private:
    void Hold(std::shared_ptr<TRowBlock> block);

    std::vector<std::shared_ptr<TRowBlock>> blocks_; // by the address of their first byte
    std::shared_ptr<TRowBlock> room_;                // the own block that copies go into
    qsizetype roomMade_ = 0;                         // the bytes of all own blocks made
};
