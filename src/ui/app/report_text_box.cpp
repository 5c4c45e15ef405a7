/*
 * Builds the report viewer: read-only, no wrapping, both scroll bars always on, and a 9.75-point
 * font chosen from a list of families in order.
 */
#include "app/report_text_box.h"

#include <QPlainTextEdit>

namespace ordel {

QPlainTextEdit* makeReportTextBox(QWidget* parent, const QString& name)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font = box->font();
    // The widget's own family closes the list, so it is used when none of the named families is
    // installed.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans"), font.family()});
    font.setPointSizeF(9.75);
    box->setFont(font);
    return box;
}

} // namespace ordel
