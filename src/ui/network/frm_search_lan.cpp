/*
 * Builds the modal LAN search dialog in twip coordinates, restores the last session's range, MAC
 * fields, "all modules" choice and result rows when it loads, and writes them back when it
 * unloads. The range row pairs each of its five fields with an UpCountingScrollBar that writes its
 * value into the field. createControls lays out the rows, the progress widgets and the buttons,
 * and wires the buttons to their click handlers. Form_Load must follow createControls, because it
 * reads those controls and creates the echo and socket objects. Form_Unload runs once, guarded by
 * unloaded_, from done or from the destructor. openLanSearchScreen runs the dialog and returns the
 * address left in FoundModuleIp.
 */
#include "network/frm_search_lan.h"

#include "base/prompter.h"
#include "controls/form_building.h"
#include "controls/progress_bar.h"
#include "controls/twips.h"
#include "net/blank_trim.h"
#include "net/icmp_echo.h"
#include "net/lan_search_state.h"
#include "net/pc_network_info.h"
#include "net/winsock.h"
#include "text/form_language.h"
#include "text/language_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace ordel {
namespace {

// A control of type W with its name, placed in twips.
template <class W>
W* placed(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* widget = form::make<W>(parent, name);
    form::place(widget, left, top, width, height);
    return widget;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    QLabel* l = form::label(parent, name, text);
    form::place(l, left, top, width, height);
    l->setAlignment(alignment);
    return l;
}

// Enter belongs to the fields, never to a button.
QPushButton* button(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                    int height)
{
    QPushButton* b = form::button(parent, name, text);
    form::place(b, left, top, width, height);
    return b;
}

using form::itemName;

} // namespace

// The range is stored negated so the top of the bar holds the highest value. For minimum 1 and
// maximum 254 the raw range is -254..-1, and the up arrow, which lowers the raw value, raises the
// shown value.
UpCountingScrollBar::UpCountingScrollBar(int minimum, int maximum, int value, QWidget* parent)
    : QScrollBar(Qt::Vertical, parent)
{
    setRange(-maximum, -minimum);
    setSingleStep(1);
    setPageStep(1);
    setValue(-value);
    // Change reports the shown value: a raw value of -12 is emitted as 12.
    connect(this, &QScrollBar::valueChanged, this, [this](int v) { emit Change(-v); });
}

frmSearchLAN::frmSearchLAN(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSearchLAN"));
    setWindowTitle(QStringLiteral("Search Kesto"));
    setModal(true);
    // createControls must come first: Form_Load reads the controls it creates, and centring needs
    // the fixed size it sets.
    createControls();
    Form_Load();
    form::centreOnScreen(this);
}

frmSearchLAN::~frmSearchLAN()
{
    // done normally unloads first; this covers a dialog destroyed without closing, and the flag
    // prevents writing the settings and releasing the objects twice.
    if (!unloaded_)
        Form_Unload();
}

