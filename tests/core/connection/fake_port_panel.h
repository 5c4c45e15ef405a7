/*
 * Gives tests doubles for the link panel interfaces: a drop-down list, a progress bar and the
 * whole panel. Each setter stores its value in a public field or map, and the enable, show,
 * caption, repaint and cursor setters also append a text line to log. A test can therefore check
 * both where the panel ended up and in what order it got there. Controls that were never set read
 * back fixed defaults. The onSelect and onSave callbacks let a test react to a selection or decide
 * how a save turns out.
 */
#pragma once

#include "link/port_panel_view.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <map>

namespace ordel::test {

// A list that remembers every selection made on it.
class FakePanelList final : public PanelList {
public:
    FakePanelList() = default;
    // Each entry serves as both text and label; a non-empty list starts with the first entry
    // selected, an empty one with none (-1).
    explicit FakePanelList(const QStringList& entries)
        : texts(entries)
        , labels(entries)
        , current(entries.isEmpty() ? -1 : 0)
    {
    }

    int count() const override { return static_cast<int>(texts.size()); }
    // An index out of range, -1 included, gives an empty string instead of failing.
    QString text(int index) const override { return index >= 0 && index < texts.size() ? texts[index] : QString(); }
    int currentIndex() const override { return current; }
    // Every selection is recorded, even a repeat of the same index; onSelect runs after current
    // has changed, so the callback reads the new index.
    void setCurrentIndex(int index) override
    {
        current = index;
        selections << index;
        if (onSelect)
            onSelect(index);
    }
    // The selection drops to -1, but the selections history is kept.
    void clear() override
    {
        texts.clear();
        labels.clear();
        current = -1;
    }
    // An empty label falls back to the text, so labels always holds one entry per text.
    void addItem(const QString& text, const QString& label) override
    {
        texts << text;
        labels << (label.isEmpty() ? text : label);
    }

    QStringList texts;
    QStringList labels;
    int current = -1;
    QList<int> selections;
    std::function<void(int)> onSelect;
};

class FakeProgress final : public ProgressView {
public:
    void setMin(int32_t value) override { min = value; }
    void setMax(int32_t value) override { max = value; }
    void setPosition(int32_t value) override { position = value; }
    void setVisible(bool v) override { visible = v; }

    int32_t min = 1;
    int32_t max = 100;
    int32_t position = 0;
    bool visible = false;
};

// The main window's link panel as the window shows it at start: the closed
// state, the baud and parity lists filled, the PC port list empty.
class FakePortPanel final : public PortPanelView {
public:
    // combo2 and combo3 start with five baud rates and five parities, the first of each selected.
    // The closed-link state goes straight into the maps, bypassing setEnabled and setVisible, so
    // log starts empty.
    FakePortPanel()
        : combo2({QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"),
                  QStringLiteral("4800")})
        , combo3({QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even"), QStringLiteral("Mark"),
                  QStringLiteral("Space")})
    {
        visible[PanelControl::cmdSearchStopCOM] = false;
        visible[PanelControl::imgComOpen] = false;
        visible[PanelControl::imgComClose] = true;
        enabled[PanelControl::cmdSearchCom] = true;
        enabled[PanelControl::cmdPortClose] = false;
    }

    PanelList& Combo1() override { return combo1; }
    PanelList& Combo2() override { return combo2; }
    PanelList& Combo3() override { return combo3; }
    ProgressView& PBReadDalvo() override { return progress; }
    ProgressView& PBTransfer() override { return transferProgress; }
    // These return references into flags, so code under test reads and writes the busy and stop
    // flags in place, and a test can set them before a run.
    bool& mTransferBusy() override { return flags.mTransferBusy; }
    bool& mStopTransfer() override { return flags.mStopTransfer; }
    bool& mFactoryBusy() override { return flags.mFactoryBusy; }

    void setEnabled(PanelControl c, bool on) override
    {
        enabled[c] = on;
        // The flag prints as 1 or 0, which gives log lines such as "enable cmdReset 0".
        log << QStringLiteral("enable %1 %2").arg(panelControlName(c)).arg(on);
    }
    void setVisible(PanelControl c, bool on) override
    {
        visible[c] = on;
        log << QStringLiteral("show %1 %2").arg(panelControlName(c)).arg(on);
    }
    void setCaption(PanelControl c, const QString& text) override
    {
        captions[c] = text;
        log << QStringLiteral("caption %1 %2").arg(panelControlName(c), text);
    }
    // Colours go only to the map and repaints only to the log, so a colour change never shows up
    // in log.
    void setForeColour(PanelControl c, PanelColour colour) override { colours[c] = colour; }
    void repaint(PanelControl c) override { log << QStringLiteral("repaint %1").arg(panelControlName(c)); }
    void setBusyCursor(bool busy) override
    {
        busyCursor = busy;
        log << QStringLiteral("cursor %1").arg(busy);
    }
    // A control never ticked counts as not ticked.
    bool isTicked(PanelControl c) const override { return ticked.count(c) ? ticked.at(c) : false; }
    void RefreshMainLists() override { ++refreshes; }
    void ShowModuleSettings() override
    {
        // Showing the settings also refreshes the lists, so it raises refreshes as well.
        ++settingsShown;
        RefreshMainLists();
    }
    // saves counts every call; without onSave the save reports false, as if it had been cancelled.
    bool runSaveAction() override
    {
        ++saves;
        return onSave ? onSave() : false;
    }

    // The defaults differ: a control never set counts as enabled but not visible.
    bool isEnabled(PanelControl c) const { return enabled.count(c) ? enabled.at(c) : true; }
    bool isVisible(PanelControl c) const { return visible.count(c) ? visible.at(c) : false; }
    QString caption(PanelControl c) const { return captions.count(c) ? captions.at(c) : QString(); }
    // The panel shows the link closed: search on, close off, the closed
    // picture, the transfer off.
    bool showsLinkClosed() const
    {
        using C = PanelControl;
        return isEnabled(C::cmdSearchCom) && !isEnabled(C::cmdPortClose) && !isVisible(C::imgComOpen) &&
               isVisible(C::imgComClose) && !isEnabled(C::cmdDalvoRefreshAll);
    }

    FakePanelList combo1;
    FakePanelList combo2;
    FakePanelList combo3;
    FakeProgress progress;
    FakeProgress transferProgress;
    // Kept apart from the maps, so tests can set the busy flags directly before a run and read
    // them afterwards.
    struct {
        bool mTransferBusy = false;
        bool mStopTransfer = false;
        bool mFactoryBusy = false;
    } flags;
    std::map<PanelControl, bool> enabled;
    std::map<PanelControl, bool> visible;
    std::map<PanelControl, QString> captions;
    std::map<PanelControl, PanelColour> colours;
    std::map<PanelControl, bool> ticked;
    QStringList log;
    bool busyCursor = false;
    int refreshes = 0;
    int settingsShown = 0;
    int saves = 0;
    std::function<bool()> onSave;
};

} // namespace ordel::test
