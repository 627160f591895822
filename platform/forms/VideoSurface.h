#pragma once
// A widget that draws a VideoDisplay: the latest frame scaled into the display rectangle. A
// subclass paints its own background in paintEvent and then calls PaintVideo; the base class
// alone paints only the video, and while a frame covers the whole widget it is opaque, so the
// parent is not painted beneath each frame. UI thread only.
#include "platform/VideoDisplay.h"

#include <QWidget>

class QPainter;

class VideoSurface : public QWidget {
    Q_OBJECT
  public:
    explicit VideoSurface(QWidget* parent = nullptr);
    // What the media device shows here.
    VideoDisplay* Video() { return &video_; }

  protected:
    // Draws the latest frame scaled into the display rectangle; nothing without a frame.
    void PaintVideo(QPainter& painter);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The display rectangle, or the whole widget when none is set.
    QRect Target() const;
    void UpdateCover();
    void OnChanged(bool layoutChanged);

    VideoDisplay video_;
};