void frmSearchLAN::createControls()
{
    // All later positions and sizes are in twips and are converted by form::place; child positions
    // are relative to Frame1.
    setFixedSize(twipsToPx(6840), twipsToPx(6630));
    Frame1 = form::frame(this, "Frame1", QString());
    form::place(Frame1, 120, 60, 6600, 5880);

    Label4 = label(Frame1, QStringLiteral("Label4"), QStringLiteral("Kesto suchen ..."), 180, 180, 4500, 420);
    form::setBold(Label4, 14);
    QFont title = Label4->font();
    title.setUnderline(true);
    Label4->setFont(title);

    createRangeRow();

    Label2 = label(Frame1, QStringLiteral("Label2"), QStringLiteral("LAN IP default 192.168.112.185"), 180, 1470,
                   3750, 240);
    cmdDHCPServer = button(Frame1, QStringLiteral("cmdDHCPServer"), QStringLiteral("DHCP Server IP"), 4830, 900,
                           1590, 390);
    cmdInfoDHCP = button(Frame1, QStringLiteral("cmdInfoDHCP"), QStringLiteral("Info"), 4830, 1350, 1590, 390);

    createMacRow();

    Label3 = label(Frame1, QStringLiteral("Label3"),
                   QStringLiteral("default  00 - 01 - 95 - ?? - ?? - ?? (value 0x00-0xFF)"), 180, 2610, 6240, 240);
    chkFindAllQuill = placed<QCheckBox>(Frame1, QStringLiteral("chkFindAllQuill"), 180, 2910, 4500, 300);
    chkFindAllQuill->setText(QStringLiteral("Alle Kesto Module suchen"));

    PropertyBag bar;
    bar.insert(QStringLiteral("Smooth"), true);
    ProgressBar1 = new ProgressBar(Frame1, bar);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    form::place(ProgressBar1, 180, 3330, 4500, 210);
    lblNumber = label(Frame1, QStringLiteral("lblNumber"), QStringLiteral("1- 254"), 4800, 3300, 1620, 270);
    lblInfo = label(Frame1, QStringLiteral("lblInfo"), QStringLiteral("Stand by ..."), 180, 3630, 6240, 270,
                    Qt::AlignCenter);
    form::setTextColour(lblInfo, Qt::red);

    listIPAdr = placed<QListWidget>(Frame1, QStringLiteral("listIPAdr"), 180, 3990, 4500, 1740);
    form::setBold(listIPAdr);
    listIPAdr->setSortingEnabled(false);
    // Double-clicks arrive at the viewport, not at the list itself; eventFilter sends them to
    // listIPAdrDblClick.
    listIPAdr->viewport()->installEventFilter(this);

    cmdSearchMAC = button(Frame1, QStringLiteral("cmdSearchMAC"), QStringLiteral("Suchen MAC Adr"), 4830, 3990,
                          1590, 510);
    cmdSearchPing = button(Frame1, QStringLiteral("cmdSearchPing"), QStringLiteral("Suchen Ping IP "), 4830, 4560,
                           1590, 510);
    cmdStop = button(Frame1, QStringLiteral("cmdStop"), QStringLiteral("Stop"), 4830, 5220, 1590, 510);
    // Stop is enabled only for the length of a sweep: the search handlers enable it and endSweep
    // disables it again.
    cmdStop->setEnabled(false);

    cmdQuit = button(this, QStringLiteral("cmdQuit"), QStringLiteral("OK"), 5340, 6030, 1380, 450);
    form::setBold(cmdQuit);
    // Beyond the right edge of the window: never seen.
    List1 = placed<QListWidget>(this, QStringLiteral("List1"), 7200, 120, 1500, 1500);

    connect(cmdSearchPing, &QPushButton::clicked, this, &frmSearchLAN::cmdSearchPingClick);
    connect(cmdSearchMAC, &QPushButton::clicked, this, &frmSearchLAN::cmdSearchMACClick);
    connect(cmdStop, &QPushButton::clicked, this, &frmSearchLAN::cmdStopClick);
    connect(cmdDHCPServer, &QPushButton::clicked, this, &frmSearchLAN::cmdDHCPServerClick);
    connect(cmdInfoDHCP, &QPushButton::clicked, this, &frmSearchLAN::cmdInfoDHCPClick);
    connect(cmdQuit, &QPushButton::clicked, this, &frmSearchLAN::cmdQuitClick);
    connect(chkFindAllQuill, &QCheckBox::clicked, this, &frmSearchLAN::chkFindAllQuillClick);
}

