#include "platform/media/PlaybinFile.h"

#include "platform/media/MediaFile.h"
#include "platform/media/MediaFileSource.h"

namespace {

// The playbin's data: the file handed over last.
constexpr const char* kHandedFile = "yarvik-handed-file";

} // namespace

void HandFileToPlaybin(GstElement* playbin, std::shared_ptr<const MediaFile> file) {
    RegisterMediaFileSource();
    const QByteArray uri = MediaFileUri(*file);
    g_object_set_data_full(
        G_OBJECT(playbin), kHandedFile, new std::shared_ptr<const MediaFile>(std::move(file)),
        [](gpointer data) { delete static_cast<std::shared_ptr<const MediaFile>*>(data); });
    g_object_set(playbin, "uri", uri.constData(), nullptr);
}
