/*
 * Builds the import selection window: a fixed-width list of the offered CSV lines, each ticked by
 * default, with buttons to tick all or none and an insert position set only through an inverted
 * scroll bar. Each list item keeps in Qt::UserRole its index into lines_, so OK maps the ticked
 * rows back to the parsed lines. OK hands the chosen lines and the zero-based insert index to
 * importUserCommands. A refusal is shown and keeps the window open; otherwise the project is
 * marked modified and the dialog is accepted.
 */
#include "editors/frm_import.h"

#include "base/cp1252.h"
#include "base/prompter.h"
#include "controls/form_building.h"
#include "controls/locked_line_edit.h"
#include "model/project_state.h"
#include "text/form_language.h"
#include "text/language_text.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace ordel {
namespace {

// Every bottom-row button and label shares this top and height; the window height (318 + 25 + 8)
// and the list height (318 - 16) are derived from it.
constexpr int kButtonTop = 318;
constexpr int kButtonHeight = 25;

QPushButton* button(QWidget* parent, const QString& name, const QString& text, int left, int width)
{
    QPushButton* b = form::button(parent, name, text);
    b->setGeometry(left, kButtonTop, width, kButtonHeight);
    return b;
}

// Right-aligned so each caption sits against the control to its right.
QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int width)
{
    QLabel* l = form::label(parent, name, text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(left, kButtonTop, width, kButtonHeight);
    return l;
}

} // namespace

frmImport::frmImport(ProjectState& state, const QByteArray& CsvImportBuffer, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , state_(state)
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import (insert/replace)"));
    setFixedSize(640, kButtonTop + kButtonHeight + 8);

    listImport = new QListWidget(this);
    listImport->setObjectName(QStringLiteral("listImport"));
    listImport->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    listImport->setGeometry(8, 8, width() - 16, kButtonTop - 16);

    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("Abbrechen"), 8, 80);
    Label2 = label(this, QStringLiteral("Label2"), QStringLiteral("Auswahl"), 96, 60);
    cmdSelAll = button(this, QStringLiteral("cmdSelAll"), QStringLiteral("Alle"), 160, 60);
    cmdSelNothing = button(this, QStringLiteral("cmdSelNothing"), QStringLiteral("Keins"), 224, 60);
    Label1 = label(this, QStringLiteral("Label1"), QString::fromUtf8("Einfüge Position"), 290, 110);

    // The position is set with the scroll bar only.
    auto* position = new LockedLineEdit(this);
    // The box accepts only positions 1 to kUserCommandCount, the same span the scroll bar covers.
    position->setValueRange(1, kUserCommandCount);
    txtAdrArea = position;
    txtAdrArea->setText(QStringLiteral("1"));
    txtAdrArea->setObjectName(QStringLiteral("txtAdrArea"));
    txtAdrArea->setAlignment(Qt::AlignCenter);
    QFont bold = txtAdrArea->font();
    bold.setBold(true);
    txtAdrArea->setFont(bold);
    txtAdrArea->setGeometry(404, kButtonTop, 40, kButtonHeight);

    // Runs over -48..-1 so that its upper arrow raises the number shown.
    VSAdrArea = new QScrollBar(Qt::Vertical, this);
    VSAdrArea->setObjectName(QStringLiteral("VSAdrArea"));
    // A vertical bar's upper arrow lowers its value, so negating it turns that into a higher
    // position: from -1 (position 1) one click up gives -2, shown as 2.
    VSAdrArea->setRange(-kUserCommandCount, -1);
    // valueChanged is not connected yet, so the text "1" above and mInsertIndex 0 below are set by
    // hand to match this value.
    VSAdrArea->setValue(-1);
    VSAdrArea->setGeometry(446, kButtonTop - 4, 17, kButtonHeight + 8);

    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), width() - 96, 88);
    cmdOK->setFont(bold);

    connect(cmdOK, &QPushButton::clicked, this, &frmImport::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdSelAll, &QPushButton::clicked, this, &frmImport::cmdSelAllClick);
    connect(cmdSelNothing, &QPushButton::clicked, this, &frmImport::cmdSelNothingClick);
    connect(VSAdrArea, &QScrollBar::valueChanged, this, &frmImport::VSAdrAreaChange);

    // Runs before the accessible names below are taken from Label1 and the window title.
    SetFormLanguage(this, QStringLiteral("frmImport"), LanguageId() == 0);
    // Named after the label beside the box and the window's caption.
    Label1->setBuddy(txtAdrArea);
    form::setAccessibleName(VSAdrArea, form::nameOf(Label1));
    form::setAccessibleName(listImport, windowTitle());

    mInsertIndex = 0;
    // The stored row index i is what cmdOKClick reads back, independent of the shown text.
    lines_ = offeredCsvLines(CsvImportBuffer);
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        auto* item = new QListWidgetItem(fromCp1252(csvImportEntryText(lines_[i])), listImport);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(Qt::UserRole, int(i));
    }
    // With no offered lines the list stays empty and no row is made current.
    if (listImport->count() > 0)
        listImport->setCurrentRow(0);

    form::centreOnScreen(this);
}

void frmImport::setInsertPosition(int position)
{
    // Goes through the bar so that valueChanged updates the text and mInsertIndex; setting the
    // value it already has emits nothing and changes nothing.
    VSAdrArea->setValue(-position);
}

void frmImport::VSAdrAreaChange()
{
    // Example: bar value -12 shows "12" and sets mInsertIndex to 11.
    const int position = -VSAdrArea->value();
    txtAdrArea->setText(QString::number(position));
    mInsertIndex = position - 1;
}

void frmImport::tickAll(bool ticked)
{
    for (int i = 0; i < listImport->count(); ++i)
        listImport->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void frmImport::cmdSelAllClick()
{
    tickAll(true);
}

void frmImport::cmdSelNothingClick()
{
    tickAll(false);
}

void frmImport::cmdOKClick()
{
    QList<CsvImportLine> chosen;
    for (int i = 0; i < listImport->count(); ++i) {
        const QListWidgetItem* item = listImport->item(i);
        // Lines keep the list's row order; an item whose stored index lies outside lines_ is
        // skipped.
        const int d = item->data(Qt::UserRole).toInt();
        if (item->checkState() == Qt::Checked && d >= 0 && d < lines_.size())
            chosen.append(lines_[d]);
    }
    // importUserCommands writes into the project's user commands itself; this dialog only decides
    // which lines go in and from where.
    const CsvImportResult result = importUserCommands(state_.ProjectData.UserCommand, mInsertIndex, chosen);
    if (!result.refusal.isEmpty()) {
        // The user may untick the line and try again.
        prompter().error(result.refusal);
        return;
    }
    // Set only after a successful import; a refusal leaves ProjectModified as it was.
    state_.ProjectModified = true;
    accept();
}

} // namespace ordel