void frmSearchLAN::createRangeRow()
{
    Label1[1] = label(Frame1, itemName("Label1", 1), QStringLiteral("Such IP-Addressenbereich"), 180, 750, 3300, 240);
    struct Octet {
        const char* field;
        const char* bar;
        const char* text;
        int value;
    };
    // These texts and values are the defaults; Form_Load replaces each bar value that has a stored
    // setting.
    const Octet octets[5] = {{"txtDot01", "VSDot01", "192", 192},
                             {"txtDot02", "VSDot02", "168", 168},
                             {"txtDot03", "VSDot03", "112", 112},
                             {"txtDotStart", "VSDotStart", "1", 1},
                             {"txtDotEnd", "VSDotEnd", "254", 254}};
    QLineEdit* fields[5] = {};
    UpCountingScrollBar* bars[5] = {};
    constexpr int kTop = 1020;
    for (int i = 0; i < 5; ++i) {
        // Fields sit at a 930-twip pitch, each with its 240-twip bar right after it. For i = 3 the
        // field is at 2970 and the bar at 3480.
        const int left = 180 + i * 930;
        auto* field = placed<QLineEdit>(Frame1, QLatin1String(octets[i].field), left, kTop, 510, 330);
        field->setText(QLatin1String(octets[i].text));
        field->setMaxLength(3);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Key presses in the range fields are filtered by rangeFieldKey.
        field->installEventFilter(this);
        auto* bar = new UpCountingScrollBar(kRangeMin, kRangeMax, octets[i].value, Frame1);
        bar->setObjectName(QLatin1String(octets[i].bar));
        form::place(bar, left + 510, kTop, 240, 330);
        // The link runs only from bar to field; typed text reaches the bar only through
        // ValidateRange.
        connect(bar, &UpCountingScrollBar::Change, field, [field](int v) { field->setText(QString::number(v)); });
        fields[i] = field;
        bars[i] = bar;
    }
    txtDot01 = fields[0];
    txtDot02 = fields[1];
    txtDot03 = fields[2];
    txtDotStart = fields[3];
    txtDotEnd = fields[4];
    VSDot01 = bars[0];
    VSDot02 = bars[1];
    VSDot03 = bars[2];
    VSDotStart = bars[3];
    VSDotEnd = bars[4];
    for (int item : {0, 2, 3}) {
        // Item k's dot sits just right of range field k - 1, or field 0 for item 0. Item 0 goes to
        // 930, between field 0 (180 to 930) and field 1 (1110); item 2 goes to 1860; item 3 goes
        // to 2790. Item 1 is never created.
        const int left = 180 + (item == 0 ? 0 : item - 1) * 930 + 750;
        lblPoint[static_cast<std::size_t>(item)] =
            label(Frame1, itemName("lblPoint", item), QStringLiteral("."), left, kTop + 60, 180, 240, Qt::AlignCenter);
    }
    // This dash goes at 3720, between the start field (2970 to 3720) and the end field (3900).
    lblLine = label(Frame1, QStringLiteral("lblLine"), QStringLiteral("-"), 180 + 3 * 930 + 750, kTop + 60, 180, 240,
                    Qt::AlignCenter);
    lblStart = label(Frame1, QStringLiteral("lblStart"), QStringLiteral("Start"), 180 + 3 * 930, 750, 750, 240);
    lblEnd = label(Frame1, QStringLiteral("lblEnd"), QStringLiteral("End"), 180 + 4 * 930, 750, 750, 240);
}

void frmSearchLAN::createMacRow()
{
    Label1[0] = label(Frame1, itemName("Label1", 0), QStringLiteral("Kesto MAC-Adresse"), 180, 1890, 3300, 240);
    constexpr int kTop = 2190;
    // Six fields at a 600-twip pitch; a dash follows every field except the last, which gives the
    // five lblMACAdrLine entries.
    for (int i = 0; i < kMacFieldCount; ++i) {
        const int left = 180 + i * 600;
        auto* field = placed<QLineEdit>(Frame1, itemName("txtMACAdr", i), left, kTop, 420, 330);
        field->setText(QLatin1String(kMacFieldDefaults[static_cast<std::size_t>(i)]));
        field->setMaxLength(2);
        field->setAlignment(Qt::AlignCenter);
        form::setBold(field);
        // Focus and key events of these fields go to macFieldEvent.
        field->installEventFilter(this);
        txtMACAdr[static_cast<std::size_t>(i)] = field;
        if (i < kMacFieldCount - 1)
            lblMACAdrLine[static_cast<std::size_t>(i)] = label(Frame1, itemName("lblMACAdrLine", i),
                                                               QStringLiteral("-"), left + 420, kTop + 45, 180, 240,
                                                               Qt::AlignCenter);
    }
}

