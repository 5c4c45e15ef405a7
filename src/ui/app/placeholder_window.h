#pragma once

#include <QMainWindow>

namespace ordel {

// Stands in for the main window until that window is built: an empty frame
// with the program's title.
class PlaceholderWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PlaceholderWindow(QWidget* parent = nullptr);
};

} // namespace ordel
