// The TCP port dialog, opened with F1 in both main windows.
#pragma once

#include "ui_Unit2.h"

#include <QDialog>

class TForm2 : public QDialog, public Ui::TForm2 {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
};

// Shows a fresh port dialog; on OK its number goes to SelectPort. A text that is not a number
// throws ui::ConvertError before any call.
void askTcpPort(QWidget *parent);
