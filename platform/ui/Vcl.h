// The few behaviours of the original window platform that the windows rely on, on Qt.
#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QResizeEvent;
class QWidget;

namespace ui {

class Memo;

// An error that ends an event handler with the application's standard error box.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString &message() const { return message_; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A text that is not a number, or an impossible date.
class ConvertError : public Exception {
public:
    using Exception::Exception;
};

// Number conversions: leading blanks, an optional sign, decimal digits or "$"/"0x" hexadecimal.
// Anything else, or a value out of range, throws ConvertError "'text' is not a valid integer value".
int StrToInt(const QString &text);
qint64 StrToInt64(const QString &text);

// The text the error box shows for a message: a full stop is added unless it ends in one
// (or in a character sorting below it).
QString errorBoxText(const QString &message);
// Shows the standard error box, or hands the text to the sink when one is installed (tests).
void showError(const QString &message);
void setErrorSink(std::function<void(const QString &)> sink);

// Runs one event handler; a ui::Exception ends it with the error box, and so does an
// allocation failure ("Not enough memory to complete the command").
void guarded(const std::function<void()> &handler);

// Connects a signal to a handler member function taking no arguments, through guarded().
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection on(Sender *sender, Signal signal, Receiver *receiver, void (Receiver::*handler)())
{
    return QObject::connect(sender, signal, receiver,
                            [receiver, handler] { guarded([&] { (receiver->*handler)(); }); });
}

// The integer tag every component carries.
int tag(const QObject *object);
void setTag(QObject *object, int value);

// Key-press filter on an edit box or a memo. The handler sees each typed character (Backspace as 8,
// Ctrl+letter as its control code 1..26; in a memo also Enter, with or without Shift or Ctrl, as
// 13) and may set it to 0 to drop it or replace it; what it leaves meets the box's length limit as
// typed characters do. A key event that carries several characters, and text an input method
// commits, are offered character by character. Cursor keys, Escape and Tab (and Enter in an edit
// box) are not characters and pass untouched; so is Delete, with or without Shift, Ctrl or Alt and
// on the keypad, though the X11 desktop's event for it carries the character U+007F: the original
// platform gives it none, so a box with a filter deletes as one without. A paste from the context
// menu passes unfiltered.
using KeyPressHandler = std::function<void(QChar &key)>;
void onKeyPress(QLineEdit *edit, KeyPressHandler handler);
void onKeyPress(QPlainTextEdit *memo, KeyPressHandler handler);
// Whether onKeyPress gave `box` a key filter.
bool hasKeyPressFilter(const QWidget *box);
template <typename Box, typename Receiver>
void onKeyPress(Box *box, Receiver *receiver, void (Receiver::*handler)(QChar &))
{
    onKeyPress(box, KeyPressHandler([receiver, handler](QChar &key) { guarded([&] { (receiver->*handler)(key); }); }));
}

// Key preview: the handler sees every key pressed in `window` before its controls do.
void onKeyDown(QWidget *window, std::function<void(Qt::Key, Qt::KeyboardModifiers)> handler);

// Shows `menu` as the context menu of `widget`.
void attachPopup(QWidget *widget, QMenu *menu);

// A memo's lines. The text is kept with CR LF line ends; a text loaded from a file keeps its
// final line end or its lack of one, and lines added later follow a CR LF. A line of any length
// is one line here, however the memo holds it (MemoText.h).
class MemoLines {
public:
    explicit MemoLines(Memo *memo) : memo_(memo) {}
    int count() const;
    QString line(int index) const;
    void add(const QString &line);
    void insert(int index, const QString &line);
    void clear();
    QString text() const;             // whole text, CR LF line ends
    void setText(const QString &text);  // lone CR or LF (and line separators) become CR LF
    // The file's bytes in code page 936. What is not a regular file is refused before any read;
    // a file that cannot be opened or read throws, the memo unchanged.
    void loadFromFile(const QString &path);
    bool endsWithLineBreak() const;

private:
    Memo *memo_;
};

// The text with CR LF, a lone CR and the line and paragraph separators as LF, the memo's one
// line break.
QString memoLineBreaks(QString text);

// Scrolls a memo down by one line.
void scrollOneLineDown(QPlainTextEdit *memo);

// Time and date texts of the current locale (QLocale()), the time-zone field dropped.
QString longTimeText(const QTime &time);
QString shortDateText(const QDate &date);
// The short date, then a blank and the long time unless the time is exactly 00:00:00.
QString dateTimeText(const QDateTime &dateTime);

// Code page 936 text. Bytes that are no code page 936 text decode to U+DC00 + byte and encode
// back to that byte, so that any file's bytes survive a load and a save.
QByteArray toCodePage936(const QString &text);
QString fromCodePage936(const QByteArray &bytes);

// A status bar with fixed-width panels; the last panel runs to the right edge of the bar.
class StatusBar : public QFrame {
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);
    void addPanel(int width, Qt::Alignment alignment, const QString &text = {});
    int panelCount() const { return panels_.size(); }
    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPanels();
    QVector<QLabel *> panels_;
    QVector<int> widths_;
};

// File dialogs, the toolkit's own on every desktop. A test hook answers instead of the real
// dialog: it gets the proposed name and returns the chosen one, or nothing for cancel. A choice,
// by the dialog or the hook, leaves the process's current directory in the chosen file's folder;
// a cancel leaves it as it was. An open dialog hands back a name that names no file too.
using FileDialogHook = std::function<std::optional<QString>(const QString &proposed)>;
void setFileDialogHook(FileDialogHook hook);

class FileDialog {
public:
    enum Kind { Open, Save };
    explicit FileDialog(Kind kind) : kind_(kind) {}
    QString defaultExt;  // appended with a full stop to a name typed without an extension
    QString filter;      // Qt filter text; empty for all files
    QString fileName;    // proposed when shown; the chosen name, absolute, after execute() returned true
    bool execute(QWidget *parent);

private:
    Kind kind_;
};

}  // namespace ui
