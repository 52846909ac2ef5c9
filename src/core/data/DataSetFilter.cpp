/*
 * Turns a filter expression into a predicate over dataset rows by recursive descent, reading one
 * token ahead. Advance cuts the text into names, quoted strings, numbers, operators and
 * parentheses. ParseOr, ParseAnd and ParseTerm nest so that "not" and parentheses bind tightest,
 * then "and", then "or", and each level wraps its operands in a new closure. Field names are
 * resolved to indexes and literals are converted once, at parse time, so the returned function
 * only indexes the row and compares.
 */
#include "core/data/DataSetFilter.h"

#include "core/data/DataSetInternal.h"

#include <QRegularExpression>

namespace sicom::detail {

namespace {

// One lexical unit; End marks the end of the text and is also the state before the first Advance.
struct FilterToken
{
    enum Kind { Name, String, Number, Operator, LeftParen, RightParen, End } kind = End;
    QString text;
};

// Lives only for one ParseFilter call; the closures it returns capture values, not the parser.
class FilterParser
{
public:
    FilterParser(const QString& text, const ClientDataSet& dataSet, bool caseInsensitive)
        : m_text(text)
        , m_dataSet(dataSet)
        , m_caseInsensitive(caseInsensitive)
    {
        // Loads the first token so that every Parse* method can look at m_token without advancing
        // first.
        Advance();
    }

    ClientDataSet::FilterFunction Parse()
    {
        auto expression = ParseOr();
        // Stops text left over after a complete expression, such as "A = 1 )", from being silently
        // ignored.
        if (m_token.kind != FilterToken::End)
            Fail();
        return expression;
    }

private:
    [[noreturn]] void Fail() const { throw DataSetError(QStringLiteral("Filtro inválido: %1").arg(m_text)); }

    // Skips blanks and reads one token into m_token, leaving m_pos just past it; at the end of the
    // text the token stays End.
    void Advance()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
        m_token = {};
        if (m_pos >= m_text.size())
            return;
        const QChar c = m_text[m_pos];
        // A quote doubled inside a string is one quote: 'D''Ávila' reads as D'Ávila. A string
        // without its closing quote fails.
        if (c == u'\'') {
            QString value;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size())
                    Fail();
                if (m_text[m_pos] == u'\'') {
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'\'') {
                        value += u'\'';
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                value += m_text[m_pos++];
            }
            m_token = { FilterToken::String, value };
        } else if (c == u'(' || c == u')') {
            m_token = { c == u'(' ? FilterToken::LeftParen : FilterToken::RightParen, QString(c) };
            ++m_pos;
        } else if (c == u'=' || c == u'<' || c == u'>') {
            QString op(c);
            ++m_pos;
            // Reads a second character only for "<=", ">=", "<>" or a doubled "=", so "<" followed
            // by a space stays "<".
            if (m_pos < m_text.size() && (m_text[m_pos] == u'=' || (c == u'<' && m_text[m_pos] == u'>')))
                op += m_text[m_pos++];
            m_token = { FilterToken::Operator, op };
        } else if (c.isDigit() || c == u'-' || c == u'.') {
            const int start = m_pos++;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.'))
                ++m_pos;
            m_token = { FilterToken::Number, m_text.mid(start, m_pos - start) };
        } else if (c.isLetter() || c == u'_' || c == u'[' || c == u'"') {
            const bool bracket = c == u'[' || c == u'"';
            const QChar close = c == u'[' ? u']' : u'"';
            const int start = bracket ? ++m_pos : m_pos;
            while (m_pos < m_text.size()
                && (bracket ? m_text[m_pos] != close
                            : (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'
                                || m_text[m_pos] == u'$')))
                ++m_pos;
            m_token = { FilterToken::Name, m_text.mid(start, m_pos - start) };
            // Steps over the closing ] or " so that it is not read as the next token.
            if (bracket)
                ++m_pos;
        } else {
            Fail();
        }
    }

