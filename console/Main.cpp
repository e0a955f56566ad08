/*
 * Builds and runs the main window. It lays out the five pages on their tab sheets, creates the
 * status bar, timers and popup menus in code, and connects the frame's own handlers before each
 * connectPageN adds its page's handlers. Every page logs through AddLog into Memo2 as numbered,
 * time-stamped lines. Switching pages starts or stops the polling timers, and a timer runs only
 * while its tag is 1.
 */
#include "Main.h"

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QTimer>

#include "Focus.h"
#include "KeyFilters.h"
#include "Logo.h"
#include "TextLimit.h"
#include "Window.h"
#include "Unit2.h"

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    // This must run first, because the page setups place their widgets on tab sheets that this
    // call creates.
    Ui::TForm1::setupUi(this);
    Ui::IdentifyPage::setupUi(TabSheet4);
    Ui::TagMemoryPage::setupUi(TabSheet5);
    Ui::OfflinePage::setupUi(TabSheet1);
    Ui::IdMatchPage::setupUi(TabSheet2);
    Ui::IoPage::setupUi(TabSheet7);

    ui::setupTextLimits(this);
    ui::setupFixedWindow(this, QSize(892, 603), ui::BorderIcons::SystemMenuAndMinimize);
    ui::setupWindowRules(this);
    ui::onFirstShow(this, [this] { FormShow(); });

    Image1->setPixmap(QPixmap::fromImage(logoImage()));
    BitBtn6->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn8->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // A 20-pixel bar at y 583 fills the bottom of the 603-pixel-high fixed window. Its four panels
    // take 320 pixels, and panel 3 later shows the reader clock.
    StatusBar1->setGeometry(0, 583, 892, 20);
    StatusBar1->addPanel(80, Qt::AlignHCenter, QStringLiteral("COM1:关闭"));
    StatusBar1->addPanel(100, Qt::AlignHCenter);
    StatusBar1->addPanel(90, Qt::AlignHCenter);
    StatusBar1->addPanel(50, Qt::AlignLeft);

    const auto makeTimer = [this](const char *name, int interval) {
        auto *timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(name));
        timer->setInterval(interval);
        return timer;
    };
    // The timers are only created here; PageControl2Change starts Timer2 and Timer1 on their
    // pages.
    Timer1 = makeTimer("Timer1", 1000);
    Timer2 = makeTimer("Timer2", 200);
    Timer3 = makeTimer("Timer3", 800);

    SaveDialog1.defaultExt = QStringLiteral("txt");
    SaveDialog1.filter = QStringLiteral("*.txt");

    const auto makeMenu = [this](const char *name) {
        auto *menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    const auto makeItem = [](QMenu *menu, const char *name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    PopupMenu1 = makeMenu("PopupMenu1");
    Clear1 = makeItem(PopupMenu1, "Clear1", QStringLiteral("Clear"));
    PopupMenu2 = makeMenu("PopupMenu2");
    Clear2 = makeItem(PopupMenu2, "Clear2", QStringLiteral("Clear"));
    PopupMenu3 = makeMenu("PopupMenu3");
    Clear3 = makeItem(PopupMenu3, "Clear3", QStringLiteral("清除"));
    N1 = makeItem(PopupMenu3, "N1", QStringLiteral("保存"));

    ui::on(PageControl2, &QTabWidget::currentChanged, this, &TForm1::PageControl2Change);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn8, &QPushButton::clicked, this, &QWidget::close);
    ui::onKeyDown(this, [this](Qt::Key key, Qt::KeyboardModifiers shift) { FormKeyDown(key, shift); });

    ui::on(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    ui::on(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    ui::on(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    ui::on(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
    ui::on(ComboBox12, &QComboBox::activated, this, &TForm1::ComboBox12Change);

    connectPage0();
    connectPage1();
    connectPage2();
    connectPage3();
    connectPage4();
}

void TForm1::FormShow()
{
    Memo1->clear();
    Memo2->clear();
    ui::setTag(Edit11, ui::StrToInt(Edit11->text()));
    ui::setTag(Edit12, ui::StrToInt(Edit12->text()));
    // Showing page 0 here is not a page change.
    const QSignalBlocker blocker(PageControl2);
    PageControl2->setCurrentIndex(0);
}

void TForm1::PageControl2Change()
{
    const int page = PageControl2->currentIndex();
    BitBtn6->setVisible(page == 0);
    // Timer2 runs only on page 0 and Timer1 only on page 3, each only while its tag is 1. Any
    // other page stops both.
    if (page == 0 && ui::tag(Timer2) == 1)
        Timer2->start();
    else
        Timer2->stop();
    if (page == 3 && ui::tag(Timer1) == 1)
        Timer1->start();
    else
        Timer1->stop();
}

void TForm1::AddLog(const QString &text)
{
    ui::MemoLines lines(Memo2);
    const int n = lines.count();
    // The number is the line count before adding, so the first line of an empty memo is numbered
    // 0.
    lines.add(QString::number(n) + QStringLiteral(" : ") + ui::longTimeText(QTime::currentTime()) + u' ' + text);
    ui::scrollOneLineDown(Memo2);
}

void TForm1::BitBtn1Click()
{
    Memo2->clear();
}

// This is the shared key filter of the decimal boxes on pages 1 and 4; keyfilter::decimalKey
// replaces the pressed character.
void TForm1::Edit2KeyPress(QChar &key)
{
    key = keyfilter::decimalKey(key);
}

void TForm1::FormKeyDown(Qt::Key key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_F1)
        askTcpPort(this);
}

int RunTagdesk(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("演示软件"));
    // The form lives on the stack until exec returns, and exec's result is the exit code.
    TForm1 form;
    form.show();
    return app.exec();
}
