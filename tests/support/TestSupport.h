// Shared test helpers: the error box sink, file dialog answers, the locale.
#pragma once

#include "Vcl.h"

#include <QLocale>
#include <QStringList>

#include <optional>

// Records the error box texts instead of showing the modal box, while it lives.
class ErrorBoxes {
public:
    ErrorBoxes() { ui::setErrorSink([this](const QString &text) { texts.append(text); }); }
    ~ErrorBoxes() { ui::setErrorSink({}); }
    QStringList texts;
};

// Answers every file dialog with `answer` (nullopt: cancel), recording the proposed names.
class DialogAnswers {
public:
    explicit DialogAnswers(std::optional<QString> answer) : answer_(std::move(answer))
    {
        ui::setFileDialogHook([this](const QString &proposed) {
            proposedNames.append(proposed);
            return answer_;
        });
    }
    ~DialogAnswers() { ui::setFileDialogHook({}); }
    void answer(std::optional<QString> a) { answer_ = std::move(a); }
    QStringList proposedNames;

private:
    std::optional<QString> answer_;
};

inline void useChineseLocale()
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}
