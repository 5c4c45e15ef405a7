#include "app/placeholder_window.h"
#include "base/app_identity.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ordel::initApplicationIdentity();
    ordel::PlaceholderWindow window;
    window.show();
    return app.exec();
}
