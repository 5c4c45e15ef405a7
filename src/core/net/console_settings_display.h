#pragma once

#include "net/console_settings.h"

#include <QString>

namespace ordel {

// What the network module screen shows of a console settings record: the
// texts of its labels and fields (texts without the blanks around them,
// numbers in decimal) and the entries its lists select. An empty entry
// means the list keeps its selection, as does an entry the list does not
// hold.
struct ConsoleSettingsDisplay {
    QString lblIPaddress;
    QString lblSerialnumber;
    QString lblFirmwareRev;
    QString lblEthernetAddress;
    QString txtUserID;
    // For txtPassword and txtPassword2.
    QString txtPassword;
    QString txtDevicename;
    QString cboHostmode;
    QString cboLocalport;
    QString cboDestIP;
    QString cboDestport;
    QString cboCyclicCI;
    QString cboInactivity;
    QString cboIPmode;
    QString cboIPaddress;
    QString cboSubnetmask;
    QString cboGateway;
    QString cboAllowedIP;
    QString cboAllowedMask;
    QString txtPPPOEUser;
    // For txtPPPOEPassword and txtPPPOEPassword2.
    QString txtPPPOEPassword;
    QString cboBaudrate;
    QString cboParity;
    QString cboFlowCntl;
    QString cboDTR;
    QString cboDSR;
    QString cboIntCharTimeout;
};

ConsoleSettingsDisplay consoleSettingsDisplay(const ConsoleSettings& record);

} // namespace ordel
