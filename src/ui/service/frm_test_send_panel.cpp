#include "service/frm_test.h"

#include "controls/register_tab.h"
#include "link/terminal_send_panel.h"
#include "model/project_state.h"
#include "controls/form_building.h"
#include "controls/twips.h"

#include <QButtonGroup>
#include <QPushButton>

namespace ordel {

void frmTest::createSendPanel()
{
    using form::itemName;
    using form::place;

    Tab1 = form::make<RegisterTab>(this, QStringLiteral("Tab1"));
    form::place(Tab1, 120, 6600, 13620, 3900);

    // Five rows of ten places; the last row holds buttons 40-48 and the page
    // buttons.
    constexpr int kLeft = 120, kTop = 480, kStepX = 1320, kStepY = 660, kWidth = 1260, kHeight = 540;
    for (int i = 0; i < kSendButtonCount; ++i) {
        QPushButton* b = form::button(Tab1, itemName("cmdSend", i), QString());
        place(b, kLeft + (i % 10) * kStepX, kTop + (i / 10) * kStepY, kWidth, kHeight);
        cmdSend[i] = b;
    }
    cmdSend[kSendStopButton]->setText(QStringLiteral("Repeat stop"));
    // The stop button takes the room its longer captions need.
    place(cmdSend[kSendStopButton], kLeft + 8 * kStepX, kTop + 4 * kStepY, 1560, kHeight);

    pageGroup_ = new QButtonGroup(this);
    const char* const pages[2] = {"1-48", "49-96"};
    for (int i = 0; i < 2; ++i) {
        QPushButton* b = form::button(Tab1, itemName("Option1", i), QString::fromLatin1(pages[i]));
        b->setCheckable(true);
        pageGroup_->addButton(b, i);
        place(b, kLeft + 8 * kStepX + 1620 + i * 630, kTop + 4 * kStepY, 600, kHeight);
        Option1[i] = b;
    }
    Option1[0]->setChecked(true);
}

int frmTest::pageOffset() const
{
    return Option1[1]->isChecked() ? kSendPageSize : 0;
}

void frmTest::SetupSendButtons()
{
    const std::optional<SendPanelLook> look = sendPanelLook(state_.ProjectData, Tab1->CurrentTabIndex(), pageOffset());
    if (!look)
        return;
    mButtonsBusy = true;
    for (QPushButton* page : Option1)
        page->setVisible(look->pageButtonsVisible);
    for (int i = 0; i < kSendButtonCount; ++i) {
        const SendButtonLook& b = look->buttons[static_cast<std::size_t>(i)];
        if (b.caption)
            cmdSend[i]->setText(*b.caption);
        if (b.toolTip) {
            cmdSend[i]->setToolTip(*b.toolTip);
            // Assistive technology hears the new description: a page change
            // may keep a button's caption ("Power" on both pages) and change
            // only what it sends.
            cmdSend[i]->setAccessibleDescription(*b.toolTip);
        }
        if (b.name)
            form::setAccessibleName(cmdSend[i], *b.name);
        if (b.visibility != SendButtonLook::Visibility::Keep)
            cmdSend[i]->setVisible(b.visibility == SendButtonLook::Visibility::Show);
    }
    mButtonsBusy = false;
}

void frmTest::Option1Click(int /*index*/)
{
    if (!mButtonsBusy)
        SetupSendButtons();
}

void frmTest::cmdSendClick(int index)
{
    if (mButtonsBusy)
        return;
    // The closed target port is reported before anything else is looked at.
    sendToTarget(sendPanelCommand(Tab1->CurrentTabIndex(), index, pageOffset()));
}

} // namespace ordel
