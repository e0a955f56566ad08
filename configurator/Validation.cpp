// Field validation on the main window: key filters, range fixes, focus steps, the tag range check.
#include "Main.h"

#include "Events.h"
#include "Validation.h"

#include <limits>
#include <vector>

namespace validation {

// Lets 'S' and 's' through unchanged and hands every other key to the decimal filter.
QChar serialKey(QChar key)
{
    return key == u'S' || key == u's' ? key : decimalKey(key);
}

// ui::StrToInt reports a non-number by throwing ConvertError, which becomes an empty result; any
// other exception passes through.
std::optional<int> integerOf(const QString &text)
{
    try {
        return ui::StrToInt(text);
    } catch (const ui::ConvertError &) {
        return std::nullopt;
    }
}

// Non-numbers get the row's notANumber text and values above the limit its over text; anything
// else, negatives included, stands. Example with Edit4's row: "300" becomes "255", "abc" becomes
// "10", "-5" stays.
std::optional<QString> fixedText(const QString &text, const Range &range)
{
    const std::optional<int> value = integerOf(text);
    if (!value)
        return range.notANumber.toString();
    if (*value > range.limit)
        return range.over.toString();
    return std::nullopt;
}

}  // namespace validation

namespace {

using validation::Range;

// No int exceeds this limit, so rows using it replace only text that does not convert.
constexpr int NoLimit = std::numeric_limits<int>::max();
constexpr int ByteLimit = 255;
constexpr int WordLimit = 65535;

// Every box with a range fix, the handler bound to it and its range.
struct RangeRow {
    // A member pointer lets one static table serve the form instance passed to fixRange and
    // connectValidation.
    QLineEdit *TForm1::*box;
    void (TForm1::*handler)(QObject *);
    Range range;
};

// The over text is separate from the limit: Edit3 keeps values up to 65535 and gets "255" only
// above that, and Edit5 likewise. Several boxes share one handler; fixRange tells them apart by
// the sending box.
const std::vector<RangeRow> rangeRows{
    {&TForm1::Edit3, &TForm1::Edit3Change, {WordLimit, u"255", u"0"}},
    {&TForm1::Edit34, &TForm1::Edit4Change, {ByteLimit, u"255", u"10"}},
    {&TForm1::Edit4, &TForm1::Edit4Change, {ByteLimit, u"255", u"10"}},
    {&TForm1::Edit41, &TForm1::Edit4Change, {ByteLimit, u"255", u"10"}},
    {&TForm1::Edit37, &TForm1::Edit4Change, {ByteLimit, u"255", u"10"}},
    {&TForm1::Edit38, &TForm1::Edit4Change, {ByteLimit, u"255", u"10"}},
    {&TForm1::Edit15, &TForm1::Edit15Change, {ByteLimit, u"255", u"10"}},
    {&TForm1::Edit72, &TForm1::Edit72Change, {WordLimit, u"65535", u"10"}},
    {&TForm1::Edit42, &TForm1::Edit42Change, {NoLimit, u"", u"0"}},
    {&TForm1::Edit43, &TForm1::Edit43Change, {NoLimit, u"", u"0"}},
    {&TForm1::Edit21, &TForm1::Edit21Change, {WordLimit, u"4001", u"4001"}},
    {&TForm1::Edit22, &TForm1::Edit22Change, {ByteLimit, u"255", u"192"}},
    {&TForm1::Edit23, &TForm1::Edit22Change, {ByteLimit, u"255", u"192"}},
    {&TForm1::Edit24, &TForm1::Edit22Change, {ByteLimit, u"255", u"192"}},
    {&TForm1::Edit36, &TForm1::Edit36Change, {WordLimit, u"10000", u"10000"}},
    {&TForm1::Edit39, &TForm1::Edit39Change, {WordLimit, u"4002", u"4002"}},
    {&TForm1::Edit40, &TForm1::Edit40Change, {WordLimit, u"300", u"300"}},
    {&TForm1::Edit2, &TForm1::Edit2Change, {ByteLimit, u"255", u"12"}},
    {&TForm1::Edit5, &TForm1::Edit5Change, {WordLimit, u"255", u"10"}},
};

// Replaces the text of `box` when it is no number or above its row's limit.
void fixRange(TForm1 *form, QObject *box)
{
    for (const RangeRow &row : rangeRows) {
        QLineEdit *edit = form->*row.box;
        // Finds the row by comparing each row's box with the sender; a box in no row is left
        // unchanged.
        if (edit != box)
            continue;
        // If the change handler runs again for the new text, it stands, because every replacement
        // text is a number within its row's limit.
        if (const auto text = validation::fixedText(edit->text(), row.range))
            edit->setText(*text);
        return;
    }
}

// Moves the focus on once the box that changed holds `length` characters.
void stepWhenFull(TForm1 *form, QObject *box, int length)
{
    // The sender is cast unchecked, so only QLineEdit boxes may be bound here; the length counts
    // characters, and the focus moves once it is reached.
    if (static_cast<QLineEdit *>(box)->text().size() >= length)
        ui::focusNextControl(form);
}

}  // namespace

