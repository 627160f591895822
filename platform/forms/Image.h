#pragma once
// A picture control: shows its picture at its top-left corner and takes the picture's size.
#include "platform/forms/Control.h"

#include <QImage>

class TImage : public TControl {
    Q_OBJECT
  public:
    explicit TImage(QWidget* parent);
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};
