/*
 * Implements a GStreamer source element whose bytes come from a MediaFile that is already open.
 * SetUri turns the descriptor number in a URI into a shared reference, Start refuses to run
 * without one, and Fill reads at whatever offset the base class asks for. That reference is the
 * state the callbacks share, so readers take their own copy through FileOf under the object lock.
 * MediaFileUri writes the form that SetUri parses, so the two must change together.
 */
#include "platform/media/MediaFileSource.h"

#include "platform/media/MediaFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <gst/base/gstbasesrc.h>
#include <mutex>

namespace {

constexpr const char* kScheme = "yarvikfd";

// GObject allocates this as plain memory and runs no C++ constructor or destructor. The shared
// pointer is therefore held through a raw pointer that InstanceInit, SetUri and Finalize manage by
// hand. The parent must stay the first member, since GStreamer uses the same address as a
// GstBaseSrc.
struct Source {
    GstBaseSrc parent;
    // Null until a URI names a file; guarded by the object lock.
    std::shared_ptr<const MediaFile>* file;
};

struct SourceClass {
    GstBaseSrcClass parent;
};

GstBaseSrcClass* parentClass = nullptr;

// The cast is unchecked, so the caller must already know that object is of this type.
Source* AsSource(gpointer object) {
    return static_cast<Source*>(object);
}

// Returns a reference of the caller's own, so the MediaFile stays alive through a read even when
// SetUri replaces the element's reference after the lock is released.
std::shared_ptr<const MediaFile> FileOf(Source* source) {
    GST_OBJECT_LOCK(source);
    std::shared_ptr<const MediaFile> file = source->file ? *source->file : nullptr;
    GST_OBJECT_UNLOCK(source);
    return file;
}

// Runs once the last reference to the element is gone, so no lock is needed. The field goes first,
// because the parent's finalize must come last; deleting null is harmless when no URI was ever
// set.
void Finalize(GObject* object) {
    delete AsSource(object)->file;
    G_OBJECT_CLASS(parentClass)->finalize(object);
}

// Without a file the start fails here and posts an error, before any read is asked for.
gboolean Start(GstBaseSrc* base) {
    if (FileOf(AsSource(base)))
        return TRUE;
    GST_ELEMENT_ERROR(base, RESOURCE, NOT_FOUND, ("No media file was given."), (nullptr));
    return FALSE;
}

gboolean IsSeekable(GstBaseSrc*) {
    return TRUE;
}

gboolean GetSize(GstBaseSrc* base, guint64* size) {
    const auto file = FileOf(AsSource(base));
    if (!file)
        return FALSE;
    *size = static_cast<guint64>(file->Size());
    return TRUE;
}

// Reads up to length bytes at offset into the buffer the base class supplies. A short read is not
// an error: the buffer is cut to the bytes that arrived. With 1000 bytes read at offset 4096, it
// is marked as 4096 to 5096.
GstFlowReturn Fill(GstBaseSrc* base, guint64 offset, guint length, GstBuffer* buffer) {
    const auto file = FileOf(AsSource(base));
    if (!file)
        return GST_FLOW_ERROR;
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_WRITE))
        return GST_FLOW_ERROR;
    const qint64 count =
        file->ReadAt(static_cast<qint64>(offset), reinterpret_cast<char*>(map.data),
                     std::min<qint64>(length, static_cast<qint64>(map.size)));
    // Saved at once, since unmapping the buffer may change errno before the message is built.
    const int error = errno;
    gst_buffer_unmap(buffer, &map);
    if (count < 0) {
        GST_ELEMENT_ERROR(base, RESOURCE, READ, (nullptr),
                          ("read at %" G_GUINT64_FORMAT ": %s", offset, std::strerror(error)));
        return GST_FLOW_ERROR;
    }
    // With a length above 0, no bytes read means that offset is at or past the end of the file.
    if (count == 0)
        return GST_FLOW_EOS;
    gst_buffer_set_size(buffer, count);
    GST_BUFFER_OFFSET(buffer) = offset;
    GST_BUFFER_OFFSET_END(buffer) = offset + static_cast<guint64>(count);
    return GST_FLOW_OK;
}

// Answers the URI query from the file's path. With no file, or a path that cannot be turned into a
// URI, such as a relative one, the query goes to the base class like the other kinds.
gboolean Query(GstBaseSrc* base, GstQuery* query) {
    if (GST_QUERY_TYPE(query) == GST_QUERY_URI) {
        if (const auto file = FileOf(AsSource(base))) {
            gchar* uri = g_filename_to_uri(file->Path().constData(), nullptr, nullptr);
            if (uri) {
                gst_query_set_uri(query, uri);
                g_free(uri);
                return TRUE;
            }
        }
    }
    return parentClass->query(base, query);
}

