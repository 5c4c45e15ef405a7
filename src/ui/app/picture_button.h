#pragma once

#include <QAbstractButton>

namespace ordel {

// A push button with a picture above its caption; the caption wraps at word
// boundaries to the button's width, as long captions of translated texts
// need. Space, Return and Enter press it as they do a form's button.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ordel
