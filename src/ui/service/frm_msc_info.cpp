/*
 * Shows the macro-control listing in a read-only text box and keeps at most one listing window
 * open, tracked through a guarded pointer.
 */
#include "service/frm_msc_info.h"

#include "app/report_text_box.h"
#include "base/cp1252.h"
#include "controls/form_building.h"
#include "model/project_state.h"
#include "report/macro_control_list.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace ordel {
namespace {

QPointer<frmMSCInfo>& openListing()
{
    // QPointer turns null when the window is deleted, which WA_DeleteOnClose does on closing. The
    // next show therefore builds a fresh listing from the current project.
    static QPointer<frmMSCInfo> listing;
    return listing;
}

} // namespace

frmMSCInfo::frmMSCInfo(const ProjectData& data, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMSCInfo"));
    setWindowTitle(QStringLiteral("Info..."));
    setFixedSize(900, 560);

    txtInterList = makeReportTextBox(this, QStringLiteral("txtInterList"));
    form::setAccessibleName(txtInterList, windowTitle());
    txtInterList->setGeometry(0, 0, width(), 516);

    cmdOK = form::button(this, "cmdOK", QStringLiteral("Ok"));
    form::setBold(cmdOK);
    cmdOK->setGeometry(width() - 96, 522, 88, 30);
    connect(cmdOK, &QPushButton::clicked, this, &frmMSCInfo::cmdOKClick);

    BuildMacroControlList(data);
}

void frmMSCInfo::BuildMacroControlList(const ProjectData& data)
{
    // A name never assigned holds NULs; they take a blank's place on screen.
    QByteArray text = ordel::BuildMacroControlList(data);
    // The qualified call reaches the free function of the same name, not this member. Its NULs are
    // replaced before CR LF is reduced to LF and the bytes are decoded as CP1252.
    text.replace('\0', ' ');
    txtInterList->setPlainText(fromCp1252(text.replace("\r\n", "\n")));
}

void frmMSCInfo::cmdOKClick()
{
    close();
}

void showMacroControlListingWindow()
{
    QPointer<frmMSCInfo>& listing = openListing();
    if (!listing) {
        // Built without a parent, so it is a top-level window of its own.
        listing = new frmMSCInfo(projectState().ProjectData);
        listing->setAttribute(Qt::WA_DeleteOnClose);
    }
    listing->show();
    listing->raise();
    listing->activateWindow();
}

void closeMacroControlListingWindow()
{
    const QPointer<frmMSCInfo>& listing = openListing();
    if (listing)
        listing->close();
}

} // namespace ordel
