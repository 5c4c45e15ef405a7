#pragma once

#include <QString>

class QPlainTextEdit;
class QWidget;

namespace ordel {

// The read-only text box the reports and listings are shown in: both scroll
// bars always, no wrapping, selectable, "MS Sans Serif" 9.75 pt (or the
// nearest sans-serif font present).
QPlainTextEdit* makeReportTextBox(QWidget* parent, const QString& name);

} // namespace ordel
