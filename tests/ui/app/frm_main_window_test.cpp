/*
 * Builds the main window through the fixture's makeWindow or startedWindow and checks it as
 * designed: its fixed size and title, that every control named in the translation table or driven
 * by the link procedures exists under its object name, where controls sit (design twips turned
 * into pixels), which controls start disabled, hidden or ticked, the German design texts and
 * tooltips, and that a loaded language file replaces texts but leaves tooltips German. The tests
 * share no state beyond the fixture, and each one reads the widgets directly from the window's ui
 * members or by name.
 */
#include "main_window_fixture.h"

#include "app/picture_button.h"
#include "app/picture_label.h"
#include "controls/menu_picture.h"
#include "controls/progress_bar.h"
#include "text/form_texts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace ordel;
using namespace ordel::test;

namespace {

// Searches all descendants of the window by object name; a null result is what the existence tests
// below report as a missing control.
QWidget* control(frmMain& w, const QString& name)
{
    return w.findChild<QWidget*>(name);
}

// Where a control lies in its container, in pixels (15 twips each).
QRect px(int left, int top, int width, int height)
{
    // Integer division truncates each value, e.g. lblCapRelay at 10860, 120, 2400, 315 twips
    // becomes 724, 8, 160, 21 pixels, and ImgLogo at 16800 by 960 becomes 1120 by 64.
    return {left / 15, top / 15, width / 15, height / 15};
}

TEST_F(MainWindowTest, WindowIsFixedAtItsDesignSize)
{
    frmMain& w = makeWindow();
    // Equal minimum and maximum sizes leave the window unable to be resized, which matches
    // offering a minimise button but no maximise button.
    EXPECT_EQ(w.size(), QSize(915, 733));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" TALVERO Ordel"));
}

TEST_F(MainWindowTest, EveryTranslatedControlExistsByName)
{
    frmMain& w = makeWindow();
    // Every row of the frmMain text table must name a real control, otherwise translated texts
    // would have nowhere to go; a failing row prints its index and control so it can be found.
    const FormTextTable* table = findFormTextTable(u"frmMain");
    ASSERT_NE(table, nullptr);
    for (const FormTextRow& row : table->rows)
        EXPECT_NE(control(w, formControlObjectName(row)), nullptr) << row.index << " " << row.control;
}

TEST_F(MainWindowTest, ControlsTheLinkProceduresDriveExistByName)
{
    frmMain& w = makeWindow();
    // Controls in arrays carry their index as a suffix in the object name, as imgHardware_0 or
    // chkEcho_6, so lookup by name reaches single elements.
    const char* names[] = {"Combo1", "Combo2", "Combo3", "Combo5", "Combo6", "Combo7", "Combo8",
                           "PicPortParameter", "PBReadDalvo", "PBTransfer", "imgComOpen", "imgComClose",
                           "imgHardware_0", "imgHardware_1", "imgHardware_2", "imgPendrel", "imgDalvoRefreshAll",
                           "imgDalvoRefreshAllDisabled", "Check1", "CmdFactory", "cmdReset", "lblVersionInfo",
                           "imgFlag", "ImgLogo", "Frame2RS232", "picOptions", "cmdStatus", "cmdTest2", "Command1",
                           "VSAdrArea", "VSAdrLine", "chkEcho_0", "chkEcho_6", "lblDelayRelay_3", "lblTalvero"};
    for (const char* name : names)
        EXPECT_NE(control(w, QString::fromLatin1(name)), nullptr) << name;
    // qobject_cast yields null unless the widget really is a ProgressBar, so these two lines check
    // the type as well as the name.
    EXPECT_NE(qobject_cast<ProgressBar*>(control(w, QStringLiteral("PBTransfer"))), nullptr);
    EXPECT_NE(qobject_cast<ProgressBar*>(control(w, QStringLiteral("PBReadDalvo"))), nullptr);
    EXPECT_EQ(w.ui.PBTransfer->Min(), 1);
    EXPECT_TRUE(w.ui.PBTransfer->Smooth());
    EXPECT_TRUE(w.ui.PBReadDalvo->Smooth());
    // The language and recent file menus each hold five entries whose object names end in _0 to
    // _4, matching the five actions counted at the end of this test.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(w.ui.mnuLanguageList[static_cast<std::size_t>(k)]->objectName(), QStringLiteral("mnuLanguageList_%1").arg(k));
        EXPECT_EQ(w.ui.mnuRecentFileList[static_cast<std::size_t>(k)]->objectName(),
                  QStringLiteral("mnuRecentFileList_%1").arg(k));
    }
    EXPECT_EQ(w.ui.mnuLanguage->title(), QStringLiteral("Language"));
    EXPECT_EQ(w.ui.mnuLanguage->actions().size(), 5);
    EXPECT_EQ(w.ui.mnuRFileList->actions().size(), 5);
}

