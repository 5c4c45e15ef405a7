#pragma once

#include "controls/ole_color.h"

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace ordel {

// Where the pointer counts as inside an icon tile, and which hover events a
// move raises. The tile notices leaving only by a move in its box's margin.
class IconTileHover {
public:
    enum Event { MoveInside, MoveOver, MoveOutside };

    static bool insideBox(int x, int y) { return x >= 8 && x <= 65 && y >= 8 && y <= 54; }

    QList<Event> moveOverBox(int x, int y);
    QList<Event> moveOverCaption();
    bool hovering() const { return hovering_; }

private:
    bool hovering_ = false;
};

// Icon tile: a 32 x 32 icon above a one-line caption on a white area in a
// thin rounded frame, with an orange rounded highlight over the whole tile
// while Selected. Setters compare first; a change (other than LongData) is
// reported through PropertyChanged. Dragging tiles is the host's business.
class IconTbn : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
    Q_PROPERTY(quint32 TextBackColor READ TextBackColor WRITE setTextBackColor)
    Q_PROPERTY(quint32 TextForeColor READ TextForeColor WRITE setTextForeColor)
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(bool Selected READ Selected WRITE setSelected)
    Q_PROPERTY(qint32 LongData READ LongData WRITE setLongData)

public:
    static constexpr OleColor kSelectPen = 0x31B5FF;
    static constexpr OleColor kSelectFill = 0x9CDEFF;
    static constexpr OleColor kFramePen = 0xB99D7F;
    static constexpr OleColor kFrameFill = 0xFAFAFA;

    explicit IconTbn(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {77, 73}; }

    QString Text() const;
    void setText(const QString& text);
    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    OleColor TextBackColor() const { return textBackColor_; }
    void setTextBackColor(OleColor colour);
    OleColor TextForeColor() const { return textForeColor_; }
    void setTextForeColor(OleColor colour);
    OleColor BorderColor() const { return borderColor_; }
    void setBorderColor(OleColor colour);
    bool Selected() const { return selected_; }
    void setSelected(bool on);
    // Kept as decimal text; 0 when empty or not a number.
    qint32 LongData() const;
    void setLongData(qint32 value);

    void Refresh();

    bool hovering() const { return hover_.hovering(); }
    // The box's retained drawing (73 x 69).
    const QPixmap& boxPicture() const { return surface_; }
    QWidget* box() const;
    QLabel* caption() const { return lblText1_; }

signals:
    void Click();
    void DblClick();
    void MoveInside();
    void MoveOver();
    void MoveOutside();
    void PropertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void raiseHover(const QList<IconTileHover::Event>& events);

    QWidget* picHoldSelect_ = nullptr;
    QLabel* img_ = nullptr;
    QWidget* shape1_ = nullptr;
    QLabel* lblText1_ = nullptr;
    QPixmap surface_;
    QPixmap picture_;
    OleColor textBackColor_ = 0xFFFFFF;
    OleColor textForeColor_ = 0x000000;
    OleColor borderColor_ = kFrameFill;
    bool selected_ = false;
    QString longData_;
    IconTileHover hover_;
    bool releaseEndsDoubleClick_ = false;
};

} // namespace ordel
