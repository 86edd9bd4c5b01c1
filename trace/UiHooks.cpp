#include "trace/UiHooks.h"

UiHooks Hooks;

void resetUiHooks()
{
    Hooks.appendTraceLine = [](std::string_view) {};
    Hooks.threshold = [] { return 4; };
    Hooks.processEvents = [] {};
    Hooks.showMessage = [](const std::string&) {};
}

namespace {
const bool defaultsInstalled = (resetUiHooks(), true);
}
