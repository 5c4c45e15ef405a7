#pragma once

#include <QComboBox>

namespace ordel {

// A drop-down list that shows its selection like any other but takes no
// choice from the user: only the program selects its entries (the PC port
// and its settings, which the hardware search finds).
//
// An entry's text may be longer than the box (a port with its device path):
// the box then shows the first of the entry's shorter texts (a QStringList
// in kShortTextRole, longest first) that fits, else the last one cut with
// "...", and the whole text stays in the list and in the box's tooltip (the
// entry's Qt::ToolTipRole).
class LockedComboBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kShortTextRole = Qt::UserRole + 2;

    explicit LockedComboBox(QWidget* parent = nullptr);

    void showPopup() override;

    // What the closed box shows of the selected entry.
    QString shownText() const;
    // The width the box has for that text.
    int textWidth() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showCurrentToolTip();
};

} // namespace ordel
