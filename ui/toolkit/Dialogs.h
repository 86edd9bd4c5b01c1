#pragma once
// Modal message boxes and the runner that every event handler goes through.
#include <QString>

#include <functional>

// Shows the text in a modal box with one OK button and returns when it is closed.
void showModalMessage(const QString& text);

// How many messages have been shown so far, in boxes or to the recorder.
unsigned messagesShown();

// While a recorder is set, message texts go to it instead of a box (tests collect them).
// An empty function brings the boxes back.
void setMessageRecorder(std::function<void(const QString&)> recorder);

// Runs one event handler. A file or number failure that ends it is shown in a box
// with the run time's text for its code; an aborted computation ends it silently.
void runHandler(const std::function<void()>& handler);
