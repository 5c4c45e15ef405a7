/*
 * Provides a gtest fixture that creates and shows a TextListbox, finds its per-slot child widgets
 * by object name, and records every signal the list emits as one text entry in log. SetUp builds,
 * sizes and shows the list before it connects the recorders, so nothing emitted during
 * construction or showing is logged. After that, each emission appends an entry such as
 * "Button1Click(3)". Tests read and empty the log with takeLog. They can set replaceKeyCode or
 * replaceKeyAscii to overwrite the key value the list passes by reference to its key signals. The
 * PrintTo overloads make gtest print QString and QStringList values readably in failure messages.
 */
#pragma once

#include "controls/text_listbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
// Joins the items with ", " inside braces, so a list of a and b prints as {a, b}; items are not
// quoted, so an empty item shows as nothing between two commas.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{' << list.join(QStringLiteral(", ")).toStdString() << '}';
}

namespace ordel::test {

// A shown row list with every signal written into a log as "Name(args)".
class TextListboxFixture : public testing::Test {
public:
    // Order matters: show() runs before record() connects the signals, so whatever the list emits
    // while it is created, resized or shown stays out of log, and each test starts with an empty
    // log.
    void SetUp() override
    {
        list = std::make_unique<TextListbox>();
        list->resize(list->sizeHint());
        list->show();
        record();
    }

    // Builds the object name as name(index); for example child<QLabel>("lblText", 2) searches for
    // "lblText(2)". A missing child is reported as a non-fatal failure naming it, and nullptr is
    // returned to the caller.
    template <class T>
    T* child(const char* name, int index) const
    {
        const QString full = QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
        T* widget = list->findChild<T*>(full);
        EXPECT_NE(widget, nullptr) << full.toStdString();
        return widget;
    }
    QLabel* caption(int slot) const { return child<QLabel>("lblText", slot); }
    QLabel* caption2(int slot) const { return child<QLabel>("lblText2", slot); }
    QLabel* image(int slot) const { return child<QLabel>("picImage", slot); }
    QLineEdit* text(int slot) const { return child<QLineEdit>("txtText", slot); }
    QLineEdit* text2(int slot) const { return child<QLineEdit>("txtText2", slot); }
    QComboBox* combo(int slot) const { return child<QComboBox>("cmb", slot); }
    QCheckBox* check(int slot) const { return child<QCheckBox>("chkbox", slot); }
    QToolButton* menuButton(int slot) const { return child<QToolButton>("cmdMenu", slot); }
    QWidget* buttonStrip(int slot) const { return child<QWidget>("picButtonHold", slot); }
    // Buttons are named cmdButtonN(slot), for example cmdButton3(5). Unlike child(), a missing
    // button is not reported; findChild simply returns nullptr.
    QPushButton* button(int n, int slot) const
    {
        return list->findChild<QPushButton*>(QStringLiteral("cmdButton%1(%2)").arg(n).arg(slot));
    }
    // The scroll bar has a single name with no slot index.
    QScrollBar* scrollBar() const { return list->findChild<QScrollBar*>("VScroll1"); }
    // Focus is read from the list's top-level window, which tests compare with a slot's text box.
    QWidget* focused() const { return list->window()->focusWidget(); }

    // Appends count rows captioned "prefix i", so fill(3) adds "row 0", "row 1" and "row 2"; only
    // the caption argument is passed to Additem.
    void fill(int count, const QString& prefix = QStringLiteral("row"))
    {
        for (int i = 0; i < count; ++i)
            list->Additem(QStringLiteral("%1 %2").arg(prefix).arg(i));
    }
    // Clicks with the left button at (3,3) in the widget's own coordinates, just inside its
    // top-left corner, with no modifiers.
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3)); }
    // Returns the entries gathered since the last call and empties log, so each check sees only
    // the signals of its own step.
    QStringList takeLog()
    {
        QStringList out = log;
        log.clear();
        return out;
    }

    std::unique_ptr<TextListbox> list;
    QStringList log;
    qint16 replaceKeyCode = -1;  // when >= 0, KeyDown/KeyDown2 store this
    qint16 replaceKeyAscii = -1; // when >= 0, KeyPress/KeyPress2 store this

