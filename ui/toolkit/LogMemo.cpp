/*
 * Keeps a read-only log of Latin-1 lines in large append-only byte blocks and draws only the rows
 * and columns in view. Each line's bytes go to the last text block, and its packed block and
 * offset go into a paged array indexed by line number. A line's end is the next line's start, or
 * its block's used bytes. Appends only start a single-shot timer, so a burst of lines gets one
 * scroll-bar update and repaint. Selection is whole lines from anchor_ to current_, with -1
 * meaning none.
 */
#include "ui/toolkit/LogMemo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#if defined(Q_OS_UNIX)
#include <sys/mman.h>
#endif

namespace {

// A line position packs its block number above its byte offset in that block.
constexpr int OffsetBits = 40;
// With 40 offset bits a block can hold up to 2^40 - 1 bytes, and the other 24 bits number up to
// 16,777,216 blocks. Block 3 at offset 100 packs as (3 << 40) | 100.
constexpr std::uint64_t OffsetMask = (std::uint64_t{1} << OffsetBits) - 1;
constexpr std::uint64_t MaxBlocks = std::uint64_t{1} << (64 - OffsetBits);

constexpr int PositionPageShift = 16;
constexpr qsizetype PositionsPerPage = qsizetype{1} << PositionPageShift;
constexpr std::size_t PositionPageBytes = PositionsPerPage * sizeof(std::uint64_t);

// Big blocks are mapped straight from the system so clear() really hands the
// memory back and untouched pages cost nothing; malloc would keep them cached.
constexpr std::size_t MapThreshold = std::size_t{64} << 10;

// Whether to map all pages of a block at once. A block is filled from start to end, and
// in a long trace faulting its pages in one at a time was half the cost of an append;
// a short log, though, should not pay for a whole block it never fills. So the first
// block of a memo is mapped page by page and the later ones at once.
enum class Pages { OnFirstUse, AtOnce };

// Sizes from 64 KiB up come from mmap on Unix, and MAP_POPULATE, where defined, prefaults the
// pages. Smaller sizes and other platforms use malloc. Both paths throw bad_alloc on failure.
char* allocateBytes(std::size_t size, Pages pages = Pages::OnFirstUse) {
#if defined(Q_OS_UNIX)
    if (size >= MapThreshold) {
        int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#if defined(MAP_POPULATE)
        if (pages == Pages::AtOnce)
            flags |= MAP_POPULATE;
#endif
        void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, flags, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<char*>(p);
    }
#endif
    (void)pages;
    // malloc(0) may return null, which would read as failure, so at least one byte is asked for.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p)
        throw std::bad_alloc();
    return static_cast<char*>(p);
}

// Must get the size the block was allocated with, since that size alone chooses between munmap and
// free.
void releaseBytes(char* data, std::size_t size) {
#if defined(Q_OS_UNIX)
    if (size >= MapThreshold) {
        ::munmap(data, size);
        return;
    }
#else
    (void)size;
#endif
    std::free(data);
}

constexpr int TextMargin = 2;

}  // namespace

void LogMemo::BlockFree::operator()(Block* block) const {
    releaseBytes(block->data, block->size);
    delete block;
}

LogMemo::LogMemo(QWidget* parent) : LogMemo(DefaultChunkBytes, parent) {}

// A chunk size of 0 is raised to 1. Lines longer than a chunk still get a block of their own
// length.
LogMemo::LogMemo(std::size_t chunkBytes, QWidget* parent)
    : QAbstractScrollArea(parent),
      chunkBytes_(std::max<std::size_t>(chunkBytes, 1)),
      textColor_(Qt::red),
      backgroundColor_(Qt::white) {
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    mono.setPixelSize(11);
    setFont(mono);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setCursor(Qt::IBeamCursor);
    // paintEvent covers every pixel, so Qt need not clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);

    // Appends never restart a running timer, so all lines added within one interval share a single
    // refresh.
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(RefreshIntervalMs);
    connect(&refreshTimer_, &QTimer::timeout, this, &LogMemo::refresh);

    updateMetrics();
    updateScrollBars();
}

LogMemo::~LogMemo() = default;

