#pragma once
// Modal message boxes and the runner that every event handler goes through.
#include <QFont>
#include <QString>

#include <functional>

// Shows the text in a modal box with one OK button and returns when it is closed.
void showModalMessage(const QString& text);

// How many messages have been shown so far, in boxes or to the recorder.
unsigned messagesShown();
// The text of the last message shown; empty before the first.
QString lastMessage();

// The font a window manager most likely draws a box's title in: the box's font in bold.
QFont titleFontOf(const QFont& boxFont);

// The width a message box needs to show its whole title beside the frame's own buttons.
int messageBoxWidthFor(const QString& title, const QFont& boxFont);

// While a recorder is set, message texts go to it instead of a box (tests collect them).
// An empty function brings the boxes back.
void setMessageRecorder(std::function<void(const QString&)> recorder);

// Runs one event handler. A file or number failure that ends it is shown in a box
// with the run time's text for its code; an aborted computation ends it silently.
void runHandler(const std::function<void()>& handler);
