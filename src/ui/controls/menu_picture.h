#pragma once

#include <QLabel>
#include <QPointer>

class QMenu;

namespace ordel {

// A picture that opens a menu, as a menu button does (the main window's
// language flag). A click of the left button opens the menu where it was
// given and leaves the keyboard's focus where it is. Tab reaches the picture,
// which then shows a dotted frame of black and white along its edge: the
// picture and what lies round it have many colours, and none hides both inks.
// Space, Return and Enter open the menu below the picture with its first
// entry marked, so that the arrow keys go on from there, Return takes an
// entry and Escape closes the menu, leaving the focus on the picture. One
// press opens it once, as the key comes up (ButtonKeys): a held key's
// repeats never reach the open menu. Assistive technology learns it as a
// menu button with a pop-up, expanded while its menu is open, whose press
// opens the menu (installAccessibleControls); the menu itself is a QMenu, so
// its entries are menu items.
class MenuPicture : public QLabel {
    Q_OBJECT
public:
    explicit MenuPicture(QWidget* parent = nullptr);

    void setMenu(QMenu* menu);
    QMenu* menu() const;
    bool isMenuOpen() const;

    // Opens the menu below the picture with its first entry marked, as the
    // keys do.
    void showMenu();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QMenu> menu_;
};

} // namespace ordel
