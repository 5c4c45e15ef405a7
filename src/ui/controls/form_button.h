#pragma once

#include <QPushButton>

namespace ordel {

// The push button of the program's forms (form::button). No dialog of the
// program has a default button, so that Enter in a text box presses
// nothing: Qt's auto-default stays off, since a dialog would make its first
// auto-default button the default one. A button that has the focus still
// clicks on Return and on the keypad's Enter as on Space, as desktop users
// expect, once per press (ButtonKeys).
class FormButton : public QPushButton {
    Q_OBJECT
public:
    explicit FormButton(QWidget* parent = nullptr);
    explicit FormButton(const QString& text, QWidget* parent = nullptr);
};

} // namespace ordel
