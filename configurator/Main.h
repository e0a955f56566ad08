// Tagtune's main window: connection, one page or inner page per parameter group, the log.
#pragma once

#include "ParameterGroup.h"
#include "Reader.h"
#include "Vcl.h"
#include "ui_Channel1.h"
#include "ui_Channel2.h"
#include "ui_Comm.h"
#include "ui_DataFormat.h"
#include "ui_Locate.h"
#include "ui_Main.h"
#include "ui_Product.h"
#include "ui_ReaderBasic.h"
#include "ui_ReaderExt.h"
#include "ui_RfBasic.h"
#include "ui_Upload.h"

#include <QRandomGenerator>
#include <QWidget>

#include <vector>

class TForm1 : public QWidget,
               public Ui::TForm1,
               public Ui::ProductPage,
               public Ui::ReaderBasicPage,
               public Ui::ReaderExtPage,
               public Ui::CommPage,
               public Ui::UploadPage,
               public Ui::DataFormatPage,
               public Ui::RfBasicPage,
               public Ui::Channel1Page,
               public Ui::Channel2Page,
               public Ui::LocatePage {
    Q_OBJECT
public:
    // mainWindowMode chooses the page set (0 delivered), rfBandMode the radio band (1 delivered).
    explicit TForm1(int mainWindowMode = 0, int rfBandMode = 1, QWidget *parent = nullptr);

    // Frame and log
    void FormShow();
    void FormKeyDown(Qt::Key key, Qt::KeyboardModifiers shift);
    void AddLog(const QString &text);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void Button4Click();
    void PageControl1Change();

    // One row per parameter group: the page that shows it (an inner page where a page holds
    // several groups), its read and write routines, and what the defaults button puts in while
    // the group's top-level page is shown (any page's controls).
    using Routine = void (TForm1::*)();
    struct GroupRow {
        QWidget *page;
        Routine read;
        Routine write;
        bool pauseAfterWrite = false;
        std::vector<Routine> defaults = {};
    };
    // The group shown now; null when the visible page has none.
    const GroupRow *visibleGroup() const;
    // Interlocks: each dependent control enabled exactly when its governing control says so.
    static void enableControls(std::initializer_list<QWidget *> controls, bool enabled);
    // A group procedure on the open connection, logging through AddLog.
    ParameterGroup parameterGroup();

    // Connection
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void FormClose();
    void ComboBox1Change();
    void ComboBox7Change();
    void setConnectionControls(bool on);
    bool connectionOpen() const;

    // Product page (page 0, ProductGroup)
    void GetProductParams();
    void SetProductParams();
    void ComboBox14Change();
    void productDefaults();

    // Reader basic functions (page 1, inner page 0, ReaderBasicGroup)
    void GetReaderBasicParams();
    void SetReaderBasicParams();
    void readerBasicDefaults();
    void RadioButton1Click();
    void CheckBox2Click();
    void CheckBox4Click();
    void CheckBox19Click();
    void CheckBox21Click();

    // Reader extended functions (page 1, inner page 1, ReaderExtGroup)
    void GetReaderExtParams();
    void SetReaderExtParams();
    void CheckBox66Click();
    void ComboBox15Change();
    void CheckBox27Click();

    // Port parameters (page 2, CommGroup)
    void GetCommParams();
    void SetCommParams();
    void commSerialDefaults();
    void commTcpIpDefaults();
    void CheckBox11Click();
    void CheckBox12Click();

    // Data format (page 3, both inner pages, DataFormatGroup)
    void GetDataFormatParams();
    void SetDataFormatParams();
    void RadioButton4Click();
    void CheckBox15Click();
    void CheckBox17Click();
    void CheckBox18Click();

    // Radio (page 4: RfBasicGroup on inner page 0, ChannelGroup 1 and 2 on inner pages 1 and 2)
    void GetRfBasicParams();
    void SetRfBasicParams();
    void GetChannel1Params();
    void SetChannel1Params();
    void GetChannel2Params();
    void SetChannel2Params();
    void fillRssiList();
    void fillAttenuationLists();
    void fillFrequencyLists();

    // Positioning read (page 5, LocateGroup)
    void GetLocateParams();
    void SetLocateParams();
    void fillLocateLists();
    void locateDefaults();

    // Field validation
    void connectValidation();
    void Edit1eyPress(QChar &key);
    void Edit9KeyPress(QChar &key);
    void Memo2KeyPress(QChar &key);
    void Edit17KeyPress(QChar &key);
    void Edit3Change(QObject *sender);
    void Edit4Change(QObject *sender);
    void Edit15Change(QObject *sender);
    void Edit72Change(QObject *sender);
    void Edit42Change(QObject *sender);
    void Edit43Change(QObject *sender);
    void Edit21Change(QObject *sender);
    void Edit22Change(QObject *sender);
    void Edit36Change(QObject *sender);
    void Edit39Change(QObject *sender);
    void Edit40Change(QObject *sender);
    void Edit2Change(QObject *sender);
    void Edit5Change(QObject *sender);
    void Edit9Change(QObject *sender);
    void Edit6Change(QObject *sender);
    void GroupBox25Exit();

    std::vector<GroupRow> groups_;
    ReaderHandle readerHandle = 0;
    ui::StatusBar *StatusBar1;
    QRandomGenerator random;  // seeded at show

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void connectProductPage();
    void connectReaderBasicPage();
    void connectReaderExtPage();
    void connectCommPage();
    void connectDataFormatPage();
    void connectRadioPages();
    void connectLocatePage();

    // Product page state


    // Reader basic functions state


    // Reader extended functions state


    // Port parameters state
    std::array<QLineEdit *, 6> macBoxes() const;


    // Data format state
    std::array<QCheckBox *, 8> uploadPortBoxes() const;   // by bit of the interface mask
    std::array<QCheckBox *, 8> outputFieldBoxes() const;  // by bit of the field mask (bits 7 to 4)


    // Radio state


    // Positioning read state


};

// Program start.
int RunTagtune(int argc, char **argv);
