#pragma once
// A picture control: shows its picture at its top-left corner and takes the picture's size. The
// picture may come with a twin drawn at twice the size, which is painted instead wherever a
// window pixel has more than one device pixel.
#include "platform/forms/Control.h"

#include <QImage>

class TImage : public TControl {
    Q_OBJECT
  public:
    explicit TImage(QWidget* parent);
    const QImage& Picture() const { return picture_; }
    const QImage& Picture2x() const { return picture2x_; }
    void SetPicture(const QImage& picture, const QImage& picture2x = QImage());
    // Loads a resource picture and its "@2x" twin, when there is one.
    void LoadPicture(const QString& path);
    // The picture's key colour is cut away from its window, so scaling must not blend it into
    // the pixels that stay.
    void SetKeyed(bool keyed);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
    QImage picture2x_;
    bool keyed_ = false;
    // The picture as last painted at a ratio above 1, and that ratio.
    QImage atRatio_;
    double ratio_ = 0;
};
