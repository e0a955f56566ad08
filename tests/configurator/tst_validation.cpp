/*
 * Tests the input rules of the configurator's edit boxes: the per-character decimal, hex and
 * serial key filters, the range fix that replaces out-of-range text, the six MAC boxes that
 * uppercase hex digits and hand the focus on after two, the MAC read that moves the focus, and the
 * Delete key in each filtered box. Helpers in the anonymous namespace type into the focused
 * widget, preselect a box's text, collect the MAC texts and seed the simulated MAC bytes.
 */
#include "DeleteKeys.h"
#include "Fixture.h"

#include "ParaTable.h"
#include "Validation.h"

#include <QLineEdit>

using namespace param;

namespace {

// Types `text` key by key into whichever control has the focus at each key.
void typeIntoFocus(const QString &text)
{
    // Looking up the focus widget for each character lets the text follow the boxes as they pass
    // the focus on.
    for (const QChar c : text)
        typeText(QApplication::focusWidget(), QString(c));
}

void focusWithTextSelected(QLineEdit *box)
{
    // Selecting everything first makes the next digit replace the box's text instead of being
    // appended.
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
}

QStringList macTexts(const TForm1 &f)
{
    return {f.Edit8->text(), f.Edit9->text(), f.Edit10->text(), f.Edit11->text(), f.Edit12->text(), f.Edit13->text()};
}

void putMac(std::initializer_list<std::uint8_t> bytes)
{
    // Writes the six bytes into the simulated parameter memory from the MAC address on, for the
    // next page read.
    std::copy(bytes.begin(), bytes.end(), sim::parameters().begin() + ParaMac.address);
}

}  // namespace

class TestValidation : public QObject {
    Q_OBJECT
private slots:
    void keyFilters_data()
    {
        QTest::addColumn<QChar>("key");
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QChar>("hex");
        QTest::addColumn<QChar>("serial");
        // A null QChar marks a key the filter rejects; backspace (8) passes all three filters.
        const QChar none;
        const QChar backspace(8);
        QTest::newRow("0") << QChar(u'0') << QChar(u'0') << QChar(u'0') << QChar(u'0');
        QTest::newRow("9") << QChar(u'9') << QChar(u'9') << QChar(u'9') << QChar(u'9');
        QTest::newRow("backspace") << backspace << backspace << backspace << backspace;
        // The hex filter uppercases a to f; the decimal and serial filters drop letters, except S
        // and s, which only the serial filter keeps.
        QTest::newRow("a") << QChar(u'a') << none << QChar(u'A') << none;
        QTest::newRow("f") << QChar(u'f') << none << QChar(u'F') << none;
        QTest::newRow("g") << QChar(u'g') << none << none << none;
        QTest::newRow("A") << QChar(u'A') << none << QChar(u'A') << none;
        QTest::newRow("F") << QChar(u'F') << none << QChar(u'F') << none;
        QTest::newRow("G") << QChar(u'G') << none << none << none;
        QTest::newRow("S") << QChar(u'S') << none << none << QChar(u'S');
        QTest::newRow("s") << QChar(u's') << none << none << QChar(u's');
        QTest::newRow("enter") << QChar(13) << none << none << none;
        QTest::newRow("ctrl+v") << QChar(22) << none << none << none;
        QTest::newRow("blank") << QChar(u' ') << none << none << none;
        QTest::newRow("minus") << QChar(u'-') << none << none << none;
        QTest::newRow("full-width 5") << QChar(u'５') << none << none << none;
        QTest::newRow("chinese") << QChar(u'中') << none << none << none;
    }
    void keyFilters()
    {
        QFETCH(QChar, key);
        QFETCH(QChar, decimal);
        QFETCH(QChar, hex);
        QFETCH(QChar, serial);
        QCOMPARE(validation::decimalKey(key), decimal);
        QCOMPARE(validation::hexKey(key), hex);
        QCOMPARE(validation::serialKey(key), serial);
    }

