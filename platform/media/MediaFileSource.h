#pragma once
// The GStreamer source element that reads a MediaFile through its descriptor: random access
// (pull mode) and seekable like a file source, named by a URI "yarvikfd://N" that playbin's
// source lookup finds it by. It holds the file open for as long as it exists, and reads no
// descriptor that MediaFile::Open did not open. Answers the URI query with the file's own
// file:// URI, so that type finding still sees its name's extension.
#include <QByteArray>
#include <gst/gst.h>
#include <memory>

class MediaFile;

// Registers the element with GStreamer, once; GStreamer is initialised. Any thread.
void RegisterMediaFileSource();
// The URI that names file to the element.
QByteArray MediaFileUri(const MediaFile& file);
// The file that element reads when it is this source with a URI set, else null.
std::shared_ptr<const MediaFile> SourceMediaFile(GstElement* element);
