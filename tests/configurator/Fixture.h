// A Tagtune main window on a quiet simulated reader.
#pragma once

#include "Main.h"
#include "ReaderSim.h"
#include "TestSupport.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

struct Tagtune {
    explicit Tagtune(int mainWindowMode = 0, int rfBandMode = 1)
    {
        useChineseLocale();
        sim::reset();
        form = std::make_unique<TForm1>(mainWindowMode, rfBandMode);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    // The log lines without their number and time.
    QStringList messages() const
    {
        static const QRegularExpression prefix(QStringLiteral("^\\d+   \\S+  :  "));
        return logMessages(form->Memo1, prefix);
    }

    // Connects on the port list item `item` (2 = COM1) as the user would pick it.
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
    std::unique_ptr<TForm1> form;
};