    void rangeFix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("fixed");  // "-" where the text stands
        // fixedText gives nothing when the text stands and otherwise a replacement: the second
        // text for anything that is not a whole 32-bit number, the first for a number over the
        // limit.
        QTest::newRow("empty") << "" << 255 << "N";
        QTest::newRow("letters") << "1a" << 255 << "N";
        QTest::newRow("at the limit") << "255" << 255 << "-";
        QTest::newRow("over the limit") << "256" << 255 << "O";
        // Only the upper limit is checked, so a negative number stands.
        QTest::newRow("negative stands") << "-70000" << 255 << "-";
        QTest::newRow("largest 32-bit number") << "2147483647" << std::numeric_limits<int>::max() << "-";
        QTest::newRow("beyond 32 bits") << "2147483648" << std::numeric_limits<int>::max() << "N";
        // The `$` form is taken as a number, and it is over 255, so it gets the over-limit text.
        QTest::newRow("hexadecimal paste") << "$100" << 255 << "O";
    }
    void rangeFix()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, fixed);
        const auto result = validation::fixedText(text, {limit, u"O", u"N"});
        QCOMPARE(result.value_or(QStringLiteral("-")), fixed);
    }

    void macBoxKeys_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lower case") << "a" << "A";
        QTest::newRow("G") << "G" << "";
        QTest::newRow("minus") << "-" << "";
        QTest::newRow("blank") << " " << "";
        QTest::newRow("backspace") << "E\b" << "";
    }
    void macBoxKeys()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Tagtune t;
        TForm1 &f = *t.form;
        t.form->PageControl1->setCurrentIndex(2);
        // The first and the last MAC box must filter in the same way.
        for (QLineEdit *box : {f.Edit8, f.Edit13}) {
            box->clear();
            box->setFocus();
            for (const QChar c : typed) {
                if (c == u'\b')
                    QTest::keyClick(box, Qt::Key_Backspace);
                else
                    typeText(box, QString(c));
            }
            QCOMPARE(box->text(), shown);
        }
    }

    void macBoxesFilterInputMethodText()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        f.PageControl1->setCurrentIndex(2);
        f.Edit13->clear();
        f.Edit13->setFocus();
        // Text committed through the input method passes the same filter: only c survives,
        // uppercased.
        commitText(f.Edit13, QStringLiteral("g-c中"));
        QCOMPARE(f.Edit13->text(), QString("C"));
    }

    void twelveDigitsFillTheMacBoxes()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        f.PageControl1->setCurrentIndex(2);
        focusWithTextSelected(f.Edit8);
        // Each pair of digits fills a box and hands the focus on; the last box keeps it.
        typeIntoFocus(QStringLiteral("0a1b2c3d4e5f"));
        QCOMPARE(macTexts(f), (QStringList{"0A", "1B", "2C", "3D", "4E", "5F"}));
        QCOMPARE(QApplication::focusWidget(), f.Edit13);
    }

    void oneDigitStaysInItsBox()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        f.PageControl1->setCurrentIndex(2);
        focusWithTextSelected(f.Edit10);
        typeIntoFocus(QStringLiteral("7"));
        QCOMPARE(f.Edit10->text(), QString("7"));
        QCOMPARE(QApplication::focusWidget(), f.Edit10);
        // The second digit completes the box, so the focus moves to Edit11 with its FF selected
        // for replacement.
        typeIntoFocus(QStringLiteral("7"));
        QCOMPARE(QApplication::focusWidget(), f.Edit11);
        QCOMPARE(f.Edit11->selectedText(), QString("FF"));
    }

    void macReadMovesTheFocusForEachChangedBox()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        t.connectOn(1);
        putMac({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
        f.PageControl1->setCurrentIndex(2);
        QCOMPARE(macTexts(f), QStringList(6, "FF"));

        // The same texts are no change.
        f.Edit8->setFocus();
        // PageControl1Change rereads the MAC from the simulated reader; unchanged texts leave the
        // focus where it was.
        f.PageControl1Change();
        QCOMPARE(QApplication::focusWidget(), f.Edit8);

        // Three of the first five boxes change; the sixth has no focus step.
        putMac({0x12, 0xFF, 0x34, 0x56, 0xFF, 0x01});
        f.PageControl1Change();
        QCOMPARE(macTexts(f), (QStringList{"12", "FF", "34", "56", "FF", "01"}));
        // Edit11 is the fourth box, so the focus ends there even though Edit13 also changed.
        QCOMPARE(QApplication::focusWidget(), f.Edit11);
    }

    // Delete, sent as the desktop sends it, deletes in every box with a key filter (the number,
    // MAC and IP boxes, the preamble and end code, the key memo) as in a box without one; the
    // read-only serial box Edit17 takes no edit.
    void deleteInEveryFilteredBox()
    {
        Tagtune t;
        QStringList tried;
        const QStringList failures = deleteStrokeFailuresIn(t.form.get(), tried);
        QVERIFY2(failures.isEmpty(), qPrintable(describeFailures(failures)));
        QStringList filtered{QStringLiteral("Memo2")};  // and Edit1 to Edit43 but Edit17
        for (int i = 1; i <= 43; ++i)
            if (i != 17)
                filtered.append(QStringLiteral("Edit%1").arg(i));
        // Sorting makes the comparison independent of the order in which the boxes were tried.
        filtered.sort();
        QCOMPARE(tried, filtered);
    }

    void keyMemoTakesHexDigitsOnly()
    {
        Tagtune t;
        TForm1 &f = *t.form;
        f.PageControl1->setCurrentIndex(1);
        f.PageControl3->setCurrentIndex(1);
        // The memo starts disabled in mode 0, so it is enabled by hand to test its filter on its
        // own.
        f.Memo2->setEnabled(true);
        f.Memo2->clear();
        f.Memo2->setFocus();
        typeText(f.Memo2, QStringLiteral("a1"));
        QTest::keyClick(f.Memo2, Qt::Key_Return);
        typeText(f.Memo2, QStringLiteral("g f"));
        // Return, the blank and g are all dropped, leaving only the hex digits on one line.
        QCOMPARE(f.Memo2->toPlainText(), QString("A1F"));
    }
};

QTEST_MAIN(TestValidation)
#include "tst_validation.moc"
