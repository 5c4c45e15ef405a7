/*
 * Checks the parsing and building of port settings text of the form port:rate,parity,8,1. It also
 * checks the parity-letter normaliser, the device-name split and the one-character rate codes that
 * map to and from rates.
 */
#include "link/port_settings.h"

#include <gtest/gtest.h>

using namespace ordel;

TEST(PortSettings, ReadsTheSettingsText)
{
    struct Case {
        const char* text;
        const char* device;
        int baud;
        char parity;
    };
    const Case cases[] = {
        {"COM1:9600,N,8,1", "COM1", 9600, 'N'},
        {"COM12:19200,E,8,1", "COM12", 19200, 'E'},
        {"COM3:57600,m,8,1", "COM3", 57600, 'M'},
        {"COM2:4800,S,8,1", "COM2", 4800, 'S'},
        {"COM4:38400,O,8,1", "COM4", 38400, 'O'},
    };
    for (const Case& c : cases) {
        QString device, reason;
        // Lower-case parity letters are accepted and come back upper-cased, as the m case shows.
        const auto cfg = parsePortSettings(QString::fromLatin1(c.text), &device, &reason);
        ASSERT_TRUE(cfg) << c.text << " " << qPrintable(reason);
        EXPECT_EQ(device, QString::fromLatin1(c.device)) << c.text;
        EXPECT_EQ(cfg->baud, c.baud) << c.text;
        EXPECT_EQ(cfg->parity, c.parity) << c.text;
        EXPECT_EQ(cfg->dataBits, 8);
        EXPECT_EQ(cfg->stopBits, 1);
    }
}

TEST(PortSettings, RefusesWhatThePortCannotDoWithAReason)
{
    const char* refused[] = {
        "9600,N,8,1",       // no port
        ":9600,N,8,1",      // empty port
        "COM1:9601,N,8,1",  // no such rate
        "COM1:abc,N,8,1",   //
        "COM1:9600,X,8,1",  // no such parity
        "COM1:9600,,8,1",   //
        "COM1:9600,N,7,1",  // only 8 data bits
        "COM1:9600,N,8,2",  // only 1 stop bit
        "COM1:9600,N",      // fields missing
        "COM1:9600,N,8,1,0" // one too many
    };
    for (const char* text : refused) {
        QString reason;
        // A null device pointer is allowed, and every refusal must still fill the reason.
        EXPECT_FALSE(parsePortSettings(QString::fromLatin1(text), nullptr, &reason)) << text;
        EXPECT_FALSE(reason.isEmpty()) << text;
    }
}

TEST(PortSettings, BuildsTheTextFromTrimmedParts)
{
    // The port part keeps its own colon after trimming; only the trimmed rate and the parity are
    // joined on, with 8 data bits and 1 stop bit fixed.
    EXPECT_EQ(portSettingsText(QStringLiteral(" COM1: "), QStringLiteral(" 9600 "), QLatin1Char('N')),
              QStringLiteral("COM1:9600,N,8,1"));
    EXPECT_EQ(portSettingsText(QStringLiteral("COM12:"), QStringLiteral("19200"), QLatin1Char('O')),
              QStringLiteral("COM12:19200,O,8,1"));
}

TEST(PortSettings, ParityLetterIsTheUpperCasedFirstCharacter)
{
    struct Case {
        const char* in;
        const char* out;
        bool accepted;
    };
    const Case cases[] = {
        {"odd", "O", true},   {"None", "N", true}, {"even", "E", true}, {"Mark", "M", true},
        {"space", "S", true}, {"x", "X", false},   {"", "", false},     {"Q", "Q", false},
        {"ñ", "Ñ", false},
    };
    for (const Case& c : cases) {
        QString parity = QString::fromUtf8(c.in);
        // The string is replaced by its upper-cased first character even when refused, and only N,
        // O, E, M and S are accepted; an empty string stays empty and is refused.
        EXPECT_EQ(normaliseParity(parity), c.accepted) << c.in;
        EXPECT_EQ(parity, QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(PortSettings, DeviceNameIsTheTextBeforeTheFirstColon)
{
    EXPECT_EQ(deviceNameOf(QStringLiteral("COM12:")), QStringLiteral("COM12"));
    EXPECT_EQ(deviceNameOf(QStringLiteral("COM1:9600,N,8,1")), QStringLiteral("COM1"));
    // Without a colon, the whole text is the device name.
    EXPECT_EQ(deviceNameOf(QStringLiteral("COM3")), QStringLiteral("COM3"));
}

TEST(PortSettings, BaudCodes)
{
    const std::pair<char, int> codes[] = {{'9', 9600}, {'1', 19200}, {'3', 38400}, {'5', 57600}, {'4', 4800}};
    for (const auto& [code, baud] : codes) {
        EXPECT_EQ(baudForCode(code), baud);
        EXPECT_EQ(codeForBaud(baud), code);
    }
    // An unknown code gives rate 0, and an unknown rate gives the zero character.
    EXPECT_EQ(baudForCode('2'), 0);
    EXPECT_EQ(codeForBaud(115200), 0);
}
