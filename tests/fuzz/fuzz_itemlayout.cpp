// The item form's layout file: any bytes are read; what is written back must read back to the
// same sections and values; every component read is saved again as the form designer saves it,
// and its numbers, texts and lists must read back from that save unchanged.
#include "FuzzInput.h"

#include "reception/LayoutFile.h"

#include <cstdio>
#include <cstdlib>

namespace {

using k9::LayoutFile;
using k9::LayoutSection;

void check(bool ok, const char *what)
{
    if (!ok) {
        fprintf(stderr, "failed: %s\n", what);
        abort();
    }
}

bool sameSections(const LayoutFile &a, const LayoutFile &b)
{
    if (a.sections().size() != b.sections().size())
        return false;
    for (qsizetype i = 0; i < a.sections().size(); ++i) {
        const LayoutSection &x = a.sections()[i];
        const LayoutSection &y = b.sections()[i];
        if (x.name != y.name || x.values != y.values)
            return false;
    }
    return true;
}

// A text as the save writes it: on one line.
QString oneLine(QString text)
{
    return text.replace(u'\r', u' ');
}

QStringList oneLine(QStringList lines)
{
    for (QString &line : lines)
        line = oneLine(line);
    return lines;
}

// The components of the file, with every saved property that reads.
QList<k9::SavedComponent> components(const LayoutFile &file)
{
    QList<k9::SavedComponent> out;
    for (const LayoutSection &s : file.sections()) {
        if (k9::isSkippedOnCreate(s.name))
            continue;
        k9::SavedComponent c{s.name, s.value(QStringLiteral("ClassName")), s.value(QStringLiteral("Parent")), {}};
        for (const QString &property : k9::savedProperties()) {
            if (property == u"Items") {
                const QStringList lines = file.list(s.name, property);
                if (!lines.isEmpty())
                    c.properties.append({property, lines});
            } else if (k9::isTextProperty(property)) {
                if (const auto text = file.string(s.name, property))
                    c.properties.append({property, *text});
            } else if (const auto n = file.number(s.name, property)) {
                c.properties.append({property, *n});
            }
        }
        out.append(c);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LayoutFile read = LayoutFile::parse(k9fuzz::bytes(data, size));
    const QByteArray text = read.text();
    const LayoutFile again = LayoutFile::parse(text);
    check(sameSections(read, again), "written text reads back the same sections");
    check(again.text() == text, "written text writes the same text again");

    const QList<k9::SavedComponent> saved = components(read);
    const LayoutFile save = LayoutFile::fromComponents(saved, QSize(read.formWidth().value_or(0),
                                                                    read.formHeight().value_or(0)));
    const LayoutFile reread = LayoutFile::parse(save.text());
    check(sameSections(save, reread), "the save reads back the same sections");
    for (const k9::SavedComponent &c : saved) {
        if (k9::isNeverSaved(c.name))
            continue;
        const LayoutSection *section = reread.section(c.name);
        check(section != nullptr && section->value(QStringLiteral("ClassName")) == c.className,
              "a saved component keeps its section and class");
        for (const auto &[property, value] : c.properties) {
            if (property == u"Items")
                check(reread.list(c.name, property) == oneLine(value.toStringList()), "a saved list reads back");
            else if (k9::isTextProperty(property))
                check(reread.string(c.name, property) == oneLine(value.toString()), "a saved text reads back");
            else
                check(reread.number(c.name, property) == value.toInt(), "a saved number reads back");
        }
    }
    return 0;
}
