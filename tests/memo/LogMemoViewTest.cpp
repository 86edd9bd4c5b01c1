// The memo as a user meets it: a shown window, real key and mouse events, the clipboard.

#include "ui/toolkit/LogMemo.h"

#include "QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

QString numbered(int i) {
    return QStringLiteral("o: %1 <= L(%2,%3) <= %4").arg(i % 10).arg(i).arg(i + 21).arg(i % 10 + 1);
}

class LogMemoView : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        memo_ = new LogMemo(window_.get());
        layout->addWidget(memo_);
        window_->resize(400, 240);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        QApplication::clipboard()->clear();
    }

    void fill(int from, int to) {
        for (int i = from; i < to; ++i)
            memo_->appendLine(numbered(i));
    }

    // Lets the paced refresh run; the memo promises it within a frame or two.
    void settle() {
        QTRY_VERIFY_WITH_TIMEOUT(!memo_->isRefreshPending(), 2000);
    }

    int rows() const { return memo_->viewport()->height() / memo_->lineHeight(); }
    QScrollBar* vbar() const { return memo_->verticalScrollBar(); }
    QScrollBar* hbar() const { return memo_->horizontalScrollBar(); }

    QPoint pointOnLine(qsizetype index) const {
        const auto row = static_cast<int>(index - memo_->firstVisibleLine());
        return {20, row * memo_->lineHeight() + memo_->lineHeight() / 2};
    }

    std::unique_ptr<QWidget> window_;
    LogMemo* memo_ = nullptr;
};

TEST_F(LogMemoView, AppendLeavesScrollBarToThePacedRefresh) {
    ASSERT_GT(rows(), 3);
    fill(0, 500);
    EXPECT_TRUE(memo_->isRefreshPending());
    EXPECT_EQ(vbar()->maximum(), 0);
    settle();
    EXPECT_EQ(vbar()->maximum(), 500 - rows());
    EXPECT_EQ(vbar()->pageStep(), rows());
}

TEST_F(LogMemoView, RepaintsAtScreenPaceNotPerLine) {
    int paints = 0;
    struct Counter : QObject {
        int* n;
        explicit Counter(int* count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                ++*n;
            return false;
        }
    } counter(&paints);
    settle();
    memo_->viewport()->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 3000; ++i) {
        memo_->appendLine(numbered(i));
        QCoreApplication::processEvents();
    }
    const qint64 elapsed = clock.elapsed();
    settle();
    QCoreApplication::processEvents();
    memo_->viewport()->removeEventFilter(&counter);
    EXPECT_GE(paints, 1);
    EXPECT_LE(paints, elapsed / LogMemo::RefreshIntervalMs + 3) << "over " << elapsed << " ms";
    EXPECT_EQ(memo_->firstVisibleLine(), 3000 - rows());
}

TEST_F(LogMemoView, FollowsNewestLineWhileAtBottom) {
    fill(0, 100);
    settle();
    EXPECT_EQ(vbar()->value(), vbar()->maximum());
    EXPECT_EQ(memo_->firstVisibleLine(), 100 - rows());
    fill(100, 250);
    settle();
    EXPECT_EQ(vbar()->maximum(), 250 - rows());
    EXPECT_EQ(memo_->firstVisibleLine(), 250 - rows());
}

TEST_F(LogMemoView, StaysPutWhenScrolledUpAndFollowsAgainAtBottom) {
    fill(0, 100);
    settle();
    QTest::keyClick(memo_, Qt::Key_PageUp);
    const int held = vbar()->value();
    ASSERT_EQ(held, 100 - 2 * rows());
    fill(100, 300);
    settle();
    EXPECT_EQ(vbar()->maximum(), 300 - rows());
    EXPECT_EQ(vbar()->value(), held);

    QTest::keyClick(memo_, Qt::Key_End);
    fill(300, 400);
    settle();
    EXPECT_EQ(memo_->firstVisibleLine(), 400 - rows());
}

TEST_F(LogMemoView, KeysScroll) {
    memo_->appendLine(QString(300, QLatin1Char('W')));
    fill(1, 1000);
    settle();
    const int top = vbar()->maximum();
    const int cw = QFontMetrics(memo_->font()).horizontalAdvance(QLatin1Char('M'));
    struct KeyCase {
        const char* name;
        Qt::Key key;
        int startV, startH, wantV, wantH;
    };
    const KeyCase cases[] = {
        {"Home", Qt::Key_Home, 500, 3 * cw, 0, 0},
        {"End", Qt::Key_End, 10, 0, top, 0},
        {"PageDown", Qt::Key_PageDown, 0, 0, rows(), 0},
        {"PageUp", Qt::Key_PageUp, top, 0, top - rows(), 0},
        {"Down", Qt::Key_Down, 10, 0, 11, 0},
        {"Up", Qt::Key_Up, 10, 0, 9, 0},
        {"Right", Qt::Key_Right, 10, 0, 10, cw},
        {"Left", Qt::Key_Left, 10, 2 * cw, 10, cw},
    };
    for (const KeyCase& c : cases) {
        vbar()->setValue(c.startV);
        hbar()->setValue(c.startH);
        QTest::keyClick(memo_, c.key);
        EXPECT_EQ(vbar()->value(), c.wantV) << c.name;
        EXPECT_EQ(hbar()->value(), c.wantH) << c.name;
    }
}

