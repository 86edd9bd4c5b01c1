#include "ui/TableU.h"

#include <QFrame>
#include <QKeyEvent>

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

    onClick(B_Calc, [this] { B_CalcClick(); });
    onClick(B_Open, [this] { B_OpenClick(); });
    onClick(B_Save, [this] { B_SaveClick(); });
    onClick(B_Close, [this] { B_CloseClick(); });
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

void TF_Table::keyPressEvent(QKeyEvent* event)
{
    // The window closes by its Close button or its title bar, not by Escape.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
