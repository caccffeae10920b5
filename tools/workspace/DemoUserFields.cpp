// The demo's user-defined item fields: defined and added to the item table by the code of
// "Configuración de Archivos", then given values on a few items.
#include "core/Messages.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/Schema.h"
#include "reception/LayoutFile.h"
#include "reception/UserFieldDefinitions.h"
#include "reception/UserFields.h"
#include "workspace/DemoCompany.h"

namespace k9::workspace {

namespace {

// The item window's layout with both fields placed below the built-in controls of "Detalle", as
// the form designer saves it, and their definitions marked as shown.
Status placeDemoFields(Database &db, const QString &formsDir, const QString &warranty, const QString &accessories)
{
    // All three controls are put on the same page, below the built-in ones at Top 640 and 672.
    const QString page = QStringLiteral("ScrollBox1");
    const QList<SavedComponent> components{
        {QStringLiteral("GarantiaExt"), controlClassName(ControlKind::CheckBox), page,
         {{QStringLiteral("Left"), 12}, {QStringLiteral("Top"), 640}, {QStringLiteral("Width"), 220},
          {QStringLiteral("Height"), 21}, {QStringLiteral("Caption"), QStringLiteral("Garantía extendida")},
          {QStringLiteral("Hint"), QStringLiteral("Garantía extendida del fabricante")}}},
        {QStringLiteral("AccesoriosLabel1"), controlClassName(ControlKind::AttachedLabel), page,
         {{QStringLiteral("Left"), 12}, {QStringLiteral("Top"), 672}, {QStringLiteral("Width"), 90},
          {QStringLiteral("Height"), 21}, {QStringLiteral("Caption"), QStringLiteral("Accesorios :")}}},
        {QStringLiteral("Accesorios"), controlClassName(ControlKind::Edit), page,
         {{QStringLiteral("Left"), 110}, {QStringLiteral("Top"), 672}, {QStringLiteral("Width"), 300},
          {QStringLiteral("Height"), 21}, {QStringLiteral("Hint"), QStringLiteral("Accesorios recibidos con el equipo")}}},
    };
    QString error;
    if (!saveItemLayout(LayoutFile::fromComponents(components, QSize(760, 620)), formsDir, formsDir, &error))
        return Status::failure(error);
    // A failure here returns before the accessories definition is marked as shown.
    if (Status s = markUserFieldPlaced(db, warranty, QStringLiteral("GarantiaExt")); !s)
        return s;
    return markUserFieldPlaced(db, accessories, QStringLiteral("Accesorios"));
}

} // namespace

Status addDemoUserFields(const QString &root)
{
    const Dirs dirs(root);
    // The sink stays installed until the guard goes out of scope, so messages from the later steps
    // are captured too, though only the load and save failures report them.
    ScriptedMessages kept; // what the save says, to tell why it failed
    MessageSinkGuard guard(&kept);
    UserFieldDefinitions definitions(dirs.rma);
    // A failed load returns every captured message joined by spaces, which may be empty if nothing
    // was reported.
    if (!definitions.load())
        return Status::failure(kept.texts().join(u' '));
    // The type argument is the position of the type name in userFieldTypes(), not the name itself.
    definitions.store(definitions.rows().size() - 1, QStringLiteral("GarantiaExt"),
                      QStringLiteral("Garantía extendida del fabricante"), userFieldTypes().indexOf(QStringLiteral("Booleano")));
    definitions.store(definitions.rows().size() - 1, QStringLiteral("Accesorios"), QStringLiteral("Accesorios recibidos con el equipo"),
                      userFieldTypes().indexOf(QStringLiteral("Alfanumérico")));
    // Only the rows stored above are written here; failure reports the captured messages as for
    // the load.
    if (!definitions.saveNewRows())
        return Status::failure(kept.texts().join(u' '));

    // The column names are not chosen here: they are read back after the save by matching each
    // definition's title.
    QString warranty;
    QString accessories;
    for (const UserFieldDefinition &d : loadUserFieldDefinitions(dirs.rma)) {
        if (d.title == u"GarantiaExt")
            warranty = d.field;
        else if (d.title == u"Accesorios")
            accessories = d.field;
    }
    // Both names are spliced into the UPDATE text below, so an empty or malformed name stops here
    // before any SQL runs.
    if (!isIdentifier(warranty) || !isIdentifier(accessories))
        return Status::failure(QStringLiteral("Faltan los campos de la demostración."));
    const std::shared_ptr<Database> db = Database::open(dirs.rma, Database::OpenMode::Existing);
    if (!db)
        return Status::failure(QStringLiteral("No se pudo abrir ") + dirs.rma);
    // Each pair is the warranty flag and the accessories text for one item, in item-code order; an
    // empty text is written as NULL.
    const QList<QPair<bool, QString>> values{{true, QStringLiteral("Cargador y funda")},
                                             {false, QStringLiteral("Control remoto")},
                                             {true, QString()}};
    Query items(*db);
    // Only the three lowest item codes get values, and fewer if the table holds fewer rows.
    if (!items.run(QStringLiteral("SELECT RMD_CODIGO FROM k9DetalleRecepcion ORDER BY RMD_CODIGO LIMIT 3")))
        return items.lastStatus();
    QList<qint64> keys;
    while (items.next())
        keys << items.integer(QStringLiteral("RMD_CODIGO"));
    const QString update = QStringLiteral("UPDATE k9DetalleRecepcion SET %1 = ?, %2 = ? WHERE RMD_CODIGO = ?")
                               .arg(quoteIdentifier(warranty), quoteIdentifier(accessories));
    // The loop stops at the shorter list, e.g. with two items only the first two pairs are used,
    // and with none nothing is updated; the first failed UPDATE ends the function, leaving earlier
    // rows changed.
    for (int i = 0; i < keys.size() && i < values.size(); ++i)
        if (Status s = db->exec(update, {values[i].first, values[i].second.isEmpty() ? QVariant() : QVariant(values[i].second),
                                         keys[i]});
            !s)
            return s;
    // The layout is written last, after the columns exist and hold values.
    return placeDemoFields(*db, dirs.forms, warranty, accessories);
}

} // namespace k9::workspace
