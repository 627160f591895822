#include "ui/SkinRegion.h"
#include "platform/forms/Form.h"

// Placeholder bodies, replaced as the handlers are built.
std::optional<QRegion> CreateSkinRegion(const QImage&) {
    return std::nullopt;
}
void ShapeFromSkin(TForm&, const QImage&) {}
