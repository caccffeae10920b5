#pragma once

#include "controls/EForm.h"
#include "reception/ServiceInventory.h"

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QToolButton;

namespace k9 {

class BrowserRunner;
class LookupCombo;
class TMemoVorel;
class TVorelEdit;
class TVorelNumberEdit;

namespace receptionui {
class LeaveWatcher;
}

// "Inventario G&S": adds, edits, steps through and deletes the module's own service
// products. The rules live in ServiceInventory; the window shows them. Every command is a
// tool-bar button (BAnterior ... BSalir) and an item of "&Archivo", enabled together.
class Tk9ProductosRMAForm : public TEForm
{
    Q_OBJECT

public:
    // The host tables are read from `dataDir` and the module's from `rmaDir` (the
    // workspace's DirDatos and DirRMA when empty).
    explicit Tk9ProductosRMAForm(QWidget *parent = nullptr, const QString &dataDir = QString(),
                                 const QString &rmaDir = QString());
    ~Tk9ProductosRMAForm() override;

    // The display of the lookup browser (the browser window when none is given).
    void setBrowserRunner(BrowserRunner *runner) { m_runner = runner; }
    ServiceInventory &inventory() { return m_inv; }

public slots:
    void anterior();
    void siguiente();
    void cancelar();
    void busqueda();
    void incluir();
    // Edits the record of a product-combo entry; with an empty entry, the browser's choice.
    void modificar(const QString &entry = QString());
    void borrar();
    void grabar();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildWindow();
    QWidget *buildFields();
    void buildCommands();
    void setState(InventoryState state);
    void setPressed(InventoryCommand command, bool pressed);
    void setFieldsEnabled(bool enabled);
    void clearFields();
    void showProduct(const ServiceProduct &product);
    ServiceProduct typedProduct() const;
    void showMode();
    void showCount();
    void refreshCombo();
    void codeLeft();
    QString chooseInBrowser();

    ServiceInventory m_inv;
    BrowserRunner *m_runner = nullptr;
    std::unique_ptr<BrowserRunner> m_windowRunner;

    std::array<QToolButton *, kInventoryCommandCount> m_buttons{};
    std::array<QAction *, kInventoryCommandCount> m_items{};

    TVorelEdit *m_code = nullptr;
    receptionui::LeaveWatcher *m_codeWatcher = nullptr;
    LookupCombo *m_department = nullptr;
    TVorelEdit *m_description = nullptr;
    TVorelEdit *m_subcategory = nullptr;
    TMemoVorel *m_detail = nullptr;
    TVorelEdit *m_model = nullptr;
    TVorelEdit *m_brand = nullptr;
    TVorelNumberEdit *m_price = nullptr;
    QComboBox *m_products = nullptr;
    QLabel *m_modePanel = nullptr;
    QLabel *m_countPanel = nullptr;
};

} // namespace k9
