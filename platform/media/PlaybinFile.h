#pragma once
// How a checked media file reaches playbin: the one way, for the first track of an open and for
// the next track that playbin's about-to-finish asks for alike.
#include <gst/gst.h>
#include <memory>

class MediaFile;

// Sets playbin's "uri" to file's descriptor (MediaFileSource), so that playbin reads the very
// object that MediaFile::Open checked and opens no path. playbin keeps the file open until the
// next hand-over, and its source for as long as that source exists. For a type that the file's
// first bytes tell (KnownMediaCaps), the decodebin that reads the file takes that type at once
// instead of searching the type finders. Any thread; from inside about-to-finish too.
void HandFileToPlaybin(GstElement* playbin, std::shared_ptr<const MediaFile> file);
