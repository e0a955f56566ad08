/*
 * Builds the TCP port dialog from its designer form with its designed size fixed, only the system
 * menu icon, OK as the default button and Cancel as the cancel button. Each call to askTcpPort
 * makes a new dialog on the stack, so no typed number carries over between calls, and the number
 * reaches SelectPort only after OK.
 */
#include "Unit2.h"

#include "DefaultButtons.h"
#include "Focus.h"
#include "Reader.h"
#include "TextLimit.h"
#include "Vcl.h"
#include "Window.h"

#include <QStyle>

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    ui::setupTextLimits(this);
    ui::setupFixedWindow(this, size(), ui::BorderIcons::SystemMenu, parent);
    ui::setupWindowRules(this);
    ui::setDefaultButton(BitBtn1);
    ui::setCancelButton(BitBtn2);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void askTcpPort(QWidget *parent)
{
    TForm2 dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SelectPort(std::uint32_t(ui::StrToInt(dialog.Edit1->text())));
}
