/*
 * Reads and writes the plain-text help format, in which each topic starts with a line "[number]
 * title" and runs until the next such line. parseHelpFile collects body lines for the latest
 * heading and hands them to it through a shared flush step. writeHelpFile produces text in the
 * same format, opening with a '#' line that the parser skips. defaultHelpTopics supplies the
 * built-in Spanish topics in that structure.
 */
#include "core/HelpFile.h"

#include <QRegularExpression>

namespace k9 {

QList<HelpTopic> parseHelpFile(const QString &content)
{
    // One to nine digits always fit in an int, so toInt cannot overflow: the largest, 999999999,
    // is below 2^31. The title is whatever follows the bracket, with leading spaces taken by \s*;
    // for "[20]  Ingreso" the captures are "20" and "Ingreso".
    static const QRegularExpression heading(QStringLiteral("^\\[(\\d{1,9})\\]\\s*(.*)$"));
    QList<HelpTopic> topics;
    QStringList body;
    // Gives the lines gathered since the last heading to the topic that heading opened, joined
    // with newlines and trimmed. Blank lines at the ends go, but blank lines between paragraphs
    // stay. On the first heading no topic exists yet, so nothing is assigned.
    auto flush = [&] {
        if (!topics.isEmpty())
            topics.last().text = body.join(u'\n').trimmed();
        body.clear();
    };
    // Splitting on '\n' alone and then chopping a trailing '\r' reads LF and CRLF files the same
    // way.
    for (QString line : content.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // A '#' line is skipped wherever it stands, inside a topic's body as well as before the
        // first heading.
        if (line.startsWith(u'#'))
            continue;
        const auto match = heading.match(line);
        if (match.hasMatch()) {
            flush();
            // The text stays empty until the next heading, or the end of input, flushes the body
            // into it.
            topics.append({match.captured(1).toInt(), match.captured(2).trimmed(), QString()});
        } else if (!topics.isEmpty()) {
            // Only lines after a heading are kept; those before the first heading belong to no
            // topic and are dropped.
            body << line;
        }
    }
    // Without this last flush the final topic would keep an empty text.
    flush();
    return topics;
}

QString writeHelpFile(const QList<HelpTopic> &topics)
{
    // The header starts with '#', so parseHelpFile skips it when this output is read back.
    QString out = QStringLiteral("# Ayuda de k9RMA: cada tema empieza con una línea \"[número] título\".\n");
    // arg(t.title, t.text) fills %2 and %3 in one pass, so a title that itself contains "%3" is
    // not replaced by the text. The blank line before each heading is trimmed away again by the
    // parser's flush.
    for (const HelpTopic &t : topics)
        out += QStringLiteral("\n[%1] %2\n%3\n").arg(t.number).arg(t.title, t.text);
    return out;
}

QList<HelpTopic> defaultHelpTopics()
{
    // Topics come in ascending number with gaps. Their texts separate paragraphs with "\n\n",
    // which survives a write and parse round trip because only the ends of a body are trimmed.
    return {
        {10, QStringLiteral("k9RMA: garantías, devoluciones y servicio técnico"),
         QStringLiteral("k9RMA atiende los productos que los clientes traen en garantía o para reparación.\n\n"
                        "Recepción: registre el cliente y cada producto recibido, con su serial, falla y condición "
                        "física; al procesar se numera el RMA, se cobra la revisión o el adelanto y se imprime.\n\n"
                        "Presupuesto y Servicio: presupueste los productos recibidos, registre la aprobación del "
                        "cliente línea por línea y siga el trabajo en la orden de servicio hasta totalizarla.\n\n"
                        "Citas y Tareas: programe las citas con los clientes y las tareas del taller.\n\n"
                        "Teclas: Intro pasa al campo siguiente, las flechas arriba y abajo se mueven entre campos, "
                        "Esc cierra la ventana, Ctrl+P imprime la ventana y F1 muestra esta ayuda.")},
        {15, QStringLiteral("Menú principal"),
         QStringLiteral("Elija cada operación en el menú o en la barra de botones: Mantenimiento (inventario de "
                        "servicio, historial y existencia), RMA (recepción y consulta), Operaciones (presupuestos, "
                        "servicios, citas y tareas), Informes y Sistema. Cada opción abre su ventana; al cerrarla "
                        "vuelve a este menú.\n\n"
                        "Las opciones en gris aún no están disponibles. Títulos y Correlativos y Configuración solo "
                        "las ve el administrador.\n\n"
                        "La barra inferior muestra la ayuda del control, el equipo, el estado de las teclas "
                        "Insert, Bloq Num y Bloq Mayús, la fecha de trabajo y la hora. Salir cierra el programa.")},
        {20, QStringLiteral("Ingreso al sistema"),
         QStringLiteral("Escriba su nombre de usuario y su clave. El administrador define los días y horas en "
                        "que cada usuario puede entrar, y la vigencia de su cuenta. Tras tres intentos "
                        "fallidos, el cuarto cierra el programa.")},
        {25, QStringLiteral("Clientes"),
         QStringLiteral("Registre un cliente nuevo: el código y el nombre son obligatorios; el código no puede "
                        "existir ya (se guarda en mayúsculas). La dirección, el teléfono, el R.I.F. y el N.I.T. "
                        "son opcionales. Aceptar guarda el cliente y cierra la ventana; Cancelar cierra sin "
                        "guardar.")},
        {45, QStringLiteral("Forma de pago"),
         QStringLiteral("Reparta el monto a pagar en líneas de efectivo, cheque, tarjeta de débito o de crédito: "
                        "escriba el monto, elija el tipo y, si corresponde, el banco o la tarjeta y el número del "
                        "documento. Intro pasa al campo siguiente; en el último, agrega la línea.\n\n"
                        "Doble clic o Intro sobre una línea la corrige; Borrar quita la línea elegida. Monto "
                        "Pagado suma las líneas y Vuelto muestra lo que se devuelve al cliente.\n\n"
                        "Aceptar confirma el pago (cuando se pide un monto mínimo, basta con cubrirlo); Cancelar "
                        "o Esc lo abandonan tras confirmarlo.")},
        {50, QStringLiteral("Presupuestos"),
         QStringLiteral("Escriba el número del RMA recibido o elíjalo con el botón de al lado (Documentos RMA). "
                        "Si el RMA ya tiene presupuesto, se abre para seguir trabajándolo.\n\n"
                        "Elija cada producto recibido y agregue sus líneas: técnico, pieza o servicio, descripción "
                        "del trabajo y falla. El precio sale de la lista de precios; para piezas por lotes o por "
                        "tallas y colores elija el detalle. Insertar agrega la línea, Modificar la corrige y "
                        "Borrar la quita.\n\n"
                        "Doble clic sobre una línea cambia su estado: En Espera, Aprobado o No Aprobado; el menú "
                        "del botón derecho aprueba o desaprueba todas las líneas del producto. Los totales suman "
                        "solo las líneas aprobadas.\n\n"
                        "Guardar deja el presupuesto Por Totalizar; Totalizar registra la aprobación del cliente y "
                        "el pago, y el presupuesto queda listo para la orden de servicio.")},
        {80, QStringLiteral("Órdenes de servicio"),
         QStringLiteral("Escriba el número del RMA o elíjalo en Documentos RMA; con el botón Presupuestos elija un "
                        "presupuesto totalizado que aún no tenga servicio. La orden nueva toma las líneas aprobadas "
                        "del presupuesto, En Espera. Si el presupuesto está Por Totalizar, se pregunta si se toman "
                        "sus líneas aprobadas; al guardar, ese presupuesto queda anulado.\n\n"
                        "Agregue las líneas del trabajo hecho en cada producto como en el presupuesto. Doble clic "
                        "sobre una línea cambia su estado (En Espera, Iniciado, Parado, Terminado, En Tercero) y, "
                        "con Tercero SI, el proveedor que hace el trabajo.\n\n"
                        "Guardar deja la orden Por Totalizar y el RMA En Servicio, o Finalizado cuando todas las "
                        "líneas están terminadas. Totalizar entrega el RMA y deja la venta pendiente para "
                        "facturar.")},
    };
}

} // namespace k9
