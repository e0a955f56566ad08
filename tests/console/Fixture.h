// A Tagdesk main window on a quiet simulated reader.
#pragma once

#include "Main.h"
#include "ReaderSim.h"
#include "TestSupport.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

struct Tagdesk {
    Tagdesk()
    {
        useChineseLocale();
        sim::reset();
        form = std::make_unique<TForm1>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    // The log lines without their number and time.
    QStringList messages() const
    {
        static const QRegularExpression prefix(QStringLiteral("^\\d+ : \\S+ "));
        return logMessages(form->Memo2, prefix);
    }

    // Connects on the port list item `item` (2 = COM1).
    void connectOn(int item = 2)
    {
        form->ComboBox1->setCurrentIndex(item);
        form->ComboBox1Change();
        form->Button1Click();
    }

    ErrorBoxes errors;
    std::unique_ptr<TForm1> form;
};
