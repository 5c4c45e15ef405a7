/*
 * Helpers for forms built in code. They create named child widgets, place them by design
 * coordinates in twips, and set their fonts, palettes and accessible names. The input setters
 * compare with what is already there before changing it.
 */
#include "controls/form_building.h"

#include "controls/form_button.h"
#include "controls/twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace ordel::form {

void place(QWidget* w, int left, int top, int width, int height)
{
    // Each value is converted separately, so a right or bottom edge may round differently from
    // left plus width.
    w->setGeometry(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

QString itemName(const char* name, int item)
{
    // For example, ("cmdKey", 3) gives "cmdKey_3".
    return QString::fromLatin1(name) + u'_' + QString::number(item);
}

QLabel* label(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = make<QLabel>(parent, name);
    // Plain text, so markup-like characters show as typed.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    return label(parent, QString::fromLatin1(name), text);
}

QLabel* picture(QWidget* parent, const QString& name, const QPixmap& pixmap)
{
    auto* l = make<QLabel>(parent, name);
    l->setPixmap(pixmap);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel* picture(QWidget* parent, const char* name, const QPixmap& pixmap)
{
    return picture(parent, QString::fromLatin1(name), pixmap);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text)
{
    // A FormButton is returned as a QPushButton.
    auto* b = make<FormButton>(parent, name);
    b->setText(text);
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    return button(parent, QString::fromLatin1(name), text);
}

QComboBox* dropDown(QWidget* parent, const QString& name)
{
    auto* list = make<QComboBox>(parent, name);
    list->setEditable(false);
    list->setMaxVisibleItems(16);
    return list;
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& title)
{
    auto* g = make<QGroupBox>(parent, name);
    g->setTitle(title);
    return g;
}

QLabel* heading(QWidget* parent, const QString& name, const QString& text, qreal pointSize)
{
    QLabel* l = label(parent, name, text);
    // The family is fixed and does not follow the widget's own font.
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(pointSize);
    l->setFont(font);
    // Without auto-fill the Window colour set below would not be painted.
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, colorFromOle(sysColor::DarkShadow3D));
    pal.setColor(QPalette::WindowText, colorFromOle(sysColor::Light3D));
    l->setPalette(pal);
    return l;
}

void setBold(QWidget* w, qreal pointSize)
{
    QFont font = w->font();
    font.setBold(true);
    // A size of 0 or less keeps the current size.
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    w->setFont(font);
}

void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    w->setPalette(pal);
}

void setColours(QWidget* w, const QColor& text, const QColor& back)
{
    QPalette palette = w->palette();
    // Covers the text roles of labels, text boxes and buttons alike.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    // An invalid colour leaves the background and auto-fill as they are.
    if (back.isValid()) {
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
            palette.setColor(role, back);
        w->setAutoFillBackground(true);
    }
    w->setPalette(palette);
}

void setInputColours(QWidget* input, const QColor& text, const QColor& back)
{
    if (!input)
        return;
    QPalette pal = input->palette();
    bool changed = false;
    auto set = [&](QPalette::ColorRole role, const QColor& colour) {
        if (pal.color(role) != colour) {
            pal.setColor(role, colour);
            changed = true;
        }
    };
    set(QPalette::Text, text);
    set(QPalette::ButtonText, text);
    set(QPalette::Base, back);
    set(QPalette::Button, back);
    // One palette change at most, after all four roles are compared.
    if (changed)
        input->setPalette(pal);
}

void setAccessibleName(QWidget* control, const QString& name)
{
    if (control->accessibleName() != name)
        control->setAccessibleName(name);
}

QString nameOf(const QLabel* label)
{
    QString name = label->text().trimmed();
    // "Name :" becomes "Name"; the second trim removes the blank left before the colon.
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

void nameRowControl(QWidget* control, const QString& row, const QString& what)
{
    // With an empty what, the row's name alone.
    setAccessibleName(control, what.isEmpty() ? row : row + u' ' + what);
}

QString numberedName(const QString& what, int number)
{
    // The field width is a minimum: 5 gives "05" and 123 gives "123".
    return QStringLiteral("%1 %2").arg(what).arg(number, 2, 10, QLatin1Char('0'));
}

void centreOnScreen(QWidget* window)
{
    // Without a primary screen the window stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

} // namespace ordel::form
