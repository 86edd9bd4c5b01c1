#include "ui/WindowState.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSettings>

#include <optional>

#include "ui/ChainU.h"
#include "ui/DebugU.h"
#include "ui/ExactChainsU.h"
#include "ui/MapU.h"
#include "ui/TableFileInUse.h"
#include "ui/TableU.h"
#include "ui/toolkit/FileChooser.h"
#include "ui/toolkit/ProgramIdentity.h"
#include "ui/toolkit/SpinEdit.h"

namespace {
QSettings programSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(SettingsOrganisation),
                     QString::fromLatin1(SettingsApplication));
}

std::optional<int> storedInt(const QSettings& settings, const char* key, int minimum, int maximum)
{
    bool ok = false;
    const int value = settings.value(QLatin1String(key)).toString().toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

QByteArray storedPlace(const QSettings& settings, const char* key)
{
    const QVariant value = settings.value(QLatin1String(key));
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

void restorePlace(QWidget* window, const QSettings& settings, const char* key)
{
    const QByteArray place = storedPlace(settings, key);
    if (!place.isEmpty())
        window->restoreGeometry(place);
}
} // namespace

void restoreWindowState()
{
    const QSettings settings = programSettings();
    if (settings.status() != QSettings::NoError)
        return;   // a damaged file: the designed values stay
    const auto m = storedInt(settings, "main/M", F_Chain->S_M->minimum(), F_Chain->S_M->maximum());
    const auto n = storedInt(settings, "main/N", F_Chain->S_N->minimum(), F_Chain->S_N->maximum());
    if (m && n && *m < *n) {
        F_Chain->S_M->setValue(*m);
        F_Chain->S_N->setValue(*n);
    }
    if (const auto size = storedInt(settings, "table/size", F_Table->S_LL->minimum(), F_Table->S_LL->maximum()))
        F_Table->S_LL->setValue(*size);
    if (const auto colour = storedInt(settings, "map/colour", 0, F_Map->CB_Colour->count() - 1))
        F_Map->CB_Colour->setCurrentIndex(*colour);
    if (const auto bound = storedInt(settings, "exact/bound", F_ExactChains->S_Bound->minimum(),
                                     F_ExactChains->S_Bound->maximum()))
        F_ExactChains->S_Bound->setValue(*bound);
    // n as it was typed, when it was a number the window searches.
    const QString exactN = settings.value(QStringLiteral("exact/n")).toString();
    if (exactN.size() <= 10 && exactN.toUInt() > 0 && QString::number(exactN.toUInt()) == exactN)
        F_ExactChains->E_N->setText(exactN);
    setLastFolder(settings.value(QStringLiteral("files/folder")).toString());
    setLastTableFile(settings.value(QStringLiteral("files/table")).toString());
    restorePlace(F_Chain, settings, "places/main");
    restorePlace(F_Table, settings, "places/table");
    F_Debug->restorePlace(storedPlace(settings, "places/debug"));
    F_Map->restorePlace(storedPlace(settings, "places/map"));
    F_Chain->setChainListPlace(storedPlace(settings, "places/list"));
}

void saveWindowState()
{
    QSettings settings = programSettings();
    settings.setValue(QStringLiteral("main/M"), F_Chain->S_M->value());
    settings.setValue(QStringLiteral("main/N"), F_Chain->S_N->value());
    settings.setValue(QStringLiteral("table/size"), F_Table->S_LL->value());
    settings.setValue(QStringLiteral("map/colour"), F_Map->CB_Colour->currentIndex());
    settings.setValue(QStringLiteral("exact/bound"), F_ExactChains->S_Bound->value());
    settings.setValue(QStringLiteral("exact/n"), F_ExactChains->E_N->text().trimmed());
    if (!chosenFolder().isEmpty())
        settings.setValue(QStringLiteral("files/folder"), chosenFolder());
    if (!lastTableFile().isEmpty())
        settings.setValue(QStringLiteral("files/table"), lastTableFile());
    settings.setValue(QStringLiteral("places/main"), F_Chain->saveGeometry());
    // A window never shown keeps its designed place for the next run.
    if (F_Table->windowHandle())
        settings.setValue(QStringLiteral("places/table"), F_Table->saveGeometry());
    for (const auto& [key, place] : {std::pair{"places/debug", F_Debug->place()}, std::pair{"places/map", F_Map->place()},
                                     std::pair{"places/list", F_Chain->chainListPlace()}})
        if (!place.isEmpty())
            settings.setValue(QLatin1String(key), place);
    settings.sync();
}