TEST_F(MainWindowTest, RegionsAndPlacesFollowTheDesign)
{
    frmMain& w = makeWindow();
    // Each rectangle is in twips relative to the control's parent, as px converts it, so controls
    // of the command strip and the project frame are measured inside those containers and not
    // inside the window.
    const std::vector<std::pair<QWidget*, QRect>> places = {
        {w.ui.ImgLogo, px(0, 0, 16800, 960)},
        {w.ui.lblCapRelay, px(10860, 120, 2400, 315)},
        {w.ui.Label5, px(12060, 420, 675, 195)},
        {w.ui.lblVersionInfo, px(10860, 600, 2355, 195)},
        {w.ui.imgFlag, px(12960, 540, 645, 375)},
        {w.ui.CmdHelp, px(13200, 60, 435, 435)},
        {w.ui.FrameRS232, px(60, 960, 13515, 1815)},
        {w.ui.Frame2RS232, px(60, 2820, 5295, 3555)},
        {w.ui.FrameTransfer, px(60, 6420, 5295, 3675)},
        {w.ui.frameExp, px(5460, 2820, 8115, 7275)},
        {w.ui.picOptions, px(0, 10560, 14595, 375)},
        {w.ui.cmdStatus, px(8160, 10560, 1275, 375)},
        // Command strip, within the strip.
        {w.ui.lblFileOption, px(60, 120, 975, 255)},
        {w.ui.cmdNew, px(1080, 0, 915, 375)},
        {w.ui.cmdLoadSave[0], px(2130, 0, 1335, 375)},
        {w.ui.cmdRecentFileList, px(3450, 0, 300, 375)},
        {w.ui.cmdLoadSave[1], px(3840, 0, 1545, 375)},
        {w.ui.CmdFileInfo, px(5370, 0, 300, 375)},
        {w.ui.cmdInfo, px(5820, 0, 1005, 375)},
        {w.ui.cmdTest, px(6840, 0, 1005, 375)},
        {w.ui.cmdTest2, px(9480, 0, 1275, 375)},
        {w.ui.Command1, px(10800, 0, 1035, 315)},
        {w.ui.cmdQuit, px(11880, 0, 1485, 375)},
        // The main lists and their editor buttons, within the project frame.
        {w.ui.listIR, px(240, 420, 6195, 840)},
        {w.ui.listRS232, px(240, 1620, 6195, 840)},
        {w.ui.listMacro, px(240, 2820, 6195, 840)},
        {w.ui.listEIB, px(2520, 5100, 3915, 840)},
        {w.ui.listLan, px(240, 6300, 6195, 840)},
        {w.ui.cmdIREdit, px(6420, 420, 1455, 855)},
        {w.ui.cmdUserCmdEdit, px(6420, 1620, 1455, 855)},
        {w.ui.cmdMacroEdit, px(6420, 2820, 1455, 855)},
        {w.ui.cmdEIBEdit, px(6420, 5100, 1455, 855)},
        {w.ui.cmdEditLAN, px(6420, 6300, 1455, 855)},
    };
    // A failing place prints the control's object name so the wrong control can be told from the
    // table.
    for (const auto& [c, rect] : places)
        EXPECT_EQ(c->geometry(), rect) << c->objectName().toStdString();

    // Every control of a region lies inside it.
    for (QGroupBox* frame : {w.ui.FrameRS232, w.ui.Frame2RS232, w.ui.FrameTransfer, w.ui.frameExp})
        for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(frame->rect().contains(child->geometry())) << child->objectName().toStdString();
    // The footer sits between the frames and the command strip.
    for (QWidget* c : std::initializer_list<QWidget*>{w.ui.lblTalvero, w.ui.lblTransferWarn, w.ui.FrameButtom}) {
        // Each footer control must start at or below the bottom of frameExp and end at or above
        // the top of picOptions, which keeps it in the band between them.
        EXPECT_GE(c->geometry().top(), w.ui.frameExp->geometry().bottom()) << c->objectName().toStdString();
        EXPECT_LE(c->geometry().bottom(), w.ui.picOptions->geometry().top()) << c->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, InitialStatesBeforeStartUp)
{
    frmMain& w = makeWindow();
    // Before startUp runs, the port and module controls are disabled, since no link exists yet.
    for (QWidget* c : std::initializer_list<QWidget*>{w.ui.Combo5, w.ui.Combo6, w.ui.Combo7, w.ui.Combo8,
                                                      w.ui.cmdReset, w.ui.cmdDalvoRefreshStop,
                                                      w.ui.cmdDalvoRefreshAll, w.ui.cmdPortClose})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    // isHidden reports controls hidden explicitly, so these start hidden by design rather than
    // only because the window is not shown yet.
    for (QWidget* c : std::initializer_list<QWidget*>{
             w.ui.cmdStatus, w.ui.cmdTest2, w.ui.Command1, w.ui.cmdSearchStopCOM, w.ui.lblRunFind, w.ui.lblWait,
             w.ui.imgPendrel, w.ui.imgHardware[0], w.ui.imgHardware[1], w.ui.imgHardware[2], w.ui.imgComOpen,
             w.ui.lblTransferWarn, w.ui.chkEcho[1]})
        EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
    // The closed port picture is the one shown at first; its open counterpart is in the hidden
    // list above.
    EXPECT_FALSE(w.ui.imgComClose->isHidden());
    // The factory button is the one module button enabled before start-up.
    EXPECT_TRUE(w.ui.CmdFactory->isEnabled());
    // Echo switches 0 to 2 start ticked.
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(w.ui.chkEcho[static_cast<std::size_t>(k)]->isChecked(), k <= 2) << k;
}

TEST_F(MainWindowTest, DesignTextsAndTooltips)
{
    frmMain& w = makeWindow();
    // Button texts are compared as set, so an ampersand that marks a keyboard shortcut is part of
    // the expected text, as in &Laden.
    const std::vector<std::pair<QAbstractButton*, const char*>> buttons = {
        {w.ui.cmdSearchCom, "Hardware suchen und Verbindung herstellen"},
        {w.ui.cmdSearchStopCOM, "Suche abbrechen"},
        {w.ui.cmdPortClose, "Verbindung schliessen"},
        {w.ui.cmdDalvoRefreshAll, "Refresh Dalvo"},
        {w.ui.cmdDalvoRefreshStop, "Stop"},
        {w.ui.cmdReset, "Reset"},
        {w.ui.CmdFactory, "Factory"},
        {w.ui.Check1, "+Wait"},
        {w.ui.chkFastTransfer, "Schnelle Übertragung"},
        {w.ui.cmdIREdit, "Infrarotdaten bearbeiten"},
        {w.ui.cmdEIBEdit, "KNX/EIB "},
        {w.ui.cmdLoadSave[0], "&Laden"},
        {w.ui.cmdLoadSave[1], "&Speichern"},
        {w.ui.chkRelaylocked[1], "Digital 3+4 verriegeln"},
    };
    for (const auto& [b, text] : buttons)
        EXPECT_EQ(b->text(), QString::fromUtf8(text)) << b->objectName().toStdString();
    // Several labels keep leading or trailing blanks, such as " COM2 Parity:", and these must
    // match exactly.
    const std::vector<std::pair<QLabel*, const char*>> labels = {
        {w.ui.lblCapRelay, "Ordel (EIB LAN)"},
        {w.ui.lblFirmwareDate, "Firmwaredate:?"},
        {w.ui.lblHardwareSerial, "Hardware Serialnumber: FFFFFFFF"},
        {w.ui.lblModulVersionView, "Version: ???"},
        {w.ui.lblRunFind, "Suche läuft..."},
        {w.ui.lblWait, "Bitte warten..."},
        {w.ui.lblTalvero, "TALVERO GmbH"},
        {w.ui.lblDelayRelay[3], "Digital 1"},
        {w.ui.lblDelayRelay[0], "Digital 2"},
        {w.ui.lblBaudCom[3], " COM2 Parity:"},
        {w.ui.lblCapEIB, "  EIB/KNX-Logische Adresse (Gruppenadr.) "},
    };
    for (const auto& [l, text] : labels)
        EXPECT_EQ(l->text(), QString::fromUtf8(text)) << l->objectName().toStdString();
    // Tooltips are checked in German and exactly as written, the spelling "Spache" included.
    const std::vector<std::pair<QWidget*, const char*>> tips = {
        {w.ui.imgFlag, "Spache/Language"},
        {w.ui.CmdHelp, "Hilfe"},
        {w.ui.cmdNew, "Einstellungen Neu"},
        {w.ui.cmdLoadSave[0], "Laden der Einstellungen aus einer Datei"},
        {w.ui.cmdRecentFileList, "Liste der vorigen geladenen Dateien"},
        {w.ui.cmdLoadSave[1], "Speichern der Einstellungen in einer Datei"},
        {w.ui.CmdFileInfo, "Dateibeschreibung"},
        {w.ui.cmdQuit, "Anwendung beenden"},
    };
    for (const auto& [c, tip] : tips)
        EXPECT_EQ(c->toolTip(), QString::fromUtf8(tip)) << c->objectName().toStdString();
    // The save button's text is bold, and the recent file button shows only an icon with no text.
    EXPECT_TRUE(w.ui.cmdLoadSave[1]->font().bold());
    EXPECT_TRUE(w.ui.cmdRecentFileList->text().isEmpty());
    EXPECT_FALSE(w.ui.cmdRecentFileList->icon().isNull());
}

TEST_F(MainWindowTest, TooltipsStayGermanInEveryLanguage)
{
    // The language file is written and language ID 2 stored in the settings before the window
    // starts, so startUp loads that language.
    writeLanguageFile();
    QSettings().setValue(QStringLiteral("Language/ID"), QStringLiteral("2"));
    frmMain& w = startedWindow();
    // The quit button's text comes from the language file while its tooltip keeps the German
    // design text.
    EXPECT_EQ(w.ui.cmdQuit->text(), QStringLiteral("Quit"));
    EXPECT_EQ(w.ui.cmdQuit->toolTip(), QStringLiteral("Anwendung beenden"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" TALVERO Ordel"));
    // A text the file does not carry is empty in that language.
    EXPECT_TRUE(w.ui.cmdNew->text().isEmpty());
}

} // namespace
