#pragma once

#include <QLineEdit>
#include <functional>

class QKeyEvent;

namespace ordel {

// A text box of an editor row that tells its form about key releases, a
// double-click and losing the focus, and lets the form take typed keys
// before the box handles them.
class RowLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit RowLineEdit(QWidget* parent = nullptr);

    // Called with every key press (Tab and Backtab excepted, which move the
    // focus first); true swallows the key.
    std::function<bool(QKeyEvent*)> keyPressFilter;

signals:
    // A key released in the box (auto-repeat excepted): its Qt key.
    void keyReleased(int key);
    // After the box has handled a double-click (its selection is made).
    void doubleClicked();
    // The focus moved to another control of the window.
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace ordel
