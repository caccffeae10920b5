#pragma once

#include "reports/ReportBands.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

// Rows read now and made into texts as the layout prints them: each row's texts are kept as
// the engine gave them, UTF-8 one after another in one block, beside the row's other values
// (`Rest`). Reading ten thousand rows then costs copies of their bytes instead of a string
// per column per row, and the rows take half the memory.

namespace k9::catalogue {

template<typename Row, typename Rest, std::size_t N>
class PackedRows : public reports::RowCursor<Row>
{
public:
    // The row's text fields, in the order append() is given their texts, and what puts the
    // other values into a row.
    using Fields = std::array<QString Row::*, N>;
    using Apply = void (*)(Row &, const Rest &);
    PackedRows(Fields fields, Apply apply) : m_fields(fields), m_apply(apply) {}

    // A row: its other values and its texts' UTF-8 (a null view for NULL, read as empty).
    void append(const Rest &rest, const std::array<QByteArrayView, N> &texts)
    {
        for (const QByteArrayView text : texts) {
            const std::size_t at = m_bytes.size();
            m_bytes.resize(at + std::size_t(text.size()));
            if (!text.isEmpty())
                std::memcpy(m_bytes.data() + at, text.data(), std::size_t(text.size()));
            m_ends.push_back(m_bytes.size());
        }
        m_rests.push_back(rest);
    }

    qsizetype count() const override { return qsizetype(m_rests.size()); }
    bool next(Row &row) override
    {
        if (m_at >= m_rests.size())
            return false;
        row = Row{};
        m_apply(row, m_rests[m_at]);
        const std::size_t first = m_at * N;
        std::size_t start = first == 0 ? 0 : m_ends[first - 1];
        for (std::size_t i = 0; i < N; ++i) {
            const std::size_t end = m_ends[first + i];
            row.*m_fields[i] = QString::fromUtf8(m_bytes.data() + start, qsizetype(end - start));
            start = end;
        }
        ++m_at;
        return true;
    }

private:
    Fields m_fields;
    Apply m_apply;
    std::vector<char> m_bytes;
    std::vector<std::size_t> m_ends; // where each text ends in m_bytes, N per row
    std::vector<Rest> m_rests;
    std::size_t m_at = 0;
};

} // namespace k9::catalogue
