#pragma once
// The window of chains for big numbers: N typed, pasted or chosen among the named exponents of
// cryptography, the best chain the core's methods find (shown as it improves, with Stop), its
// shape, and the chain as code to copy or save.
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>

#include "calc/big/BigChain.h"
#include "ui/toolkit/BackgroundJob.h"

class BigChainPicture;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class TF_BigChains : public QWidget {
    Q_OBJECT
public:
    explicit TF_BigChains(QWidget* parent = nullptr);
    ~TF_BigChains() override;

    QLineEdit* E_N;
    QComboBox* CB_Named;
    QDoubleSpinBox* S_Cost;     // a doubling's weight against an addition's 1
    QDoubleSpinBox* S_Seconds;  // how long the deeper methods may search
    QPushButton* B_Compute;
    QPushButton* B_Stop;
    QProgressBar* ProgressBar1;
    QLabel* L_Message;          // what the window does, found, or what is wrong with N
    QLineEdit* E_Length;
    QLineEdit* E_Doublings;
    QLineEdit* E_Additions;
    QLineEdit* E_Time;
    QLineEdit* E_Method;
    BigChainPicture* P_Chain;
    QComboBox* CB_Language;
    QPushButton* B_Copy;
    QPushButton* B_SaveCode;

    void B_ComputeClick();
    void B_StopClick();
    void B_CopyClick();
    void B_SaveCodeClick();
    void CB_NamedChange(int index);

    // Shows the window in front; the first time beside the main window.
    void showBeside(const QWidget* mainWindow);

    // True from Compute until the search's answer is shown.
    bool searching() const { return job_.running(); }
    void stopSearch();

    // The chain shown (the best so far while the search runs), and the number it is for.
    const std::optional<BigChain>& chain() const { return chain_; }

    // The chain shown in the chosen language.
    QString code() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Search {
        BigChainProgress progress;
        std::uint64_t id = 0;
        std::stop_source stop; // Stop: the core ends and hands back its best chain so far
    };
    void showChain(const BigChain& chain);
    void showTime();
    void searchEnded();

    bool placed_ = false;
    bool stopped_ = false; // Stop was pressed during the current search
    std::optional<BigChain> chain_;
    std::uint64_t searchId_ = 0;
    std::shared_ptr<Search> search_;
    std::chrono::steady_clock::time_point started_;
    QTimer* clock_;
    BackgroundJob<BigChain> job_; // last: stopped before the rest goes
};

extern TF_BigChains* F_BigChains;