private:
    // Connects one recorder per TextListbox signal: plain logs the bare name, one logs "Name(v)",
    // and the key recorders log every argument. The key lambdas take the key by non-const
    // reference, so with the direct connection used here, assigning to it changes the value the
    // list reads once the emit returns.
    void record()
    {
        TextListbox* l = list.get();
        // The lambdas capture name as a pointer to a string literal, which lives for the whole
        // program, so the returned recorders may keep it.
        auto plain = [this](const char* name) { return [this, name] { log << name; }; };
        auto one = [this](const char* name) {
            return [this, name](int v) { log << QStringLiteral("%1(%2)").arg(name).arg(v); };
        };
        QObject::connect(l, &TextListbox::Click, plain("Click"));
        QObject::connect(l, &TextListbox::Click2, plain("Click2"));
        QObject::connect(l, &TextListbox::DblClick, plain("DblClick"));
        QObject::connect(l, &TextListbox::DblClickEx, plain("DblClickEx"));
        QObject::connect(l, &TextListbox::ClickCaption2, plain("ClickCaption2"));
        QObject::connect(l, &TextListbox::Scroll, plain("Scroll"));
        QObject::connect(l, &TextListbox::HeadCaptionClick, one("HeadCaptionClick"));
        QObject::connect(l, &TextListbox::Button1Click, one("Button1Click"));
        QObject::connect(l, &TextListbox::Button2Click, one("Button2Click"));
        QObject::connect(l, &TextListbox::Button3Click, one("Button3Click"));
        QObject::connect(l, &TextListbox::Button4Click, one("Button4Click"));
        QObject::connect(l, &TextListbox::TextLeaving, one("TextLeaving"));
        QObject::connect(l, &TextListbox::TextLeaving2, one("TextLeaving2"));
        QObject::connect(l, &TextListbox::BeforeMenuShow, one("BeforeMenuShow"));
        // Logs both ints as "AfterMenuShow(n,m)", with no space after the comma.
        QObject::connect(l, &TextListbox::AfterMenuShow, [this](int n, int m) {
            log << QStringLiteral("AfterMenuShow(%1,%2)").arg(n).arg(m);
        });
        auto keyDown = [this](const char* name) {
            return [this, name](qint16& code, qint16 shift, qint32 row) {
                log << QStringLiteral("%1(%2,%3,%4)").arg(name).arg(code).arg(shift).arg(row);
                // The replacement happens after the entry is logged, so the log shows the key the
                // list sent, not the substituted one.
                if (replaceKeyCode >= 0)
                    code = replaceKeyCode;
            };
        };
        auto keyPress = [this](const char* name) {
            return [this, name](qint16& ascii, qint32 row) {
                log << QStringLiteral("%1(%2,%3)").arg(name).arg(ascii).arg(row);
                if (replaceKeyAscii >= 0)
                    ascii = replaceKeyAscii;
            };
        };
        // Key-up recorders only log; they never replace the code, even though it arrives by
        // reference.
        auto keyUp = [this](const char* name) {
            return [this, name](qint16& code, qint16 shift, qint32 row) {
                log << QStringLiteral("%1(%2,%3,%4)").arg(name).arg(code).arg(shift).arg(row);
            };
        };
        QObject::connect(l, &TextListbox::KeyDown, keyDown("KeyDown"));
        QObject::connect(l, &TextListbox::KeyDown2, keyDown("KeyDown2"));
        QObject::connect(l, &TextListbox::KeyPress, keyPress("KeyPress"));
        QObject::connect(l, &TextListbox::KeyPress2, keyPress("KeyPress2"));
        QObject::connect(l, &TextListbox::KeyUp, keyUp("KeyUp"));
        QObject::connect(l, &TextListbox::KeyUp2, keyUp("KeyUp2"));
    }
};

} // namespace ordel::test
