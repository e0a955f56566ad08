// The memo against a plain editor: seeded random keys, clicks, pastes, input-method commits and
// code edits go to a shown, wrapping ui::Memo of the size of one of the programs' memos and to a
// QPlainTextEdit holding one block per line; after every action the memo's lines, its text, the
// bytes it saves, its cursor, what it shows selected and what it copies must be the plain
// editor's, and what it shows must be the lines, a long one in pieces none of which is empty.
// Keys the toolkit defines by what is shown (Up, Down, the page keys, Home, End, a click) move
// the memo; the plain editor takes the memo's cursor after them. A double or triple click goes
// to the plain editor too, at the place of the text where the memo's first click landed.
// MEMO_SEEDS=first:count runs other seeds.
#include "Memo.h"
#include "MemoText.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTextBlock>

#include <functional>
#include <optional>
#include <vector>

namespace {

// Each shown block may hold at most twice this many characters; compare fails on any longer one.
constexpr int Bound = ui::MemoText::PieceLength;
// On the clipboard before a copy or cut, so that one that copies nothing is told from one that
// copies an empty text.
const QString NothingCopied = QStringLiteral("(nothing copied)");
// The programs' editable memos: the batch memo, Tagdesk's and Tagtune's logs.
const QSize MemoSizes[] = {{345, 289}, {868, 152}, {618, 145}};

// Each kind has its own branch in Run::step. Key is also an Action's default kind.
enum class Kind { Type, Key, Paste, Copy, Commit, Click, DoubleClick, TripleClick, SetText, Add, Insert };

// A text as a failure shows it: long ones shortened, line breaks and blanks seen.
QString quoted(const QString &t)
{
    // Texts over 24 characters keep their first and last 10 characters around the full size, so a
    // 3000-character paste reads as its first 10 characters, "…(3000)…", then its last 10.
    // Shortening comes first, so the size shown is the original's.
    QString shown = t.size() > 24 ? t.left(10) + QStringLiteral("…(%1)…").arg(t.size()) + t.right(10) : t;
    // Breaks and separators are written out so that a failure report stays on one line and these
    // characters can be seen.
    shown.replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r"))
        .replace(QChar::LineSeparator, QStringLiteral("\\u2028")).replace(QChar::Nbsp, QStringLiteral("\\u00a0"));
    return u'"' + shown + u'"';
}

// One step of a run. Which fields count depends on kind: text for the typing, paste, commit and
// code edits, key and modifiers for keys, point for the clicks (with Shift as the only modifier a
// click gets), index for Insert.
struct Action {
    Kind kind = Kind::Key;
    QString text;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QPoint point;
    int index = 0;

