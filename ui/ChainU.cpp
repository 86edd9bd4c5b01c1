#include "ui/ChainU.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

#include <optional>
#include <string>

#include "calc/ChainCheck.h"
#include "calc/ChainQuery.h"
#include "calc/ChainVerdict.h"
#include "calc/ExactChains.h"
#include "calc/QueryStatus.h"
#include "calc/ShortestChains.h"
#include "tables/ChainTables.h"
#include "tables/TableFile.h"
#include "tables/TableStatus.h"
#include "ui/ChainListU.h"
#include "ui/DebugU.h"
#include "ui/MapU.h"
#include "ui/TableU.h"
#include "ui/TablesChanged.h"
#include "ui/toolkit/Busy.h"
#include "ui/toolkit/CloseRequest.h"
#include "ui/toolkit/Controls.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/LogMemo.h"
#include "ui/toolkit/SpinEdit.h"

TF_Chain* F_Chain = nullptr;

namespace {
// Display only: no typing and no Tab stop, but in the normal text colour, and the text
// can be selected with the mouse and copied (Ctrl+C, or Copy in its context menu).
QLineEdit* placeDisplayField(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* field = new QLineEdit(text, parent);
    field->setGeometry(left, top, width, height);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::ClickFocus);
    return field;
}
} // namespace

TF_Chain::TF_Chain(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Addition Chains"));
    setFont(formFont());
    resize(435, 190);   // the designed 160, and room for the status line
    move(364, 282);

    Label2 = placeLabel(this, QStringLiteral("M"), 18, 15, Qt::AlignRight);
    S_M = new SpinEdit(1, 247, 4, this);
    S_M->setGeometry(35, 10, 61, 22);
    Label3 = placeLabel(this, QStringLiteral("N"), 129, 15, Qt::AlignRight);
    S_N = new SpinEdit(2, 248, 43, this);
    S_N->setGeometry(145, 10, 71, 22);
    Label4 = placeLabel(this, QStringLiteral("Length"), 20, 50);
    E_Len = placeDisplayField(this, QStringLiteral("0"), 70, 45, 51, 21);
    Label1 = placeLabel(this, QStringLiteral("Addition chain"), 15, 75);
    E_Chain = placeDisplayField(this, QStringLiteral("()"), 10, 100, 406, 21);
    // Two lines below the chain: the verdict, and a shortest chain when the shown one is not.
    Label5 = new QLabel(this);
    Label5->setGeometry(15, 130, 410, 28);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label5->setWordWrap(true);
    // The count of shortest chains in it is a link that lists them; by mouse only, so the
    // label takes no place in the Tab order.
    Label5->setTextFormat(Qt::RichText);
    Label5->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(Label5, &QLabel::linkActivated, this, [this] { runHandler([this] { openChainList(); }); });
    Label6 = new QLabel(this);
    Label6->setGeometry(15, 160, 410, 28);
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label6->setWordWrap(true);
    B_Calc = placeButton(this, QStringLiteral("Calc"), 245, 10);
    B_Table = placeButton(this, QStringLiteral("Table"), 245, 42);
    B_Debug = placeButton(this, QStringLiteral("Debug"), 335, 10);
    B_Exit = placeButton(this, QStringLiteral("Exit"), 335, 40);
    B_Map = placeButton(this, QStringLiteral("Map"), 335, 70);
    B_Map->setToolTip(QStringLiteral("Open the map of every pair of the tables and the picture of the chain"));

    QWidget::setTabOrder(B_Calc, B_Exit);
    QWidget::setTabOrder(B_Exit, E_Chain);
    QWidget::setTabOrder(E_Chain, S_M);
    QWidget::setTabOrder(S_M, S_N);
    QWidget::setTabOrder(S_N, E_Len);
    QWidget::setTabOrder(E_Len, B_Table);
    QWidget::setTabOrder(B_Table, B_Debug);
    QWidget::setTabOrder(B_Debug, B_Map);
    B_Calc->setFocus();

    for (SpinEdit* spin : {S_M, S_N}) {
        spin->onExit = [this] { S_Exit(); };
        spin->onChange = [this] { S_Change(); };
        spin->onReturn = [this] { calcByReturn(); };
    }
    showTablesStatus();
    connect(&TablesChanged::instance(), &TablesChanged::changed, this, [this] { showTablesStatus(); });
    onClick(B_Calc, [this] { B_CalcClick(); });
    onClick(B_Table, [this] { B_TableClick(); });
    onClick(B_Debug, [this] { B_DebugClick(); });
    onClick(B_Exit, [this] { B_ExitClick(); });
    onClick(B_Map, [this] { B_MapClick(); });
}

TF_Chain::~TF_Chain() = default;

void TF_Chain::FormActivate()
{
    std::optional<TextFile> file;
    try {
        file.emplace(TextFile::openRead(TableFileName));
    } catch (const InOutError&) {
        // A build of this run stays usable when there is no file to replace it.
        if (TablesSource != TableSource::Built && TablesSource != TableSource::Saved)
            TableSize = 4;
        TablesChanged::instance().announce();
        return;
    }
    const bool unsavedBuild = TablesSource == TableSource::Built;
    const TableSource before = TablesSource;
    const int32_t builtSize = TableSize;
    F_Table->M_Table->clear();
    bool whole = false;
    try {
        whole = readTableFile(
            *file, [] { F_Table->S_LL->setValue(TableSize); },
            F_Table->listingSink());
    } catch (const InOutError&) {
        TablesChanged::instance().announce();
        throw;
    }
    TablesChanged::instance().announce();
    // What the plain status can't tell: a build that the file replaced, or a file that changed nothing.
    if (whole && unsavedBuild)
        showStatusNote(replacedBuildText(builtSize, TableSize));
    else if (!whole && TablesSource == before && before != TableSource::Refused)
        showStatusNote(refusedUnchangedText(TableFileRefusal));
}