// Binds the key filters, the range-fix handler of each table row, the auto-advance handlers and
// the range check run on leaving GroupBox25.
void TForm1::connectValidation()
{
    // Boxes that take decimal digits only.
    for (QLineEdit *box : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit14, Edit15, Edit16, Edit18, Edit19, Edit20, Edit21,
                           Edit22, Edit23, Edit24, Edit25, Edit26, Edit27, Edit28, Edit29, Edit30, Edit31, Edit32,
                           Edit33, Edit34, Edit35, Edit36, Edit37, Edit38, Edit39, Edit40, Edit41, Edit42, Edit43})
        ui::onKeyPress(box, this, &TForm1::Edit1eyPress);
    // Boxes that take hexadecimal digits only; Edit8 to Edit12 also advance after 2 characters,
    // Edit6 and Edit7 after 8.
    for (QLineEdit *box : {Edit8, Edit9, Edit10, Edit11, Edit12, Edit13, Edit6, Edit7})
        ui::onKeyPress(box, this, &TForm1::Edit9KeyPress);
    ui::onKeyPress(Memo2, this, &TForm1::Memo2KeyPress);
    ui::onKeyPress(Edit17, this, &TForm1::Edit17KeyPress);

    // Each row binds its own box, so rows sharing a handler such as Edit4Change still fix only the
    // box that changed.
    for (const RangeRow &row : rangeRows)
        ui::onChange(this->*row.box, this, row.handler);

    for (QLineEdit *box : {Edit8, Edit9, Edit10, Edit11, Edit12})
        ui::onChange(box, this, &TForm1::Edit9Change);
    for (QLineEdit *box : {Edit6, Edit7})
        ui::onChange(box, this, &TForm1::Edit6Change);

    ui::onExit(GroupBox25, this, &TForm1::GroupBox25Exit);
}

void TForm1::Edit1eyPress(QChar &key)
{
    key = validation::decimalKey(key);
}

void TForm1::Edit9KeyPress(QChar &key)
{
    key = validation::hexKey(key);
}

void TForm1::Memo2KeyPress(QChar &key)
{
    key = validation::hexKey(key);
}

// Edit17 alone takes 'S' or 's' besides decimal keys.
void TForm1::Edit17KeyPress(QChar &key)
{
    key = validation::serialKey(key);
}

// Every range handler passes its sender to fixRange, which finds the matching row.
void TForm1::Edit3Change(QObject *sender) { fixRange(this, sender); }
void TForm1::Edit4Change(QObject *sender) { fixRange(this, sender); }
void TForm1::Edit15Change(QObject *sender) { fixRange(this, sender); }
void TForm1::Edit72Change(QObject *sender) { fixRange(this, sender); }
void TForm1::Edit42Change(QObject *sender) { fixRange(this, sender); }
void TForm1::Edit43Change(QObject *sender) { fixRange(this, sender); }
void TForm1::Edit21Change(QObject *sender) { fixRange(this, sender); }
void TForm1::Edit22Change(QObject *sender) { fixRange(this, sender); }
void TForm1::Edit36Change(QObject *sender) { fixRange(this, sender); }
void TForm1::Edit39Change(QObject *sender) { fixRange(this, sender); }
void TForm1::Edit40Change(QObject *sender) { fixRange(this, sender); }
void TForm1::Edit2Change(QObject *sender) { fixRange(this, sender); }
void TForm1::Edit5Change(QObject *sender) { fixRange(this, sender); }

void TForm1::Edit9Change(QObject *sender)
{
    stepWhenFull(this, sender, 2);
}

void TForm1::Edit6Change(QObject *sender)
{
    stepWhenFull(this, sender, 8);
}

// Keeps the bounds only when both convert and the minimum is strictly below the maximum; otherwise
// both are reset to the full range. Example: 5 and 5 become 0 and 2147483647, and an empty minimum
// resets both.
void TForm1::GroupBox25Exit()
{
    const std::optional<int> min = validation::integerOf(Edit42->text());
    const std::optional<int> max = validation::integerOf(Edit43->text());
    if (min && max && *min < *max)
        return;
    Edit42->setText(QStringLiteral("0"));
    Edit43->setText(QStringLiteral("2147483647"));
}