    // Used in the failure report and in MEMO_TRACE output.
    QString describe() const
    {
        const auto shortText = quoted;
        switch (kind) {
        case Kind::Type: return "type " + shortText(text);
        // Combines the modifiers with the key so that, for example, Control with Z reads as a key
        // sequence.
        case Kind::Key: return QKeySequence(int(modifiers) | key).toString();
        case Kind::Paste: return "paste " + shortText(text);
        case Kind::Copy: return QStringLiteral("copy");
        case Kind::Commit: return "commit " + shortText(text);
        case Kind::Click: return QStringLiteral("click%1 %2,%3").arg(modifiers ? " shift" : "").arg(point.x()).arg(point.y());
        case Kind::DoubleClick: return QStringLiteral("double click %1,%2").arg(point.x()).arg(point.y());
        case Kind::TripleClick: return QStringLiteral("triple click %1,%2").arg(point.x()).arg(point.y());
        case Kind::SetText: return "setText " + shortText(text);
        case Kind::Add: return "add " + shortText(text);
        case Kind::Insert: return QStringLiteral("insert %1 ").arg(index) + shortText(text);
        }
        // Every enumerator returns above, so this is reached only for a value outside the enum.
        return {};
    }
};

// Keys the toolkit defines by the lines as shown.
bool movesOverWhatIsShown(const Action &a)
{
    // Looks only at the key, and is asked only for Kind::Key actions. Home and End with Control go
    // to the ends of the whole text, which are the same in both editors, so the plain editor gets
    // those keys itself.
    switch (a.key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        return !(a.modifiers & Qt::ControlModifier);
    default:
        return false;
    }
}

// n random uppercase hex digits; n of 0 gives an empty string.
QString hexRun(QRandomGenerator &random, qsizetype n)
{
    QString s(n, u'0');
    for (qsizetype i = 0; i < n; ++i)
        s[i] = QChar(u"0123456789ABCDEF"[random.bounded(16)]);
    return s;
}

// A start text: lines around the lengths at which pieces are cut, with blanks, pairs and empty
// lines where they matter.
QString startText(QRandomGenerator &random, bool huge)
{
    // One of these lengths is picked for each line; 0 gives an empty line.
    static const int lengths[] = {2047, 2048, 2049, 4095, 4096, 4097, 10000, 3000, 5, 0};
    QString text;
    // One to three lines.
    const int lines = 1 + random.bounded(3);
    for (int n = 0; n < lines; ++n) {
        // With huge, the first line is 100,000 characters long.
        const int length = huge && n == 0 ? 100000 : lengths[random.bounded(int(std::size(lengths)))];
        QString line = hexRun(random, length);
        // Zero to three blanks, each near Bound or near twice Bound, clamped to the last index. On
        // a 5-character line every blank lands at index 4. An empty line gets none.
        for (int k = random.bounded(4); k > 0 && length > 0; --k)  // blanks at and around the cuts
            line[std::min(length - 1, Bound - 3 + random.bounded(6) + Bound * random.bounded(2))] = u' ';
        // The emoji is two UTF-16 units, so replacing the two units at Bound - 1 and Bound keeps
        // the length and puts the pair across index Bound. The length test keeps both replaced
        // indices inside the line.
        if (length > Bound + 1 && random.bounded(3) == 0)
            line.replace(Bound - 1, 2, QString::fromUtf8("😀"));  // a pair across the first cut
        text += line;
        // Every line but the last is followed by a break, and the last one is followed by a break
        // only half the time, so start texts come both with and without a final break.
        if (n + 1 < lines || random.bounded(2))
            text += u'\n';
        // A second break one time in five leaves an empty line.
        if (random.bounded(5) == 0)
            text += u'\n';
    }
    return text;
}

QString typedPiece(QRandomGenerator &random)
{
    // Besides single characters there are surrogate pairs, a no-break space, U+2028 and U+2029,
    // and pieces of several characters.
    static const char16_t *pieces[] = {u"a", u"b", u"7", u"F", u" ", u"中", u"文", u"\U0001F600", u"\u00a0",
                                       u"\u2028", u"x y", u"1zq中", u"\U0001F600\U0001F600", u"a\u2029b"};
    return QString::fromUtf16(pieces[random.bounded(int(std::size(pieces)))]);
}

QString pastedText(QRandomGenerator &random)
{
    // Seven kinds of paste. Case 2 mixes CR LF with a lone CR, case 3 uses Unicode separators, and
    // the default is a single line break.
    switch (random.bounded(7)) {
    case 0: return hexRun(random, 1 + random.bounded(40));
    // Between Bound and 4 * Bound - 1 characters.
    case 1: return hexRun(random, Bound + random.bounded(3 * Bound));
    case 2: return "ab\r\ncd\ref";
    case 3: return QString::fromUtf16(u"l1\u2028l2\u2029l3");
    case 4: return hexRun(random, 3000) + "\n" + hexRun(random, 5);
    case 5: return QString::fromUtf8("中文 😀 ") + hexRun(random, 20);
    default: return "\n";
    }
}

// Of 100 rolls, 25 type, 50 press a key, 5 paste, 3 copy, 4 commit, 6 click, 2 set the text, and 5
// add or insert by code.
Action randomAction(QRandomGenerator &random, const QSize &area)
{
    struct KeyChoice {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    // Control with Z appears twice, so undo comes up more often than other keys. Control with X is
    // a cut, which step checks like a copy.
    static const KeyChoice keys[] = {
        {Qt::Key_Return, {}}, {Qt::Key_Return, Qt::ShiftModifier}, {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier},
        {Qt::Key_Backspace, {}}, {Qt::Key_Delete, {}}, {Qt::Key_Backspace, Qt::ControlModifier},
        {Qt::Key_Delete, Qt::ControlModifier}, {Qt::Key_Left, {}}, {Qt::Key_Right, {}},
        {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ControlModifier},
        {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_Home, {}}, {Qt::Key_End, {}},
        {Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_Home, Qt::ControlModifier},
        {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_Up, {}}, {Qt::Key_Down, {}},
        {Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_PageUp, {}},
        {Qt::Key_PageDown, Qt::ShiftModifier}, {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_Y, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_K, Qt::ControlModifier},
    };
    Action a;
    a.kind = Kind::Key;
    const int roll = random.bounded(100);
    if (roll < 25) {
        a.kind = Kind::Type;
        a.text = typedPiece(random);
    } else if (roll < 75) {
        const KeyChoice &k = keys[random.bounded(int(std::size(keys)))];
        a.key = k.key;
        a.modifiers = k.modifiers;
    } else if (roll < 80) {
        a.kind = Kind::Paste;
        a.text = pastedText(random);
    } else if (roll < 83) {
        a.kind = Kind::Copy;
    } else if (roll < 87) {
        a.kind = Kind::Commit;
        a.text = random.bounded(3) ? typedPiece(random) : pastedText(random);
    } else if (roll < 93) {
        // Of eight draws, one gives a double click, one a triple click and six a single click.
        const int clicks = random.bounded(8);
        a.kind = clicks == 0 ? Kind::DoubleClick : clicks == 1 ? Kind::TripleClick : Kind::Click;
        // The point lies inside the area the caller passes, which is smaller than the memo.
        a.point = QPoint(random.bounded(area.width()), random.bounded(area.height()));
        if (a.kind == Kind::Click && random.bounded(2))
            a.modifiers = Qt::ShiftModifier;
    } else if (roll < 95) {
        a.kind = Kind::SetText;
        a.text = startText(random, false);
    } else {
        a.kind = random.bounded(2) ? Kind::Add : Kind::Insert;
        // Either 8 hex digits or a line of Bound + 100 characters, the long one ending half the
        // time in U+2028 and a z.
        a.text = random.bounded(2) ? hexRun(random, 8) : hexRun(random, Bound + 100) + (random.bounded(2) ? "\u2028z" : "");
        // From 0 to 3, so it can reach or pass the line count; editPlain then adds at the end.
        a.index = random.bounded(4);
    }
    return a;
}

// One run of actions from a start text, on new widgets.
class Run {
public:
    // The memo gets the start text as given, and the plain editor gets it through
    // ui::memoLineBreaks. Both are shown at the same size, and the memo keeps the focus for the
    // keys.
    Run(const QString &start, const QSize &size)
    {
        memo.resize(size);
        memo.show();
        plain.setLineWrapMode(QPlainTextEdit::NoWrap);  // one line, laid out once, per block
        // Tab moves the focus instead of being typed into the plain editor.
        plain.setTabChangesFocus(true);
        plain.resize(size);
        plain.show();
        lines.setText(start);
        plain.setPlainText(ui::memoLineBreaks(start));
        memo.setFocus();
        // Lets both widgets lay out their text before the first action.
        QCoreApplication::processEvents();
    }

    // What differs after `a`, or nothing.
    std::optional<QString> step(const Action &a)
    {
        // Set only when the two widgets put different text on the clipboard. That difference is
        // then reported before compare runs.
        std::optional<QString> copied;
        switch (a.kind) {
        case Kind::Type:
            typeInto(&memo, a.text);
            // Where the conversion changes the text, the plain editor gets the converted text
            // inserted at its cursor rather than typed.
            if (ui::memoLineBreaks(a.text) == a.text) {
                typeInto(&plain, a.text);
            } else {
                QTextCursor c = plain.textCursor();
                c.insertText(ui::memoLineBreaks(a.text));
                plain.setTextCursor(c);
            }
            break;
        case Kind::Key:
            // A cut: the marker is put on the clipboard before each widget's cut, so a cut that
            // copies nothing leaves the marker on both.
            if (a.key == Qt::Key_X) {
                QApplication::clipboard()->setText(NothingCopied);
                QTest::keyClick(&memo, Qt::Key(a.key), a.modifiers);
                const QString fromMemo = QApplication::clipboard()->text();
                QApplication::clipboard()->setText(NothingCopied);
                QTest::keyClick(&plain, Qt::Key(a.key), a.modifiers);
                if (fromMemo != QApplication::clipboard()->text())
                    copied = fromMemo;
                break;
            }
            QTest::keyClick(&memo, Qt::Key(a.key), a.modifiers);
            // Every Return and Enter variant in the key table becomes the same single block break
            // on the plain editor.
            if (a.key == Qt::Key_Return || a.key == Qt::Key_Enter) {
                // The plain editor's Enter also leaves undo steps of formats alone, which change
                // no text; Enter is the line break itself.
                QTextCursor c = plain.textCursor();
                c.insertBlock();
                plain.setTextCursor(c);
            } else if (movesOverWhatIsShown(a)) {
                takeMemoCursor();
            } else {
                QTest::keyClick(&plain, Qt::Key(a.key), a.modifiers);
            }
            break;
        case Kind::Paste:
            // The memo pastes the text as given, and the plain editor pastes it converted.
            QApplication::clipboard()->setText(a.text);
            QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
            QApplication::clipboard()->setText(ui::memoLineBreaks(a.text));
            QTest::keyClick(&plain, Qt::Key_V, Qt::ControlModifier);
            break;
        case Kind::Copy: {
            QApplication::clipboard()->setText(NothingCopied);
            QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
            const QString fromMemo = QApplication::clipboard()->text();
            QApplication::clipboard()->setText(NothingCopied);
            QTest::keyClick(&plain, Qt::Key_C, Qt::ControlModifier);
            if (fromMemo != QApplication::clipboard()->text())
                copied = fromMemo;
            break;
        }
        case Kind::Commit: {
            // Each widget gets a preedit first and then a commit, so the commit replaces text that
            // is being composed.
            QInputMethodEvent preedit(QStringLiteral("zh"), {});
            QCoreApplication::sendEvent(&memo, &preedit);
            QInputMethodEvent plainPreedit(QStringLiteral("zh"), {});
            QCoreApplication::sendEvent(&plain, &plainPreedit);
            QInputMethodEvent commit;
            commit.setCommitString(a.text);
            QCoreApplication::sendEvent(&memo, &commit);
            QInputMethodEvent plainCommit;
            plainCommit.setCommitString(ui::memoLineBreaks(a.text));
            QCoreApplication::sendEvent(&plain, &plainCommit);
            // The plain editor may keep the preedit in a line's layout after the commit, where
            // it would move word boundaries; no text holds it.
            for (QTextBlock b = plain.document()->begin(); b.isValid(); b = b.next())
                b.layout()->setPreeditArea(-1, QString());
            break;
        }
        case Kind::Click:
            // The plain editor is not clicked; it takes the memo's cursor as the click left it.
            QTest::mouseClick(memo.viewport(), Qt::LeftButton, a.modifiers, a.point);
            takeMemoCursor();
            break;
        case Kind::DoubleClick:
        case Kind::TripleClick: {
            QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, a.point);
            // After the cursor is put at the point, at is read from the memo's cursor on the
            // lines, a place that the plain editor shares.
            memo.setTextCursor(memo.cursorForPosition(a.point));
            const int at = ui::MemoText::of(&memo).cursor().position();
            clickAgain(memo.viewport(), a.point, a.kind);
            QTextCursor c = plain.textCursor();
            // Putting the cursor there scrolls the plain editor so that the place is visible and
            // can be clicked.
            c.setPosition(at);
            plain.setTextCursor(c);  // in view
            const QPoint there = plain.cursorRect().center();
            QTest::mouseClick(plain.viewport(), Qt::LeftButton, {}, there);
            clickAgain(plain.viewport(), there, a.kind);
            QTest::qWait(QApplication::doubleClickInterval() / 10);
            break;
        }
        case Kind::SetText:
            // Both texts are replaced, and undo availability is checked against the plain editor
            // after it.
            lines.setText(a.text);
            plain.setPlainText(ui::memoLineBreaks(a.text));
            break;
        case Kind::Add:
        case Kind::Insert:
            // The plain editor is edited first, while its count still matches the memo's, so that
            // both decide on insert or add by the same count.
            editPlain(a);
            if (a.kind == Kind::Add)
                lines.add(a.text);
            else
                lines.insert(a.index, a.text);
            break;
        }
        QCoreApplication::processEvents();
        // With MEMO_TRACE set, each action is logged with both cursors and the line count.
        if (qEnvironmentVariableIsSet("MEMO_TRACE")) {
            const QTextCursor m = ui::MemoText::of(&memo).cursor();
            qDebug("%s: memo %d-%d plain %d-%d, %d lines", qPrintable(a.describe()), m.anchor(), m.position(),
                   plain.textCursor().anchor(), plain.textCursor().position(), lines.count());
        }
        // A copy mismatch is reported with both clipboard texts.
        if (copied)
            return "copied " + quoted(*copied) + ", the plain editor " + quoted(QApplication::clipboard()->text());
        return compare();
    }

private:
    // A key press and release with Key_unknown carrying the text, so the widget inserts the text
    // without any key's own meaning.
    static void typeInto(QWidget *widget, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(widget, &release);
    }

    // The clicks after the first one of a double or triple click.
    static void clickAgain(QWidget *viewport, const QPoint &point, Kind kind)
    {
        // Follows the caller's first click; the double click makes two, and a triple click adds a
        // third.
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
        if (kind == Kind::TripleClick)
            QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
    }

    // Sets the anchor first and then moves with KeepAnchor, so the selection keeps its direction.
    void takeMemoCursor()
    {
        const QTextCursor onLines = ui::MemoText::of(&memo).cursor();
        QTextCursor c = plain.textCursor();
        c.setPosition(onLines.anchor());
        c.setPosition(onLines.position(), QTextCursor::KeepAnchor);
        plain.setTextCursor(c);
    }

    // A final empty block after a trailing break is not a line: "a\nb\n" has three blocks, the
    // last of length 1, so the count is 2. An empty document counts 0.
    int plainCount() const
    {
        const QTextDocument *d = plain.document();
        return d->blockCount() - (d->lastBlock().length() == 1 ? 1 : 0);
    }

    // What MemoLines' add and insert do, on the plain editor.
    void editPlain(const Action &a)
    {
        // The plain editor gets the text through ui::memoLineBreaks, as with setText and paste.
        QTextDocument *d = plain.document();
        const QString text = ui::memoLineBreaks(a.text);
        // An index below the count puts the text and a break at the start of that block, so the
        // text becomes that line.
        if (a.kind == Kind::Insert && a.index < plainCount()) {
            QTextCursor(d->findBlockByNumber(a.index)).insertText(text + u'\n');
            return;
        }
        QTextCursor c(d);
        c.movePosition(QTextCursor::End);
        // Adding to "a" gives "a\nX", and adding to "a\n" gives "a\nX\n". A single empty block is
        // the empty case, which is why more than one block is needed here.
        const bool lineEnd = d->blockCount() > 1 && d->lastBlock().length() == 1;
        c.insertText(d->isEmpty() || lineEnd ? text + u'\n' : u'\n' + text);
    }

    std::optional<QString> compare()
    {
        QStringList blocks;
        for (QTextBlock b = plain.document()->begin(); b.isValid(); b = b.next())
            blocks.append(b.text());
        // The blocks are joined with CR LF, including the final empty block, so a text ending in a
        // break must end in CR LF in the memo's text.
        const QString expected = blocks.join(QStringLiteral("\r\n"));
        if (lines.text() != expected)
            return QStringLiteral("text differs: %1 lines, plain %2; lengths %3, plain %4")
                .arg(lines.count()).arg(plainCount()).arg(lines.text().size()).arg(expected.size());
        if (lines.count() != plainCount())
            return QStringLiteral("count %1, plain %2").arg(lines.count()).arg(plainCount());
        for (int i = 0; i < plainCount(); ++i) {
            if (lines.line(i) != blocks[i])
                return QStringLiteral("line %1 differs").arg(i);
        }
        // The saved bytes are the code page 936 encoding of the text, so both texts are encoded
        // and compared.
        if (ui::toCodePage936(lines.text()) != ui::toCodePage936(expected))
            return QStringLiteral("saved bytes differ");
        const QTextCursor mine = ui::MemoText::of(&memo).cursor();
        const QTextCursor theirs = plain.textCursor();
        if (mine.anchor() != theirs.anchor() || mine.position() != theirs.position())
            return QStringLiteral("cursor %1-%2, plain %3-%4; text there: %5")
                .arg(mine.anchor()).arg(mine.position()).arg(theirs.anchor()).arg(theirs.position())
                .arg(quoted(expected.mid(std::max(0, std::min(mine.position(), theirs.position()) - 6), 14)));
        // The shown cursor's places differ from those on the lines, so only whether it has a
        // selection is compared.
        const QTextCursor onShown = memo.textCursor();
        if (onShown.hasSelection() != mine.hasSelection())
            return QStringLiteral("shown selected %1-%2, the lines %3-%4")
                .arg(onShown.anchor()).arg(onShown.position()).arg(mine.anchor()).arg(mine.position());
        if (ui::MemoText::of(&memo).lines()->isUndoAvailable() != plain.document()->isUndoAvailable() ||
            ui::MemoText::of(&memo).lines()->isRedoAvailable() != plain.document()->isRedoAvailable())
            return QStringLiteral("undo or redo available %1 %2, plain %3 %4")
                .arg(ui::MemoText::of(&memo).lines()->isUndoAvailable()).arg(ui::MemoText::of(&memo).lines()->isRedoAvailable())
                .arg(plain.document()->isUndoAvailable()).arg(plain.document()->isRedoAvailable());
        // What is shown holds the lines, in blocks that stay short: each line one block or,
        // cut, several pieces, none empty.
        for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next()) {
            // A block's length counts its block separator, hence the minus one.
            if (b.length() - 1 > 2 * Bound)
                return QStringLiteral("a shown block of %1 characters").arg(b.length() - 1);
        }
        if (const auto wrong = shownPiecesWrong(&memo, blocks))
            return "what is shown: " + *wrong;
        // Undo belongs to the lines document, so the shown document must have no history of its
        // own.
        if (memo.document()->isUndoAvailable() || memo.document()->isRedoAvailable())
            return QStringLiteral("what is shown keeps a history");
        for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next()) {
            if (!b.layout()->preeditAreaText().isEmpty())
                return QStringLiteral("a preedit is left in what is shown");
        }
        return std::nullopt;
    }

    ui::Memo memo;
    ui::MemoLines lines{&memo};
    QPlainTextEdit plain;
};

