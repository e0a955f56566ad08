// A program's main window, shown and active, on a quiet simulated reader.
#pragma once

#include "Memo.h"
#include "ReaderSim.h"
#include "TestSupport.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

// `Form` is the window class; `logMemo` its log pane; `logPrefix` the number and time that
// open each of its log lines.
template <typename Form>
class WindowFixture {
public:
    template <typename... Args>
    WindowFixture(ui::Memo *Form::*logMemo, const QString &logPrefix, Args... args)
        : logMemo_(logMemo), prefix_(logPrefix)
    {
        useChineseLocale();
        sim::reset();
        form = std::make_unique<Form>(args...);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    // The log lines without their number and time.
    QStringList messages() const { return logMessages((*form).*logMemo_, prefix_); }

    // Connects on the port list item `item` as the user would pick it.
    void connectOn(int item = 2)
    {
        form->ComboBox1->setCurrentIndex(item);
        form->ComboBox1Change();
        form->Button1Click();
    }

    // Names of the library calls since the journal was last cleared.
    static QStringList callNames()
    {
        QStringList names;
        for (const sim::Call &c : sim::journal())
            names.append(QString::fromStdString(c.name));
        return names;
    }

    ErrorBoxes errors;
    std::unique_ptr<Form> form;

private:
    ui::Memo *Form::*logMemo_;
    QRegularExpression prefix_;
};
