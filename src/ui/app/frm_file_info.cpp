/*
 * Builds the project description dialog in code and moves the text between the project and the
 * editor. The constructor places the controls in twips, applies the form's language texts and
 * loads the stored description, decoded from Windows-1252 with its breaks turned into LF.
 * cmdOKClick turns the breaks back into CR LF, encodes, trims, stores and marks the project
 * modified. Either button closes the dialog, which then deletes itself.
 */
#include "app/frm_file_info.h"

#include "app/limited_text_edit.h"
#include "base/cp1252.h"
#include "controls/form_building.h"
#include "controls/form_button.h"
#include "controls/twips.h"
#include "model/project_state.h"
#include "model/text_helpers.h"
#include "text/form_language.h"
#include "text/language_text.h"

#include <QGroupBox>
#include <QPushButton>

namespace ordel {
namespace {

using form::place;

} // namespace

frmFileInfo::frmFileInfo(ProjectState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , state_(state)
{
    setObjectName(QStringLiteral("frmFileInfo"));
    // The dialog frees itself on close, so a QPointer to it becomes null afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Dateibeschreibung"));
    setFixedSize(twipsToPx(8775), twipsToPx(3630));

    FrameDescription = new QGroupBox(QStringLiteral("Dateibeschreibung"), this);
    FrameDescription->setObjectName(QStringLiteral("FrameDescription"));
    place(FrameDescription, 120, 60, 8535, 2850);

    txtDescription = new LimitedTextEdit(FrameDescription);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setToolTip(QStringLiteral("Beschreibung max. 768 zeichen"));
    txtDescription->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtDescription->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The editor's limit is kDescriptionLength, 768.
    txtDescription->setMaxBytes(kDescriptionLength);
    place(txtDescription, 120, 270, 8295, 2460);

    cmdCancel = new FormButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setCursor(Qt::PointingHandCursor);
    place(cmdCancel, 120, 3030, 1455, 435);

    cmdOK = new FormButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    QFont bold = cmdOK->font();
    bold.setBold(true);
    cmdOK->setFont(bold);
    cmdOK->setCursor(Qt::PointingHandCursor);
    place(cmdOK, 7200, 3030, 1455, 435);

    connect(cmdOK, &QPushButton::clicked, this, &frmFileInfo::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFileInfo::cmdCancelClick);

    SetFormLanguage(this, QStringLiteral("frmFileInfo"), LanguageId() == 0);

    // The stored text has CR LF line breaks; the text box shows them as LF.
    QString text = fromCp1252(ShownFieldText(state_.ProjectData.Description));
    // CR LF is replaced first so that "a\r\nb" gives one break, "a\nb", not two; a lone CR left
    // after that also becomes LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    txtDescription->setPlainText(text);
    form::centreOnScreen(this);
}

void frmFileInfo::cmdOKClick()
{
    // The project is marked modified even when the text is unchanged.
    state_.ProjectModified = true;
    QString text = txtDescription->toPlainText();
    // Each LF goes back to the CR LF form the project stores: "a\nb" becomes "a\r\nb".
    text.replace(u'\n', QStringLiteral("\r\n"));
    state_.ProjectData.Description = trimBlanks(toCp1252(text));
    close();
}

void frmFileInfo::cmdCancelClick()
{
    close();
}

} // namespace ordel
