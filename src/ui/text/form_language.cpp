#include "text/form_language.h"

#include "text/language_text.h"
#include "text/message_texts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QQueue>
#include <QTextEdit>
#include <QWidget>

namespace ordel {
namespace {

// Line breaks of the table are CR LF; a widget shows a line break as LF.
QString forDisplay(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

// The controls of form by name, nearest first. Child windows (other forms,
// popups) are not part of the form and are not searched.
class ControlIndex {
public:
    explicit ControlIndex(QWidget* form)
    {
        QQueue<QWidget*> queue;
        queue.enqueue(form);
        while (!queue.isEmpty()) {
            QWidget* w = queue.dequeue();
            for (QObject* child : w->children()) {
                auto* cw = qobject_cast<QWidget*>(child);
                if (!cw || cw->isWindow())
                    continue;
                const QString name = cw->objectName();
                if (!name.isEmpty()) {
                    if (!exact_.contains(name))
                        exact_.insert(name, cw);
                    if (!folded_.contains(name.toLower()))
                        folded_.insert(name.toLower(), cw);
                }
                queue.enqueue(cw);
            }
        }
    }

    // Control names were never told apart by letter case, so a name written
    // in another case still finds its control when no exact match exists.
    QWidget* find(const QString& name) const
    {
        if (QWidget* w = exact_.value(name))
            return w;
        return folded_.value(name.toLower());
    }

private:
    // Nearest control first: a name deeper down (inside a composite
    // control) never hides one of the form's own.
    QHash<QString, QWidget*> exact_;
    QHash<QString, QWidget*> folded_;
};

bool selectMatchingEntry(QAbstractItemView* view, const QString& text)
{
    QAbstractItemModel* model = view->model();
    if (!model)
        return false;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex idx = model->index(row, 0, root);
        if (model->data(idx, Qt::DisplayRole).toString() == text) {
            view->setCurrentIndex(idx);
            if (view->selectionModel())
                view->selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect);
            return true;
        }
    }
    return false;
}

bool setTextProperty(QWidget* control, const char* name, const QString& text)
{
    const QMetaObject* meta = control->metaObject();
    const int at = meta->indexOfProperty(name);
    if (at < 0)
        return false;
    const QMetaProperty prop = meta->property(at);
    if (!prop.isWritable() || prop.metaType().id() != QMetaType::QString)
        return false;
    return prop.write(control, text);
}

bool applyCaption(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control)) {
        // Texts of the table are plain text, never markup.
        if (label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
        label->setText(text);
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
        return true;
    }
    // Custom controls offer their caption as a "caption" or "text" property.
    return setTextProperty(control, "caption", text) || setTextProperty(control, "text", text);
}

bool applyText(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
        return true;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
        edit->setPlainText(text);
        return true;
    }
    if (auto* edit = qobject_cast<QTextEdit*>(control)) {
        edit->setPlainText(text);
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
            return true;
        }
        const int at = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at < 0)
            return false;
        combo->setCurrentIndex(at);
        return true;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(control))
        return selectMatchingEntry(view, text);
    return setTextProperty(control, "text", text);
}

} // namespace

bool applyControlText(QWidget* control, TextProperty property, const QString& text)
{
    if (!control)
        return false;
    const QString shown = forDisplay(text);
    return property == TextProperty::Caption ? applyCaption(control, shown) : applyText(control, shown);
}

void SetFormLanguage(QWidget* form, const QString& formName, bool setDefault)
{
    const FormTextTable* table = form ? findFormTextTable(formName) : nullptr;
    if (table) {
        const ControlIndex controls(form);
        for (const FormTextRow& row : table->rows) {
            if (setDefault && !row.builtIn)
                continue; // the form already shows its own design-time text
            QWidget* control = controls.find(formControlObjectName(row));
            if (!control)
                continue;
            const QString text = setDefault ? QString::fromUtf8(row.builtIn) : LanguageText(row.index);
            applyControlText(control, row.property, text);
        }
    }
    SetDefaultMessages(setDefault);
}

} // namespace ordel
