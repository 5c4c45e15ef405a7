/*
 * Keeps every attribute of the control in its own fields and forwards each one to a single
 * ProgressBarWindow child that fills the contents rectangle. The constructor reads the two style
 * attributes first, makes the window, then runs the remaining setters so each one pushes its value
 * into the window. Changing Smooth or Orientation rebuilds the window through RecreateBarWindow,
 * which replays the kept attributes through their setters. BorderStyle sets both the window's own
 * edge and the control's margins, and paintEvent draws a sunken frame in those margins.
 */
#include "controls/progress_bar.h"

#include <QPainter>
#include <limits>

namespace ordel {

namespace {

constexpr qint32 kClientEdge = 2;

} // namespace

ProgressBar::ProgressBar(QWidget* parent, const PropertyBag& stored)
    : QWidget(parent)
{
    // Smooth and Orientation are read before the window is made, because they fix its style at
    // creation.
    smooth_ = readProperty<bool>(stored, QStringLiteral("Smooth"), false);
    orientation_ = readProperty<qint32>(stored, QStringLiteral("Orientation"), 0);
    CreateBarWindow();
    // Making the field -1 forces setBorderStyle past its equality check, so applyBorder runs even
    // for the stored value 0, which equals the member default.
    borderStyle_ = -1;
    setBorderStyle(readProperty<qint32>(stored, QStringLiteral("BorderStyle"), 1));
    setForeColor(readProperty<quint32>(stored, QStringLiteral("ForeColor"), sysColor::Highlight));
    setBackColor(readProperty<quint32>(stored, QStringLiteral("BackColor"), sysColor::ButtonFace));
    // The setters run after CreateBarWindow, so each one reaches the window as well as its field.
    setMin(readProperty<qint32>(stored, QStringLiteral("Min"), 0));
    setMax(readProperty<qint32>(stored, QStringLiteral("Max"), 100));
    setStep(readProperty<qint32>(stored, QStringLiteral("Step"), 1));
}

ProgressBar::~ProgressBar()
{
    DestroyBarWindow();
}

PropertyBag ProgressBar::WriteProperties() const
{
    PropertyBag bag;
    // writeProperty is given each default, so only changed attributes go into the bag.
    writeProperty<qint32>(bag, QStringLiteral("BorderStyle"), borderStyle_, 1);
    writeProperty<bool>(bag, QStringLiteral("Smooth"), smooth_, false);
    writeProperty<qint32>(bag, QStringLiteral("Orientation"), orientation_, 0);
    writeProperty<quint32>(bag, QStringLiteral("ForeColor"), foreColor_, sysColor::Highlight);
    writeProperty<quint32>(bag, QStringLiteral("BackColor"), backColor_, sysColor::ButtonFace);
    writeProperty<qint32>(bag, QStringLiteral("Min"), min_, 0);
    writeProperty<qint32>(bag, QStringLiteral("Max"), max_, 100);
    writeProperty<qint32>(bag, QStringLiteral("Step"), step_, 1);
    return bag;
}

void ProgressBar::setOrientation(qint32 eOrientation)
{
    if (eOrientation == orientation_)
        return;
    orientation_ = eOrientation;
    // Orientation is a window style, so the window is made anew rather than updated.
    if (bar_)
        RecreateBarWindow();
    emit PropertyChanged(QStringLiteral("Orientation"));
}

void ProgressBar::setMin(qint32 lMin)
{
    if (lMin == min_)
        return;
    min_ = lMin;
    ApplyRange();
    emit PropertyChanged(QStringLiteral("Min"));
}

void ProgressBar::setMax(qint32 lMax)
{
    if (lMax == max_)
        return;
    max_ = lMax;
    ApplyRange();
    emit PropertyChanged(QStringLiteral("Max"));
}

void ProgressBar::setSmooth(bool bSmooth)
{
    if (bSmooth == smooth_)
        return;
    smooth_ = bSmooth;
    if (bar_)
        RecreateBarWindow();
    emit PropertyChanged(QStringLiteral("Smooth"));
}

void ProgressBar::setBorderStyle(qint32 eBorderStyle)
{
    if (eBorderStyle == borderStyle_)
        return;
    borderStyle_ = eBorderStyle;
    applyBorder();
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

void ProgressBar::setBackColor(OleColor oNewBackColor)
{
    if (oNewBackColor == backColor_)
        return;
    backColor_ = oNewBackColor;
    // A value that names no colour reaches the window as -1 (see TranslateColor).
    if (bar_)
        bar_->setBkColor(TranslateColor(backColor_));
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void ProgressBar::setForeColor(OleColor oNewForeColor)
{
    if (oNewForeColor == foreColor_)
        return;
    foreColor_ = oNewForeColor;
    if (bar_)
        bar_->setBarColor(TranslateColor(foreColor_));
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void ProgressBar::setPosition(qint32 LPos)
{
    if (LPos == position_)
        return;
    position_ = LPos;
    // The window gets the position unclamped; only the field keeps the exact value.
    if (bar_)
        bar_->setPos(position_);
    emit PropertyChanged(QStringLiteral("Position"));
}

void ProgressBar::setStep(qint32 lStep)
{
    if (lStep == step_)
        return;
    step_ = lStep;
    if (bar_)
        bar_->setStep(step_);
    emit PropertyChanged(QStringLiteral("Step"));
}

// StepIt emits no PropertyChanged, unlike setPosition.
void ProgressBar::StepIt()
{
    // Checked: a position near the 32-bit limit stays where it is.
    const qint64 next = qint64(position_) + step_;
    // With position 2147483647 and step 1 the sum is 2147483648, past the limit, so nothing moves.
    if (next < std::numeric_limits<qint32>::min() || next > std::numeric_limits<qint32>::max())
        return;
    position_ = qint32(next);
    // The window's stepIt uses its own step, which CreateBarWindow and setStep keep equal to
    // step_.
    if (bar_)
        bar_->stepIt();
}

void ProgressBar::CreateBarWindow()
{
    DestroyBarWindow();
    bar_ = new ProgressBarWindow(orientation_ == 1, smooth_, this);
    // The window covers the contents rectangle, so the margins that applyBorder sets stay free for
    // the painted frame.
    bar_->setGeometry(contentsRect());
    // The window steps by the control's Step from the start, so StepIt
    // moves the window and the stored Position alike.
    bar_->setStep(step_);
    bar_->setPos(position_);
    bar_->show();
}

void ProgressBar::DestroyBarWindow()
{
    if (!bar_)
        return;
    // The window is hidden and detached before deletion; bar_ is then cleared, so later setters
    // skip the window until a new one is made.
    bar_->hide();
    bar_->setParent(nullptr);
    delete bar_;
    bar_ = nullptr;
}

void ProgressBar::RecreateBarWindow()
{
    // These values are saved here because the setters below need the fields set to other values
    // first.
    const qint32 keptBorder = borderStyle_;
    const qint32 keptPosition = position_;
    const OleColor keptBack = backColor_;
    const OleColor keptFore = foreColor_;
    // CreateBarWindow already passes the new window its step and position; range, border and
    // colours follow.
    CreateBarWindow();
    ApplyRange();
    // Each field is set to a value it is unlikely to hold, so the setter that follows passes its
    // equality check, reapplies the kept value to the new window and emits PropertyChanged.
    position_ = -1;
    setPosition(keptPosition);
    borderStyle_ = -1;
    setBorderStyle(keptBorder);
    backColor_ = 0xFFFFFFFFu;
    setBackColor(keptBack);
    foreColor_ = 0xFFFFFFFFu;
    setForeColor(keptFore);
}

void ProgressBar::ApplyRange()
{
    if (!bar_)
        return;
    // The 32-bit range is tried first and read back from the window.
    bar_->setRange32(min_, max_);
    if (bar_->rangeHigh() == max_ && bar_->rangeLow() == min_)
        return;
    // When the window did not take it, only the low 16 bits are passed: Max 70000 becomes 70000 &
    // 0xFFFF = 4464.
    bar_->setRange16(quint16(min_ & 0xFFFF), quint16(max_ & 0xFFFF));
}

void ProgressBar::applyBorder()
{
    // Style 1 gives the window its own thin edge; style 2 gives the control 2-pixel margins and a
    // painted frame; any other value gives neither.
    const bool clientEdge = borderStyle_ == 2;
    if (bar_)
        bar_->setStaticEdge(borderStyle_ == 1);
    const int margin = clientEdge ? kClientEdge : 0;
    setContentsMargins(margin, margin, margin, margin);
    // The margins just changed the contents rectangle, so the window is fitted to it again.
    if (bar_)
        bar_->setGeometry(contentsRect());
    update();
}

qint64 ProgressBar::TranslateColor(OleColor colour)
{
    QRgb rgb = 0;
    // -1 cannot clash with a real colour, because a repacked RGB value fits in 24 bits.
    if (!translateOleColor(colour, &rgb))
        return -1;
    // System colours are resolved through the palette here and repacked as 0x00BBGGRR.
    return qint64(oleRgb(qRed(rgb), qGreen(rgb), qBlue(rgb)));
}

void ProgressBar::resizeEvent(QResizeEvent*)
{
    if (bar_)
        bar_->setGeometry(contentsRect());
}

void ProgressBar::paintEvent(QPaintEvent*)
{
    // Only style 2 has margins to paint in.
    if (borderStyle_ != 2)
        return;
    // Sunken client edge: shadow above and left, highlight below and right.
    QPainter painter(this);
    // The two rings of lines fill exactly the kClientEdge margin of 2 pixels, which the bar window
    // leaves uncovered.
    const QRect r = rect();
    painter.setPen(colorFromOle(sysColor::ButtonShadow));
    painter.drawLine(r.left(), r.top(), r.right(), r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
    painter.setPen(colorFromOle(sysColor::DarkShadow3D));
    painter.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    painter.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    painter.setPen(colorFromOle(sysColor::ButtonHighlight));
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    painter.setPen(colorFromOle(sysColor::Light3D));
    painter.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    painter.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
}

} // namespace ordel
