#pragma once
// A picture control: shows its picture at its top-left corner and takes the picture's size. The
// picture may come with a twin drawn at twice the size, which is painted instead wherever a
// window pixel has more than one device pixel. A resource picture's twin is read the first
// time it is needed, so a screen at one device pixel per window pixel never decodes it.
#include "platform/forms/Control.h"

#include <QImage>

class TImage : public TControl {
    Q_OBJECT
  public:
    explicit TImage(QWidget* parent);
    const QImage& Picture() const { return picture_; }
    const QImage& Picture2x() const;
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
    // The twin, or until it is read, the resource it is read from (empty once read or when
    // the twin was given).
    mutable QImage picture2x_;
    mutable QString twinPath_;
    bool keyed_ = false;
    // The picture as last painted at a ratio above 1, that ratio, and whether its key colour was
    // cleared to transparent.
    QImage atRatio_;
    double ratio_ = 0;
    bool atRatioCleared_ = false;
    // The picture with its key colour transparent, once painted so.
    QImage keyCleared_;
};
