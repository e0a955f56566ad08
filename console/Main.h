// Tagdesk's main window: connection, the five pages, the log.
#pragma once

#include "Reader.h"
#include "Vcl.h"
#include "ui_IdMatch.h"
#include "ui_Identify.h"
#include "ui_Io.h"
#include "ui_Main.h"
#include "ui_Offline.h"
#include "ui_TagMemory.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

class QMenu;
class QAction;
class QTimer;

class TForm1 : public QWidget,
               public Ui::TForm1,
               public Ui::IdentifyPage,
               public Ui::TagMemoryPage,
               public Ui::OfflinePage,
               public Ui::IdMatchPage,
               public Ui::IoPage {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // Frame and log
    void FormShow();
    void PageControl2Change();
    void AddLog(const QString &text);
    void BitBtn1Click();
    void Edit2KeyPress(QChar &key);
    void FormKeyDown(Qt::Key key, Qt::KeyboardModifiers shift);

    // Connection
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void ComboBox1Change();
    void ComboBox12Change();
    void setConnectionControls(bool on);
    void endIdCollection();

    // Page 0: tag identification
    void BitBtn6Click();
    void Timer2Timer();
    void Timer3Timer();
    void ComboBox3Change();
    void CheckBox2Click();
    void Edit11Change();
    void Edit12Change();
    void Clear3Click();
    void N1Click();
    class InventoryTable *inventoryTable;  // the rows of ListView1

    // Page 1: tag memory and password
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void CheckBox1Click();
    void Edit3Change();
    void Edit6Change();
    void Edit8KeyPress(QChar &key);
    void UpDown1Click(ui::UpDown::Button button);

    // Page 2: reader clock and offline records
    void BitBtn10Click();
    void BitBtn30Click();
    void BitBtn11Click();
    void BitBtn32Click();
    void BitBtn31Click();
    void Clear1Click();
    std::function<QDateTime()> pcClock = [] { return QDateTime::currentDateTime(); };  // local time; tests replace it


    // Page 3: matched-ID list
    void Timer1Timer();
    void BitBtn34Click();
    void BitBtn35Click();
    void BitBtn36Click();
    void BitBtn37Click();
    void BitBtn39Click();
    void BitBtn40Click();
    void Clear2Click();

    // Page 4: relays, pan-tilt head and tag LED
    void BitBtn9Click();
    void BitBtn7Click();
    void Button5Click();
    void Button6Click();
    void BitBtn2Click();


    ReaderHandle readerHandle = 0;
    ui::StatusBar *StatusBar1;
    QTimer *Timer1;  // ID collection poll
    QTimer *Timer2;  // identification poll
    QTimer *Timer3;  // identification watch
    ui::FileDialog SaveDialog1{ui::FileDialog::Save};
    ui::FileDialog OpenDialog1{ui::FileDialog::Open};
    QMenu *PopupMenu1;  // Memo3
    QAction *Clear1;
    QMenu *PopupMenu2;  // Memo4
    QAction *Clear2;
    QMenu *PopupMenu3;  // ListView1
    QAction *Clear3;
    QAction *N1;

private:
    void connectPage0();
    void connectPage1();
    void connectPage2();
    void connectPage3();
    void connectPage4();

    // Page 0 state
    int inventoryTarget();
    QDateTime InventoryStartTime;
    int lastTarget_ = 0;  // the last number Edit9 held
    std::optional<QString> badTargetText_;  // an Edit9 text already reported as no number
    QString targetError_;  // reported when the handler ends

    // Page 1 state
    void LogTagStatus(TagStatus code);

    // Page 2 state


    // Page 3 state
    class IdListMemo *idList_ = nullptr;  // Memo4's lines, kept for the merge; owned by Memo4

    // Page 4 state


};

// Program start.
int RunTagdesk(int argc, char **argv);
