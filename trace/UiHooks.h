#pragma once
// The few ways the computation core reaches the windows. The user interface
// installs them at start-up; tests install recorders. Defaults do nothing.
#include <functional>
#include <string>
#include <string_view>

struct UiHooks {
    std::function<void(std::string_view)> appendTraceLine;  // a new last line of the debug memo
    std::function<int()> threshold;                          // the debug window's "Lowest Chains"
    std::function<void()> processEvents;                     // let pending window events run
    std::function<void(const std::string&)> showMessage;     // modal box with an OK button
};

extern UiHooks Hooks;

// Installs the do-nothing defaults again (threshold 4, as the debug window starts).
void resetUiHooks();
