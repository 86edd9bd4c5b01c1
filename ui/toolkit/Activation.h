#pragma once
// When the main window's activation handler runs: the first time it becomes the
// program's active window, and whenever it becomes active again right after the
// debug window was. Modal boxes, the modal table window and other programs don't count, nor
// does a visit to the debug window while a modal window holds the main window.
// An activation in the middle of a computation runs the handler when the computation ends.
#include <QObject>

#include <functional>

class QWidget;
class QWindow;

class ActivationRule : public QObject {
    Q_OBJECT
public:
    ActivationRule(QWidget* mainWindow, QWidget* returnFrom, std::function<void()> activate,
                   QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Last { None, Main, ReturnFrom, Other };

    void focusWindowChanged(QWindow* window);

    QWidget* mainWindow_;
    QWidget* returnFrom_;
    std::function<void()> activate_;
    Last last_ = Last::None;
};
