// The structure check of MIDI files: what it lets through to the MIDI parser and the reason it
// gives for each kind of lie in a file.
#include "platform/media/MidiFileCheck.h"
#include "ScratchFolder.h"
#include "platform/Errors.h"
#include "platform/media/MediaFile.h"

#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace {

// Builds MIDI songs byte by byte, mostly broken ones, and compares the reason the structure check
// gives with the expected words. The small builders nest: numbers go into chunks, chunks into
// songs, and a song may go into a RIFF file. MIDI numbers are stored with the high byte first and
// RIFF sizes with the low byte first, so each format has its own number writer. One table drives
// the check on bytes in memory; a second test sends files on disk through the reader, which throws
// the same reason with the path in front.
QByteArray Big(uint32_t value, int bytes) {
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

// The low byte comes first: 1000 is 0x3E8 and becomes E8 03 00 00.
QByteArray Little32(uint32_t value) {
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

// The length counts the body alone, not the 8 bytes of type and length. It is taken from the body,
// so a case that lies about a length has to write its chunk by hand.
QByteArray Chunk(const char* type, const QByteArray& body) {
    return type + Big(static_cast<uint32_t>(body.size()), 4) + body;
}

// Three 16-bit fields make a body of 6 bytes. A larger argument loses its high bits here, so 65535
// is the largest track count a case can name.
QByteArray Header(uint32_t format, uint32_t tracks, uint32_t division) {
    return Chunk("MThd", Big(format, 2) + Big(tracks, 2) + Big(division, 2));
}

QByteArray Track(const QByteArray& events) {
    return Chunk("MTrk", events);
}

// RIFF pads a chunk of odd length with a zero byte, which is not added here. The bodies used are
// even: "INFO" has 4 bytes and kGood has 70.
QByteArray RiffChunk(const char* type, const QByteArray& body) {
    return type + Little32(static_cast<uint32_t>(body.size())) + body;
}

// The outer size includes the 4 bytes of "RMID", so an empty list of chunks gives a size of 4.
QByteArray Riff(const QByteArray& chunks) {
    const QByteArray body = "RMID" + chunks;
    return "RIFF" + Little32(static_cast<uint32_t>(body.size())) + body;
}

// A track of every kind of event: tempo and name metas, a system exclusive message, a program
// change (one data byte), note on and off, a note reusing the running status after a meta
// event, and the end of the track.
const QByteArray kEvents = QByteArray::fromHex("00FF510307A120"
                                               "00FF030454756E65"
                                               "00F003431209"
                                               "00C005"
                                               "00903C64"
                                               "60803C00"
                                               "00FF0100"
                                               "003E64"
                                               "8100803E00"
                                               "00FF2F00");

// 14 bytes of header, 8 of track header and 48 of events. Several faulty cases append to this
// song, so it must itself pass or they would fail for another reason.
const QByteArray kGood = Header(0, 1, 96) + Track(kEvents);

// The name is printed when a case fails; the fault is compared word for word, so a reworded
// message needs a change here too.
struct Case {
    const char* what;
    QByteArray song;
    const char* fault; // "" when the song passes
};

// The standard fixes the output of mt19937 for a given seed, so the bytes are the same in every
// run. The fault expected of the random tracks depends on that; another seed or length may meet a
// different fault first.
QByteArray RandomBytes(int count, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>(random() & 0xFF);
    return bytes;
}

TEST(MidiFileCheck, PassesWholeSongsAndNamesEachLie) {
    const QByteArray track = Track(kEvents);
    // Each faulty song is meant to hold one lie, with its other lengths and counts right. Close
    // pairs mark the borders: the delta time 81 at the track's end still announces another byte
    // and is broken, while 00 there is complete but has no event after it. Likewise a meta event
    // keeps the running status, as kEvents shows with 003E64, but a system exclusive message ends
    // it. A text event of length 7F claims 127 bytes where one is left.
    const Case cases[] = {
        {"format 0", kGood, ""},
        {"format 1 with an unknown chunk, and a track beyond the count that is never parsed",
         Header(1, 2, 480) + track + Chunk("XFIH", "any") + track + Track("\xF4\x01"), ""},
        {"an empty track", Header(0, 1, 96) + Track(""), ""},
        {"a song inside a RIFF RMID file",
         Riff(RiffChunk("LIST", "INFO") + RiffChunk("data", kGood)), ""},
        {"no MIDI header", "RIFFxxxxWAVEfmt " + kGood, "it is not a Standard MIDI File"},
        {"a header of 4 bytes", Chunk("MThd", Big(0, 2) + Big(1, 2)) + track,
         "its MIDI header is too short"},
        {"65535 tracks and one chunk of 0xFFFFFFFF bytes",
         Header(1, 65535, 96) + "MTrk" + Big(0xFFFFFFFF, 4) + kEvents,
         "a chunk runs past the end of the file"},
        {"65535 tracks and one track", Header(1, 65535, 96) + track,
         "its MIDI header names 65535 tracks, but the file holds 1"},
        {"no track named", Header(1, 0, 96), "its MIDI header names no track"},
        {"two tracks in format 0", Header(0, 2, 96) + track + track,
         "its MIDI header names 2 tracks for a single-track file"},
        {"format 2", Header(2, 1, 96) + track,
         "it is a MIDI file of format 2, which is not played"},
        {"division 0", Header(0, 1, 0) + track, "its MIDI time division is 0"},
        {"SMPTE time", Header(0, 1, 0xE728) + track,
         "it counts MIDI time in SMPTE frames, which is not played"},
        {"a second header", kGood + Header(0, 1, 96), "it holds a second MIDI header"},
        {"three bytes after the last chunk", kGood + "abc", "the file ends inside a chunk header"},
        {"four tracks of random bytes",
         Header(1, 4, 96) + Track(RandomBytes(1000, 1)) + Track(RandomBytes(1000, 2)) +
             Track(RandomBytes(1000, 3)) + Track(RandomBytes(1000, 4)),
         "a MIDI event holds a status byte where its data belongs"},
        {"running status first", Header(0, 1, 96) + Track(QByteArray::fromHex("003C64")),
         "a MIDI event reuses a status that no event before it set"},
        {"running status after a system exclusive message",
         Header(0, 1, 96) + Track(QByteArray::fromHex("00903C6400F001F7003C00")),
         "a MIDI event reuses a status that no event before it set"},
        {"a status byte as note data", Header(0, 1, 96) + Track(QByteArray::fromHex("00903C90")),
         "a MIDI event holds a status byte where its data belongs"},
        {"a note cut by the track's end", Header(0, 1, 96) + Track(QByteArray::fromHex("00903C")),
         "a MIDI event runs past the end of its track"},
        {"a meta event longer than its track",
         Header(0, 1, 96) + Track(QByteArray::fromHex("00FF017F41")),
         "a MIDI event runs past the end of its track"},
        {"a meta event without its type", Header(0, 1, 96) + Track(QByteArray::fromHex("00FF")),
         "a MIDI meta event runs past the end of its track"},
        {"a tempo of one byte", Header(0, 1, 96) + Track(QByteArray::fromHex("00FF510107")),
         "a MIDI tempo event is too short"},
        {"an event of no known kind", Header(0, 1, 96) + Track(QByteArray::fromHex("00F4")),
         "a MIDI track holds an event of an unknown kind"},
        {"a delta time of five bytes", Header(0, 1, 96) + Track(QByteArray::fromHex("8181818100")),
         "a MIDI track holds a broken delta time"},
        {"a delta time without its event",
         Header(0, 1, 96) + Track(QByteArray::fromHex("00C00581")),
         "a MIDI track holds a broken delta time"},
        {"a delta time at the very end", Header(0, 1, 96) + Track(QByteArray::fromHex("00C00500")),
         "a MIDI track ends between a delta time and its event"},
        {"a RIFF data chunk longer than the file",
         Riff("data" + Little32(static_cast<uint32_t>(kGood.size() + 1)) + kGood),
         "a chunk runs past the end of the file"},
        {"a RIFF size longer than the file", "RIFF" + Little32(1000) + "RMID",
         "a chunk runs past the end of the file"},
        {"a RIFF MIDI file without data", Riff(RiffChunk("LIST", "INFO")),
         "it is a RIFF MIDI file without MIDI data"},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure. An empty result
    // turns into "", which is how a passing song is written in the table.
    for (const Case& c : cases)
        EXPECT_EQ(MidiStructureFault(c.song).toStdString(), c.fault) << c.what;
}

TEST(MidiFileCheck, ReadsACheckedFileWholeAndRefusesOthersWithTheirReason) {
    ScratchFolder folder;
    // The comparison with kGood shows that the reader hands back the whole file, header included,
    // and not just its events.
    EXPECT_EQ(ReadCheckedMidiFile(*MediaFile::Open(folder.Write("good.mid", kGood))), kGood);

    // The same lie as in the table, now on disk, to see how the reason reaches the caller. The
    // path is kept because the message quotes it.
    const QByteArray lying = folder.Write("lying.mid", Header(1, 65535, 96) + Track(kEvents));
    // Caught by hand because EXPECT_THROW checks just the type, and here the text matters.
    try {
        ReadCheckedMidiFile(*MediaFile::Open(lying));
        // Reached only when nothing was thrown; without it the test would pass silently in that
        // case.
        ADD_FAILURE() << "a lying file was read";
    } catch (const EMCIDeviceError& error) {
        // The reason follows the quoted path unchanged, so the table's wording is also what this
        // error carries.
        EXPECT_EQ(std::string(error.what()),
                  "Cannot open \"" + lying.toStdString() +
                      "\": its MIDI header names 65535 tracks, but the file holds 1");
    }

    // A sparse file beyond the limit is refused by its size, without being read.
    const QByteArray huge = folder.Write("huge.mid", kGood);
    // Growing the file by truncate adds a hole that takes no disk space. The size is one byte over
    // the limit, the smallest that must be refused. ASSERT, because after a failed truncate the
    // file would still be the good song and the next check would mislead.
    ASSERT_EQ(::truncate(huge.constData(), kLargestMidiFile + 1), 0);
    EXPECT_THROW(ReadCheckedMidiFile(*MediaFile::Open(huge)), EMCIDeviceError);
}

} // namespace
