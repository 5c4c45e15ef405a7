#pragma once

#include <QObject>

namespace ordel {

// The key filter of a text field of the network module screen: a typed
// character passes when `allowed` says so (Backspace always does); control
// characters typed with the Ctrl key, Ctrl+V among them, are refused like
// any other character outside the set. Keys that type nothing (arrows,
// Tab, Delete) pass. Installed on a line edit or an editable combo box; it
// belongs to that widget.
class LanKeyFilter : public QObject {
public:
    using Allowed = bool (*)(char16_t key);

    static void install(QWidget* field, Allowed allowed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LanKeyFilter(QObject* parent, Allowed allowed);

    Allowed allowed_;
};

} // namespace ordel
