#pragma once

#include "core/Globals.h"
#include "data/Table.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>

namespace k9 {

// A named price level of the host suite: its number (1 to 6) and its name.
struct PriceEntry
{
    int number = 0;
    QString name;
};

// The document counters of k9RMAConfig, in the order of ConfigurationValues::next.
enum class ConfigCounter { Reception, Service, Budget, Warranty };
inline constexpr int kConfigCounterCount = 4;

// The options as the window edits them, and the next number of each kind of document (the
// stored counter + 1, what the window shows and accepts).
struct ConfigurationValues
{
    ModuleOptions options;
    std::array<qint64, kConfigCounterCount> next{1, 1, 1, 1};
};

// The choices whose control may be unable to show the stored value (a box or warehouse that
// is gone, price names that could not be read, a period directory that is missing).
enum class ConfigChoice { PettyCashBox, Warehouse, PriceLevel, HistoryPeriod };

namespace configrules {

// Bounds of the fields: document numbers have 8 digits; periods and days up to 9999.
inline constexpr qint64 kMaxNextNumber = 99999999;
inline constexpr qint64 kMaxCount = 9999;
inline constexpr double kMaxAmount = 9999999999999.99;

// The k9RMAConfig field of a counter.
QString counterField(ConfigCounter counter);
// The percentage as stored: a whole number, halves to even (12.5 is 12, 13.5 is 14).
Money storedPercentage(Money typed);
// "PERIODO_1", "PERIODO_2", ... while the directory of each exists in `historyDir`.
QStringList historyPeriods(const QString &historyDir);
// The form directory check when the field is left with `dir` typed: an existing directory
// passes, and so do an empty field and the stand-in "C:\"; else "EL directorio no existe.
// Desa crearlo?" Yes creates that one directory (a failure is told, and the answer is false:
// the field keeps the focus); No puts "C:\" into `dir`.
bool checkFormDirectory(QString &dir);

} // namespace configrules

// The module configuration without its window: the one record of k9RMAConfig read into the
// options and the next numbers, the lists the window chooses from, and the save.
class ModuleConfiguration
{
public:
    // Empty directories stand for the workspace's (DirRMA, DirDatos, DirHistorialRMA).
    explicit ModuleConfiguration(const QString &rmaDir = QString(), const QString &dataDir = QString(),
                                 const QString &historyDir = QString());

    // The tables the window's lookups run on (opened here when their directory has them).
    Table &warehouses() { return m_warehouses; }
    Table &pettyCashBoxes() { return m_boxes; }
    Table &products() { return m_products; }

    // The entries of the period list.
    QStringList periods() const { return configrules::historyPeriods(m_historyDir); }

    // Reads the price names and the record, looks up the revision item, the box and the
    // warehouse, with the window's messages. False (after "Error al buscar configuracón.")
    // when the record itself could not be read: there is nothing to edit.
    bool load();
    const ConfigurationValues &values() const { return m_loaded; }
    const QList<PriceEntry> &prices() const { return m_prices; }
    // FI_DESCRIPCION of the revision item; "..." when there is none or it was not found.
    const QString &revisionDescription() const { return m_revisionDescription; }
    // Whether the control of `choice` can show the value loaded.
    bool shows(ConfigChoice choice) const { return !m_unshown.contains(choice); }

    // When a stored document of the kind already holds the next number typed, a warning
    // says so (the saves take the next free number). Answers whether it is taken.
    bool warnIfTaken(ConfigCounter counter, qint64 next) const;

    // Writes `typed` in one transaction under the write lock. A counter is written only when
    // its next number differs from the one loaded; a choice whose control could not show the
    // stored value keeps it unless the user `touched` that control. Only after the commit are
    // options() and the item-form directories refreshed. On failure: "Error al intentar
    // guardar la configuración." and false; nothing stored, nothing refreshed.
    bool save(const ConfigurationValues &typed, const QSet<ConfigChoice> &touched);

private:
    void loadPrices();
    void lookUpChoices();
    Status write(Table &config, const ConfigurationValues &typed, const QSet<ConfigChoice> &touched) const;

    QString m_rmaDir;
    QString m_dataDir;
    QString m_historyDir;
    Table m_warehouses;
    Table m_boxes;
    Table m_products;
    ConfigurationValues m_loaded;
    QList<PriceEntry> m_prices;
    QString m_revisionDescription;
    QSet<ConfigChoice> m_unshown;
};

} // namespace k9
