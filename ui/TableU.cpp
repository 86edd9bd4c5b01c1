#include "ui/TableU.h"

#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "calc/ExactCheck.h"

#include "calc/TableBuilder.h"
#include "tables/ChainTables.h"
#include "tables/TableFile.h"
#include "tables/TableStatus.h"
#include "ui/TablesChanged.h"
#include "ui/toolkit/Busy.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Dialogs.h"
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
    // While it is open the main window takes no input, and the debug window stays usable
    // beside it: the trace of a build can be read, filtered and copied while it runs.
    setWindowModality(Qt::WindowModal);
    resize(435, 300);
    move(365, 276);

    const auto [memo, panel] = placeMemoAndPanel(this, 82);
    M_Table = memo;
    Panel1 = panel;
    M_Table->appendLine(std::string_view("No Table Calculated/Loaded!"));
    M_Table->appendLine(std::string_view(""));

    S_LL = new SpinEdit(4, LargestBuiltSize, 43, Panel1);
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
    // Between the progress bar and Calc: the last command's outcome, in a few short lines.
    Label1 = new QLabel(Panel1);
    Label1->setGeometry(4, 78, 75, 68);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);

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

namespace {
std::string currentFolder()
{
    return QDir::toNativeSeparators(QDir::currentPath()).toStdString();
}
} // namespace

void TF_Table::showCommandStatus(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    // A long folder name may break after any of its separators.
    shown.replace(QLatin1Char('/'), QStringLiteral("/\u200b"));
    Label1->setText(shown);
    Label1->setToolTip(QString::fromStdString(text));
}

void TF_Table::B_CalcClick()
{
    BusyGuard busy;
    TablesChangeNotice notice;
    M_Table->clear();
    TableSize = S_LL->value();
    const auto start = std::chrono::steady_clock::now();
    calcTable();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    listTables(true, listingSink());
    showCommandStatus(builtText(TableSize, seconds));
}

void TF_Table::B_OpenClick()
{
    M_Table->clear();
    std::optional<TextFile> file;
    try {
        file.emplace(TextFile::openRead(TableFileName));
    } catch (const InOutError& error) {
        showCommandStatus(error.code == FileNotFoundCode ? notFoundText(currentFolder())
                                          : notOpenedText(readFailureReason(error), currentFolder()));
        throw;   // the error report says it too
    }
    bool whole = false;
    try {
        whole = readTableFile(*file, {}, listingSink());
    } catch (const InOutError&) {
        showRefusal();
        throw;
    }
    if (!whole) {
        showRefusal();
        return;
    }
    showCommandStatus(readText(TableSize));
    TablesChanged::instance().announce();
}

// A refused reading changed nothing: both windows say so.
void TF_Table::showRefusal()
{
    showCommandStatus(refusedText(TableFileRefusal.message, TableFileRefusal.line));
    TablesChanged::instance().note(
        refusedKeptText(TableFileRefusal.message, TableFileRefusal.line, TablesSource, TableSize));
}

void TF_Table::B_SaveClick()
{
    bool saved = false;
    try {
        saved = writeTableFile();
    } catch (const InOutError& error) {
        showCommandStatus(notSavedText(inOutErrorMessage(error.code)));
        throw;
    }
    // A refusal has shown its message: the status line keeps it beside the window.
    if (!saved) {
        showCommandStatus(notSavedText(lastMessage().toStdString()));
        return;
    }
    std::error_code error;
    const auto bytes = std::filesystem::file_size(TableFileName, error);
    showCommandStatus(error ? "Saved to " + std::string(TableFileName) : savedText(bytes));
    TablesChanged::instance().announce();   // built, and now saved as well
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
    if (TablesSource == TableSource::None) {
        showModalMessage(QStringLiteral("There are no tables to check yet: build a table with Calc or read one with Open."));
        return;
    }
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
    // Escape closes the window as Close does, but not while a computation holds it open.
    if (event->key() == Qt::Key_Escape && computationRunning()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