// The first failure of `actions` from `start`: its index and what differs.
std::optional<std::pair<int, QString>> failure(const QString &start, const QSize &size, const std::vector<Action> &actions)
{
    // Each replay starts from new widgets, so that a failure does not depend on any earlier run.
    Run run(start, size);
    for (int i = 0; i < int(actions.size()); ++i) {
        if (auto d = run.step(actions[std::size_t(i)]))
            return std::pair(i, *d);
    }
    return std::nullopt;
}

// The shortest sequence found that still fails: actions are left out while it does.
std::vector<Action> shortest(const QString &start, const QSize &size, std::vector<Action> actions)
{
    // Tries leaving out runs of actions of halving length: for 40 actions, runs of 20, 10, 5, 2
    // and then 1. After a removal that still fails, i stays put because the next run now begins
    // there. A kept removal need only fail, not fail in the same way.
    for (std::size_t chunk = actions.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t i = 0; i + chunk <= actions.size();) {
            std::vector<Action> fewer = actions;
            fewer.erase(fewer.begin() + std::ptrdiff_t(i), fewer.begin() + std::ptrdiff_t(i + chunk));
            // Every try replays from the start, so shortening a long run costs one full replay for
            // each try.
            if (!fewer.empty() && failure(start, size, fewer))
                actions = std::move(fewer);
            else
                i += chunk;
        }
    }
    return actions;
}

