#include "ui/toolkit/SpinEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

#include "ui/toolkit/Dialogs.h"

namespace {
constexpr int ArrowWidth = 16;

QToolButton* makeArrow(Qt::ArrowType type, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(type);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    return button;
}

// Swallows the mouse press that is being delivered, once. A press moves the focus before
// the pressed control sees it; if leaving the field showed a box in between, the button
// went up over the box, and the control would stay pressed with no release to come.
// So the click is dropped, as the box took it.
class PressDrop : public QObject {
public:
    void arm()
    {
        if (armed_)
            return;
        armed_ = true;
        qApp->installEventFilter(this);
        // The press follows at once; if none comes, nothing later is swallowed.
        QMetaObject::invokeMethod(this, [this] { disarm(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            disarm();
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void disarm()
    {
        armed_ = false;
        qApp->removeEventFilter(this);
    }

    bool armed_ = false;
};

PressDrop& pressDrop()
{
    static PressDrop drop;
    return drop;
}
} // namespace

SpinEdit::SpinEdit(int minimum, int maximum, int value, QWidget* parent)
    : QWidget(parent)
    , minimum_(minimum)
    , maximum_(maximum)
    , edit_(new QLineEdit(this))
    , up_(makeArrow(Qt::UpArrow, this))
    , down_(makeArrow(Qt::DownArrow, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(edit_);
    edit_->installEventFilter(this);
    edit_->setText(QString::number(clamp(value)));
    value_ = valueOf(edit_->text());
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        value_ = valueOf(text);   // first, so that onChange reads the new value
        if (onChange)
            runHandler(onChange);
    });
    connect(up_, &QToolButton::clicked, this, [this] { step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

int SpinEdit::valueOf(const QString& text) const
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : minimum_;
}

void SpinEdit::setValue(int v)
{
    edit_->setText(QString::number(clamp(v)));
    if (clamp(v) != v && onClamp)
        runHandler([this, v] { onClamp(v); });
}

QString SpinEdit::text() const
{
    return edit_->text();
}

void SpinEdit::setText(const QString& text)
{
    edit_->setText(text);
}

int SpinEdit::clamp(int v) const
{
    return std::clamp(v, minimum_, maximum_);
}

void SpinEdit::step(int delta)
{
    const int v = value();
    // Stepping past the ends of int would wrap; the range stops it anyway.
    if ((delta > 0 && v >= maximum_) || (delta < 0 && v <= minimum_))
        setValue(v);
    else
        setValue(v + delta);
}

void SpinEdit::focusLeft()
{
    if (onExit)
        runHandler(onExit);
    // A text that is no integer stays as it is: its value is already the minimum.
    const int v = value();
    if (clamp(v) != v)
        setValue(v);
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                step(key == Qt::Key_Up ? 1 : -1);
                return true;
            }
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && onReturn) {
                runHandler(onReturn);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Switching to another window or opening a popup keeps the focus in the field.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                const unsigned shownBefore = messagesShown();
                focusLeft();
                if (reason == Qt::MouseFocusReason && messagesShown() != shownBefore)
                    pressDrop().arm();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QSize SpinEdit::sizeHint() const
{
    const QSize edit = edit_->sizeHint();
    return {edit.width() + ArrowWidth, edit.height()};
}

void SpinEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int arrowWidth = std::min(ArrowWidth, w / 2);
    edit_->setGeometry(0, 0, w - arrowWidth, h);
    up_->setGeometry(w - arrowWidth, 0, arrowWidth, h / 2);
    down_->setGeometry(w - arrowWidth, h / 2, arrowWidth, h - h / 2);
}
