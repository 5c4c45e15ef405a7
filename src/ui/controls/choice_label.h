#pragma once

#include <QLabel>

namespace ordel {

// A label that stands for one of a few choices, of which the form marks the
// chosen one itself. A click of the left button chooses it; so does Space
// once the label is reached with Tab (a click leaves the focus where it is,
// and the label looks as before until the keyboard brings the focus to it,
// when it shows a dotted focus frame in black or white, whichever contrasts
// more with its fill). Assistive technology learns it as a radio
// button, checked while it is the chosen one, that its press action chooses
// (installAccessibleControls).
class ChoiceLabel : public QLabel {
    Q_OBJECT
public:
    explicit ChoiceLabel(QWidget* parent = nullptr);

    bool isChecked() const { return checked_; }
    // Whether the label is the chosen one; a change is announced to
    // assistive technology. Choosing the label does not set it: the form
    // does, when it takes the choice.
    void setChecked(bool checked);
    // Chooses the label, as a click does.
    void choose();

signals:
    void chosen();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool checked_ = false;
};

} // namespace ordel
