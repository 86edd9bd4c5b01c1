#pragma once
// An integer field with up and down arrows and a range. Any text may be typed;
// the range is applied when a value is set and when the focus leaves the field.
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

class SpinEdit : public QWidget {
    Q_OBJECT
public:
    SpinEdit(int minimum, int maximum, int value, QWidget* parent = nullptr);

    // The integer in the text, or the minimum when the text is no integer; not clamped.
    // Kept up to date on every change of the text, since traced computations read it
    // for every entry.
    int value() const { return value_; }
    // Brings v into the range, then shows it.
    void setValue(int v);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    QString text() const;
    void setText(const QString& text);

    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

    QSize sizeHint() const override;

    // Runs when the focus leaves the field, before the range is applied. When it shows a
    // message while a mouse press is moving the focus, that press is dropped.
    std::function<void()> onExit;
    // Runs on every change of the text, the program's own changes included.
    std::function<void()> onChange;
    // Runs when Return or Enter is pressed in the field; without it the key does nothing.
    std::function<void()> onReturn;
    // Runs after the range changed a value that was set or typed; receives that value.
    std::function<void(int given)> onClamp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int valueOf(const QString& text) const;
    int clamp(int v) const;
    void step(int delta);
    void focusLeft();

    int minimum_;
    int maximum_;
    int value_ = 0;
    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
};