// The start text is described only by its line lengths. The shortened sequence is then replayed to
// show the failure it ends with.
QString report(const QString &start, const QSize &size, const std::vector<Action> &actions)
{
    QStringList lengths;
    // A start ending in a break splits into a final empty entry, so its lengths end in 0.
    for (const QString &l : start.split(u'\n'))
        lengths.append(QString::number(l.size()));
    QString out = QStringLiteral("memo %1 x %2, start: lines of %3 characters%4\n")
                      .arg(size.width()).arg(size.height())
                      .arg(lengths.join(u','), start.endsWith(u'\n') ? "" : ", no final break");
    for (const Action &a : actions)
        out += "  " + a.describe() + "\n";
    const auto f = failure(start, size, actions);
    return out + "fails with: " + (f ? f->second : QStringLiteral("(passed on replay)"));
}

}  // namespace

class TestMemoPlain : public QObject {
    Q_OBJECT
private slots:
    void sameAsAPlainEditor_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("huge");  // a line of 100,000 characters
        // By default seeds 1 to 40 run. MEMO_SEEDS gives other ones only when it splits into
        // exactly two parts.
        int first = 1;
        int count = 40;
        const QStringList range = qEnvironmentVariable("MEMO_SEEDS").split(u':');
        if (range.size() == 2) {
            first = range[0].toInt();
            count = range[1].toInt();
        }
        for (int seed = first; seed < first + count; ++seed) {
            // Every tenth seed starts with a 100,000-character line and runs 30 steps instead of
            // 60.
            const bool huge = seed % 10 == 0;
            QTest::addRow("seed %d", seed) << quint32(seed) << (huge ? 30 : 60) << huge;
        }
    }
    void sameAsAPlainEditor()
    {
        QFETCH(quint32, seed);
        QFETCH(int, steps);
        QFETCH(bool, huge);
        QRandomGenerator random(seed);
        const QString start = startText(random, huge);
        std::vector<Action> actions;
        // The seed picks one of the three memo sizes.
        const QSize size = MemoSizes[seed % std::size(MemoSizes)];
        const QSize area = size - QSize(20, 4);  // about the memo's view
        for (int i = 0; i < steps; ++i)
            actions.push_back(randomAction(random, area));
        // The actions are made from the seed in advance, so the run, the shortening and the report
        // replay the same actions.
        const auto f = failure(start, size, actions);
        if (!f)
            return;
        // Actions after the first failing one are dropped before shortening.
        actions.resize(std::size_t(f->first) + 1);
        QFAIL(qPrintable(report(start, size, shortest(start, size, actions))));
    }
};

QTEST_MAIN(TestMemoPlain)
#include "tst_memoplain.moc"
