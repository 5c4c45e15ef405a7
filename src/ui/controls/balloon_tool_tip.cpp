/*
 * Keeps a tooltip's settings in plain fields and mirrors them onto one BalloonTipWindow built for
 * a host widget. CreateToolTip destroys any earlier window, builds a new one as the host's child,
 * registers the whole host as its single tool and replays the stored settings. The setters store
 * first and then forward to a live window. The window is held through a QPointer, so once the host
 * deletes it, every forwarding call and Show do nothing.
 */
#include "controls/balloon_tool_tip.h"

namespace ordel {

CBalloonToolTip::CBalloonToolTip(QObject* parent)
    : QObject(parent)
{
}

CBalloonToolTip::~CBalloonToolTip()
{
    Destroy();
}

// Worked example: centred and on demand gives IdIsHwnd|CenterTip|Track = 0x23; on demand but not
// centred adds Transparent instead, giving 0x121; hovering gives 0x11, or 0x13 when centred.
quint32 CBalloonToolTip::toolFlags(bool centered, bool popupOnDemand)
{
    quint32 flags = toolFlag::IdIsHwnd;
    if (centered)
        flags |= toolFlag::CenterTip;
    if (popupOnDemand)
        flags |= toolFlag::Track | (centered ? 0 : toolFlag::Transparent);
    else
        flags |= toolFlag::Subclass;
    return flags;
}

void CBalloonToolTip::setIcon(qint32 vData)
{
    icon_ = vData;
    // The title is pushed only when both a title and a non-zero icon are set, so setting the icon
    // to 0 leaves the window's title as it was.
    if (tipWindow_ && !title_.isEmpty() && vData != 0)
        tipWindow_->setTitle(icon_, title_);
}

void CBalloonToolTip::setTipFont(const QFont& vData)
{
    tipFont_ = vData;
    if (tipWindow_)
        tipWindow_->setTipFont(vData);
}

void CBalloonToolTip::setForeColor(quint32 vData)
{
    foreColor_ = vData;
    if (tipWindow_)
        tipWindow_->setTipTextColor(vData);
}

void CBalloonToolTip::setTitle(const QString& vData)
{
    title_ = vData;
    if (tipWindow_ && !vData.isEmpty() && icon_ != 0)
        tipWindow_->setTitle(icon_, vData);
}

void CBalloonToolTip::setBackColor(quint32 vData)
{
    backColor_ = vData;
    if (tipWindow_)
        tipWindow_->setTipBkColor(vData);
}

void CBalloonToolTip::setTipText(const QString& vData)
{
    tipText_ = vData;
    if (tipWindow_)
        tipWindow_->updateTipText(vData);
}

void CBalloonToolTip::Show(qint32 X, qint32 Y, QWidget* hWndClient)
{
    QPoint point(X, Y);
    if (hWndClient)
        point = hWndClient->mapToGlobal(point);
    // With no tip created, or the host already gone, the point is computed but nothing is shown.
    if (!tipWindow_)
        return;
    tipWindow_->trackPosition(point);
    tipWindow_->trackActivate(true);
}

qint32 CBalloonToolTip::CreateToolTip(QWidget* ParentHwnd)
{
    Destroy();
    tipParent_ = ParentHwnd;
    // The tip is a child object of its host, so it goes with the host.
    tipWindow_ = new BalloonTipWindow(style_ == 1, ParentHwnd);
    tipWindow_->addTool(toolFlags(centered_, popupOnDemand_), ParentHwnd, tipText_);
    if (!title_.isEmpty() || icon_ != 0)
        tipWindow_->setTitle(icon_, title_);
    // A zero colour counts as unset here, so the window keeps its own default.
    if (foreColor_ != 0)
        tipWindow_->setTipTextColor(foreColor_);
    if (backColor_ != 0)
        tipWindow_->setTipBkColor(backColor_);
    if (tipFont_)
        tipWindow_->setTipFont(*tipFont_);
    tipWindow_->setAutoPopTime(visibleTime_);
    tipWindow_->setInitialTime(delayTime_);
    return 0;
}

void CBalloonToolTip::Destroy()
{
    if (tipWindow_)
        delete tipWindow_.data();
    tipWindow_ = nullptr;
}

bool CBalloonToolTip::Enabled() const
{
    return tipWindow_ ? tipEnabled_ : false;
}

void CBalloonToolTip::setEnabled(bool NewState)
{
    if (NewState == tipEnabled_)
        return;
    tipEnabled_ = NewState;
    if (tipWindow_)
        tipWindow_->activate(NewState);
}

} // namespace ordel
