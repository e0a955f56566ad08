#include "IdListMemo.h"

#include "IdList.h"
#include "Vcl.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

// Marks the memo's changes as our own for its lifetime; with `batch`, they also form one edit
// of the document, so that its layout and signals follow once at the end.
class IdListMemo::Editing {
public:
    Editing(IdListMemo &list, bool batch) : list_(list)
    {
        list_.editing_ = true;
        if (batch) {
            cursor_.emplace(list_.memo_->document());
            cursor_->beginEditBlock();
        }
    }
    ~Editing()
    {
        if (cursor_)
            cursor_->endEditBlock();
        list_.editing_ = false;
    }
    Editing(const Editing &) = delete;
    Editing &operator=(const Editing &) = delete;

private:
    IdListMemo &list_;
    std::optional<QTextCursor> cursor_;
};

IdListMemo::IdListMemo(QPlainTextEdit *memo) : QObject(memo), memo_(memo)
{
    watch();
}

void IdListMemo::watch()
{
    if (watched_ == memo_->document())
        return;
    if (watched_)
        disconnect(watched_, nullptr, this, nullptr);
    watched_ = memo_->document();
    connect(watched_, &QTextDocument::contentsChange, this, [this] {
        if (!editing_)
            stale_ = true;
    });
    stale_ = true;
}

int IdListMemo::count() const
{
    return ui::MemoLines(memo_).count();
}

QByteArray IdListMemo::encode(const QString &line)
{
    return encoder_.encode(line);
}

void IdListMemo::rebuild()
{
    lines_.clear();
    const int n = count();
    lines_.reserve(std::size_t(n));
    QTextBlock block = memo_->document()->begin();
    for (int i = 0; i < n && block.isValid(); ++i, block = block.next())
        lines_.push_back(encode(block.text()));
    stale_ = false;
}

void IdListMemo::sync()
{
    watch();
    if (stale_ || lines_.size() != std::size_t(count()))
        rebuild();
}

QByteArray IdListMemo::bytes(int index)
{
    sync();
    if (index < 0 || std::size_t(index) >= lines_.size())
        return {};
    return lines_[std::size_t(index)];
}

int IdListMemo::merge(const QStringList &lines)
{
    sync();
    const Editing editing(*this, true);
    ui::MemoLines memo(memo_);
    int added = 0;
    for (const QString &line : lines) {
        const QByteArray text = encode(line);
        // An empty list takes the line as its first.
        const idlist::Place place = idlist::placeOf(lines_, text);
        if (place.present)
            continue;
        memo.insert(int(place.index), line);  // at the end when index is the count
        lines_.insert(lines_.begin() + place.index, text);
        ++added;
    }
    return added;
}

void IdListMemo::append(const QStringList &lines)
{
    sync();
    const Editing editing(*this, true);
    ui::MemoLines memo(memo_);
    for (const QString &line : lines) {
        memo.add(line);
        lines_.push_back(encode(line));
    }
}

void IdListMemo::clear()
{
    watch();
    {
        const Editing editing(*this, false);
        ui::MemoLines(memo_).clear();
    }
    lines_.clear();
    stale_ = false;
}

void IdListMemo::loadFromFile(const QString &path)
{
    watch();
    {
        const Editing editing(*this, false);
        ui::MemoLines(memo_).loadFromFile(path);
    }
    rebuild();
}
