#include "Fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Brings the page that holds `w` to the front, inner page and top-level page.
void showPageOf(QWidget *w)
{
    for (QWidget *child = w; child->parentWidget(); child = child->parentWidget()) {
        if (auto *tabs = qobject_cast<QTabWidget *>(child->parentWidget()->parentWidget()))
            tabs->setCurrentWidget(child);
    }
}

QLineEdit *box(TForm1 &f, const QString &name)
{
    auto *edit = f.findChild<QLineEdit *>(name);
    if (!edit)
        qFatal("no box %s", qPrintable(name));
    return edit;
}

// Timed upload, client mode on, IP address not taken from DHCP.
void enableAllBoxes(TForm1 &f)
{
    f.RadioButton4->setChecked(true);
    f.CheckBox11->setChecked(true);
    f.CheckBox12->setChecked(false);
}

// Enters `box` as the Tab key does (whole text selected), then types `keys`; "\b" is Backspace.
void typeInto(QLineEdit *edit, const QString &keys)
{
    showPageOf(edit);
    if (!edit->isEnabled())
        qFatal("%s is disabled", qPrintable(edit->objectName()));
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    for (const QChar c : keys) {
        if (c == u'\b')
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            typeText(edit, QString(c));
    }
}

}  // namespace

class TestValidationPages : public QObject {
    Q_OBJECT
private slots:
    void rangeFixes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keys");  // typed over the selected text
        QTest::addColumn<QString>("shown");
        QTest::newRow("Edit21 emptied") << "Edit21" << "\b" << "4001";
        QTest::newRow("Edit21 at the limit") << "Edit21" << "65535" << "65535";
        QTest::newRow("Edit21 over") << "Edit21" << "65536" << "4001";
        QTest::newRow("Edit23 300") << "Edit23" << "300" << "255";
        QTest::newRow("Edit24 emptied") << "Edit24" << "\b" << "192";
        QTest::newRow("Edit22 256") << "Edit22" << "256" << "255";
        QTest::newRow("Edit36 emptied") << "Edit36" << "\b" << "10000";
        QTest::newRow("Edit36 over") << "Edit36" << "70000" << "10000";
        QTest::newRow("Edit39 emptied") << "Edit39" << "\b" << "4002";
        QTest::newRow("Edit39 over") << "Edit39" << "70000" << "4002";
        QTest::newRow("Edit40 emptied") << "Edit40" << "\b" << "300";
        QTest::newRow("Edit40 over") << "Edit40" << "65536" << "300";
        QTest::newRow("Edit2 emptied") << "Edit2" << "\b" << "12";
        QTest::newRow("Edit2 256") << "Edit2" << "256" << "255";
        QTest::newRow("Edit5 emptied") << "Edit5" << "\b" << "10";
        QTest::newRow("Edit5 70000") << "Edit5" << "70000" << "255";
        QTest::newRow("Edit5 65535 stands") << "Edit5" << "65535" << "65535";
        QTest::newRow("Edit25 has no fix") << "Edit25" << "\b" << "";
        QTest::newRow("Edit1 has no fix") << "Edit1" << "999" << "999";
    }
    void rangeFixes()
    {
        QFETCH(QString, name);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        Tagtune t;
        TForm1 &f = *t.form;
        enableAllBoxes(f);
        // The shared handler works on its sender only.
        if (name != "Edit22")
            f.Edit22->setText(QStringLiteral("10"));
        typeInto(box(f, name), keys);
        QCOMPARE(box(f, name)->text(), shown);
        if (name != "Edit22")
            QCOMPARE(f.Edit22->text(), QString("10"));
    }

    void fixRunsOnTextSetByCode()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        f.Edit21->setText(QStringLiteral("x"));
        QCOMPARE(f.Edit21->text(), QString("4001"));
        f.Edit24->setText(QStringLiteral("999"));
        QCOMPARE(f.Edit24->text(), QString("255"));
    }

    void decimalBoxesDropOtherKeys()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        enableAllBoxes(f);
        for (QLineEdit *edit : {f.Edit1, f.Edit2, f.Edit5, f.Edit16, f.Edit19, f.Edit20, f.Edit21, f.Edit22,
                                f.Edit23, f.Edit24, f.Edit25, f.Edit26, f.Edit27, f.Edit28, f.Edit29, f.Edit30,
                                f.Edit31, f.Edit32, f.Edit33, f.Edit35, f.Edit36, f.Edit39, f.Edit40}) {
            typeInto(edit, QStringLiteral("1a- .F2"));
            QVERIFY2(edit->text() == "12", qPrintable(edit->objectName()));
            commitText(edit, QStringLiteral("x3中"));
            QVERIFY2(edit->text() == "123", qPrintable(edit->objectName()));
        }
    }

    void codeBoxFullMovesTheFocus_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("next");
        QTest::newRow("preamble") << "Edit6" << "CheckBox16";
        QTest::newRow("end code") << "Edit7" << "ComboBox4";
    }
    void codeBoxFullMovesTheFocus()
    {
        QFETCH(QString, name);
        QFETCH(QString, next);
        Tagtune t;
        TForm1 &f = *t.form;
        for (QCheckBox *check : {f.CheckBox15, f.CheckBox17, f.CheckBox18})
            check->setChecked(true);
        QLineEdit *edit = box(f, name);
        typeInto(edit, QStringLiteral("a1-b2c3d"));
        QCOMPARE(edit->text(), QString("A1B2C3D"));
        QCOMPARE(QApplication::focusWidget(), edit);
        typeText(edit, QStringLiteral("4"));
        QCOMPARE(edit->text(), QString("A1B2C3D4"));
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
};

QTEST_MAIN(TestValidationPages)
#include "tst_validationpages.moc"
