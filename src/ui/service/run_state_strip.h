#pragma once

#include <QWidget>
#include <array>

namespace ordel {

// The customer variant's 32 macro run states as a row of coloured squares
// of 21 x 21 pixels in groups of five: "0" green (not run), "1" red (run),
// "2" yellow (running). Reports presses and moves of the mouse with their
// pixel position; squareAt() names the square there.
class RunStateStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSquares = 32;
    static constexpr int kSquareSize = 21;

    explicit RunStateStrip(QWidget* parent = nullptr);

    // The left edge of square i (0-31) in pixels.
    static int squareLeft(int i);
    // The first square whose columns Left..Left+21 hold x, for points with
    // y below 22; -1 elsewhere.
    static int squareAt(int x, int y);

    // The state character of square i ('0', '1' or '2').
    void setState(int i, char state);
    char state(int i) const { return states_[static_cast<std::size_t>(i)]; }
    // The fill colour a state is shown in.
    static QColor stateColour(char state);

signals:
    void pressed(int x, int y);
    void moved(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::array<char, kSquares> states_{};
};

} // namespace ordel
