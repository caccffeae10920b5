#pragma once

// Reading back a written .xlsx workbook: its entries unpacked with unzip (or python's
// zipfile), the first worksheet's cells with their shared strings, number formats and bold.
#include <QByteArray>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

namespace k9::test {

// One entry of a zip file, through unzip or else python's zipfile; empty when it cannot be read.
inline QByteArray zipEntry(const QString &zip, const QString &entry)
{
    QProcess p;
    if (QFileInfo::exists(QStringLiteral("/usr/bin/unzip"))) {
        p.start(QStringLiteral("/usr/bin/unzip"), {QStringLiteral("-p"), zip, entry});
    } else {
        p.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))"),
                 zip, entry});
    }
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

struct Cell
{
    QString type;  // the "t" attribute: "s" a shared string, empty a number
    QString value; // the number, or the shared string's text
    QString format; // the number format of the cell's style, empty for none
    bool bold = false;
};

// The cells of the first worksheet by reference ("A1"), with their strings and formats.
class Workbook
{
public:
    explicit Workbook(const QString &path)
    {
        readStrings(zipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
        readStyles(zipEntry(path, QStringLiteral("xl/styles.xml")));
        readSheet(zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    }

    QHash<QString, Cell> cells;
    QStringList strings;

private:
    void readStrings(const QByteArray &xml)
    {
        QXmlStreamReader r(xml);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == u"t")
                strings << r.readElementText();
        }
    }

    void readStyles(const QByteArray &xml)
    {
        // Built-in formats the workbook may use without declaring them.
        QHash<int, QString> codes{{4, QStringLiteral("#,##0.00")}};
        QXmlStreamReader r(xml);
        bool inXfs = false;
        bool inFonts = false;
        QList<bool> boldFonts;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == u"numFmt")
                codes[r.attributes().value(QLatin1String("numFmtId")).toInt()] = r.attributes().value(QLatin1String("formatCode")).toString();
            else if (r.isStartElement() && r.name() == u"fonts")
                inFonts = true;
            else if (r.isEndElement() && r.name() == u"fonts")
                inFonts = false;
            else if (inFonts && r.isStartElement() && r.name() == u"font")
                boldFonts << false;
            else if (inFonts && r.isStartElement() && r.name() == u"b")
                boldFonts.last() = true;
            else if (r.isStartElement() && r.name() == u"cellXfs")
                inXfs = true;
            else if (r.isEndElement() && r.name() == u"cellXfs")
                inXfs = false;
            else if (inXfs && r.isStartElement() && r.name() == u"xf") {
                m_formats << codes.value(r.attributes().value(QLatin1String("numFmtId")).toInt());
                m_bold << boldFonts.value(r.attributes().value(QLatin1String("fontId")).toInt());
            }
        }
    }

    void readSheet(const QByteArray &xml)
    {
        QXmlStreamReader r(xml);
        QString ref;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == u"c") {
                ref = r.attributes().value(QLatin1String("r")).toString();
                const int style = r.attributes().value(QLatin1String("s")).toInt();
                cells[ref] = Cell{r.attributes().value(QLatin1String("t")).toString(), {}, m_formats.value(style),
                                  m_bold.value(style)};
            } else if (r.isStartElement() && r.name() == u"v") {
                Cell &cell = cells[ref];
                cell.value = r.readElementText();
                if (cell.type == u"s")
                    cell.value = strings.value(cell.value.toInt());
            }
        }
    }

    QStringList m_formats;
    QList<bool> m_bold;
};

} // namespace k9::test
