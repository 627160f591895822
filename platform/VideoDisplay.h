#pragma once
// The picture that the media device shows on a video panel: the latest frame and the rectangle,
// in the panel's pixels, that frames are scaled into. The media layer writes it and the window
// layer's panel draws it, so neither needs the other; Changed tells the panel what to repaint.
// Where the panel has a native window of its own, the panel also offers a direct output, on
// which the media layer's decoding thread puts every frame itself instead of ShowFrame.
// UI thread only.
#include <QImage>
#include <QObject>
#include <QRect>
#include <functional>
#include <memory>

class DirectVideoOutput;

class VideoDisplay : public QObject {
    Q_OBJECT
  public:
    // Replaces the shown frame with image.
    void ShowFrame(const QImage& image);
    // The rectangle that frames are scaled into; it may reach beyond the panel. An empty
    // rectangle means the whole panel.
    void SetDisplayRect(const QRect& rect);
    QRect DisplayRect() const { return displayRect_; }
    // Drops the frame, so only the panel's background shows.
    void ClearFrame();
    bool HasFrame() const { return !frame_.isNull(); }
    const QImage& Frame() const { return frame_; }
    // The panel's direct output, made on the first call, or null where frames go through
    // ShowFrame.
    std::shared_ptr<DirectVideoOutput> DirectOutput();
    // How the panel makes its direct output; without one, frames go through ShowFrame.
    void SetDirectOutputMaker(std::function<std::shared_ptr<DirectVideoOutput>()> maker);

  signals:
    // The frame changed; layoutChanged when the frame's size, its presence or the display
    // rectangle changed too, which may change what the frame covers.
    void Changed(bool layoutChanged);

  private:
    QImage frame_;
    QRect displayRect_;
    std::function<std::shared_ptr<DirectVideoOutput>()> makeDirect_;
    std::shared_ptr<DirectVideoOutput> direct_;
};
