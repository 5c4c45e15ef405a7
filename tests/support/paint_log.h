#pragma once

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QStringList>

namespace ordel::test {

// The texts a label showed: one entry each time it was painted.
class PaintLog : public QObject {
public:
    explicit PaintLog(QLabel* label)
        : label_(label)
    {
        label->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (label_ && watched == label_ && event->type() == QEvent::Paint)
            shown << label_->text();
        return false;
    }

    QStringList shown;

private:
    QPointer<QLabel> label_;
};

} // namespace ordel::test
