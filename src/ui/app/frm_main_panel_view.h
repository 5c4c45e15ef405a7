#pragma once

#include "link/port_panel_view.h"

#include <QPointer>
#include <map>
#include <memory>

class QComboBox;
class QWidget;

namespace ordel {

class ProgressBar;
class frmMain;

// A locked list of the window as the link procedures see it. An entry may
// show a label of its own (the port with its device); the procedures read
// the entry's text ("COM1:").
class ComboPanelList final : public PanelList {
public:
    explicit ComboPanelList(QComboBox* list);

    int count() const override;
    QString text(int index) const override;
    int currentIndex() const override;
    void setCurrentIndex(int index) override;
    void clear() override;
    void addItem(const QString& text, const QString& label) override;

private:
    QPointer<QComboBox> list_;
};

class ProgressBarView final : public ProgressView {
public:
    explicit ProgressBarView(ProgressBar* bar);

    void setMin(int32_t value) override;
    void setMax(int32_t value) override;
    void setPosition(int32_t value) override;
    void setVisible(bool visible) override;

private:
    QPointer<ProgressBar> bar_;
};

// The main window's link panel, its controls and flags, as the module link
// procedures drive it. Controls are found by their names.
class frmMainPanelView final : public PortPanelView {
public:
    explicit frmMainPanelView(frmMain& window);
    ~frmMainPanelView() override;

    PanelList& Combo1() override { return combo1_; }
    PanelList& Combo2() override { return combo2_; }
    PanelList& Combo3() override { return combo3_; }
    ProgressView& PBReadDalvo() override { return readProgress_; }
    ProgressView& PBTransfer() override { return transferProgress_; }
    bool& mTransferBusy() override;
    bool& mStopTransfer() override;
    bool& mFactoryBusy() override;

    void setEnabled(PanelControl control, bool enabled) override;
    void setVisible(PanelControl control, bool visible) override;
    void setCaption(PanelControl control, const QString& caption) override;
    void setForeColour(PanelControl control, PanelColour colour) override;
    void repaint(PanelControl control) override;
    void setBusyCursor(bool busy) override;
    bool isTicked(PanelControl control) const override;

    void RefreshMainLists() override;
    void ShowModuleSettings() override;
    bool runSaveAction() override;

    // The window's control of that name; nullptr when it has none.
    QWidget* widget(PanelControl control);

private:
    frmMain& window_;
    ComboPanelList combo1_;
    ComboPanelList combo2_;
    ComboPanelList combo3_;
    ProgressBarView readProgress_;
    ProgressBarView transferProgress_;
    std::map<PanelControl, QPointer<QWidget>> widgets_;
};

} // namespace ordel
