#pragma once
// One signal for every new content of the chain tables: a build, a reading of the table file
// by Open or at the main window's activation. Windows that show the tables listen to it.
#include <QObject>

class TablesChanged : public QObject {
    Q_OBJECT
public:
    static TablesChanged& instance();

    void announce() { emit changed(); }

signals:
    void changed();
};

// Held by a handler that may change the tables: announces the change when the handler ends,
// however it ends, since a reading that stops part way has changed them too.
class TablesChangeNotice {
public:
    TablesChangeNotice() = default;
    ~TablesChangeNotice() { TablesChanged::instance().announce(); }
    TablesChangeNotice(const TablesChangeNotice&) = delete;
    TablesChangeNotice& operator=(const TablesChangeNotice&) = delete;
};
