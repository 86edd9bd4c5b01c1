#include "ui/ChainListU.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "calc/ChainListText.h"
#include "calc/ShortestChains.h"
#include "ui/toolkit/Fonts.h"

TF_ChainList::TF_ChainList(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setFont(formFont());
    resize(360, 420);
    M_List = new QPlainTextEdit(this);
    M_List->setFont(memoFont());
    M_List->setReadOnly(true);   // still selectable and copyable
    M_List->setLineWrapMode(QPlainTextEdit::NoWrap);
    M_List->setToolTip(QStringLiteral("Every shortest chain through M to N, one a line in ascending order, after a "
                                      "line with their count. Select lines and copy them with Ctrl+C."));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(M_List);
}

void TF_ChainList::listChains(int32_t m, int32_t n, std::uint64_t count)
{
    setWindowTitle(QStringLiteral("Shortest chains through %1 to %2").arg(m).arg(n));
    M_List->clear();
    show();
    raise();
    activateWindow();
    listJob_.start([m, n](std::stop_token stop,
                      std::atomic<int32_t>&) { return listShortestChains(m, n, ChainListLimit, stop); },
                   [this, m, n, count](const std::vector<ExactChain>& chains) {
                       M_List->setPlainText(QString::fromStdString(chainListText(m, n, count, chains)));
                   });
}

void TF_ChainList::dropPending()
{
    if (!listJob_.running())
        return;
    listJob_.cancel();
    M_List->clear();
    hide();
}
