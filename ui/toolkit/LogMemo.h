#pragma once

// A read-only, append-only log view for trace output that may run to tens of
// millions of lines. Lines live as raw Latin-1 bytes in big chunks with one
// packed 64-bit position per line, so a line costs its length plus 8 bytes.
// Appending never repaints: a 16 ms single-shot timer folds all lines added in
// between into one scroll bar update and one viewport repaint, so the caller
// may run processEvents() after every line. The view keeps up with the newest
// line unless the user has scrolled away from the bottom.
//
// Looks: setFont() with a monospace font (columns are measured by the width of
// 'M'), setTextColor(), setBackgroundColor(); selected lines use the palette's
// Highlight and HighlightedText. Defaults: Courier New 11 px, red on white.
// UI thread only.

#include <QAbstractScrollArea>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class QMenu;

class LogMemo : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr std::size_t DefaultChunkBytes = std::size_t{4} << 20;
    // The refresh pace: about one screen frame.
    static constexpr int RefreshIntervalMs = 16;

    explicit LogMemo(QWidget* parent = nullptr);
    // chunkBytes is the size of each text block; a line longer than that gets
    // a block of its own. Small values exist for exercising block boundaries.
    explicit LogMemo(std::size_t chunkBytes, QWidget* parent = nullptr);
    ~LogMemo() override;

    void appendLine(std::string_view line);  // bytes are taken as Latin-1
    void appendLine(const QString& line);    // characters past U+00FF become '?'
    // Settles the choice between the two above for a string literal: bytes, as Latin-1.
    void appendLine(const char* line) { appendLine(std::string_view(line)); }
    void clear();                            // drops every line and frees its memory

    qsizetype lineCount() const { return count_; }
    QString line(qsizetype index) const;     // empty for an index out of range
    // Stays valid until clear(): stored text never moves.
    std::string_view lineBytes(qsizetype index) const;
    QStringList lines() const;
    QString selectedText() const;            // selected lines joined by '\n'
    std::size_t textBytes() const { return textBytes_; }
    // Bytes taken from the system for text and line positions together.
    std::size_t allocatedBytes() const;
    qsizetype maxLineLength() const { return maxLineLength_; }

    bool hasSelection() const { return anchor_ >= 0; }
    qsizetype selectionFirst() const;        // -1 without a selection
    qsizetype selectionLast() const;         // -1 without a selection
    void selectLines(qsizetype anchor, qsizetype current);
    void selectAll();
    void clearSelection();
    void copy() const;                       // selected lines to the clipboard

    void setTextColor(const QColor& color);
    QColor textColor() const { return textColor_; }
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return backgroundColor_; }

    int lineHeight() const { return lineHeight_; }
    qsizetype firstVisibleLine() const;
    qsizetype lineAt(int viewportY) const;   // clamped to the existing lines; -1 when empty
    bool isRefreshPending() const { return refreshTimer_.isActive(); }
    // Scrolls so that the line is in view, as low as it can be, and the view starts at the left edge.
    void scrollToLine(qsizetype index);
    // How many whole lines the view shows.
    int visibleRows() const { return visibleLineCount(); }

    // Copy and Select All, wired to this memo, then the memo's own actions (QWidget::addAction)
    // after a separator; the caller owns the menu.
    QMenu* createStandardContextMenu(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Block {
        char* data = nullptr;
        std::size_t size = 0;  // bytes reserved
        std::size_t used = 0;  // bytes filled
    };
    struct BlockFree {
        void operator()(Block* block) const;
    };
    using BlockPtr = std::unique_ptr<Block, BlockFree>;

    void refresh();
    void updateMetrics();
    void updateScrollBars();
    int visibleLineCount() const;
    char* reserveText(std::size_t length);
    std::uint64_t& positionSlot(qsizetype index);
    std::uint64_t position(qsizetype index) const;
    void dragTo(int viewportY);

    std::size_t chunkBytes_;
    std::vector<BlockPtr> textBlocks_;
    // Line positions in fixed pages so growth never copies what is already stored.
    std::vector<BlockPtr> positionPages_;
    qsizetype count_ = 0;
    std::size_t textBytes_ = 0;
    qsizetype maxLineLength_ = 0;

    qsizetype anchor_ = -1;
    qsizetype current_ = -1;
    bool dragging_ = false;

    QColor textColor_;
    QColor backgroundColor_;
    int lineHeight_ = 1;
    int ascent_ = 0;
    int charWidth_ = 1;

    QTimer refreshTimer_;
};
