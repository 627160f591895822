#pragma once
// A GStreamer tag list read into TMediaTags, on the streaming thread that posted it. The list
// is stream data: texts are cut to kTagTextLimit characters, lists to kTagValuesLimit values.
#include "platform/media/MediaTags.h"

#include <gst/gst.h>

constexpr int kTagTextLimit = 1024;
constexpr int kTagValuesLimit = 16;

// Copies what list tells into tags; a field that list does not carry keeps its value.
void MergeTags(const GstTagList* list, TMediaTags& tags);

// The picture of list to show as the track's cover: the front cover, else the first picture;
// null when there is none. The list keeps it.
GstSample* CoverSample(const GstTagList* list);
