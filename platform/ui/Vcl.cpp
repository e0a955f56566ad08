#include "Vcl.h"

#include "Helpers.h"
#include "MemoText.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QWindow>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cerrno>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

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
    // Hexadecimal wraps into the signed range, as the platform's conversion does. The sign is
    // applied to the bits, so the most negative value never overflows.
    if (base == 16 && hexMax == 0xFFFFFFFFull)
        value = quint64(qint64(qint32(quint32(value))));
    return qint64(negative ? 0 - value : value);
}

const QString OutOfMemoryMessage = QStringLiteral("Not enough memory to complete the command");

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

namespace {

// The window an error box belongs to: the modal window on top, else the active one, else the
// program's main window. Just after a modal window closes, no window is active yet.
QWidget *errorBoxOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->parentWidget() && w->windowType() == Qt::Window)
            return w;
    return nullptr;
}

// The part of a window's frame around its client area: the window's own once the desktop has
// framed it, else that of `other` (a framed window of the program), else a guess.
QMargins frameOf(const QWidget *window, const QWidget *other)
{
    for (const QWidget *w : {window, other}) {
        if (!w)
            continue;
        const QRect frame = w->frameGeometry(), client = w->geometry();
        const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                               frame.right() - client.right(), frame.bottom() - client.bottom());
        if (!margins.isNull())
            return margins;
    }
    return QMargins(10, 40, 10, 10);
}

// Whether a label shows all of its text: no word wider than the label, no line below it.
bool showsWhole(const QLabel *label)
{
    const int height = label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    return label->minimumSizeHint().width() <= label->width() && height <= label->height();
}

// The platform's message box, kept within the available geometry of its screen. A box that fits
// and shows its text whole is left as the platform makes it. In one that does not (a text of
// thousands of characters, a word wider than the screen, many lines), a view of the text takes
// the label's place: it wraps the text, anywhere in a word too, and scrolls it where the box,
// as tall as the screen lets it be, still cannot show it all, so that the button stays in sight.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(const QString &text, QWidget *owner)
        : QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok, owner)
    {
        setTextFormat(Qt::PlainText);  // the text as it is, a tag in it too
    }

protected:
    bool event(QEvent *event) override
    {
        // The platform's box sizes itself for its label on a layout request; once the view has
        // taken the label's place, the box keeps the size fitScreen() gave it.
        if (view_ && event->type() == QEvent::LayoutRequest)
            return QDialog::event(event);
        return QMessageBox::event(event);
    }

    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);  // sizes the box for its text, and places it on its owner
        if (!event->spontaneous())
            fitScreen();
    }

private:
    void fitScreen()
    {
        const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
        const QMargins frame = frameOf(this, owner);
        const QRect available = screen()->availableGeometry();
        const QSize room = available.size().shrunkBy(frame);
        auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (width() <= room.width() && height() <= room.height() && (!label || showsWhole(label)))
            return;

        QSize fitted(qMin(width(), room.width()), qMin(height(), room.height()));
        if (label && !view_) {
            const QSize around = size() - label->size();  // the box about its label
            showTextInView(label);
            const int textHeight = wrappedHeight(qMax(fitted.width() - around.width(), 1));
            fitted.setHeight(qMin(around.height() + textHeight, room.height()));
            if (around.height() + textHeight > room.height()) {  // it scrolls: room for the scroll bar
                const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
                fitted.setWidth(qMin(fitted.width() + scrollBar, room.width()));
            }
        }
        setFixedSize(fitted);
        adjustPosition(parentWidget());
        const QSize outer = size().grownBy(frame);
        move(std::clamp(x(), available.left(), available.left() + available.width() - outer.width()),
             std::clamp(y(), available.top(), available.top() + available.height() - outer.height()));
    }

    // The height of the text wrapped as the view wraps it, at `width`.
    int wrappedHeight(int width) const
    {
        QTextDocument document;
        document.setDefaultFont(view_->font());
        document.setDocumentMargin(0);
        QTextOption wrap = document.defaultTextOption();
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document.setDefaultTextOption(wrap);
        document.setPlainText(text());
        document.setTextWidth(width);
        return int(std::ceil(document.size().height())) + 1;
    }

    // Puts a view of the text in the label's place, looking like the label.
    void showTextInView(QLabel *label)
    {
        view_ = new QTextEdit(this);
        view_->setFont(label->font());
        view_->setReadOnly(true);
        view_->setFrameShape(QFrame::NoFrame);
        view_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->document()->setDocumentMargin(0);
        view_->setPlainText(text());
        QPalette colours = view_->palette();
        colours.setColor(QPalette::Base, colours.color(QPalette::Window));
        colours.setColor(QPalette::Text, colours.color(QPalette::WindowText));
        view_->setPalette(colours);
        view_->setTextInteractionFlags(label->textInteractionFlags());
        view_->setFocusPolicy(label->focusPolicy());
        delete layout()->replaceWidget(label, view_);
        label->hide();
    }

    QTextEdit *view_ = nullptr;
};

}  // namespace

