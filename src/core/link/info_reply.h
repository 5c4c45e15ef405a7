#pragma once

#include "model/project_fwd.h"

#include <QByteArray>
#include <QByteArrayView>

namespace ordel {

// What reading an "I" listing found besides the values it stored.
struct InfoListing {
    // Something the listing must hold was missing (its default was stored)
    // or the listing was blank.
    bool incomplete = false;
    // A value could not be converted (a lock time or power-on status that is
    // not two hex digits, a KNX address above 255, a short byte field). The
    // listing then counts for nothing: the caller must not keep what was
    // stored.
    bool malformed = false;
    // The listing has a programming-mode line ("PM01" or "PM00").
    bool progMode = false;
    // "HS" is listed as FFFFFFFF: the module says it has no serial number.
    bool serialListedAsNone = false;
};

// The network module's factory login, for a "LAN" line without one.
struct DefaultLogin {
    QByteArray user;
    QByteArray password;
};

// Reads the module's "I" listing into data: the module port, with
// withSettings the module settings, always the identity (network factory
// values, I2C flags, firmware date, serial number), and with withSettings and
// customerVariant the customer-variant tables. A missing key stores its
// default. Parsing stops at the first malformed value.
InfoListing parseInfoReply(QByteArrayView reply, bool withSettings, bool customerVariant, ProjectData& data,
                           const DefaultLogin& login);

} // namespace ordel
