#pragma once

#include "text/form_texts.h"

#include <QString>

class QWidget;

namespace ordel {

// Puts the control texts of the translated form formName (exact name, letter
// case counts) on the controls of form, found by objectName() (a member of a
// control array is "<name>_<item>", see formControlObjectName). With
// setDefault the built-in German texts are used (a row whose built-in text is
// the form's own design-time text leaves its control alone), otherwise
// LanguageText of the row's number, an empty entry giving an empty text.
// A missing control, or one that refuses the text (a drop-down list or list
// box without an entry equal to it), is passed over. Window captions, menus
// and tooltips are never touched. Last, in every case, SetDefaultMessages
// (setDefault).
//
// Each translated form calls it first in its set-up:
//     SetFormLanguage(this, QStringLiteral("frmMain"), LanguageId() == 0);
void SetFormLanguage(QWidget* form, const QString& formName, bool setDefault);

// Puts text into one control as property says; false when the control is of a
// kind that has no such property or refuses the text.
bool applyControlText(QWidget* control, TextProperty property, const QString& text);

} // namespace ordel
