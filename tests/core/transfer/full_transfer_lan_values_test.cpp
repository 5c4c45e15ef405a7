// The full transfer and the network factory values a project file holds:
// a value that would not reach the module as one command argument stops the
// transfer before the module hears anything.
#include "transfer_fixture.h"

#include "link/full_transfer.h"
#include "model/project_file.h"
#include "net/lan_texts.h"

#include <QTemporaryDir>
#include <functional>

using namespace ordel;
using namespace ordel::test;

namespace {

using TransferLanValues = ModuleLinkTest;

// The project as it comes back from a file that holds these factory values.
void loadFromFile(ProjectState& state, const std::function<void(NetworkSettings&)>& change)
{
    // The folder and the file in it are deleted when `folder` goes out of scope, so the file
    // exists only for this save and load.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("lan.dkp"));
    // The change goes into a copy, so the values reach `state` only by way of the saved file and
    // what LoadProject reads back.
    ProjectState written = state;
    change(written.ProjectData.NetworkSettings);
    // An ASSERT in a void helper returns only from the helper; the calling test keeps running, and
    // gtest still records the failure.
    ASSERT_TRUE(SaveProject(written, path));
    ASSERT_TRUE(LoadProject(state, path));
}

TEST_F(TransferLanValues, AStoredValueThatCannotBeSentStopsTheTransferBeforeTheModuleHearsAnything)
{
    // field is passed to storedLanValueRefusedText. A non-empty detail is added to that text on
    // its own line.
    struct Case {
        const char* name;
        std::function<void(NetworkSettings&)> change;
        QString field;
        QString detail;
    };
    const Case cases[] = {
        {"line end in the user name", [](NetworkSettings& n) { n.FactoryUser = "ab\rV"; },
         QStringLiteral("Username"), userNameNotAllowedText()},
        {"line end in the password", [](NetworkSettings& n) { n.FactoryPassword = "pw\rPXFA"; },
         QStringLiteral("Password"), passwordNotAllowedText()},
        {"line end in the listen port", [](NetworkSettings& n) { n.FactoryPort = "1\rV\r"; },
         QStringLiteral("Listenport"),
         QStringLiteral("Eingegebene Factory Listenport stimmen nicht !\r\nEingabebereich: 0001-9999")},
        {"IP mode neither static nor DHCP", [](NetworkSettings& n) { n.FactoryIpMode = 2; },
         QStringLiteral("DHCP/Static"), QString()},
    };
    // restart() is called for every case, so commands and boxes from the case before do not carry
    // over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        loadFromFile(*state, c.change);
        // Clearing after the load means the expected count of 2 covers only the transfer question
        // and the refusal.
        prompter.messages.clear();
        // One Yes is enough: it answers the transfer question, and the refusal box asks nothing.
        prompter.answers = {MsgAnswer::Yes};
        cmdDalvoRefreshAllClick(view, *state, [](ProjectState&) { return true; });

        EXPECT_EQ(sim->module.commands().size(), 0) << "the module heard nothing";
        QString box = storedLanValueRefusedText(c.field);
        // For the IP mode case the detail is empty, so the expected box is the bare refused text
        // with no trailing CRLF.
        if (!c.detail.isEmpty())
            box += QStringLiteral("\r\n") + c.detail;
        ASSERT_EQ(prompter.messages.size(), 2) << "the question, then why nothing was sent";
        EXPECT_EQ(prompter.messages[1].text, box);
        EXPECT_EQ(prompter.messages[1].icon, MsgIcon::Critical);
        EXPECT_FALSE(view.flags.mTransferBusy);
        EXPECT_FALSE(view.transferProgress.visible);
    }
}

TEST_F(TransferLanValues, PaddedAndDefaultedValuesStillGoOut)
{
    loadFromFile(*state, [](NetworkSettings& n) {
        n.FactoryIp = "10.0.0.7";
        n.FactoryPort = "80";
        n.FactoryUser = "Admin_1";
    });
    prompter.answers = {MsgAnswer::Yes};
    cmdDalvoRefreshAllClick(view, *state, [](ProjectState&) { return true; });

    const QList<QByteArray> heard = sim->module.commandTexts();
    const QList<QByteArray> network = {"PAIP010.000.000.007", "PASM255.255.255.000", "PADG192.168.001.001",
                                       "PALP0080", "PAMS", "PAAUAdmin_1", "PAAPtoska"};
    // The block is found by its first command rather than by a fixed index, so the check does not
    // depend on how many commands come before it.
    const qsizetype at = heard.indexOf(network.first());
    ASSERT_GE(at, 0);
    EXPECT_EQ(heard.mid(at, network.size()), network);
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("Datenübertragung erfolgreich !"));
}

} // namespace
