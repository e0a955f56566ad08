// Edits of a memo's lines by code (inserts and adds, alone or several as one edit) and their
// undo and redo, against a plain editor holding the same lines, at the sizes of the programs'
// lists: what is shown holds the lines, cut only inside long ones, and an edit writes into what
// is shown only the lines it changed. MEMO_SEEDS=first:count runs other seeds.
#include "Memo.h"
#include "MemoText.h"
#include "TestSupport.h"

#include <QInputMethodEvent>
#include <QRandomGenerator>
#include <QTextBlock>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

constexpr int Bound = ui::MemoText::PieceLength;

QString hexRun(QRandomGenerator &random, qsizetype n)
{
    QString s(n, u'0');
    for (qsizetype i = 0; i < n; ++i)
        s[i] = QChar(u"0123456789ABCDEF"[random.bounded(16)]);
    return s;
}

// A line as the programs hold them: mostly a matched ID, now and then empty or long.
QString randomLine(QRandomGenerator &random)
{
    const int roll = random.bounded(100);
    if (roll < 2)
        return {};
    if (roll < 4) {
        static const int lengths[] = {Bound - 1, Bound, Bound + 1, 2 * Bound, 2 * Bound + 1, 3000, 10000};
        QString line = hexRun(random, lengths[random.bounded(int(std::size(lengths)))]);
        if (random.bounded(2))
            line[std::min(line.size() - 1, qsizetype(Bound - 2 + random.bounded(4)))] = u' ';
        return line;
    }
    return QString::number(random.bounded(1, 12)) + u'*' + hexRun(random, 16);
}

// Places inside the blocks of a document: a block that is written again loses the places in it.
class Places {
public:
    explicit Places(QTextDocument *document)
    {
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
            if (b.length() < 4)
                continue;
            QTextCursor c(b);
            c.setPosition(b.position() + 2);
            places_.push_back({c, b.text()});
        }
    }
    // How many places are no longer where they were.
    int moved() const
    {
        return int(std::count_if(places_.begin(), places_.end(), [](const Place &p) {
            return p.cursor.positionInBlock() != 2 || p.cursor.block().text() != p.text;
        }));
    }
    int count() const { return int(places_.size()); }

private:
    struct Place {
        QTextCursor cursor;
        QString text;
    };
    std::vector<Place> places_;
};

// A shown memo and a plain editor, given the same lines and edits.
class Pair {
public:
    explicit Pair(const QString &text)
    {
        memo.resize(400, 300);
        memo.show();
        plain.setLineWrapMode(QPlainTextEdit::NoWrap);
        lines.setText(text);
        plain.setPlainText(text);
        QCoreApplication::processEvents();
    }

    int plainCount() const
    {
        const QTextDocument *d = plain.document();
        return d->blockCount() - (d->lastBlock().length() == 1 ? 1 : 0);
    }

    // MemoLines' insert (index at the count or past it: add), on both.
    void insert(int index, const QString &line)
    {
        QTextDocument *d = plain.document();
        if (index < plainCount()) {
            QTextCursor(d->findBlockByNumber(index)).insertText(line + u'\n');
            lines.insert(index, line);
            return;
        }
        QTextCursor c(d);
        c.movePosition(QTextCursor::End);
        const bool lineEnd = d->blockCount() > 1 && d->lastBlock().length() == 1;
        c.insertText(d->isEmpty() || lineEnd ? line + u'\n' : u'\n' + line);
        lines.add(line);
    }

    // `edit` as one edit of both.
    void asOneEdit(const std::function<void()> &edit)
    {
        QTextCursor c(plain.document());
        c.beginEditBlock();
        ui::MemoText::of(&memo).beginEdit();
        edit();
        ui::MemoText::of(&memo).endEdit();
        c.endEditBlock();
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(&memo, key, modifiers);
        QTest::keyClick(&plain, key, modifiers);
    }

    // The memo's cursor at `shown` in what is shown, the plain editor's at the same place of the lines.
    void placeCursor(int shown)
    {
        QTextCursor c(memo.document());
        c.setPosition(shown);
        memo.setTextCursor(c);
        const QTextCursor onLines = ui::MemoText::of(&memo).cursor();
        QTextCursor p = plain.textCursor();
        p.setPosition(onLines.anchor());
        p.setPosition(onLines.position(), QTextCursor::KeepAnchor);
        plain.setTextCursor(p);
    }