void showError(const QString &message)
{
    const QString text = errorBoxText(message);
    if (errorSink()) {
        errorSink()(text);
        return;
    }
    ErrorBox box(text, errorBoxOwner());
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
    } catch (const std::bad_alloc &) {
        showError(OutOfMemoryMessage);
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

// Offers each typed character to the handler: a key press's characters (one event may carry
// several) and the text an input method commits, character by character. The characters the
// handler leaves are typed into the box in place of the key's own, so that they meet the box's
// limit as typed ones do.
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
        if (event->type() != QEvent::KeyPress || typing_)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = charactersOf(key);
        if (typed.isEmpty())
            return false;
        QString kept;
        for (QChar c : typed) {
            handler_(c);
            if (!c.isNull())
                kept += c;
        }
        if (kept == typed)
            return false;
        kept.removeIf([](QChar c) { return c.unicode() < 32; });
        if (!kept.isEmpty()) {
            QKeyEvent replaced(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, kept);
            typing_ = true;
            QCoreApplication::sendEvent(watched, &replaced);
            typing_ = false;
        }
        return true;
    }

private:
    QString charactersOf(const QKeyEvent *key) const
    {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return offerEnter_ && !(key->modifiers() & Qt::AltModifier) ? QString(QChar(13)) : QString();
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return {};
        // The original platform gives Delete no character, with any modifier and on the keypad
        // too; the X11 desktop's event carries U+007F, which is no typed character here either.
        case Qt::Key_Delete:
            return {};
        case Qt::Key_Backspace:
            return QString(QChar(8));
        default:
            break;
        }
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (ctrl && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
            return QString(QChar(char16_t(key->key() - Qt::Key_A + 1)));
        const QString text = key->text();
        if (text.isEmpty() || (text[0].unicode() < 32 && !ctrl))
            return {};
        return text;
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

    KeyPressHandler handler_;
    bool offerEnter_;
    bool typing_ = false;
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

bool hasKeyPressFilter(const QWidget *box)
{
    return helperOf<KeyPressFilter>(box) != nullptr;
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

// MemoLines: the keeper's lines; an empty last line stands for a final line end.

int MemoLines::count() const
{
    const QTextDocument *lines = MemoText::of(memo_).lines();
    return lines->blockCount() - (lines->lastBlock().length() == 1 ? 1 : 0);
}

QString MemoLines::line(int index) const
{
    return MemoText::of(memo_).line(index);
}

bool MemoLines::endsWithLineBreak() const
{
    const QTextDocument *lines = MemoText::of(memo_).lines();
    return lines->blockCount() > 1 && lines->lastBlock().length() == 1;
}

void MemoLines::add(const QString &line)
{
    QTextDocument *lines = MemoText::of(memo_).lines();
    QTextCursor cursor(lines);
    cursor.movePosition(QTextCursor::End);
    const QString text = memoLineBreaks(line);
    cursor.insertText(lines->isEmpty() || endsWithLineBreak() ? text + u'\n' : u'\n' + text);
}

void MemoLines::insert(int index, const QString &line)
{
    if (index >= count()) {
        add(line);
        return;
    }
    QTextCursor cursor(MemoText::of(memo_).lines()->findBlockByNumber(std::max(index, 0)));
    cursor.insertText(memoLineBreaks(line) + u'\n');
}

void MemoLines::clear()
{
    MemoText::of(memo_).setText({});
}

QString MemoLines::text() const
{
    QString t = MemoText::of(memo_).text();
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

QString memoLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar &c : text) {
        if (c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u'\n';
    }
    return text;
}

void MemoLines::setText(const QString &text)
{
    MemoText::of(memo_).setText(memoLineBreaks(text));
}

void MemoLines::loadFromFile(const QString &path)
{
    const auto refuse = [&](const QString &reason) {
        return Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(QFileInfo(path).absoluteFilePath(), reason));
    };
    // A folder, pipe or device would block or never end; such names are not read.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw refuse(info.isDir() ? qt_error_string(EISDIR) : QStringLiteral("Not a regular file"));
    QFile file(path);
#ifdef Q_OS_UNIX
    // Opened without waiting and checked again, in case the name changed since.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw refuse(qt_error_string(errno));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw refuse(QStringLiteral("Not a regular file"));
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw refuse(file.errorString());
    }
#else
    if (!file.open(QIODevice::ReadOnly))
        throw refuse(file.errorString());
#endif
    // What the file holds when it is opened: a file that grows meanwhile is not followed. One
    // byte more is asked for, so that a file that cannot be read fails even when it says it is
    // empty.
    const qint64 size = file.size();
    QByteArray bytes = file.read(size + 1);
    bytes.truncate(qsizetype(size));
    if (file.error() != QFileDevice::NoError)
        throw refuse(file.errorString());  // a read that fails part-way fails like the open
    setText(fromCodePage936(bytes));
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

namespace {

// A byte that code page 936 cannot decode becomes U+DC00 + byte, a lone low surrogate that the
// GBK table never produces, and is written back as that byte.
constexpr char16_t KeptByteBase = 0xDC00;

bool isKeptByte(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    return c >= KeptByteBase + 0x80 && c <= KeptByteBase + 0xFF && (i == 0 || !text[i - 1].isHighSurrogate());
}

// Which single bytes and which pairs (first byte 0x80 or more) Qt's GBK codec turns into one
// character that encodes back to the same bytes; taken from the codec once.
class Cp936Tokens {
public:
    Cp936Tokens()
    {
        QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
        QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
        // The error flags stick once set, so the bytes coming back unchanged is the test: a
        // replacement character never encodes to what it replaced.
        const auto roundTrips = [&](const QByteArray &bytes) {
            const QString text = decoder.decode(bytes);
            return text.size() == 1 && !text[0].isSurrogate() && encoder.encode(text) == bytes;
        };
        for (int b = 0; b < 256; ++b)
            single_[std::size_t(b)] = roundTrips(QByteArray(1, char(b)));
        QByteArray two(2, '\0');
        for (int lead = 0x80; lead < 256; ++lead) {
            two[0] = char(lead);
            for (int trail = 0; trail < 256; ++trail) {
                two[1] = char(trail);
                pair_[index(lead, trail)] = roundTrips(two);
            }
        }
    }
    bool single(std::uint8_t b) const { return single_[b]; }
    bool pair(std::uint8_t lead, std::uint8_t trail) const { return lead >= 0x80 && pair_[index(lead, trail)]; }

private:
    static std::size_t index(int lead, int trail) { return std::size_t(lead - 0x80) * 256 + std::size_t(trail); }
    std::bitset<256> single_;
    std::bitset<128 * 256> pair_;
};

const Cp936Tokens &cp936Tokens()
{
    static const Cp936Tokens tokens;
    return tokens;
}

// Builds a converter's output from runs that it converts and single units put in as they are.
template <typename Buffer, typename Converter>
class Pieces {
public:
    explicit Pieces(Converter &converter) : converter_(converter) {}
    template <typename Run>
    void convert(Run run)
    {
        room(converter_.requiredSpace(run.size()));
        used_ = converter_.appendToBuffer(out_.data() + used_, run) - out_.data();
    }
    template <typename Unit>
    void keep(Unit unit)
    {
        room(1);
        out_[used_++] = unit;
    }
    Buffer take()
    {
        out_.truncate(used_);
        return std::move(out_);
    }

private:
    void room(qsizetype need)
    {
        if (out_.size() - used_ < need)
            out_.resize(std::max(out_.size() * 2, used_ + need));
    }
    Converter &converter_;
    Buffer out_;
    qsizetype used_ = 0;
};

}  // namespace

QByteArray toCodePage936(const QString &text)
{
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && !isKeptByte(text, i))
        ++i;
    if (i == n)
        return encoder.encode(text);

    // Runs of text through the codec, kept bytes as they are.
    Pieces<QByteArray, QStringEncoder> out(encoder);
    qsizetype start = 0;
    for (;; ++i) {
        if (i < n && !isKeptByte(text, i))
            continue;
        out.convert(QStringView(text).sliced(start, i - start));
        if (i == n)
            return out.take();
        out.keep(char(text[i].unicode() - KeptByteBase));
        start = i + 1;
    }
}

