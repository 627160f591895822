#pragma once
// The text of a byte string as far as a box can show it. Rows are UTF-8 bytes of any length
// (a playlist line may be hundreds of megabytes long); decoding, measuring and drawing all of
// it for a box that shows a few dozen characters would freeze the window. Pure; any thread.
#include <QByteArrayView>
#include <QString>

// The first maxBytes bytes decoded, cut back to a whole character.
QString LeadingText(QByteArrayView bytes, qsizetype maxBytes);

// As much as a box `width` pixels wide can show: every drawn character is at least one pixel
// wide and takes at most four bytes, so no byte beyond 4 * (width + 1) can show.
QString TextForWidth(QByteArrayView bytes, int width);
