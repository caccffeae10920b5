// The work windows of the main menu. Each one, once built, adds its line here:
//
//   registry.setFactory(CommandId::Recepcion, [](QWidget *parent) { return new Tk9RecepcionForm(parent); });
//
// and the windows that live beyond one command register their hooks (the reminder window,
// the kept reception item detail window).
#include "app/CommandRegistry.h"
#include "app/HostWindow.h"
#include "app/ProductInfo.h"
#include "config/ui/Tk9ConfigRMAForm.h"
#include "reception/ui/KeptItemDetail.h"
#include "reception/ui/Tk9BusquedaSerialForm.h"
#include "reception/ui/Tk9ConfigArchivosForm.h"
#include "reception/ui/Tk9ConfigCamposForm.h"
#include "reception/ui/Tk9ConfigForm.h"
#include "reception/ui/Tk9ProductosRMAForm.h"
#include "reception/ui/Tk9RecepcionForm.h"
#include "scheduling/ui/Tk9AvisoTareasForm.h"
#include "scheduling/ui/Tk9TareasRMAForm.h"
#include "core/Messages.h"
#include "data/Workspace.h"
#include "service/ui/Tk9HitorialProductosForm.h"
#include "service/ui/Tk9PresupuestoRMAForm.h"
#include "queries/consultation/ui/TExistenciaInvk9Form.h"
#include "queries/consultation/ui/Tk9ConsultaRMAForm.h"
#include "reports/catalogue/ui/Tk9ReportesForm.h"

namespace k9 {

void registerWorkWindows()
{
    CommandRegistry &registry = CommandRegistry::instance();
    registry.setItemDetailHooks([](QWidget *main) { ensureKeptItemDetail(main); },
                                [](QWidget *) {
                                    Tk9ConfigCamposForm::dropCurrent();
                                    dropKeptItemDetail();
                                });
    registry.setFactory(CommandId::Recepcion, [](QWidget *parent) {
        auto *window = new Tk9RecepcionForm(keptItemDetail(), parent);
        window->setAddCustomer([](QWidget *owner) {
            QString code;
            return runCustomerWindow(owner, &code) ? code : QString();
        });
        window->setServiceInventory([](QWidget *owner) {
            Tk9ProductosRMAForm inventory(owner);
            inventory.exec();
        });
        window->setSerialSearch([](QWidget *owner, const QString &typed) {
            const SerialSearchChoice chosen = runSerialSearch(owner, typed);
            return Tk9RecepcionForm::SerialChoice{chosen.productCode, chosen.serial, chosen.fromHost, chosen.cancelled};
        });
        return window;
    });
    registry.setFactory(CommandId::Presupuesto, [](QWidget *parent) {
        auto *window = new Tk9PresupuestoRMAForm(ServiceMode::Budget, productTitle(), parent);
        window->setStockHook(runStockWindow);
        return window;
    });
    registry.setFactory(CommandId::Servicio, [](QWidget *parent) {
        auto *window = new Tk9PresupuestoRMAForm(ServiceMode::Service, productTitle(), parent);
        // "&Prog. Tareas" offers both sides; a totalized order with FC_VISUALIZARCITA shows the
        // appointments of its RMA and first product.
        window->setScheduleHook([](QWidget *owner) { runSchedule(owner, Tk9TareasRMAForm::Sides::Both); });
        window->setStockHook(runStockWindow);
        window->setTasksHook([window](const QString &rma, const TProductos &product) {
            runAppointmentsFor(window, rma, product, QString());
        });
        return window;
    });
    // The history of a serial chosen in the window (the serial search, "Busqueda de Seriales").
    registry.setFactory(CommandId::Historial, [](QWidget *parent) -> QDialog * {
        Status status = Status::ok();
        std::shared_ptr<Database> db = Database::openModuleAndData(paths().DirRMA, paths().DirDatos, &status);
        if (!db) {
            messages().error(status.message());
            return nullptr;
        }
        return new Tk9HitorialProductosForm(HistoryMode::BySerial, std::move(db), parent);
    });
    registry.setFactory(CommandId::Tareas, [](QWidget *parent) {
        return new Tk9TareasRMAForm(Tk9TareasRMAForm::Sides::Tasks, parent);
    });
    registry.setFactory(CommandId::Citas, [](QWidget *parent) {
        return new Tk9TareasRMAForm(Tk9TareasRMAForm::Sides::Appointments, parent);
    });
    registry.setFactory(CommandId::Consulta, [](QWidget *parent) { return new Tk9ConsultaRMAForm(parent); });
    registry.setFactory(CommandId::Existencia, [](QWidget *parent) { return new TExistenciaInvk9Form(parent); });
    registry.setFactory(CommandId::TitulosCorrelativos, [](QWidget *parent) { return new Tk9ConfigRMAForm(parent); });
    registry.setFactory(CommandId::ConfigArchivos, [](QWidget *parent) { return new Tk9ConfigArchivosForm(parent); });
    registry.setFactory(CommandId::ConfigFormas, [](QWidget *parent) { return new Tk9ConfigForm(parent); });
    registry.setFactory(CommandId::InventarioGS, [](QWidget *parent) { return new Tk9ProductosRMAForm(parent); });
    // The report catalogue: one window per "&Informes" command, for the kind the table names.
    for (const CommandDef &def : commandTable()) {
        if (def.mode != CommandMode::Report)
            continue;
        const auto kind = static_cast<catalogue::ReportKind>(def.reportNumber);
        registry.setFactory(def.id, [kind](QWidget *parent) -> QDialog * { return Tk9ReportesForm::create(kind, parent); });
    }
    // Created after the log-in: its searches run (and clear the options' flags) on creation.
    registry.setReminderFactory([](QWidget *parent) {
        auto *window = new Tk9AvisoTareasForm(parent);
        return ReminderWindow{window, window->pendingAppointments(), window->pendingTasks()};
    });
}

} // namespace k9