QString fromCodePage936(const QByteArray &bytes)
{
    const Cp936Tokens &tokens = cp936Tokens();
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    const qsizetype n = bytes.size();
    const auto byteAt = [&](qsizetype k) { return std::uint8_t(bytes[k]); };

    // Runs of whole characters go through the codec in one piece; every other byte is kept.
    Pieces<QString, QStringDecoder> out(decoder);
    qsizetype start = 0;
    qsizetype i = 0;
    for (;;) {
        if (i + 1 < n && tokens.pair(byteAt(i), byteAt(i + 1))) {
            i += 2;
            continue;
        }
        if (i < n && tokens.single(byteAt(i))) {
            ++i;
            continue;
        }
        out.convert(QByteArrayView(bytes).sliced(start, i - start));
        if (i == n)
            return out.take();
        out.keep(QChar(char16_t(KeptByteBase + byteAt(i))));
        start = ++i;
    }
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
        // The toolkit's own dialog on every desktop: a native one refuses a name that names no file.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(kind_ == Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // A typed name that names no file is handed back, for the caller's own error.
        dialog.setFileMode(QFileDialog::AnyFile);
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
    const QFileInfo info(*chosen);
    QString name = info.isRelative() ? info.absoluteFilePath() : *chosen;
    // The dialog leaves the process in the chosen file's folder.
    QDir::setCurrent(info.absolutePath());
    if (!defaultExt.isEmpty() && QFileInfo(name).suffix().isEmpty() && !QFileInfo(name).fileName().endsWith(u'.'))
        name += u'.' + defaultExt;
    fileName = name;
    return true;
}

}  // namespace ui
