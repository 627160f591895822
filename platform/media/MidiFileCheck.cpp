/*
 * Reads a MIDI file into memory and walks its structure, giving the first fault found as text, or
 * empty text when there is none. ReadCheckedMidiFile loads the bytes, and MidiStructureFault
 * chooses between the RIFF wrapper and a plain file; both routes lead to StandardFileFault, which
 * hands the tracks its header counts to TrackFault. Each level works on a Bytes that ends with its
 * own chunk, and the chunk's length is compared with the enclosing stretch first, so an inner read
 * stays within its chunk.
 */
#include "platform/media/MidiFileCheck.h"

#include "platform/Errors.h"
#include "platform/media/MediaFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// A stretch of the song, read front to back. Every read is checked against its end.
class Bytes {
  public:
    Bytes(const uint8_t* from, size_t size) : at_(from), end_(from + size) {}

    size_t Left() const { return static_cast<size_t>(end_ - at_); }
    const uint8_t* At() const { return at_; }
    bool Is(const char* tag) const { return Left() >= 4 && std::memcmp(at_, tag, 4) == 0; }
    // Peek, Skip, Byte and the two fixed-size readers do not look at the end themselves: the
    // caller must compare Left first.
    uint8_t Peek() const { return *at_; }
    void Skip(size_t count) { at_ += count; }
    uint8_t Byte() { return *at_++; }
    // Takes at most four bytes before value overflows; 0x01 0xE0 gives 480.
    uint32_t BigEndian(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | Byte();
        return value;
    }
    uint32_t LittleEndian32() {
        // The top byte is made unsigned before the shift, since it could otherwise reach the sign
        // bit of an int.
        const uint32_t value = at_[0] | at_[1] << 8 | at_[2] << 16 | uint32_t(at_[3]) << 24;
        at_ += 4;
        return value;
    }
    // A variable-length quantity of at most four bytes, all within the stretch.
    bool Quantity(uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4 && at_ < end_; ++i) {
            const uint8_t byte = Byte();
            // Each byte adds seven bits, and its high bit says that another follows: 0x81 0x48
            // gives 1 * 128 + 72 = 200.
            value = value << 7 | (byte & 0x7F);
            if ((byte & 0x80) == 0)
                return true;
        }
        // Reached when the stretch ends early or when the fourth byte still announces another.
        return false;
    }

  private:
    const uint8_t* at_;
    const uint8_t* end_;
};

