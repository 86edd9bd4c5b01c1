#pragma once
// The table window: build tables of a chosen size, list them, save and load them.
#include <QDialog>

#include "tables/TableFile.h"

class LogMemo;
class QFrame;
class QPushButton;
class SpinEdit;

class TF_Table : public QDialog {
    Q_OBJECT
public:
    explicit TF_Table(QWidget* parent = nullptr);

    LogMemo* M_Table;
    QFrame* Panel1;
    SpinEdit* S_LL;
    QPushButton* B_Calc;
    QPushButton* B_Open;
    QPushButton* B_Save;
    QPushButton* B_Close;

    void B_CalcClick();
    void B_OpenClick();
    void B_SaveClick();
    void B_CloseClick();

    // Where a table listing goes: new last lines of M_Table.
    LineSink listingSink();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

extern TF_Table* F_Table;
