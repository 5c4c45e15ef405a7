#pragma once

#include <QIcon>
#include <QPixmap>

namespace ordel::terminal_pictures {

// The pictures of the test terminal's port buttons, drawn by the program.

// Open the port: plug and socket joined.
QIcon openPort();
// Close the port: plug and socket apart.
QIcon closePort();
// Empty the port and its views: a broom over a line of bytes.
QIcon purgePort();
// Beside a closed port's lists: a small red dot with a white bar.
QPixmap portClosed(int size);

} // namespace ordel::terminal_pictures