void ClassInit(gpointer klass, gpointer) {
    // Kept so that Finalize and Query can pass on to the versions they replace.
    parentClass = static_cast<GstBaseSrcClass*>(g_type_class_peek_parent(klass));
    G_OBJECT_CLASS(klass)->finalize = Finalize;
    auto* element = GST_ELEMENT_CLASS(klass);
    gst_element_class_set_static_metadata(element, "Media file source", "Source/File",
                                          "Reads a checked media file through its descriptor",
                                          "YarvikMP");
    static GstStaticPadTemplate pad =
        GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS_ANY);
    gst_element_class_add_static_pad_template(element, &pad);
    auto* base = GST_BASE_SRC_CLASS(klass);
    base->start = Start;
    base->is_seekable = IsSeekable;
    base->get_size = GetSize;
    base->fill = Fill;
    base->query = Query;
}

void InstanceInit(GTypeInstance* instance, gpointer) {
    AsSource(instance)->file = nullptr;
}

GstURIType UriType(GType) {
    return GST_URI_SRC;
}

const gchar* const* UriProtocols(GType) {
    static const gchar* const protocols[] = {kScheme, nullptr};
    return protocols;
}

gchar* GetUri(GstURIHandler* handler) {
    const auto file = FileOf(AsSource(handler));
    // The caller frees the returned string, so it must be a copy; the QByteArray ends with this
    // statement.
    return file ? g_strdup(MediaFileUri(*file).constData()) : nullptr;
}

gboolean SetUri(GstURIHandler* handler, const gchar* uri, GError** error) {
    auto* source = AsSource(handler);
    // Above READY the streaming may already be using the current file, so a change is refused.
    if (GST_STATE(source) > GST_STATE_READY) {
        g_set_error(error, GST_URI_ERROR, GST_URI_ERROR_BAD_STATE,
                    "The file cannot change while it is read");
        return FALSE;
    }
    int fd = -1;
    char rest = 0;
    const QByteArray prefix = QByteArray(kScheme) + "://%d%c";
    std::shared_ptr<const MediaFile> file;
    if (std::sscanf(uri, prefix.constData(), &fd, &rest) == 1)
        file = MediaFile::Find(fd);
    if (!file) {
        g_set_error(error, GST_URI_ERROR, GST_URI_ERROR_BAD_REFERENCE,
                    "No media file is open as %s", uri);
        return FALSE;
    }
    // The lock spans both the delete and the new assignment, so FileOf cannot copy from a pointer
    // that was just freed.
    GST_OBJECT_LOCK(source);
    delete source->file;
    source->file = new std::shared_ptr<const MediaFile>(std::move(file));
    GST_OBJECT_UNLOCK(source);
    return TRUE;
}

void UriHandlerInit(gpointer iface, gpointer) {
    auto* handler = static_cast<GstURIHandlerInterface*>(iface);
    handler->get_type = UriType;
    handler->get_protocols = UriProtocols;
    handler->get_uri = GetUri;
    handler->set_uri = SetUri;
}

GType SourceType() {
    // A type name can be registered only once in a process; the static's initialiser runs once
    // even when several threads arrive together.
    static const GType type = [] {
        const GTypeInfo info = {
            sizeof(SourceClass), nullptr, nullptr,      ClassInit, nullptr, nullptr,
            sizeof(Source),      0,       InstanceInit, nullptr};
        const GType registered = g_type_register_static(GST_TYPE_BASE_SRC, "YarvikMediaFileSrc",
                                                        &info, static_cast<GTypeFlags>(0));
        const GInterfaceInfo handler = {UriHandlerInit, nullptr, nullptr};
        g_type_add_interface_static(registered, GST_TYPE_URI_HANDLER, &handler);
        return registered;
    }();
    return type;
}

} // namespace

void RegisterMediaFileSource() {
    static std::once_flag once;
    std::call_once(
        once, [] { gst_element_register(nullptr, "yarvikfdsrc", GST_RANK_NONE, SourceType()); });
}

QByteArray MediaFileUri(const MediaFile& file) {
    return QByteArray(kScheme) + "://" + QByteArray::number(file.Descriptor());
}

std::shared_ptr<const MediaFile> SourceMediaFile(GstElement* element) {
    // The type is checked before AsSource casts, so any element may be passed, including null.
    if (!element || !G_TYPE_CHECK_INSTANCE_TYPE(element, SourceType()))
        return nullptr;
    return FileOf(AsSource(element));
}