std::array<QLineEdit*, 5> frmSearchLAN::rangeFields() const
{
    // The order matches rangeBars and the index order of the stored range; callers pair fields,
    // bars and stored values by index.
    return {txtDot01, txtDot02, txtDot03, txtDotStart, txtDotEnd};
}

std::array<UpCountingScrollBar*, 5> frmSearchLAN::rangeBars() const
{
    return {VSDot01, VSDot02, VSDot03, VSDotStart, VSDotEnd};
}

// The fields and their scroll bars are named after the row's label and
// their place in it ("Such IP-Addressenbereich 2", "... Start"), the lists
// after what they hold.
void frmSearchLAN::nameControls()
{
    const QString range = form::nameOf(Label1[1]);
    const QString places[5] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), form::nameOf(lblStart),
                               form::nameOf(lblEnd)};
    for (std::size_t i = 0; i < 5; ++i) {
        form::nameRowControl(rangeFields()[i], range, places[i]);
        form::nameRowControl(rangeBars()[i], range, places[i]);
    }
    for (std::size_t i = 0; i < txtMACAdr.size(); ++i)
        form::nameRowControl(txtMACAdr[i], form::nameOf(Label1[0]), QString::number(i + 1));
    form::setAccessibleName(listIPAdr, form::nameOf(Label4));
    // The hidden responder list takes its accessible name from the ping button's text.
    form::setAccessibleName(List1, cmdSearchPing->text().trimmed());
}

void frmSearchLAN::Form_Load()
{
    // The language is applied before nameControls, so the names are taken from the texts as this
    // call leaves them.
    SetFormLanguage(this, QStringLiteral("frmSearchLAN"), LanguageId() == 0);
    nameControls();

    listIPAdr->clear();
    // Empty slots of the kept result array are skipped, so only filled rows come back.
    for (const QString& row : LanSearchResults()) {
        if (!row.isEmpty())
            listIPAdr->addItem(row);
    }

    objICMP = new clsICMP(this);
    // Only the responding host is used; the other reply details are dropped.
    connect(objICMP, &clsICMP::PingResponce, this,
            [this](const QString& host, const QString&, int32_t, int32_t) { objICMP_PingResponce(host); });
    connect(objICMP, &clsICMP::IcmpError, this, &frmSearchLAN::objICMP_IcmpError);
    search_DataSocket = new Winsock(this);
    connect(search_DataSocket, &Winsock::DataArrivalEvent, this, [this](int32_t) { search_DataSocket_DataArrival(); });
    connect(search_DataSocket, &Winsock::CloseConnectionEvent, this,
            &frmSearchLAN::search_DataSocket_CloseConnection);

    const LanSearchSettings stored = readLanSearchSettings();
    const auto fields = rangeFields();
    const auto bars = rangeBars();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // A missing stored value leaves the bar at its default. The field is always rewritten from
        // the bar, so each field shows its bar's value.
        if (stored.range[i])
            bars[i]->SetValue(*stored.range[i]);
        fields[i]->setText(QString::number(bars[i]->Value()));
    }
    // Form_Unload stores only the first kMacFieldCount - 1 fields, so the last MAC field is not
    // written back there.
    for (std::size_t i = 0; i < stored.mac.size(); ++i)
        txtMACAdr[i]->setText(stored.mac[i]);
    chkFindAllQuill->setChecked(stored.searchAll);
    // With "all modules" ticked the MAC sweep compares only the prefix, so the individual fields
    // are disabled.
    EnableMacInputs(!stored.searchAll);
}

