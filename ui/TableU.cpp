#include "ui/TableU.h"

#include <QFrame>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>

#include "calc/ExactCheck.h"

#include "calc/TableBuilder.h"
#include "tables/ChainTables.h"
#include "tables/TableFile.h"
#include "ui/toolkit/Busy.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/LogMemo.h"
#include "ui/toolkit/SpinEdit.h"

TF_Table* F_Table = nullptr;

TF_Table::TF_Table(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Table with lengths of chains"));
    setFont(formFont());
    setSizeGripEnabled(false);
    resize(435, 300);
    move(365, 276);

    const auto [memo, panel] = placeMemoAndPanel(this, 82);
    M_Table = memo;
    Panel1 = panel;
    M_Table->appendLine(std::string_view("No Table Calculated/Loaded!"));
    M_Table->appendLine(std::string_view(""));

    S_LL = new SpinEdit(4, 240, 43, Panel1);
    S_LL->setGeometry(8, 5, 71, 22);
    B_Calc = placeButton(Panel1, QStringLiteral("Calc"), 4, 150);
    B_Open = placeButton(Panel1, QStringLiteral("Open"), 4, 180);
    B_Save = placeButton(Panel1, QStringLiteral("Save"), 4, 210);
    B_Close = placeButton(Panel1, QStringLiteral("Close"), 4, 241);
    B_Exact = placeButton(Panel1, QStringLiteral("Exact"), 4, 40);
    exactPoll_ = new QTimer(this);
    exactPoll_->setInterval(20);
    connect(exactPoll_, &QTimer::timeout, this, [this] { pollExact(); });

    onClick(B_Calc, [this] { B_CalcClick(); });
    onClick(B_Open, [this] { B_OpenClick(); });
    onClick(B_Save, [this] { B_SaveClick(); });
    onClick(B_Close, [this] { B_CloseClick(); });
    onClick(B_Exact, [this] { B_ExactClick(); });
}

TF_Table::~TF_Table()
{
    stopExact();
}

LineSink TF_Table::listingSink()
{
    return [this](std::string_view line) { M_Table->appendLine(line); };
}

void TF_Table::B_CalcClick()
{
    BusyGuard busy;
    M_Table->clear();
    TableSize = S_LL->value();
    calcTable();
    listTables(true, listingSink());
}

void TF_Table::B_OpenClick()
{
    M_Table->clear();
    TextFile file = TextFile::openRead(TableFileName);
    readTableFile(file, {}, listingSink());
}

void TF_Table::B_SaveClick()
{
    writeTableFile();
}

void TF_Table::B_CloseClick()
{
    close();
}

// Checks the tables as they stand against an exhaustive search for n = 1..TableSize. The
// busy rule keeps the tables as they are until the check has listed its result.
void TF_Table::B_ExactClick()
{
    if (exactWorker_.joinable())
        return;
    exactBusy_.emplace();
    exactSize_ = std::clamp(TableSize, 0, TableLimit);
    exactDone_.store(false);
    const int32_t size = std::max(exactSize_, 1);
    exactWorker_ = std::jthread([this, size](std::stop_token stop) {
        const auto start = std::chrono::steady_clock::now();
        std::optional<ExactTable> table = calcExactTable(size, stop, exactColumns_);
        exactSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        exactResult_ = std::move(table);
        exactDone_.store(true, std::memory_order_release);
    });
    exactPoll_->start();
}

void TF_Table::pollExact()
{
    if (!exactDone_.load(std::memory_order_acquire))
        return;
    exactPoll_->stop();
    exactWorker_.join();
    if (exactResult_)
        listExactCheck(*exactResult_, exactSize_, exactSeconds_, listingSink());
    exactResult_.reset();
    exactBusy_.reset();
}

void TF_Table::stopExact()
{
    exactPoll_->stop();
    if (exactWorker_.joinable()) {
        exactWorker_.request_stop();
        exactWorker_.join();
    }
    exactResult_.reset();
    exactBusy_.reset();
}

void TF_Table::done(int result)
{
    stopExact();
    QDialog::done(result);
}

void TF_Table::keyPressEvent(QKeyEvent* event)
{
    // The window closes by its Close button or its title bar, not by Escape.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
