#include "controls/form_building.h"

#include "controls/twips.h"

#include <QLabel>
#include <QPushButton>

namespace ordel::form {

void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

QString itemName(const char* name, int item)
{
    return QString::fromLatin1(name) + u'_' + QString::number(item);
}

QLabel* label(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = make<QLabel>(parent, name);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = make<QPushButton>(parent, name);
    b->setText(text);
    b->setAutoDefault(false);
    return b;
}

QLabel* heading(QWidget* parent, const QString& name, const QString& text)
{
    QLabel* l = label(parent, name, text);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    l->setFont(font);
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

} // namespace ordel::form
