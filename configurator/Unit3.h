// The batch window: the reader's whole parameter memory, block by block, between the reader,
// the memo and a text file.
#pragma once

#include "Reader.h"
#include "Vcl.h"
#include "ui_Unit3.h"

#include <QDialog>

class TForm3 : public QDialog, public Ui::TForm3 {
    Q_OBJECT
public:
    // readerOpen: whether the owner's connection was open when the window was made.
    explicit TForm3(QWidget *owner, bool readerOpen = true);

    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();

    ReaderHandle BatchHandle = 0;
    ui::StatusBar *StatusBar1;
    ui::FileDialog OpenDialog1{ui::FileDialog::Open};
    ui::FileDialog SaveDialog1{ui::FileDialog::Save};

private:
    QString GetSerialText() const;
    QStringList memoLines() const;
    bool refusedWithoutReader();

    bool readerOpen_;
};

// The batch window made by the last Shift+F1.
extern TForm3 *Form3;
