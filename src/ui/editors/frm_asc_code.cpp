/*
 * Builds the character code picker as a fixed-size tool window: a wrapping list of all 256 codes
 * in kColumns columns of kRows, two read-only lines, and three buttons. A click on an item passes
 * the code kept in its user data to List1Click, which appends to hex_ and characters_ and rewrites
 * both lines from them. CmdHexClick then ends the dialog, with the hex text in AscCodeResult, on
 * the clipboard, or with nothing. hex_ and characters_ belong to the object, so each new dialog
 * starts empty.
 */
#include "editors/frm_asc_code.h"

#include "base/cp1252.h"
#include "controls/form_building.h"
#include "controls/twips.h"
#include "text/form_language.h"
#include "text/language_text.h"
#include "usercmd/char_code_table.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace ordel {
namespace {

// 8 columns of 16 rows make 256 cells, one per code. Sizes are in pixels.
constexpr int kColumns = 8;
constexpr int kRows = 16;
constexpr int kColumnWidth = 64;
constexpr int kRowHeight = 16;

} // namespace

QString frmAscCode::caption()
{
    return QStringLiteral("Hex/ASCII Character Codes ");
}

frmAscCode::frmAscCode(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAscCode"));
    setWindowTitle(caption());

    // Four extra pixels for the list frame: 8*64+4 = 516.
    const int listWidth = kColumns * kColumnWidth + 4;
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setToolTip(QStringLiteral("hier klicken"));
    // Top to bottom with wrapping fills a column of 16 before starting the next, so column c holds
    // codes 16c to 16c+15. Only the horizontal bar is shown, and its height is added to the
    // list's.
    List1->setFlow(QListView::TopToBottom);
    List1->setWrapping(true);
    List1->setUniformItemSizes(true);
    List1->setGridSize(QSize(kColumnWidth, kRowHeight));
    List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    List1->setGeometry(8, 8, listWidth, kRows * kRowHeight + 4 + List1->horizontalScrollBar()->sizeHint().height());

    int y = List1->geometry().bottom() + 8;
    const QString captions[2] = {QStringLiteral("HEX Code:"), QStringLiteral("ASCII Code:")};
    QLineEdit** boxes[2] = {&Text1, &Text2};
    const QString boxNames[2] = {QStringLiteral("Text1"), QStringLiteral("Text2")};
    // The character line stands above the hex line.
    const int lineTop[2] = {y + 26, y};
    // Index 0 is the hex line with Text1, index 1 the character line with Text2. Each label sits 3
    // px lower than its box.
    for (int i = 0; i < 2; ++i) {
        QLabel* label = form::label(this, form::itemName("Label1", i), captions[i]);
        label->setGeometry(8, lineTop[i] + 3, 80, 17);
        Label1[static_cast<std::size_t>(i)] = label;
        auto* box = new QLineEdit(this);
        box->setObjectName(boxNames[i]);
        box->setReadOnly(true);
        box->setGeometry(92, lineTop[i], listWidth - 84, 21);
        *boxes[i] = box;
    }

    y += 60;
    const QString buttonTexts[3] = {QStringLiteral("Abbrechen"), QStringLiteral("Kopieren"), QStringLiteral("Ok")};
    // Left, centred and right-aligned under the list: with listWidth 516 the buttons start at 8,
    // 218 and 428, so the last ends at 524, the list's right edge.
    const int buttonLeft[3] = {8, 8 + (listWidth - 96) / 2, listWidth + 8 - 96};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = form::button(this, form::itemName("CmdHex", i), buttonTexts[i]);
        b->setCursor(Qt::PointingHandCursor);
        // twipsToPx(375) is 25 px.
        b->setGeometry(buttonLeft[i], y, 96, twipsToPx(375));
        connect(b, &QPushButton::clicked, this, [this, i] { CmdHexClick(i); });
        CmdHex[static_cast<std::size_t>(i)] = b;
    }
    CmdHex[1]->setToolTip(QStringLiteral("Kopieren in die Zwischenablage und Schliessen"));
    CmdHex[2]->setToolTip(QString::fromUtf8("Übernehmen in das Eingabefeld und Schliessen"));
    QFont bold = CmdHex[2]->font();
    bold.setBold(true);
    CmdHex[2]->setFont(bold);
    setFixedSize(listWidth + 16, y + twipsToPx(375) + 8);

    SetFormLanguage(this, QStringLiteral("frmAscCode"), LanguageId() == 0);
    // Named after the labels beside the boxes and the window's caption.
    Label1[0]->setBuddy(Text1);
    Label1[1]->setBuddy(Text2);
    form::setAccessibleName(List1, caption().trimmed());

    List1->clear();
    // Each item keeps its code in Qt::UserRole, so the click handler does not depend on the item's
    // row or text.
    for (int code = 0; code < 256; ++code) {
        auto* item = new QListWidgetItem(fromCp1252(charCodeEntryText(code)), List1);
        item->setData(Qt::UserRole, code);
    }
    connect(List1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { List1Click(item->data(Qt::UserRole).toInt()); });

    form::centreOnScreen(this);
}

void frmAscCode::List1Click(int code)
{
    // Codes outside 0 to 255 are ignored.
    if (code < 0 || code > 255)
        return;
    hex_ += charCodeHexPair(code);
    // The cast keeps the byte value (233 stays 0xE9); the whole string is decoded from cp1252
    // again on each click.
    characters_ += static_cast<char>(code);
    Text1->setText(QString::fromLatin1(hex_));
    Text2->setText(fromCp1252(characters_));
}

void frmAscCode::CmdHexClick(int index)
{
    // 0 cancels and clears the result. 1 copies the hex digits and closes with reject, leaving
    // AscCodeResult as it was. 2 accepts. Other indexes do nothing.
    switch (index) {
    case 2:
        AscCodeResult = hex_;
        accept();
        break;
    case 1:
        QGuiApplication::clipboard()->setText(QString::fromLatin1(hex_));
        reject();
        break;
    case 0:
        AscCodeResult.clear();
        reject();
        break;
    default:
        break;
    }
}

} // namespace ordel
