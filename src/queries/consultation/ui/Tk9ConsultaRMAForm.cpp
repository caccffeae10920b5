#include "queries/consultation/ui/Tk9ConsultaRMAForm.h"

#include "core/Messages.h"
#include "data/Workspace.h"

namespace k9 {

Tk9ConsultaRMAForm::Tk9ConsultaRMAForm(QWidget *parent, std::shared_ptr<Database> db)
    : TEForm(parent)
    , m_db(std::move(db))
{
    setWindowTitle(QStringLiteral("Consulta Documentos"));
    if (!m_db) {
        Status status = Status::ok();
        m_db = Database::openModuleAndData(paths().DirRMA, paths().DirDatos, &status);
        if (!m_db)
            messages().error(status.message());
    }
    m_search = std::make_unique<ConsultaSearch>(m_db);
}

Tk9ConsultaRMAForm::~Tk9ConsultaRMAForm() = default;

const TDoc *Tk9ConsultaRMAForm::selectedDocument() const
{
    return nullptr;
}

int Tk9ConsultaRMAForm::selectedDocumentRow() const
{
    return -1;
}

const TProductos *Tk9ConsultaRMAForm::selectedItem() const
{
    return nullptr;
}

void Tk9ConsultaRMAForm::documentChanged(const TDoc &doc)
{
    m_search->updateDocument(selectedDocumentRow(), doc);
}

} // namespace k9
