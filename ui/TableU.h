#pragma once
// The table window: build tables of a chosen size, list them, save and load them.
#include <QDialog>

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

    // Appends one line of a table listing to M_Table.
    void appendListing(std::string_view line);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

extern TF_Table* F_Table;