    // What differs, or nothing.
    std::optional<QString> compare() const
    {
        QStringList expected;
        for (QTextBlock b = plain.document()->begin(); b.isValid(); b = b.next())
            expected.append(b.text());
        if (lines.text() != expected.join(QStringLiteral("\r\n")))
            return QStringLiteral("lines differ: %1 lines, plain %2").arg(lines.count()).arg(plainCount());
        if (lines.count() != plainCount())
            return QStringLiteral("count %1, plain %2").arg(lines.count()).arg(plainCount());
        // Each line is one shown block or several pieces of it, none empty, none too long.
        QTextBlock b = memo.document()->begin();
        for (int i = 0; i < int(expected.size()); ++i) {
            QString held;
            do {
                if (!b.isValid())
                    return QStringLiteral("what is shown ends before line %1").arg(i);
                if (b.length() - 1 > 2 * Bound)
                    return QStringLiteral("a shown block of %1 characters").arg(b.length() - 1);
                if (!held.isEmpty() && b.length() == 1)
                    return QStringLiteral("an empty piece in line %1").arg(i);
                held += b.text();
                b = b.next();
            } while (held.size() < expected[i].size());
            if (held != expected[i])
                return QStringLiteral("line %1 is shown as other text").arg(i);
        }
        if (b.isValid())
            return QStringLiteral("what is shown holds more blocks than the lines");
        const QTextDocument *mine = ui::MemoText::of(const_cast<ui::Memo *>(&memo)).lines();
        if (mine->isUndoAvailable() != plain.document()->isUndoAvailable() ||
            mine->isRedoAvailable() != plain.document()->isRedoAvailable())
            return QStringLiteral("undo or redo available %1 %2, plain %3 %4")
                .arg(mine->isUndoAvailable()).arg(mine->isRedoAvailable())
                .arg(plain.document()->isUndoAvailable()).arg(plain.document()->isRedoAvailable());
        const QTextCursor c = ui::MemoText::of(const_cast<ui::Memo *>(&memo)).cursor();
        if (c.anchor() != plain.textCursor().anchor() || c.position() != plain.textCursor().position())
            return QStringLiteral("cursor %1-%2, plain %3-%4").arg(c.anchor()).arg(c.position())
                .arg(plain.textCursor().anchor()).arg(plain.textCursor().position());
        return std::nullopt;
    }

    ui::Memo memo;
    ui::MemoLines lines{&memo};
    QPlainTextEdit plain;
};

// n ID lines in ascending order, the even IDs, and a long line every `longEvery` lines.
QString listText(int n, int longEvery = 0)
{
    QStringList lines;
    for (int i = 0; i < n; ++i) {
        lines.append(QStringLiteral("1*%1").arg(2 * i, 16, 16, QChar(u'0')).toUpper());
        if (longEvery > 0 && i % longEvery == longEvery / 2)
            lines.append(QString(10000, u'7'));
    }
    return lines.join(u'\n') + u'\n';
}

}  // namespace

class TestMemoEdits : public QObject {
    Q_OBJECT
private slots:
    // An edit writes into what is shown the lines it inserts or removes, not those it leaves as
    // they were, also where they lie between its changes.
    void editsLeaveOtherLinesAlone_data()
    {
        QTest::addColumn<int>("count");      // lines in the memo
        QTest::addColumn<int>("longEvery");  // a line of 10,000 characters after every so many
        QTest::addColumn<bool>("again");     // the edit undone, then redone and undone again
        for (int count : {2000, 20000}) {
            QTest::addRow("%d lines, 100 inserted", count) << count << 0 << false;
            QTest::addRow("%d lines, 100 inserted, redo and undo", count) << count << 0 << true;
        }
        QTest::newRow("2000 lines and long ones, 100 inserted") << 2000 << 100 << false;
        QTest::newRow("long ones, redo and undo") << 2000 << 100 << true;
    }
    void editsLeaveOtherLinesAlone()
    {
        QFETCH(int, count);
        QFETCH(int, longEvery);
        QFETCH(bool, again);
        Pair p(listText(count, longEvery));
        const int lines = p.lines.count();
        std::optional<Places> places;
        if (!again)
            places.emplace(p.memo.document());
        p.asOneEdit([&] {
            for (int k = 0; k < 100; ++k)
                p.insert(k * lines / 100 + k + 1, QStringLiteral("1*%1").arg(2 * (k * count / 100) + 1, 16, 16, QChar(u'0')).toUpper());
        });
        if (again) {
            p.key(Qt::Key_Z, Qt::ControlModifier);
            places.emplace(p.memo.document());
            p.key(Qt::Key_Y, Qt::ControlModifier);
            p.key(Qt::Key_Z, Qt::ControlModifier);
        }
        QCoreApplication::processEvents();
        const auto differs = p.compare();
        QVERIFY2(!differs, qPrintable(differs.value_or(QString())));
        QVERIFY(places->count() >= lines);
        QVERIFY2(places->moved() == 0, qPrintable(QStringLiteral("%1 of %2 places moved").arg(places->moved()).arg(places->count())));
    }