// Returns where the next length bytes go without counting them; appendLine advances used. Lines
// never span blocks: one that doesn't fit the last block's remainder opens a block of max(chunk,
// length) bytes, and that remainder stays unused.
char* LogMemo::reserveText(std::size_t length) {
    if (textBlocks_.empty() || textBlocks_.back()->size - textBlocks_.back()->used < length) {
        if (textBlocks_.size() >= MaxBlocks)
            throw std::length_error("LogMemo: too many text blocks");
        if (length > OffsetMask)
            throw std::length_error("LogMemo: line too long");
        const std::size_t size = std::max(chunkBytes_, length);
        BlockPtr block(new Block);
        block->data = allocateBytes(size, textBlocks_.empty() ? Pages::OnFirstUse : Pages::AtOnce);
        block->size = size;
        textBlocks_.push_back(std::move(block));
    }
    Block& block = *textBlocks_.back();
    return block.data + block.used;
}

// Grows by one page only when index is the first slot past the last page. appendLine asks only for
// count_, so no page is ever skipped.
std::uint64_t& LogMemo::positionSlot(qsizetype index) {
    const auto page = static_cast<std::size_t>(index >> PositionPageShift);
    if (page == positionPages_.size()) {
        BlockPtr block(new Block);
        block->data = allocateBytes(PositionPageBytes, positionPages_.empty() ? Pages::OnFirstUse : Pages::AtOnce);
        block->size = PositionPageBytes;
        positionPages_.push_back(std::move(block));
    }
    auto* entries = reinterpret_cast<std::uint64_t*>(positionPages_[page]->data);
    return entries[index & (PositionsPerPage - 1)];
}

std::uint64_t LogMemo::position(qsizetype index) const {
    const auto* entries = reinterpret_cast<const std::uint64_t*>(
        positionPages_[static_cast<std::size_t>(index >> PositionPageShift)]->data);
    return entries[index & (PositionsPerPage - 1)];
}

void LogMemo::appendLine(std::string_view text) {
    // Reserve both entries before writing either, so a failed allocation leaves no half line.
    char* dest = reserveText(text.size());
    std::uint64_t& slot = positionSlot(count_);
    // Read only after reserveText, which may just have pushed the block dest points into.
    Block& block = *textBlocks_.back();
    if (!text.empty())
        std::memcpy(dest, text.data(), text.size());
    // The offset is taken before used grows, so it is where this line starts.
    slot = (static_cast<std::uint64_t>(textBlocks_.size() - 1) << OffsetBits) | block.used;
    block.used += text.size();
    ++count_;
    textBytes_ += text.size();
    // Bytes equal columns here, since every Latin-1 character is one byte and the font is
    // fixed-pitch.
    maxLineLength_ = std::max(maxLineLength_, static_cast<qsizetype>(text.size()));
    if (!refreshTimer_.isActive())
        refreshTimer_.start();
}

