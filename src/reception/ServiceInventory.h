#pragma once

#include "core/Money.h"
#include "data/Table.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace k9 {

// A record of the service inventory (k9RMAInventario) as its window edits it.
struct ServiceProduct
{
    QString code;        // FIR_CODIGO
    QString department;  // FIR_CATEGORIA: an FD_CODIGO of SCategoria, or whatever was stored
    QString description; // FIR_DESCRIPCION
    QString subcategory; // FIR_SUBCATEGORIA
    QString detail;      // FIR_DESCRIPCIONDETALLADA
    QString model;       // FIR_MODELO
    QString brand;       // FIR_MARCA
    Money price;         // FIR_PRECIO
};

// The commands of the service inventory window, in tool-bar order.
enum class InventoryCommand { Anterior, Siguiente, Cancelar, Imprimir, Busqueda, Incluir, Modificar, Borrar, Grabar,
                              Salir };
inline constexpr int kInventoryCommandCount = 10;
using InventoryCommands = std::array<bool, kInventoryCommandCount>;

// Which commands are available: on show and after Cancelar, after Incluir, and once a
// record was chosen to edit.
enum class InventoryState { OnShow, AfterInsert, RecordChosen };
InventoryCommands availableCommands(InventoryState state);

// The rules of the service inventory window ("Inventario G&S"), without the window: the
// mode (0 none, 1 insert, 2 edit), the code's padding and checks, storing, deleting, the
// record shown and its neighbours in code order, and the entries of the product combo.
// Messages go to messages().
class ServiceInventory
{
public:
    enum class Mode { None = 0, Insert = 1, Edit = 2 };
    enum class StoreResult {
        Stored,
        Refused,      // an empty code or description: nothing written, everything kept
        CodeRefused,  // the code is taken: the code field is emptied
        Failed,       // the engine refused the row: its message was shown, everything kept
    };
    enum class DeleteResult { Deleted, Declined, InUse, NotFound, Failed };

    static constexpr int kCodeLength = 8;

    // Empty directories mean the workspace's DirDatos and DirRMA.
    explicit ServiceInventory(const QString &dataDir = QString(), const QString &rmaDir = QString());

    Table &products() { return m_products; }     // k9RMAInventario
    Table &categories() { return m_categories; } // SCategoria
    bool isOpen() const { return m_products.isActive(); }

    Mode mode() const { return m_mode; }
    // "INSERTAR", "EDITAR" or empty.
    QString modeText() const;
    qint64 recordCount();
    // "    " + count + " Registros.".
    QString countText();

    // A code left-padded with "0" to 8 characters ("123" -> "00000123"); empty stays empty.
    static QString paddedCode(const QString &code);
    // Leaving the code field with `typed` in it: what the field shows afterwards. Outside
    // edit mode a code is padded, and a code already stored is refused with a warning (the
    // field is emptied). In edit mode, and for an empty field, the text is kept.
    QString codeLeft(const QString &typed);

    void startInsert();
    void startEdit();
    void cancel();

    // The record with `code`, now the record shown (in edit mode it joins the product
    // combo); nullopt, and nothing changed, when no row has it.
    std::optional<ServiceProduct> show(const QString &code);
    const QString &shownCode() const { return m_shown; }
    // Whether a record comes before or after the one shown, in code order.
    bool hasPrevious();
    bool hasNext();
    // The record before or after the one shown, now shown; nullopt at either end.
    std::optional<ServiceProduct> previous();
    std::optional<ServiceProduct> next();

    // The departments of SCategoria (FD_CODIGO, FD_DESCRIPCION) in code order.
    QList<QPair<QString, QString>> departments();
    // The department as shown: its FD_DESCRIPCION, or the code itself when SCategoria has
    // no such department.
    QString departmentShown(const QString &code);

    // Grabar. Outside edit mode the values become a new record (its code padded); in edit
    // mode they replace the record shown (whose code does not change). Stored: mode 0.
    StoreResult store(ServiceProduct values);

    // Whether reception items, budget or service lines or appointments name the service
    // product `code`. A failed query answers true and says why in `status`.
    bool isInUse(const QString &code, Status &status);
    // Borrar of the record with `code`: shown, refused while in use, deleted after the
    // question. The mode does not change.
    DeleteResult remove(const QString &code);

    // The product combo: one entry per record shown in edit mode, in the order shown (a
    // record deleted leaves it).
    const QStringList &comboEntries() const { return m_entries; }
    // code + ", " + description + ", " + department code + "-" + department shown.
    static QString comboEntry(const ServiceProduct &product, const QString &departmentShown);
    // The code of an entry: its first 8 characters.
    static QString codeOfEntry(const QString &entry) { return entry.left(kCodeLength); }

private:
    ServiceProduct current() const;
    bool codeExists(const QString &code);
    void addEntry(const ServiceProduct &product);

    QString m_rmaDir;
    Table m_products;
    Table m_categories;
    Mode m_mode = Mode::None;
    QString m_shown;
    QStringList m_entries;
};

} // namespace k9
