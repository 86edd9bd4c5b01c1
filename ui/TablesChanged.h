#pragma once
// One signal for every new content of the chain tables: a build, a reading of the table file
// by Open or at the main window's activation. Windows that show the tables listen to it.
#include <QObject>

#include <string>

class TablesChanged : public QObject {
    Q_OBJECT
public:
    static TablesChanged& instance();

    void announce() { emit changed(); }
    // Something happened to the tables that the status lines should say, though they did not change.
    void note(const std::string& text) { emit noted(text); }

signals:
    void changed();
    void noted(const std::string& text);
};

// Held by a handler that may change the tables: announces the change when the handler ends,
// however it ends, since a build that stops part way has changed them too.
class TablesChangeNotice {
public:
    TablesChangeNotice() = default;
    ~TablesChangeNotice() { TablesChanged::instance().announce(); }
    TablesChangeNotice(const TablesChangeNotice&) = delete;
    TablesChangeNotice& operator=(const TablesChangeNotice&) = delete;
};
