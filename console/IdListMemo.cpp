#include "IdListMemo.h"

#include "IdList.h"
#include "Memo.h"
#include "MemoText.h"
#include "Vcl.h"

#include <QPlainTextEdit>
#include <QTextDocument>

// Marks the memo's changes as our own for its lifetime; with `batch`, they also form one edit
// of the memo, shown once at the end.
class IdListMemo::Editing {
public:
    Editing(IdListMemo &list, bool batch) : list_(list), batch_(batch)
    {
        list_.editing_ = true;
        if (batch_)
            ui::MemoText::of(list_.memo_).beginEdit();
    }
    ~Editing()
    {
        if (batch_)
            ui::MemoText::of(list_.memo_).endEdit();
        list_.editing_ = false;
    }
    Editing(const Editing &) = delete;
    Editing &operator=(const Editing &) = delete;

private:
    IdListMemo &list_;
    bool batch_;
};

IdListMemo::IdListMemo(ui::Memo *memo) : QObject(memo), memo_(memo)
{
    // The memo's lines live as long as the memo.
    connect(ui::MemoText::of(memo).lines(), &QTextDocument::contentsChange, this, [this] {
        if (!editing_)
            stale_ = true;
    });
}

int IdListMemo::count() const
{
    return ui::MemoLines(memo_).count();
}

QByteArray IdListMemo::encode(const QString &line)
{
    for (const QChar c : line) {
        if (c.unicode() >= 0x80)
            return ui::toCodePage936(line);  // the bytes the file had, also where they were no text
    }
    return line.toLatin1();
}

void IdListMemo::insertCopy(std::size_t index, const QByteArray &text)
{
    texts_.insert(texts_.begin() + std::ptrdiff_t(index), text);
    keys_.insert(keys_.begin() + std::ptrdiff_t(index), idlist::keyOf(text));
}

void IdListMemo::rebuild()
{
    texts_.clear();
    keys_.clear();
    const int n = count();
    texts_.reserve(std::size_t(n));
    keys_.reserve(std::size_t(n));
    const ui::MemoLines memo(memo_);
    for (int i = 0; i < n; ++i)
        insertCopy(texts_.size(), encode(memo.line(i)));
    stale_ = false;
}

void IdListMemo::sync()
{
    if (stale_ || texts_.size() != std::size_t(count()))
        rebuild();
}

QByteArray IdListMemo::bytes(int index)
{
    sync();
    if (index < 0 || std::size_t(index) >= texts_.size())
        return {};
    return texts_[std::size_t(index)];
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
        const idlist::Place place = idlist::placeOf(keys_, texts_, text);
        if (place.present)
            continue;
        memo.insert(int(place.index), line);  // at the end when index is the count
        insertCopy(std::size_t(place.index), text);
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
        insertCopy(texts_.size(), encode(line));
    }
}

void IdListMemo::clear()
{
    {
        const Editing editing(*this, false);
        ui::MemoLines(memo_).clear();
    }
    texts_.clear();
    keys_.clear();
    stale_ = false;
}

void IdListMemo::loadFromFile(const QString &path)
{
    stale_ = true;  // until rebuilt, also when the load fails half-way
    {
        const Editing editing(*this, false);
        ui::MemoLines(memo_).loadFromFile(path);
    }
    rebuild();
}