    // Keywords are Name tokens compared without case, so AND, And and and are the same.
    bool IsKeyword(const char* word) const
    {
        return m_token.kind == FilterToken::Name
            && m_token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    // Chains are built from the left: "a=1 or b=2 or c=3" becomes ((a or b) or c), and each side
    // is a whole ParseAnd, so and binds tighter than or.
    ClientDataSet::FilterFunction ParseOr()
    {
        auto left = ParseAnd();
        while (IsKeyword("or")) {
            Advance();
            auto right = ParseAnd();
            // || stops at the first true side, so right is not evaluated for that row.
            left = [left, right](const ClientDataSet& ds, const ClientDataSet::Row& row) {
                return left(ds, row) || right(ds, row);
            };
        }
        return left;
    }

    ClientDataSet::FilterFunction ParseAnd()
    {
        auto left = ParseTerm();
        while (IsKeyword("and")) {
            Advance();
            auto right = ParseTerm();
            left = [left, right](const ClientDataSet& ds, const ClientDataSet::Row& row) {
                return left(ds, row) && right(ds, row);
            };
        }
        return left;
    }

    // Handles one operand: "not" applied to a term (recursive, so "not not" works), a
    // parenthesised full expression, or Field followed by an operator, "like" or "is [not] null".
    ClientDataSet::FilterFunction ParseTerm()
    {
        if (IsKeyword("not")) {
            Advance();
            auto inner = ParseTerm();
            return
                [inner](const ClientDataSet& ds, const ClientDataSet::Row& row) { return !inner(ds, row); };
        }
        if (m_token.kind == FilterToken::LeftParen) {
            Advance();
            auto inner = ParseOr();
            if (m_token.kind != FilterToken::RightParen)
                Fail();
            Advance();
            return inner;
        }
        if (m_token.kind != FilterToken::Name)
            Fail();
        // The field must be named first; a literal on the left fails at the Name check above.
        const int field = m_dataSet.FieldIndex(m_token.text);
        if (field < 0)
            throw DataSetError(QStringLiteral("Campo '%1' não encontrado no filtro.").arg(m_token.text),
                DataSetError::Kind::FieldNotFound, m_dataSet.Name(), m_token.text);
        Advance();
        QString op;
        if (m_token.kind == FilterToken::Operator)
            op = m_token.text;
        else if (IsKeyword("like"))
            op = QStringLiteral("LIKE");
        else if (IsKeyword("is")) {
            Advance();
            bool negate = false;
            if (IsKeyword("not")) {
                negate = true;
                Advance();
            }
            if (!IsKeyword("null"))
                Fail();
            Advance();
            // "is null" tests the stored value alone, so it needs no literal and no conversion.
            return [field, negate](const ClientDataSet&, const ClientDataSet::Row& row) {
                const bool isNull = row[field].isNull();
                return negate ? !isNull : isNull;
            };
        } else
            Fail();
        Advance();
        // The right side must be a quoted string or a number; another field name is not accepted.
        if (m_token.kind != FilterToken::String && m_token.kind != FilterToken::Number)
            Fail();
        const FieldDef def = m_dataSet.FieldDefs()[field];
        const QString literal = m_token.text;
        Advance();
        const bool caseInsensitive = m_caseInsensitive;
        // LIKE becomes an anchored regular expression: % matches any run, _ one character, and
        // everything else is escaped, so 'AB%' becomes ^AB.*$ and matches only values that begin
        // with AB.
        if (op == QLatin1String("LIKE")) {
            QString pattern;
            for (const QChar c : literal) {
                if (c == u'%')
                    pattern += QStringLiteral(".*");
                else if (c == u'_')
                    pattern += u'.';
                else
                    pattern += QRegularExpression::escape(QString(c));
            }
            QRegularExpression regex(QStringLiteral("^") + pattern + QStringLiteral("$"),
                caseInsensitive ? QRegularExpression::CaseInsensitiveOption
                                : QRegularExpression::NoPatternOption);
            return [field, regex](const ClientDataSet&, const ClientDataSet::Row& row) {
                return regex.match(row[field].toString()).hasMatch();
            };
        }
        QVariant value;
        // Text fields keep the literal as written, and other types convert it once. A literal the
        // type cannot take is handled by ConvertTo while parsing, not later for each row.
        if (isTextType(def.type))
            value = literal;
        else
            value = ClientDataSet::ConvertTo(def, literal);
        const FieldType type = def.type;
        return
            [field, value, op, type, caseInsensitive](const ClientDataSet&, const ClientDataSet::Row& row) {
                // A null value fails every comparison, "<>" included; only "is null" matches it.
                if (row[field].isNull())
                    return false;
                QVariant left = row[field];
                if (type == FieldType::String && !caseInsensitive) {
                    // Fixed-width CHAR values carry trailing blanks the user never typed.
                    QString text = left.toString();
                    while (text.endsWith(u' '))
                        text.chop(1);
                    left = text;
                }
                // Every operator reads the one ordering compareValues gives; an op not matched
                // above falls through to the last line and is treated as ">=".
                const int c = compareValues(left, value, type, caseInsensitive);
                if (op == QLatin1String("="))
                    return c == 0;
                if (op == QLatin1String("<>"))
                    return c != 0;
                if (op == QLatin1String("<"))
                    return c < 0;
                if (op == QLatin1String(">"))
                    return c > 0;
                if (op == QLatin1String("<="))
                    return c <= 0;
                return c >= 0;
            };
    }

    QString m_text;
    const ClientDataSet& m_dataSet;
    bool m_caseInsensitive;
    int m_pos = 0;
    FilterToken m_token;
};

} // namespace

// The parser is a temporary; only the closure it builds survives the call.
ClientDataSet::FilterFunction ParseFilter(
    const QString& expression, const ClientDataSet& dataSet, bool caseInsensitive)
{
    return FilterParser(expression, dataSet, caseInsensitive).Parse();
}

} // namespace sicom::detail