    // An input method's commit that breaks the line it composes in leaves no preedit shown,
    // wherever the blocks that stay lie.
    void aCommitLeavesNoPreedit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        QTest::newRow("first line") << QString(Bound, u'5') + "\n" << 2;
        QTest::newRow("after a line") << "x\n" + QString(Bound, u'5') << 4;
    }
    void aCommitLeavesNoPreedit()
    {
        QFETCH(QString, text);
        QFETCH(int, at);
        Pair p(text);
        p.memo.setFocus();
        QTextCursor c = p.memo.textCursor();
        c.setPosition(at);
        p.memo.setTextCursor(c);
        QInputMethodEvent preedit(QStringLiteral("zh"), {});
        QCoreApplication::sendEvent(&p.memo, &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("ab\ncd\n") + text.mid(at - 2, 2));
        QCoreApplication::sendEvent(&p.memo, &commit);
        QCoreApplication::processEvents();
        for (QTextBlock b = p.memo.document()->begin(); b.isValid(); b = b.next())
            QVERIFY2(b.layout()->preeditAreaText().isEmpty(), qPrintable(QString::number(b.blockNumber())));
    }

    // Random inserts, adds, edits of many of them, undo, redo and cursor places on a memo of up
    // to 20,000 lines, some of them long, against a plain editor.
    void sameAsPlainLines_data()
    {
        QTest::addColumn<quint32>("seed");
        int first = 1;
        int count = 18;
        const QStringList range = qEnvironmentVariable("MEMO_SEEDS").split(u':');
        if (range.size() == 2) {
            first = range[0].toInt();
            count = range[1].toInt();
        }
        for (int seed = first; seed < first + count; ++seed)
            QTest::addRow("seed %d", seed) << quint32(seed);
    }
    void sameAsPlainLines()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        static const int sizes[] = {0, 1, 2, 200, 2000, 20000};
        const int size = sizes[seed % std::size(sizes)];
        QStringList start;
        for (int i = 0; i < size; ++i)
            start.append(randomLine(random));
        const bool lineEnd = random.bounded(2);
        Pair p(start.join(u'\n') + (lineEnd && size > 0 ? "\n" : ""));
        const int steps = size >= 20000 ? 20 : 60;
        QStringList done;
        for (int step = 0; step < steps; ++step) {
            const int roll = random.bounded(100);
            const int count = p.plainCount();
            if (roll < 25) {
                const int index = random.bounded(count + 2);
                const QString line = randomLine(random);
                done.append(QStringLiteral("insert %1 (%2)").arg(index).arg(line.size()));
                p.insert(index, line);
            } else if (roll < 55) {
                const int n = 1 + random.bounded(random.bounded(2) ? 10 : 200);
                const bool spread = random.bounded(4);
                done.append(QStringLiteral("%1 %2 as one edit").arg(n).arg(spread ? "inserts" : "adds"));
                p.asOneEdit([&] {
                    for (int k = 0; k < n; ++k)
                        p.insert(spread ? random.bounded(p.plainCount() + 1) : p.plainCount(), randomLine(random));
                });
            } else if (roll < 75) {
                done.append(QStringLiteral("undo"));
                p.key(Qt::Key_Z, Qt::ControlModifier);
            } else if (roll < 87) {
                done.append(QStringLiteral("redo"));
                p.key(Qt::Key_Y, Qt::ControlModifier);
            } else {
                const int at = random.bounded(p.memo.document()->characterCount());
                done.append(QStringLiteral("cursor at %1 shown").arg(at));
                p.placeCursor(at);
            }
            QCoreApplication::processEvents();
            if (const auto differs = p.compare())
                QFAIL(qPrintable(QStringLiteral("%1 lines, then %2: %3").arg(size).arg(done.join(", "), *differs)));
        }
    }
};

QTEST_MAIN(TestMemoEdits)
#include "tst_memoedits.moc"
