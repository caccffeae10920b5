#pragma once

#include "controls/EForm.h"
#include "reception/SerialPicker.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPushButton;
class QSplitter;

namespace k9 {

// "Producto con Serial": assigns at most one serial to a product line, taken from the
// serials the caller offers ("Seriales Disponibles": a click copies one into the typing
// field, a drag onto the assigned list assigns it with its key) or typed and included. The
// rules are SerialPicker's; the window shows them.
//
// The caller creates the window, sets the offered serials and what is assigned, shows it
// modally and reads assigned() back (run() does all of it). Every way of closing hands the
// assignment back.
class Tk9SerialesGSForm : public TEForm
{
    Q_OBJECT

public:
    // The MIME type of a drag from the offered list: the window's id and the row.
    static const QString kDragFormat;

    explicit Tk9SerialesGSForm(QWidget *parent = nullptr);

    // ---- Inputs, set before the window is shown ------------------------------------------
    void setAvailable(const QList<TSerial> &serials);
    // An empty text: nothing assigned (the key comes back as given until a serial is
    // assigned or removed).
    void setAssigned(const TSerial &assigned);

    // ---- Output -------------------------------------------------------------------------
    // The assigned serial's text (empty when none) and key (-1 when none).
    TSerial assigned() const { return m_picker.assigned(); }
    const SerialPicker &picker() const { return m_picker; }

    // Opens the window modally over `available`, starting from `assigned`, and answers the
    // assignment it closed with.
    static TSerial run(QWidget *parent, const QList<TSerial> &available, const TSerial &assigned);

public slots:
    void incluir();
    void borrar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    class OfferedList;
    class AssignedList;

    void buildWindow();
    // The offered list from the rules (emptied and filled again).
    void fillOffered();
    // The assigned list, its caption, the count and "&Borrar" from the rules.
    void refresh();
    void copyToTyping(int row);
    // A drop on the assigned list: `mime` says where it came from.
    bool acceptsDrag(const QMimeData *mime) const;
    void dropped(const QMimeData *mime);

    SerialPicker m_picker;
    QLineEdit *m_edit = nullptr;
    QListWidget *m_offered = nullptr;
    QListWidget *m_assigned = nullptr;
    QLabel *m_caption = nullptr;
    QLabel *m_count = nullptr;
    QSplitter *m_splitter = nullptr;
    QPushButton *m_incluir = nullptr;
    QPushButton *m_borrar = nullptr;
    QPushButton *m_salir = nullptr;
};

} // namespace k9
