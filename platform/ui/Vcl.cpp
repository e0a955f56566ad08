#include "Vcl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWindow>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextCursor>

#include <limits>

namespace ui {

namespace {

std::function<void(const QString &)> &errorSink()
{
    static std::function<void(const QString &)> sink;
    return sink;
}

FileDialogHook &fileDialogHook()
{
    static FileDialogHook hook;
    return hook;
}

// Parses an integer the way the platform does; nullopt when the text is no number.
std::optional<qint64> parseInteger(const QString &text, qint64 low, qint64 high, quint64 hexMax)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return std::nullopt;
    // Largest magnitude allowed: the type's range for decimal, all bits for hexadecimal.
    const quint64 limit = base == 16 ? hexMax : negative ? quint64(-(low + 1)) + 1 : quint64(high);
    quint64 value = 0;
    for (; i < n; ++i) {
        const char16_t ch = text[i].unicode();
        const int digit = ch >= u'0' && ch <= u'9'               ? ch - u'0'
                          : base == 16 && ch >= u'a' && ch <= u'f' ? ch - u'a' + 10
                          : base == 16 && ch >= u'A' && ch <= u'F' ? ch - u'A' + 10
                                                                   : -1;
        if (digit < 0)
            return std::nullopt;
        if (value > (limit - digit) / base)
            return std::nullopt;
        value = value * base + digit;
    }
    if (base == 16) {
        // Hexadecimal wraps into the signed range, as the platform's conversion does.
        qint64 v = hexMax == 0xFFFFFFFFull ? qint64(qint32(quint32(value))) : qint64(value);
        return negative ? -v : v;
    }
    return negative ? qint64(0 - value) : qint64(value);
}

[[noreturn]] void throwNotInteger(const QString &text)
{
    throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

}  // namespace

int StrToInt(const QString &text)
{
    const auto v = parseInteger(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(),
                                0xFFFFFFFFull);
    if (!v)
        throwNotInteger(text);
    return int(*v);
}

qint64 StrToInt64(const QString &text)
{
    const auto v = parseInteger(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                                0xFFFFFFFFFFFFFFFFull);
    if (!v)
        throwNotInteger(text);
    return *v;
}

QString errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void showError(const QString &message)
{
    const QString text = errorBoxText(message);
    if (errorSink()) {
        errorSink()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void setErrorSink(std::function<void(const QString &)> sink)
{
    errorSink() = std::move(sink);
}

void guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const Exception &e) {
        showError(e.message());
    }
}

int tag(const QObject *object)
{
    return object->property("tag").toInt();
}

void setTag(QObject *object, int value)
{
    object->setProperty("tag", value);
}

namespace {

// Offers each typed character to the handler: key presses, and the text an input method commits,
// character by character.
class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QWidget *box, KeyPressHandler handler, bool offerEnter)
        : QObject(box), handler_(std::move(handler)), offerEnter_(offerEnter)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::InputMethod) {
            filterCommit(static_cast<QInputMethodEvent *>(event));
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *box = static_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        const QChar typed = characterOf(key);
        if (typed.isNull())
            return false;
        QChar c = typed;
        handler_(c);
        if (c.isNull())
            return true;
        if (c == typed)
            return false;
        if (c.unicode() >= 32)
            insert(box, QString(c));
        return true;
    }

private:
    QChar characterOf(const QKeyEvent *key) const
    {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return offerEnter_ && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ? QChar(13) : QChar();
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return {};
        case Qt::Key_Backspace:
            return QChar(8);
        default:
            break;
        }
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (ctrl && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
            return QChar(char16_t(key->key() - Qt::Key_A + 1));
        const QString text = key->text();
        if (text.isEmpty() || (text[0].unicode() < 32 && !ctrl))
            return {};
        return text[0];
    }

    void filterCommit(QInputMethodEvent *event) const
    {
        const QString committed = event->commitString();
        if (committed.isEmpty())
            return;
        QString kept;
        for (QChar typed : committed) {
            QChar c = typed;
            handler_(c);
            if (!c.isNull() && c.unicode() >= 32)
                kept += c;
        }
        if (kept != committed)
            event->setCommitString(kept, event->replacementStart(), event->replacementLength());
    }

    static void insert(QWidget *box, const QString &text)
    {
        if (auto *edit = qobject_cast<QLineEdit *>(box)) {
            if (!edit->isReadOnly())
                edit->insert(text);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(box)) {
            if (!memo->isReadOnly())
                memo->insertPlainText(text);
        }
    }

    KeyPressHandler handler_;
    bool offerEnter_;
};

}  // namespace

void onKeyPress(QLineEdit *edit, KeyPressHandler handler)
{
    edit->installEventFilter(new KeyPressFilter(edit, std::move(handler), false));
}

void onKeyPress(QPlainTextEdit *memo, KeyPressHandler handler)
{
    memo->installEventFilter(new KeyPressFilter(memo, std::move(handler), true));
}