TEST_F(LogMemoView, CtrlACtrlCCopiesEverything) {
    const QStringList text{QStringLiteral("first"), QString(), QStringLiteral("\u00e9t\u00e9 \u00ff"), numbered(7)};
    for (const QString& l : text)
        memo_->appendLine(l);
    settle();
    // Keys go wherever focus is, as they would from a keyboard; a click must put it on the memo.
    QTest::mouseClick(memo_->viewport(), Qt::LeftButton, {}, QPoint(5, memo_->lineHeight() / 2));
    ASSERT_EQ(QApplication::focusWidget(), memo_);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("first"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(memo_->selectionFirst(), 0);
    EXPECT_EQ(memo_->selectionLast(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), text.join(QLatin1Char('\n')));
}

TEST_F(LogMemoView, MouseSelectsLines) {
    fill(0, 40);
    settle();
    vbar()->setValue(10);
    QWidget* vp = memo_->viewport();

    QTest::mouseClick(vp, Qt::LeftButton, {}, pointOnLine(12));
    EXPECT_EQ(memo_->selectedText(), numbered(12));

    QTest::mousePress(vp, Qt::LeftButton, {}, pointOnLine(13));
    QTest::mouseMove(vp, pointOnLine(14));
    QTest::mouseMove(vp, pointOnLine(15));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, pointOnLine(15));
    EXPECT_EQ(memo_->selectionFirst(), 13);
    EXPECT_EQ(memo_->selectionLast(), 15);
    QTest::keyClick(memo_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringList({numbered(13), numbered(14), numbered(15)}).join('\n'));

    QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, pointOnLine(11));
    EXPECT_EQ(memo_->selectionFirst(), 11);
    EXPECT_EQ(memo_->selectionLast(), 13);

    // Moving without a held button must not stretch the selection.
    QTest::mouseMove(vp, pointOnLine(18));
    EXPECT_EQ(memo_->selectionLast(), 13);
}

TEST_F(LogMemoView, DraggingPastTheBottomScrollsAndExtends) {
    fill(0, 200);
    settle();
    vbar()->setValue(0);
    QWidget* vp = memo_->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, pointOnLine(2));
    const QPoint below(20, vp->height() + 5);
    for (int i = 0; i < 6; ++i)
        QTest::mouseMove(vp, below + QPoint(0, i));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, below);
    EXPECT_EQ(vbar()->value(), 6);
    EXPECT_EQ(memo_->selectionFirst(), 2);
    // The selection reaches the last row in view, a partly shown one included.
    EXPECT_EQ(memo_->selectionLast(), 6 + (vp->height() - 1) / memo_->lineHeight());
}

TEST_F(LogMemoView, ClickBelowLastLineSelectsLastLine) {
    fill(0, 3);
    settle();
    QTest::mouseClick(memo_->viewport(), Qt::LeftButton, {}, QPoint(10, memo_->viewport()->height() - 2));
    EXPECT_EQ(memo_->selectedText(), numbered(2));
}

TEST_F(LogMemoView, ContextMenuCopiesAndSelectsAll) {
    // The menu is built when it pops up, so each one reflects the memo at that moment.
    std::unique_ptr<QMenu> empty(memo_->createStandardContextMenu());
    ASSERT_EQ(empty->actions().size(), 2);
    EXPECT_FALSE(empty->actions()[0]->isEnabled());
    EXPECT_FALSE(empty->actions()[1]->isEnabled());

    fill(0, 3);
    std::unique_ptr<QMenu> unselected(memo_->createStandardContextMenu());
    EXPECT_FALSE(unselected->actions()[0]->isEnabled());
    ASSERT_TRUE(unselected->actions()[1]->isEnabled());
    unselected->actions()[1]->trigger();
    EXPECT_EQ(memo_->selectionFirst(), 0);
    EXPECT_EQ(memo_->selectionLast(), 2);

    std::unique_ptr<QMenu> selected(memo_->createStandardContextMenu());
    ASSERT_TRUE(selected->actions()[0]->isEnabled());
    selected->actions()[0]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringList({numbered(0), numbered(1), numbered(2)}).join('\n'));
}