void frmSearchLAN::Form_Unload()
{
    // Set first, so the destructor does not unload a second time.
    unloaded_ = true;
    auto& results = LanSearchResults();
    // All slots are cleared, so rows from an earlier, longer list do not survive. Rows beyond
    // kLanSearchResultCount are dropped.
    results.fill(QString());
    for (int row = 0; row < listIPAdr->count() && row < kLanSearchResultCount; ++row)
        results[static_cast<std::size_t>(row)] = listIPAdr->item(row)->text();
    listIPAdr->clear();

    std::array<int, kRangeFieldCount> range{};
    const auto bars = rangeBars();
    for (std::size_t i = 0; i < bars.size(); ++i)
        range[i] = bars[i]->Value();
    std::array<QString, kMacFieldCount - 1> mac;
    for (std::size_t i = 0; i < mac.size(); ++i)
        mac[i] = txtMACAdr[i]->text();
    writeLanSearchSettings(range, mac, chkFindAllQuill->isChecked());
    releaseObjects();
}

void frmSearchLAN::releaseObjects()
{
    if (objICMP) {
        // Disconnecting before deleteLater means no signal still in flight reaches this dialog
        // while it is being torn down.
        objICMP->disconnect(this);
        objICMP->deleteLater();
    }
    if (search_DataSocket) {
        search_DataSocket->disconnect(this);
        search_DataSocket->CloseConnection();
        search_DataSocket->deleteLater();
    }
    objICMP = nullptr;
    search_DataSocket = nullptr;
}

void frmSearchLAN::done(int result)
{
    if (sweeping_) {
        // The sweep is told to end; it closes the screen when it has.
        closeRequested_ = true;
        closeResult_ = result;
        mStopSearch = true;
        return;
    }
    if (!unloaded_)
        Form_Unload();
    QDialog::done(result);
}

void frmSearchLAN::cmdStopClick()
{
    mStopSearch = true;
}

void frmSearchLAN::cmdQuitClick()
{
    close();
}

void frmSearchLAN::cmdDHCPServerClick()
{
    // The button stays disabled while the adapter's DHCP server is looked up, so it cannot be
    // pressed again.
    cmdDHCPServer->setEnabled(false);
    quint8 octets[4] = {};
    if (GetDhcpServerOctets(octets[0], octets[1], octets[2], octets[3])) {
        UpCountingScrollBar* bars[3] = {VSDot01, VSDot02, VSDot03};
        for (int i = 0; i < 3; ++i) {
            // Only the first three octets fill the range bars. An octet outside
            // kRangeMin..kRangeMax leaves its bar, and through Change its field, unchanged.
            if (octets[i] >= kRangeMin && octets[i] <= kRangeMax)
                bars[i]->SetValue(octets[i]);
        }
    }
    cmdDHCPServer->setEnabled(true);
}

void frmSearchLAN::cmdInfoDHCPClick()
{
    prompter().info(GetNetworkInfoText());
}

void frmSearchLAN::listIPAdrDblClick()
{
    QListWidgetItem* row = listIPAdr->currentItem();
    // Without a selected row FoundModuleIp is cleared, so openLanSearchScreen returns empty text.
    if (row && row->isSelected() && listIPAdr->count() > 0)
        FoundModuleIp() = handBackAddress(row->text());
    else
        FoundModuleIp() = QString();
    // close leads to done, which unloads and saves the list.
    close();
}

void frmSearchLAN::chkFindAllQuillClick()
{
    EnableMacInputs(!chkFindAllQuill->isChecked());
}

void frmSearchLAN::EnableRangeInputs(bool enabled)
{
    cmdSearchMAC->setEnabled(enabled);
    cmdSearchPing->setEnabled(enabled);
    for (QScrollBar* bar : rangeBars())
        bar->setEnabled(enabled);
    for (QLineEdit* field : rangeFields())
        field->setEnabled(enabled);
}

void frmSearchLAN::EnableMacInputs(bool enabled)
{
    for (QLineEdit* field : txtMACAdr)
        field->setEnabled(enabled);
}

QString openLanSearchScreen(QWidget* owner)
{
    {
        frmSearchLAN search(owner);
        search.exec();
    }
    const QString found = FoundModuleIp();
    // Text of only blanks counts as no choice and gives the empty text.
    if (trimBlanks(found).isEmpty())
        return {};
    return found;
}

} // namespace ordel