void LogMemo::appendLine(const QString& text) {
    // Characters outside Latin-1 don't survive toLatin1; line() reads the bytes back as Latin-1.
    const QByteArray bytes = text.toLatin1();
    appendLine(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void LogMemo::clear() {
    // Dropping each BlockPtr returns its memory through BlockFree, and shrink_to_fit also gives up
    // the vectors' own capacity.
    textBlocks_.clear();
    textBlocks_.shrink_to_fit();
    positionPages_.clear();
    positionPages_.shrink_to_fit();
    count_ = 0;
    textBytes_ = 0;
    maxLineLength_ = 0;
    anchor_ = current_ = -1;
    dragging_ = false;
    // The pending refresh is cancelled and run now, so the emptied view and scroll ranges show at
    // once.
    refreshTimer_.stop();
    refresh();
}

// Counts reserved capacity, not stored text: every block's full size plus each 512 KiB position
// page.
std::size_t LogMemo::allocatedBytes() const {
    std::size_t total = 0;
    for (const auto& block : textBlocks_)
        total += block->size;
    return total + positionPages_.size() * PositionPageBytes;
}

std::string_view LogMemo::lineBytes(qsizetype index) const {
    if (index < 0 || index >= count_)
        return {};
    const std::uint64_t pos = position(index);
    const auto blockIndex = static_cast<std::size_t>(pos >> OffsetBits);
    const std::size_t begin = pos & OffsetMask;
    std::size_t end = textBlocks_[blockIndex]->used;
    if (index + 1 < count_) {
        const std::uint64_t next = position(index + 1);
        if ((next >> OffsetBits) == blockIndex)
            end = next & OffsetMask;
    }
    return {textBlocks_[blockIndex]->data + begin, end - begin};
}

QString LogMemo::line(qsizetype index) const {
    const std::string_view bytes = lineBytes(index);
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QStringList LogMemo::lines() const {
    QStringList all;
    all.reserve(count_);
    for (qsizetype i = 0; i < count_; ++i)
        all.append(line(i));
    return all;
}

qsizetype LogMemo::selectionFirst() const {
    return anchor_ < 0 ? -1 : std::min(anchor_, current_);
}

qsizetype LogMemo::selectionLast() const {
    return anchor_ < 0 ? -1 : std::max(anchor_, current_);
}

QString LogMemo::selectedText() const {
    if (!hasSelection())
        return {};
    const qsizetype first = selectionFirst();
    const qsizetype last = selectionLast();
    // The first pass sums each line plus one separator byte so the buffer is reserved once. One
    // reserved byte goes unused, as no newline follows the last line.
    std::size_t bytes = 0;
    for (qsizetype i = first; i <= last; ++i)
        bytes += lineBytes(i).size() + 1;
    QByteArray text;
    text.reserve(static_cast<qsizetype>(bytes));
    for (qsizetype i = first; i <= last; ++i) {
        if (i > first)
            text.append('\n');
        const std::string_view l = lineBytes(i);
        text.append(l.data(), static_cast<qsizetype>(l.size()));
    }
    return QString::fromLatin1(text);
}

void LogMemo::selectLines(qsizetype anchor, qsizetype current) {
    if (count_ == 0) {
        clearSelection();
        return;
    }
    // Both ends are clamped into 0..count_-1, so callers may pass rows past either end, as
    // selectAll and lineAt do.
    anchor_ = std::clamp<qsizetype>(anchor, 0, count_ - 1);
    current_ = std::clamp<qsizetype>(current, 0, count_ - 1);
    viewport()->update();
}

void LogMemo::selectAll() {
    selectLines(0, count_ - 1);
}

void LogMemo::clearSelection() {
    anchor_ = current_ = -1;
    viewport()->update();
}

void LogMemo::copy() const {
    if (hasSelection())
        QApplication::clipboard()->setText(selectedText());
}

void LogMemo::setTextColor(const QColor& color) {
    textColor_ = color;
    viewport()->update();
}

void LogMemo::setBackgroundColor(const QColor& color) {
    backgroundColor_ = color;
    viewport()->update();
}

qsizetype LogMemo::firstVisibleLine() const {
    return verticalScrollBar()->value();
}

// At least one row, so the page step and the scroll range stay positive even in a tiny viewport.
int LogMemo::visibleLineCount() const {
    return std::max(1, viewport()->height() / lineHeight_);
}

qsizetype LogMemo::lineAt(int viewportY) const {
    if (count_ == 0)
        return -1;
    // With 13-pixel rows, y = 40 is row 3 below the top line. A negative y gives the line above
    // the top, if there is one.
    const qsizetype row = viewportY < 0 ? -1 : viewportY / lineHeight_;
    return std::clamp<qsizetype>(firstVisibleLine() + row, 0, count_ - 1);
}

void LogMemo::updateMetrics() {
    const QFontMetrics fm(font());
    lineHeight_ = std::max(1, fm.height());
    ascent_ = fm.ascent();
    // The width of M stands for every column. Both metrics are kept at least 1 because pixel
    // offsets are divided by them.
    charWidth_ = std::max(1, fm.horizontalAdvance(QLatin1Char('M')));
}

void LogMemo::updateScrollBars() {
    const int rows = visibleLineCount();
    // A scroll bar holds an int; past 2^31 lines the view cannot reach the rest.
    const qsizetype lastTop = std::max<qsizetype>(0, count_ - rows);
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, static_cast<int>(std::min<qsizetype>(lastTop, INT_MAX)));
    v->setPageStep(rows);
    v->setSingleStep(1);

    // With a 120-byte widest line and 7-pixel columns the text is 844 pixels wide, and in a
    // 600-pixel viewport the horizontal range is 0..244.
    const qsizetype widest = maxLineLength_ * charWidth_ + 2 * TextMargin;
    const int width = viewport()->width();
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, static_cast<int>(std::clamp<qsizetype>(widest - width, 0, INT_MAX)));
    h->setPageStep(std::max(1, width));
    h->setSingleStep(charWidth_);
}

void LogMemo::refresh() {
    QScrollBar* v = verticalScrollBar();
    // The view keeps up with the newest line only while the user leaves it at the bottom.
    const bool follow = v->value() >= v->maximum();
    // The bottom is tested before this call raises the maximum for new lines; afterwards the old
    // bottom would look scrolled up.
    updateScrollBars();
    if (follow)
        v->setValue(v->maximum());
    viewport()->update();
}

void LogMemo::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    painter.fillRect(area, backgroundColor_);
    if (count_ == 0)
        return;
    painter.setFont(font());

    const qsizetype first = firstVisibleLine();
    // One row past the last full one is drawn, so a partly visible bottom row is filled in.
    const qsizetype last = std::min(count_ - 1, first + area.height() / lineHeight_ + 1);
    const qsizetype selFirst = selectionFirst();
    const qsizetype selLast = selectionLast();
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlightText = palette().color(QPalette::HighlightedText);

    // Only the columns in view are shaped, so a megabyte-long line paints as fast as a short one.
    const int scrollX = horizontalScrollBar()->value();
    // With 7-pixel columns scrolled 50 pixels: firstColumn = 48 / 7 = 6 and x = 2 + 42 - 50 = -6.
    // Column 6 therefore starts six pixels left of the edge. The two extra columns cover partial
    // ones at both sides.
    const qsizetype firstColumn = std::max(0, scrollX - TextMargin) / charWidth_;
    const qsizetype columns = area.width() / charWidth_ + 2;
    const int x = TextMargin + static_cast<int>(firstColumn * charWidth_) - scrollX;

    for (qsizetype i = first; i <= last; ++i) {
        const int top = static_cast<int>(i - first) * lineHeight_;
        const bool selected = i >= selFirst && i <= selLast && selFirst >= 0;
        if (selected)
            painter.fillRect(QRect(0, top, area.width(), lineHeight_), highlight);
        const std::string_view bytes = lineBytes(i);
        // A line ending left of the view still gets its selection band, but no text.
        if (static_cast<qsizetype>(bytes.size()) <= firstColumn)
            continue;
        const qsizetype n = std::min<qsizetype>(columns, static_cast<qsizetype>(bytes.size()) - firstColumn);
        painter.setPen(selected ? highlightText : textColor_);
        painter.drawText(QPoint(x, top + ascent_), QString::fromLatin1(bytes.data() + firstColumn, n));
    }
}