TEST_F(LogMemoView, RightClickPopsUpTheMenu) {
    fill(0, 3);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), memo_->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(memo_->viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    menu->actions()[1]->trigger();
    menu->close();
    EXPECT_EQ(memo_->selectionLast(), 2);
}

TEST_F(LogMemoView, ClearEmptiesTheView) {
    fill(0, 100);
    settle();
    memo_->selectAll();
    memo_->clear();
    EXPECT_EQ(vbar()->maximum(), 0);
    EXPECT_EQ(hbar()->maximum(), 0);
    EXPECT_FALSE(memo_->hasSelection());
    QTest::keyClick(memo_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
}

// Paint checks read the rendered viewport: a line's band holds text pixels of the
// chosen colour, a selected line's band the palette highlight.
class LogMemoPaint : public LogMemoView {
protected:
    QImage render() const { return memo_->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Counts pixels in a line's band that lean clearly towards the wanted colour.
    int inkOnLine(const QImage& image, qsizetype index, const std::function<bool(QColor)>& looksLike) const {
        const int dpr = static_cast<int>(image.devicePixelRatio());
        const auto row = static_cast<int>(index - memo_->firstVisibleLine());
        int n = 0;
        for (int y = row * memo_->lineHeight() * dpr; y < (row + 1) * memo_->lineHeight() * dpr; ++y)
            for (int x = 0; x < image.width(); ++x)
                n += looksLike(image.pixelColor(x, y)) ? 1 : 0;
        return n;
    }
};

bool reddish(QColor c) {
    return c.red() > 150 && c.green() < 110 && c.blue() < 110;
}
bool bluish(QColor c) {
    return c.blue() > 150 && c.red() < 110 && c.green() < 110;
}

TEST_F(LogMemoPaint, DrawsTextInItsColourOnWhite) {
    memo_->appendLine(QStringLiteral("MMMMMMMMMM"));
    memo_->appendLine(QString());
    settle();
    QImage image = render();
    EXPECT_EQ(image.pixelColor(image.width() - 2, 1), QColor(Qt::white));
    EXPECT_GT(inkOnLine(image, 0, reddish), 20);
    EXPECT_EQ(inkOnLine(image, 1, reddish), 0);

    memo_->setTextColor(Qt::blue);
    EXPECT_EQ(memo_->textColor(), QColor(Qt::blue));
    image = render();
    EXPECT_EQ(inkOnLine(image, 0, reddish), 0);
    EXPECT_GT(inkOnLine(image, 0, bluish), 20);

    memo_->setBackgroundColor(Qt::black);
    image = render();
    EXPECT_EQ(image.pixelColor(image.width() - 2, 1), QColor(Qt::black));
    EXPECT_GT(inkOnLine(image, 0, bluish), 20);
}

TEST_F(LogMemoPaint, SelectedLineIsHighlighted) {
    fill(0, 5);
    settle();
    memo_->selectLines(1, 2);
    const QImage image = render();
    const int dpr = static_cast<int>(image.devicePixelRatio());
    const int x = image.width() - 3;
    const QColor highlight = memo_->palette().color(QPalette::Highlight);
    auto bandPixel = [&](int line) { return image.pixelColor(x, (line * memo_->lineHeight() + 1) * dpr); };
    EXPECT_EQ(bandPixel(0), QColor(Qt::white));
    EXPECT_EQ(bandPixel(1), highlight);
    EXPECT_EQ(bandPixel(2), highlight);
    EXPECT_EQ(bandPixel(3), QColor(Qt::white));
}

TEST_F(LogMemoPaint, LongLineScrollsSideways) {
    const int length = 20000;
    memo_->appendLine(QString(length - 10, QLatin1Char(' ')) + QStringLiteral("MMMMMMMMMM"));
    settle();
    const int cw = QFontMetrics(memo_->font()).horizontalAdvance(QLatin1Char('M'));
    EXPECT_GE(hbar()->maximum() + hbar()->pageStep(), length * cw);
    EXPECT_EQ(inkOnLine(render(), 0, reddish), 0);
    QTest::keyClick(memo_, Qt::Key_End);
    hbar()->setValue(hbar()->maximum());
    EXPECT_GT(inkOnLine(render(), 0, reddish), 20);
}

TEST_F(LogMemoPaint, FontChangeSetsLineHeight) {
    QFont big = memo_->font();
    big.setPixelSize(30);
    memo_->setFont(big);
    EXPECT_EQ(memo_->lineHeight(), QFontMetrics(big).height());
    fill(0, 50);
    settle();
    EXPECT_EQ(vbar()->maximum(), 50 - rows());
    EXPECT_LT(rows(), 10);
}

}  // namespace