namespace {

// Sees the key events of one top-level window as they arrive at its native window, once each.
class KeyPreview : public QObject {
public:
    KeyPreview(QWidget *window, std::function<void(Qt::Key, Qt::KeyboardModifiers)> handler)
        : QObject(window), window_(window), handler_(std::move(handler))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && watched == static_cast<QObject *>(window_->windowHandle())) {
            auto *key = static_cast<QKeyEvent *>(event);
            guarded([&] { handler_(Qt::Key(key->key()), key->modifiers()); });
        }
        return false;
    }

private:
    QWidget *window_;
    std::function<void(Qt::Key, Qt::KeyboardModifiers)> handler_;
};

}  // namespace

void onKeyDown(QWidget *window, std::function<void(Qt::Key, Qt::KeyboardModifiers)> handler)
{
    new KeyPreview(window, std::move(handler));
}

void attachPopup(QWidget *widget, QMenu *menu)
{
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, menu, [widget, menu](const QPoint &pos) {
        QWidget *area = widget;
        if (auto *scroll = qobject_cast<QAbstractScrollArea *>(widget))
            area = scroll->viewport();
        menu->popup(area->mapToGlobal(pos));
    });
}

// MemoLines: the document's blocks are the lines; an empty last block stands for a final line end.

int MemoLines::count() const
{
    const QTextDocument *doc = memo_->document();
    const int blocks = doc->blockCount();
    if (doc->lastBlock().text().isEmpty())
        return blocks - 1;
    return blocks;
}

QString MemoLines::line(int index) const
{
    return memo_->document()->findBlockByNumber(index).text();
}

bool MemoLines::endsWithLineBreak() const
{
    return memo_->document()->blockCount() > 1 && memo_->document()->lastBlock().text().isEmpty();
}

void MemoLines::add(const QString &line)
{
    QTextCursor cursor(memo_->document());
    cursor.movePosition(QTextCursor::End);
    const bool empty = memo_->document()->isEmpty();
    if (empty || endsWithLineBreak())
        cursor.insertText(line + u'\n');
    else
        cursor.insertText(u'\n' + line);
}

void MemoLines::insert(int index, const QString &line)
{
    if (index >= count()) {
        add(line);
        return;
    }
    QTextCursor cursor(memo_->document()->findBlockByNumber(index));
    cursor.insertText(line + u'\n');
}

void MemoLines::clear()
{
    memo_->clear();
}

QString MemoLines::text() const
{
    QString t = memo_->toPlainText();
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

void MemoLines::setText(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    memo_->setPlainText(t);
}

void MemoLines::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(QFileInfo(path).absoluteFilePath(),
                                                                          file.errorString()));
    setText(fromCodePage936(file.readAll()));
}

void scrollOneLineDown(QPlainTextEdit *memo)
{
    memo->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

namespace {

// Drops the time-zone field (and the blanks around it) from a time format.
QString withoutTimeZone(QString format)
{
    QString out;
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    return out.simplified();
}

}  // namespace

QString longTimeText(const QTime &time)
{
    const QLocale locale;
    return locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

QString shortDateText(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString dateTimeText(const QDateTime &dateTime)
{
    QString text = shortDateText(dateTime.date());
    if (dateTime.time() != QTime(0, 0))
        text += u' ' + longTimeText(dateTime.time());
    return text;
}

QByteArray toCodePage936(const QString &text)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

QString fromCodePage936(const QByteArray &bytes)
{
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}

StatusBar::StatusBar(QWidget *parent) : QFrame(parent) {}

void StatusBar::addPanel(int width, Qt::Alignment alignment, const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("Panel%1").arg(panels_.size()));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(alignment | Qt::AlignVCenter);
    panels_.append(label);
    widths_.append(width);
    layoutPanels();
}

void StatusBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layoutPanels();
}

void StatusBar::layoutPanels()
{
    constexpr int gap = 2;
    const int panelHeight = height() - 2 > 0 ? height() - 2 : 18;
    int left = 0;
    for (int i = 0; i < panels_.size(); ++i) {
        const bool last = i == panels_.size() - 1;
        const int w = last ? qMax(widths_[i], width() - left) : widths_[i];
        panels_[i]->setGeometry(left, 1, w, panelHeight);
        left += w + gap;
    }
}

QString StatusBar::panelText(int index) const
{
    return panels_.value(index) ? panels_[index]->text() : QString();
}

void StatusBar::setPanelText(int index, const QString &text)
{
    if (QLabel *p = panels_.value(index))
        p->setText(text);
}

void setFileDialogHook(FileDialogHook hook)
{
    fileDialogHook() = std::move(hook);
}

bool FileDialog::execute(QWidget *parent)
{
    std::optional<QString> chosen;
    if (fileDialogHook()) {
        chosen = fileDialogHook()(fileName);
    } else {
        QFileDialog dialog(parent);
        dialog.setAcceptMode(kind_ == Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(kind_ == Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!filter.isEmpty())
            dialog.setNameFilter(filter);
        if (!fileName.isEmpty())
            dialog.selectFile(fileName);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().first();
    }
    if (!chosen || chosen->isEmpty())
        return false;
    QString name = *chosen;
    if (!defaultExt.isEmpty() && QFileInfo(name).suffix().isEmpty() && !QFileInfo(name).fileName().endsWith(u'.'))
        name += u'.' + defaultExt;
    fileName = name;
    return true;
}

}  // namespace ui
