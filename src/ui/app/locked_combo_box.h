#pragma once

#include <QComboBox>

namespace ordel {

// A drop-down list that shows its selection like any other but takes no
// choice from the user: only the program selects its entries (the PC port
// and its settings, which the hardware search finds).
class LockedComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit LockedComboBox(QWidget* parent = nullptr);

    void showPopup() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace ordel