void LogMemo::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    refresh();
}

void LogMemo::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateMetrics();
        refresh();
    }
}

void LogMemo::scrollToLine(qsizetype index) {
    if (index < 0 || index >= count_)
        return;
    updateScrollBars();
    const qsizetype top = std::max<qsizetype>(0, index - visibleLineCount() + 1);
    verticalScrollBar()->setValue(static_cast<int>(std::min<qsizetype>(top, INT_MAX)));
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

// Painting reads the scroll bars' values itself, so a scroll needs only a repaint, not a pixel
// shift.
void LogMemo::scrollContentsBy(int, int) {
    viewport()->update();
}

void LogMemo::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up: v->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: v->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_PageUp: v->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: v->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Left: h->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right: h->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    // Home goes to the first line and first column, while End goes only to the last line and keeps
    // the column.
    case Qt::Key_Home:
        v->triggerAction(QAbstractSlider::SliderToMinimum);
        h->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End: v->triggerAction(QAbstractSlider::SliderToMaximum); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void LogMemo::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || count_ == 0) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const qsizetype hit = lineAt(event->position().toPoint().y());
    // Shift-click extends from the existing anchor; a plain click selects just the clicked line
    // and makes it the anchor.
    if ((event->modifiers() & Qt::ShiftModifier) && hasSelection())
        selectLines(anchor_, hit);
    else
        selectLines(hit, hit);
    dragging_ = true;
    event->accept();
}

void LogMemo::dragTo(int viewportY) {
    // Dragging past an edge scrolls one line per move, so a selection can grow beyond the view.
    QScrollBar* v = verticalScrollBar();
    if (viewportY < 0)
        v->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (viewportY >= viewport()->height())
        v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // y is clamped into the viewport, so after the one-line scroll the selection ends at the edge
    // row.
    selectLines(anchor_, lineAt(std::clamp(viewportY, 0, std::max(0, viewport()->height() - 1))));
}

void LogMemo::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !hasSelection()) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    dragTo(event->position().toPoint().y());
    event->accept();
}

void LogMemo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

QMenu* LogMemo::createStandardContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    QAction* copyAction = menu->addAction(tr("&Copy"), this, &LogMemo::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(hasSelection());
    QAction* selectAllAction = menu->addAction(tr("Select &All"), this, &LogMemo::selectAll);
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    selectAllAction->setEnabled(count_ > 0);
    // Actions added to the widget follow the two standard entries, after a separator.
    if (!actions().isEmpty()) {
        menu->addSeparator();
        menu->addActions(actions());
    }
    return menu;
}

void LogMemo::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(this);
    // The menu is parented to the memo but deletes itself once closed, so menus don't pile up with
    // each right-click.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
