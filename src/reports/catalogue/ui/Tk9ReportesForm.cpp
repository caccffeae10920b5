#include "reports/catalogue/ui/Tk9ReportesForm.h"

#include "data/Workspace.h"

namespace k9 {

Tk9ReportesForm *Tk9ReportesForm::create(catalogue::ReportKind kind, QWidget *parent)
{
    Status status = Status::ok();
    std::shared_ptr<Database> db = Database::openModuleAndData(paths().DirRMA, paths().DirDatos, &status);
    if (!db) {
        messages().error(status.message());
        return nullptr;
    }
    return new Tk9ReportesForm(kind, std::move(db), parent);
}

Tk9ReportesForm::Tk9ReportesForm(catalogue::ReportKind kind, std::shared_ptr<Database> db, QWidget *parent)
    : TEForm(parent), m_kind(kind), m_db(std::move(db))
{
}

Tk9ReportesForm::~Tk9ReportesForm() = default;

catalogue::CatalogueRequest Tk9ReportesForm::request() const
{
    return {m_kind, m_filters, catalogue::CatalogueOptions::startingOn(QDate::currentDate())};
}

void Tk9ReportesForm::preliminar() {}
void Tk9ReportesForm::impresora() {}
void Tk9ReportesForm::filtrar() {}
void Tk9ReportesForm::exportar() {}
void Tk9ReportesForm::salir()
{
    close();
}

} // namespace k9
