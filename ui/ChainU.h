#pragma once
// The main window: pick M < N, ask for a chain, open the table and debug windows.
#include <QWidget>

#include <cstdint>

#include "calc/ExactChains.h"
#include "ui/toolkit/BackgroundJob.h"

class QLabel;
class QLineEdit;
class QPushButton;
class SpinEdit;

class TF_Chain : public QWidget {
    Q_OBJECT
public:
    explicit TF_Chain(QWidget* parent = nullptr);
    ~TF_Chain() override;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;   // whether the chain shown is a shortest one
    SpinEdit* S_M;
    SpinEdit* S_N;
    QLineEdit* E_Len;
    QLineEdit* E_Chain;
    QPushButton* B_Calc;
    QPushButton* B_Table;
    QPushButton* B_Debug;
    QPushButton* B_Exit;
    QPushButton* B_Map;

    void FormActivate();
    void B_CalcClick();
    void B_TableClick();
    void B_DebugClick();
    void B_ExitClick();
    void B_MapClick();
    void S_Exit();
    void S_Change();

    // True while the exhaustive search for a shown chain has not reported back.
    bool exactCheckPending() const { return verdictJob_.running(); }

signals:
    // The window has closed; the program ends with it.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The exhaustive search for the shown chain; a newer chain or a change of M or N drops it.
    BackgroundJob<ExactChain> verdictJob_;

    void startExactCheck(int32_t m, int32_t n, int32_t shownLength);
    // Clears the label; a result still on its way is dropped.
    void forgetExactCheck();
};

extern TF_Chain* F_Chain;