void TF_Chain::B_CalcClick()
{
    BusyGuard busy;
    const int32_t m = S_M->value();
    const int32_t n = S_N->value();
    const QueryResult result = chainQuery(m, n);
    switch (result.outcome) {
    case QueryOutcome::TableTooSmall:
        showStatusNote(queryRefusalText(result.outcome, m, n, TablesSource, TableSize));
        showModalMessage(QStringLiteral("The table must be made larger!"));
        break;
    case QueryOutcome::ZeroBound:
        showStatusNote(queryRefusalText(result.outcome, m, n, TablesSource, TableSize));
        break;
    case QueryOutcome::NotBelow:
        break;
    case QueryOutcome::Chain:
        showTablesStatus();
        E_Chain->setText(QString::fromStdString(chainText(result.length)));
        E_Len->setText(QString::number(result.length));
        F_Map->showChain(m, std::vector<int32_t>(ChainBuf, ChainBuf + result.length + 1));
        startExactCheck(m, n, result.length);
        break;
    case QueryOutcome::NoValidChain:
        E_Chain->setText(QStringLiteral("()"));
        E_Len->setText(QStringLiteral("0"));
        F_Map->showChain(m, {});
        forgetExactCheck();
        showModalMessage(QStringLiteral("No valid addition chain was found for M = %1, N = %2.").arg(m).arg(n));
        break;
    }
}

void TF_Chain::queryPair(int32_t m, int32_t n)
{
    if (QApplication::activeModalWidget() || computationRunning() || m < 1 || m >= n)
        return;
    S_M->setValue(m);
    S_N->setValue(n);
    runHandler([this] { B_CalcClick(); });
}

void TF_Chain::calcByReturn()
{
    // The focus moves to Calc first, as a click moves it, so the field's exit handler runs;
    // a message from it ends the key's work, as it drops a click.
    const unsigned shownBefore = messagesShown();
    B_Calc->setFocus(Qt::OtherFocusReason);
    if (messagesShown() == shownBefore && B_Calc->isEnabled())
        B_Calc->click();
}

void TF_Chain::showTablesStatus()
{
    Label6->setText(QString::fromStdString(tablesStatusText(TablesSource, TableSize, TableFileRefusal)));
}

void TF_Chain::showStatusNote(const std::string& text)
{
    Label6->setText(QString::fromStdString(text));
}

void TF_Chain::B_TableClick()
{
    F_Table->exec();
}

void TF_Chain::B_DebugClick()
{
    F_Debug->showBeside(this);
}

void TF_Chain::B_MapClick()
{
    F_Map->markPair(S_M->value(), S_N->value());
    F_Map->showBeside(this);
}

void TF_Chain::B_ExitClick()
{
    close();
}

void TF_Chain::S_Exit()
{
    const int m = S_M->value();
    const int n = S_N->value();
    if (m < n)
        return;
    S_M->setValue(n);
    S_N->setValue(m);
    showModalMessage(QStringLiteral("M must be smaller than N."));
}

void TF_Chain::S_Change()
{
    E_Chain->setText(QStringLiteral("()"));
    E_Len->setText(QStringLiteral("0"));
    if (F_Map) {
        F_Map->showChain(0, {});
        F_Map->markPair(S_M->value(), S_N->value());
    }
    forgetExactCheck();
}

// The worst pair at 248 takes about 8 ms in an optimised build, longer than the window should
// wait, and counting its chains takes longer still.
void TF_Chain::startExactCheck(int32_t m, int32_t n, int32_t shownLength)
{
    Label5->clear();
    verdictJob_.start(
        [m, n](std::stop_token, std::atomic<int32_t>&) {
            Verdict verdict;
            verdict.shortest = calcExactLL(m, n);
            verdict.count = countShortestChains(m, n, verdict.shortest.length);
            return verdict;
        },
        [this, m, n, shownLength](const Verdict& verdict) {
            const VerdictLine line = verdictLine(m, n, shownLength, verdict.shortest, verdict.count);
            QString html = QString::fromStdString(line.before).toHtmlEscaped();
            if (line.count)
                html += QStringLiteral("<a href=\"list\">%1</a>").arg(*line.count);
            html += QString::fromStdString(line.after).toHtmlEscaped();
            Label5->setText(html);
            listM_ = m;
            listN_ = n;
            listCount_ = verdict.count;
        });
}

void TF_Chain::forgetExactCheck()
{
    verdictJob_.cancel();
    Label5->clear();
    if (chainList_)
        chainList_->dropPending();
}

void TF_Chain::openChainList()
{
    if (!chainList_)
        chainList_ = new TF_ChainList(this);
    chainList_->listChains(listM_, listN_, listCount_);
}

// Qt drops the window system's close request while a modal window (the table window, a
// message box) blocks this one; closing the main window ends the program all the same.
bool TF_Chain::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    if (QApplication::activeModalWidget() && isCloseRequest(eventType, message)) {
        close();
        return true;
    }
    return QWidget::nativeEvent(eventType, message, result);
}

void TF_Chain::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program, even in the middle of a computation
    // and with the other windows open.
    if (computationRunning())
        requestAbort();
    event->accept();
    verdictJob_.stop();
    hide();   // first, so that hiding the others hands no activation back to it
    if (chainList_) {
        chainList_->stopJobs();
        chainList_->hide();
    }
    if (F_Table && F_Table->isVisible())
        F_Table->reject();
    if (F_Debug)
        F_Debug->hide();
    if (F_Map)
        F_Map->hide();
    emit closed();
}
