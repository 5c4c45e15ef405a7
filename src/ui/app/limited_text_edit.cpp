#include "app/limited_text_edit.h"

#include "base/cp1252.h"

#include <QTextCursor>
#include <QTextDocument>

namespace ordel {

LimitedTextEdit::LimitedTextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
    // Tab moves on, as from every other control; the stored text has no use
    // for tab characters.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &LimitedTextEdit::limitText);
}

void LimitedTextEdit::setMaxBytes(int bytes)
{
    maxBytes_ = bytes;
    limitText();
}

int LimitedTextEdit::storedSize(const QString& text)
{
    return int(text.size() + text.count(u'\n'));
}

void LimitedTextEdit::limitText()
{
    if (limiting_)
        return;
    limiting_ = true;

    // Characters the stored text cannot hold; a surrogate pair is one.
    QString text = toPlainText();
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        qsizetype begin = i;
        if (text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())
            begin = i - 1;
        if (begin == i && isCp1252(QString(text.at(i))))
            continue;
        QTextCursor edit(document());
        edit.setPosition(int(begin));
        edit.setPosition(int(i + 1), QTextCursor::KeepAnchor);
        edit.insertText(QStringLiteral("?"));
        i = begin;
    }

    // What does not fit is taken off the end of what was just inserted: the
    // text right before the cursor.
    if (maxBytes_ >= 0) {
        text = toPlainText();
        int excess = storedSize(text) - maxBytes_;
        if (excess > 0) {
            const int end = textCursor().position();
            int begin = end;
            while (excess > 0 && begin > 0) {
                --begin;
                excess -= text.at(begin) == u'\n' ? 2 : 1;
            }
            QTextCursor edit(document());
            edit.setPosition(begin);
            edit.setPosition(end, QTextCursor::KeepAnchor);
            edit.removeSelectedText();
            if (excess > 0) {
                // Nothing before the cursor was left to take: the end goes.
                text = toPlainText();
                int cut = int(text.size());
                while (excess > 0 && cut > 0) {
                    --cut;
                    excess -= text.at(cut) == u'\n' ? 2 : 1;
                }
                edit.setPosition(cut);
                edit.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
                edit.removeSelectedText();
            }
        }
    }
    limiting_ = false;
}

} // namespace ordel
