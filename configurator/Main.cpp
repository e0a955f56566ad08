/*
 * Builds the main window from the page UIs, wires its buttons and holds the group table that
 * routes the query, set and defaults buttons to the routines of the page now shown. The
 * constructor stores the window mode and band in tags and fills groups_; FormShow runs on first
 * show and chooses the visible tabs from that mode. AddLog writes numbered, timed lines to Memo1,
 * and parameterGroup hands it to each group procedure as the logger.
 */
#include "Main.h"

#include "Logo.h"
#include "Events.h"
#include "Focus.h"
#include "TextLimit.h"
#include "Window.h"
#include "ParaTable.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStyle>

using namespace param;

namespace {

// PageControl1's pages by index; the indices stay when tabs are hidden.
constexpr int ProductPageIndex = 0;
constexpr int ReaderPageIndex = 1;
constexpr int CommPageIndex = 2;
// Index 5 is the positioning page; FormShow shows it only in mode 2.
constexpr int LocatePageIndex = 5;

// Used only by rows whose pauseAfterWrite is set, which is the port page.
constexpr unsigned PauseAfterCommWrite = 1000;  // ms

}  // namespace

TForm1::TForm1(int mainWindowMode, int rfBandMode, QWidget *parent) : QWidget(parent)
{
    Ui::TForm1::setupUi(this);
    Ui::ProductPage::setupUi(TabSheet7);
    Ui::ReaderBasicPage::setupUi(TabSheet12);
    Ui::ReaderExtPage::setupUi(TabSheet13);
    Ui::CommPage::setupUi(TabSheet6);
    Ui::UploadPage::setupUi(TabSheet10);
    Ui::DataFormatPage::setupUi(TabSheet11);
    Ui::RfBasicPage::setupUi(TabSheet9);
    Ui::Channel1Page::setupUi(TabSheet3);
    Ui::Channel2Page::setupUi(TabSheet8);
    Ui::LocatePage::setupUi(TabSheet5);

    // FormShow reads this tag to choose the page set.
    ui::setTag(this, mainWindowMode);
    ui::setTag(PageControl4, rfBandMode);
    // 0 until a successful open stores the opened item here.
    ui::setTag(ComboBox1, 0);  // OpenPortIndex

    ui::setupTextLimits(this);
    // 728 × 498 pixels; the status bar fills the bottom 20 rows, from y = 478.
    ui::setupFixedWindow(this, QSize(728, 498), ui::BorderIcons::SystemMenuAndMinimize);
    ui::setupWindowRules(this);
    ui::onFirstShow(this, [this] { FormShow(); });

    Image1->setPixmap(QPixmap::fromImage(logoImage()));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    BitBtn3->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    BitBtn4->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));

    // The station list starts with its first text shown and no item selected.
    ComboBox7->setCurrentIndex(-1);
    ComboBox7->setEditText(QStringLiteral("任意站"));

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setGeometry(0, 478, 728, 20);
    // The panels are 70, 65 and 50 wide. Panel 0 shows the port and its state, and panel 1 the
    // communication state.
    StatusBar1->addPanel(70, Qt::AlignHCenter, QStringLiteral("COM1:关闭"));
    StatusBar1->addPanel(65, Qt::AlignHCenter);
    StatusBar1->addPanel(50, Qt::AlignLeft);

    ui::on(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    ui::on(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    ui::onKeyDown(this, [this](Qt::Key key, Qt::KeyboardModifiers shift) { FormKeyDown(key, shift); });

    ui::on(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    ui::on(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    ui::on(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    ui::onChange(ComboBox1, this, &TForm1::ComboBox1Change);
    ui::onChange(ComboBox7, this, &TForm1::ComboBox7Change);  // typed text leaves no item selected

    // The query, set and defaults buttons go by this table. The reader page's defaults also
    // restore the port page's RS-485 and Wiegand values, the data format page's the positioning
    // page's, the radio page's the port page's TCP/IP values.
    groups_ = {
        {TabSheet7, &TForm1::GetProductParams, &TForm1::SetProductParams, false, {&TForm1::productDefaults}},
        {TabSheet12, &TForm1::GetReaderBasicParams, &TForm1::SetReaderBasicParams, false,
         {&TForm1::readerBasicDefaults, &TForm1::commSerialDefaults}},
        {TabSheet13, &TForm1::GetReaderExtParams, &TForm1::SetReaderExtParams},
        {TabSheet6, &TForm1::GetCommParams, &TForm1::SetCommParams, true},
        {TabSheet4, &TForm1::GetDataFormatParams, &TForm1::SetDataFormatParams, false, {&TForm1::locateDefaults}},
        {TabSheet9, &TForm1::GetRfBasicParams, &TForm1::SetRfBasicParams, false, {&TForm1::commTcpIpDefaults}},
        {TabSheet3, &TForm1::GetChannel1Params, &TForm1::SetChannel1Params},
        {TabSheet8, &TForm1::GetChannel2Params, &TForm1::SetChannel2Params},
        {TabSheet5, &TForm1::GetLocateParams, &TForm1::SetLocateParams},
    };

    // Each page connects its own interlocks; field validation is wired last.
    connectProductPage();
    connectReaderBasicPage();
    connectReaderExtPage();
    connectCommPage();
    connectDataFormatPage();
    connectRadioPages();
    connectLocatePage();
    connectValidation();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // FormClose runs through ui::guarded before the base class handles the event.
    ui::guarded([this] { FormClose(); });
    QWidget::closeEvent(event);
}

void TForm1::FormShow()
{
    // Page changes made here are not the user's: no PageControl1Change.
    const QSignalBlocker blocker(PageControl1);

    Memo1->clear();
    Memo2->clear();
    PageControl3->setCurrentIndex(0);
    AddLog(QStringLiteral("程序正常运行 !"));

    // Mode 0 shows the reader page without the product and positioning tabs. Mode 1 adds the
    // product page and Panel9. Mode 2 hides the port page and shows positioning. Any other value
    // leaves every tab as built.
    switch (ui::tag(this)) {
    case 0:
        PageControl1->setTabVisible(ProductPageIndex, false);
        PageControl1->setTabVisible(LocatePageIndex, false);
        PageControl1->setCurrentIndex(ReaderPageIndex);
        break;
    case 1:
        PageControl1->setTabVisible(ProductPageIndex, true);
        PageControl1->setTabVisible(LocatePageIndex, false);
        Panel9->setVisible(true);
        // Called directly so the product page's dependent controls match its list before the page
        // is shown.
        ComboBox14Change();
        PageControl1->setCurrentIndex(ProductPageIndex);
        break;
    case 2:
        PageControl1->setTabVisible(ProductPageIndex, false);
        PageControl1->setTabVisible(CommPageIndex, false);
        PageControl1->setTabVisible(LocatePageIndex, true);
        PageControl1->setCurrentIndex(ReaderPageIndex);
        break;
    default:
        break;
    }

    // The IP edit or the baud list is shown to match the port list's starting item.
    ComboBox1Change();

    fillRssiList();
    fillLocateLists();
    PageControl4->setCurrentIndex(0);
    fillAttenuationLists();
    fillFrequencyLists();

    // The random generator is seeded with the current time in milliseconds.
    random.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
}

void TForm1::AddLog(const QString &text)
{
    ui::MemoLines lines(Memo1);
    // Each line is numbered one more than the lines already in Memo1, so clearing the log starts
    // again at 1.
    lines.add(QString::number(lines.count() + 1) + QStringLiteral("   ") + ui::longTimeText(QTime::currentTime()) +
              QStringLiteral("  :  ") + text);
    ui::scrollOneLineDown(Memo1);
}

ParameterGroup TForm1::parameterGroup()
{
    // The lambda captures this, and the group works on the reader handle passed here.
    return ParameterGroup(readerHandle, [this](const QString &text) { AddLog(text); });
}

namespace {

// Whether `page` is `top` or the current inner page of a page control on it.
bool isShownOn(const QWidget *top, const QWidget *page)
{
    if (page == top)
        return true;
    // Pages of a tab widget sit in a QStackedWidget, so an inner page counts only while it is that
    // stack's current widget and lies under top.
    const auto *stack = qobject_cast<const QStackedWidget *>(page->parentWidget());
    return stack && stack->currentWidget() == page && top->isAncestorOf(page);
}

}  // namespace

// The first row in table order whose page is the current top page, or that page's shown inner
// page, is returned.
const TForm1::GroupRow *TForm1::visibleGroup() const
{
    const QWidget *top = PageControl1->currentWidget();
    for (const GroupRow &row : groups_)
        if (top && isShownOn(top, row.page))
            return &row;
    return nullptr;
}

void TForm1::BitBtn3Click()
{
    // The query, set and close buttons show the wait cursor while the read runs.
    const QList<QWidget *> buttons{BitBtn3, BitBtn4, Button4};
    for (QWidget *button : buttons)
        button->setCursor(Qt::WaitCursor);
    // The cursors come back also when the routine ends with an error box.
    const auto restore = qScopeGuard([&] {
        for (QWidget *button : buttons)
            button->unsetCursor();
    });
    if (const GroupRow *group = visibleGroup())
        (this->*group->read)();
}

void TForm1::BitBtn4Click()
{
    const GroupRow *group = visibleGroup();
    if (!group)
        return;
    (this->*group->write)();
    if (group->pauseAfterWrite)
        pauseFor(PauseAfterCommWrite);
}

void TForm1::PageControl1Change()
{
    // The set button follows the query button's enabled state.
    BitBtn4->setEnabled(BitBtn3->isEnabled());
    if (PageControl1->currentIndex() != CommPageIndex || !connectionOpen())
        return;
    // On the port page with a connection open, the six MAC bytes at 172 are read. A failed read
    // leaves the boxes as they were.
    std::uint8_t mac[ParaMac.length];
    if (GetParameter(readerHandle, ParaMac.address, ParaMac.length, mac) != 0)
        return;
    QLineEdit *const boxes[ParaMac.length]{Edit8, Edit9, Edit10, Edit11, Edit12, Edit13};
    for (int i = 0; i < ParaMac.length; ++i)
        boxes[i]->setText(hexText(std::span(mac + i, 1)));
}

void TForm1::enableControls(std::initializer_list<QWidget *> controls, bool enabled)
{
    for (QWidget *control : controls)
        control->setEnabled(enabled);
}

// Unlike visibleGroup, every row on the current top page runs its defaults whether or not its
// inner page is shown, in table order. On the radio page, for example, the RfBasic row also puts
// in the TCP/IP defaults.
void TForm1::BitBtn1Click()
{
    const QWidget *top = PageControl1->currentWidget();
    for (const GroupRow &row : groups_)
        if (top && (row.page == top || top->isAncestorOf(row.page)))
            for (Routine defaults : row.defaults)
                (this->*defaults)();
}

void TForm1::BitBtn2Click()
{
    Memo1->clear();
}

void TForm1::Button4Click()
{
    // Closing goes through closeEvent, so an open connection is closed first.
    close();
}

void TForm1::FormKeyDown(Qt::Key key, Qt::KeyboardModifiers shift)
{
    if (key != Qt::Key_F1)
        return;
    // Shift+F1 with no mouse button held opens TForm3 with the current connection state and the
    // handle as its tag. Any other F1, including one pressed while a mouse button is held, calls
    // askTcpPort.
    if (shift == Qt::ShiftModifier && QGuiApplication::mouseButtons() == Qt::NoButton) {
        // Shift+F1: the batch window, on the reader handle of this moment.
        Form3 = new TForm3(this, connectionOpen());
        ui::setTag(Form3, int(readerHandle));
        Form3->exec();
        return;
    }
    askTcpPort(this);
}

int RunTagtune(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("参数配置程序"));
    // The window is built with the default mode 0 and band 1.
    TForm1 form;
    form.show();
    return app.exec();
}
