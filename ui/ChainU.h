#pragma once
// The main window: pick M < N, ask for a chain, open the table and debug windows.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class SpinEdit;

class TF_Chain : public QWidget {
    Q_OBJECT
public:
    explicit TF_Chain(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    SpinEdit* S_M;
    SpinEdit* S_N;
    QLineEdit* E_Len;
    QLineEdit* E_Chain;
    QPushButton* B_Calc;
    QPushButton* B_Table;
    QPushButton* B_Debug;
    QPushButton* B_Exit;

    void FormActivate();
    void B_CalcClick();
    void B_TableClick();
    void B_DebugClick();
    void B_ExitClick();
    void S_Exit();
    void S_Change();

signals:
    // The window has closed; the program ends with it.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TF_Chain* F_Chain;