// The number of data bytes that follow a channel message's status byte.
size_t ChannelDataBytes(uint8_t status) {
    // The low four bits hold the channel and do not matter here: 0xC3 has one data byte, 0x93 has
    // two.
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Checks every event of one track; empty when all are whole and known.
QByteArray TrackFault(Bytes track) {
    uint8_t running = 0; // the last channel status, 0 when none may be reused
    while (track.Left() > 0) {
        uint32_t delta = 0;
        if (!track.Quantity(delta))
            return "a MIDI track holds a broken delta time";
        if (track.Left() == 0)
            return "a MIDI track ends between a delta time and its event";
        uint8_t status = track.Peek();
        // A byte below 0x80 is already data, so it is left unread and the last channel status
        // applies. After 0x90 0x3C 0x40, a delta of 0 and then 0x3E 0x40 is another 0x90 event.
        if (status < 0x80) {
            if (running == 0)
                return "a MIDI event reuses a status that no event before it set";
            status = running;
        } else {
            track.Skip(1);
        }
        if (status < 0xF0) {
            const size_t data = ChannelDataBytes(status);
            if (track.Left() < data)
                return "a MIDI event runs past the end of its track";
            for (size_t i = 0; i < data; ++i)
                if (track.Byte() & 0x80)
                    return "a MIDI event holds a status byte where its data belongs";
            running = status;
            continue;
        }
        uint8_t metaType = 0;
        if (status == 0xFF) {
            if (track.Left() == 0)
                return "a MIDI meta event runs past the end of its track";
            metaType = track.Byte();
        } else if (status == 0xF0 || status == 0xF7) {
            // These events end the reuse of a status, so the next channel event must bring its
            // own; a meta event leaves running as it was.
            running = 0;
        } else {
            return "a MIDI track holds an event of an unknown kind";
        }
        uint32_t length = 0;
        // This comparison is what allows the Skip below to move by a length taken from the file.
        if (!track.Quantity(length) || length > track.Left())
            return "a MIDI event runs past the end of its track";
        // A tempo is a three-byte value. Other meta events may have any length that fits in the
        // track.
        if (metaType == 0x51 && length < 3)
            return "a MIDI tempo event is too short";
        track.Skip(length);
    }
    return QByteArray();
}

// Checks a Standard MIDI File that fills all of song.
QByteArray StandardFileFault(Bytes song) {
    // The header must come first, so that tracksClaimed is known before the first track is met.
    if (!song.Is("MThd"))
        return "it is not a Standard MIDI File";
    unsigned tracksClaimed = 0;
    unsigned tracksFound = 0;
    bool header = false;
    while (song.Left() > 0) {
        if (song.Left() < 8)
            return "the file ends inside a chunk header";
        const bool isHeader = song.Is("MThd");
        const bool isTrack = song.Is("MTrk");
        song.Skip(4);
        const uint32_t length = song.BigEndian(4);
        if (length > song.Left())
            return "a chunk runs past the end of the file";
        // The chunk gets a stretch of its own and song moves past it at once. Extra bytes in a
        // long header and chunks of unknown kinds are thus passed over whole.
        Bytes chunk(song.At(), length);
        song.Skip(length);
        if (isHeader) {
            if (header)
                return "it holds a second MIDI header";
            header = true;
            if (length < 6)
                return "its MIDI header is too short";
            const uint32_t format = chunk.BigEndian(2);
            tracksClaimed = chunk.BigEndian(2);
            const uint32_t division = chunk.BigEndian(2);
            if (format > 1)
                return "it is a MIDI file of format " + QByteArray::number(format) +
                       ", which is not played";
            if (tracksClaimed == 0)
                return "its MIDI header names no track";
            if (format == 0 && tracksClaimed != 1)
                return "its MIDI header names " + QByteArray::number(tracksClaimed) +
                       " tracks for a single-track file";
            if (division == 0)
                return "its MIDI time division is 0";
            if (division & 0x8000)
                return "it counts MIDI time in SMPTE frames, which is not played";
        } else if (isTrack && ++tracksFound <= tracksClaimed) {
            // Tracks beyond the header's count are never parsed, so only these are checked.
            if (QByteArray fault = TrackFault(chunk); !fault.isEmpty())
                return fault;
        }
    }
    // Only too few tracks are a fault; more than the header names are accepted.
    if (tracksFound < tracksClaimed)
        return "its MIDI header names " + QByteArray::number(tracksClaimed) +
               " tracks, but the file holds " + QByteArray::number(tracksFound);
    return QByteArray();
}

// Checks a RIFF RMID file: its chunks up to the "data" chunk, then the song inside that.
QByteArray RiffFault(Bytes file) {
    // Relies on the caller having seen at least 12 bytes, which cover the tag, the length and the
    // form type.
    file.Skip(4);
    const uint32_t riffLength = file.LittleEndian32();
    if (riffLength > file.Left())
        return "a chunk runs past the end of the file";
    // The RIFF length counts from the form type on, so it must hold at least those four bytes.
    if (riffLength < 4)
        return "it is a RIFF MIDI file without MIDI data";
    Bytes riff(file.At(), riffLength);
    riff.Skip(4); // "RMID"
    // Fewer than eight bytes cannot hold a chunk header, so such a remainder ends the search.
    while (riff.Left() >= 8) {
        const bool isData = riff.Is("data");
        riff.Skip(4);
        const uint32_t length = riff.LittleEndian32();
        if (length > riff.Left())
            return "a chunk runs past the end of the file";
        // The first "data" chunk decides the result; whatever follows it is not looked at.
        if (isData)
            return StandardFileFault(Bytes(riff.At(), length));
        riff.Skip(length);
    }
    return "it is a RIFF MIDI file without MIDI data";
}

[[noreturn]] void Refuse(const QByteArray& path, const QByteArray& why) {
    throw EMCIDeviceError("Cannot open \"" + path.toStdString() + "\": " + why.toStdString());
}

} // namespace

QByteArray MidiStructureFault(const QByteArray& song) {
    Bytes bytes(reinterpret_cast<const uint8_t*>(song.constData()),
                static_cast<size_t>(song.size()));
    // The length test comes first because the comparison reads bytes 8 to 11.
    if (bytes.Left() >= 12 && bytes.Is("RIFF") && std::memcmp(song.constData() + 8, "RMID", 4) == 0)
        return RiffFault(bytes);
    return StandardFileFault(bytes);
}

QByteArray ReadCheckedMidiFile(const MediaFile& file) {
    // Tested before the buffer is allocated, so the size of the file cannot demand more memory
    // than the limit.
    if (file.Size() > kLargestMidiFile)
        Refuse(file.Path(), "a MIDI file of more than 64 MB is not played");
    // One byte more than the file's size is asked for, to tell a file that grew meanwhile.
    QByteArray song(static_cast<qsizetype>(file.Size() + 1), Qt::Uninitialized);
    const qint64 size = file.ReadAt(0, song.data(), song.size());
    if (size < 0)
        Refuse(file.Path(), std::strerror(errno));
    // For a file of 1000 bytes, 1001 are asked for: getting all of them means it grew. If only 990
    // arrive, the song is cut to 990 and checked as it stands.
    if (size > file.Size())
        Refuse(file.Path(), "the file grew while it was read");
    song.resize(size);
    if (const QByteArray fault = MidiStructureFault(song); !fault.isEmpty())
        Refuse(file.Path(), fault);
    // The caller gets the very bytes that were checked, so a later change to the file does not
    // affect them.
    return song;
}
