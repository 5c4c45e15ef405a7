/*
 * Opens an empty main window titled with the program's name, 915 by 733 pixels.
 */
#include "app/placeholder_window.h"

#include "base/app_identity.h"

namespace ordel {

PlaceholderWindow::PlaceholderWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QString::fromLatin1(kAppName));
    resize(915, 733);
}

} // namespace ordel
