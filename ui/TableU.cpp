#include "ui/TableU.h"

#include <QFrame>
#include <QKeyEvent>
#include <QProgressBar>

#include <algorithm>
#include <chrono>

#include "calc/ExactCheck.h"

#include "calc/TableBuilder.h"
#include "tables/ChainTables.h"
#include "tables/TableFile.h"
#include "ui/TablesChanged.h"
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
    // A thin bar under Exact while the check runs: how many columns are done.
    exactProgress_ = new QProgressBar(Panel1);
    exactProgress_->setGeometry(4, 68, 75, 6);
    exactProgress_->setTextVisible(false);
    exactJob_.showProgressIn(exactProgress_, [this] { return exactSize_; });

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
    TablesChangeNotice notice;
    M_Table->clear();
    TableSize = S_LL->value();
    calcTable();
    listTables(true, listingSink());
}

void TF_Table::B_OpenClick()
{
    M_Table->clear();
    TextFile file = TextFile::openRead(TableFileName);
    TablesChangeNotice notice;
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
    if (exactJob_.running())
        return;
    exactBusy_.emplace();
    exactSize_ = std::clamp(TableSize, 0, TableLimit);
    const int32_t size = std::max(exactSize_, 1);
    const auto start = std::chrono::steady_clock::now();
    exactJob_.start(
        [size](std::stop_token stop, std::atomic<int32_t>& columnsDone) {
            return calcExactTable(size, stop, columnsDone);
        },
        [this, start](const std::optional<ExactTable>& table) {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (table)
                listExactCheck(*table, exactSize_, seconds, listingSink());
            exactBusy_.reset();
        });
}

void TF_Table::stopExact()
{
    exactJob_.stop();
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
