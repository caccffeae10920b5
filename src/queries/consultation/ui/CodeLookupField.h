#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <utility>

class QLabel;
class QPushButton;

namespace k9 {

class BrowserRunner;
class TVorelEdit;

namespace receptionui {
class LeaveWatcher;
}

// Where a code field finds its codes.
struct CodeLookup
{
    CodeLookup(QString tableName, bool inModuleDir, int listKind, QString browserCaption, QString descField,
               QString index = {}, QString condition = {}, QVariantList values = {})
        : table(std::move(tableName)), moduleDir(inModuleDir), kind(listKind), caption(std::move(browserCaption)),
          nameField(std::move(descField)), indexName(std::move(index)), filter(std::move(condition)),
          filterValues(std::move(values))
    {
    }

    QString table;
    bool moduleDir;            // the module directory's table, else the company data directory's
    int kind;                  // the browser's list kind
    QString caption;           // the browser's caption
    QString nameField;         // the field shown beside the code
    QString indexName;         // the index the code is found by ("" the primary one)
    QString filter;            // the rows offered and accepted: a condition with "?" ("" all)
    QVariantList filterValues; // its values, bound in order
};

// A code field of a filter dialog: its caption, the edit, the lookup button and the name of
// the code beside it ("..." when there is none). The button shows the browser; leaving the
// edited field checks the typed code in its table, and a code not found is refused and
// emptied. The widgets are children of `parent`; the dialog places them.
class CodeLookupField : public QObject
{
    Q_OBJECT

public:
    // `fieldName` names the edit ("EFCliente"); the button, the name and the caption are named
    // after it ("AtachBCliente", "LDescCliente", "LCliente"). `runner` gives the browser.
    CodeLookupField(const QString &fieldName, const QString &caption, int maxLength, CodeLookup lookup,
                    std::function<BrowserRunner &()> runner, QWidget *parent);
    ~CodeLookupField() override;

    TVorelEdit *field() const { return m_field; }
    QPushButton *button() const { return m_button; }
    QLabel *name() const { return m_name; }
    QLabel *caption() const { return m_caption; }
    CodeLookup &lookup() { return m_lookup; }

    // The code held (trimmed) and the name beside it (empty for none).
    QString code() const;
    QString nameText() const;
    // Shows `code` with `name` beside it ("..." when either is empty).
    void set(const QString &code, const QString &name);
    void clear() { set(QString(), QString()); }
    // The caption, edit, button and name together.
    void setVisible(bool visible);

    // From the button the browser; from the field being left the typed code checked.
    void lookUp(bool fromButton);

signals:
    // The user took a code (from the browser, or typed and found).
    void chosen();

private:
    TVorelEdit *m_field = nullptr;
    QPushButton *m_button = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_caption = nullptr;
    receptionui::LeaveWatcher *m_watcher = nullptr;
    CodeLookup m_lookup;
    std::function<BrowserRunner &()> m_runner;
};

} // namespace k9
