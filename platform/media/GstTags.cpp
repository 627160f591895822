/*
 * Copies text, list and number tags into TMediaTags and picks a cover sample. Each field is
 * overwritten only by a usable value, so successive tag lists add up and an empty one erases
 * nothing. Strings and samples are borrowed from the list, so nothing is freed here.
 */
#include "platform/media/GstTags.h"

#include <gst/tag/tag.h>

#include <algorithm>
#include <climits>

namespace {

QString Text(const gchar* text) {
    // The cut counts UTF-16 units, so it can split a surrogate pair; a high half left at the end
    // is dropped too.
    QString value = QString::fromUtf8(text).left(kTagTextLimit);
    if (!value.isEmpty() && value.back().isHighSurrogate())
        value.chop(1);
    return value;
}

void TakeText(const GstTagList* list, const char* tag, QString& into) {
    const gchar* text = nullptr;
    if (gst_tag_list_peek_string_index(list, tag, 0, &text) && text && *text)
        into = Text(text);
}

void TakeTexts(const GstTagList* list, const char* tag, QStringList& into) {
    // The limit applies before empty values are skipped: with 20 values, only the first 16 are
    // looked at.
    const guint count = std::min<guint>(gst_tag_list_get_tag_size(list, tag), kTagValuesLimit);
    QStringList values;
    for (guint i = 0; i < count; ++i) {
        const gchar* text = nullptr;
        if (gst_tag_list_peek_string_index(list, tag, i, &text) && text && *text)
            values << Text(text);
    }
    // A new set replaces the old one whole, so a repeated tag list does not double the names.
    if (!values.isEmpty())
        into = values;
}

} // namespace

void MergeTags(const GstTagList* list, TMediaTags& tags) {
    TakeText(list, GST_TAG_TITLE, tags.title);
    TakeTexts(list, GST_TAG_ARTIST, tags.artists);
    TakeText(list, GST_TAG_ALBUM, tags.album);
    TakeTexts(list, GST_TAG_ALBUM_ARTIST, tags.albumArtists);
    guint number = 0;
    // Zero counts as no number, and the clamp keeps the unsigned value from turning negative.
    if (gst_tag_list_get_uint(list, GST_TAG_TRACK_NUMBER, &number) && number > 0)
        tags.trackNumber = static_cast<int>(std::min<guint>(number, INT_MAX));
}

GstSample* CoverSample(const GstTagList* list) {
    GstSample* first = nullptr;
    for (guint i = 0;; ++i) {
        const GValue* value = gst_tag_list_get_value_index(list, GST_TAG_IMAGE, i);
        if (!value)
            break;
        if (!GST_VALUE_HOLDS_SAMPLE(value))
            continue;
        GstSample* sample = gst_value_get_sample(value);
        if (!sample || !gst_sample_get_buffer(sample))
            continue;
        // Remembered only as the fallback; the search goes on, since a front cover may come later
        // in the list.
        if (!first)
            first = sample;
        const GstStructure* info = gst_sample_get_info(sample);
        gint kind = GST_TAG_IMAGE_TYPE_UNDEFINED;
        if (info && gst_structure_get_enum(info, "image-type", GST_TYPE_TAG_IMAGE_TYPE, &kind) &&
            kind == GST_TAG_IMAGE_TYPE_FRONT_COVER)
            return sample;
    }
    return first;
}
