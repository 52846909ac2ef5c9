#pragma once

// The court's standard funding-source table (FONTEREC_PADRAO) for one year and the state MS:
// grupos, especificações and detalhamentos of the funding-source code, and the funding sources
// under which each revenue nature may be collected.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <stdexcept>

namespace sicom {

// A source row of the table that cannot be read (bad nature row, unreadable data file).
class FonteRecPadraoError : public std::runtime_error
{
public:
    explicit FonteRecPadraoError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// One row of FONTEREC_PADRAO as the builder writes it; unused columns are empty texts, never null.
struct LinhaFontePadrao
{
    QString ano;
    QString uf;
    QString fonInduso;
    QString fonGrupo;
    QString fonCodigo;
    QString vinGrupo;
    QString vinCodigo;
    QString naturezaRec;
    QString descricao;

    // The values in the column order of the INSERT.
    QVariantList Valores() const;
    bool operator==(const LinhaFontePadrao&) const = default;
};

class TClasseFonteRecPadrao
{
public:
    static constexpr const char* UF = "MS";
    static constexpr const char* ArquivoNaturezasPadrao = ":/sicom/fontes_padrao_ms.txt";

    TClasseFonteRecPadrao();

    // Deletes the year's MS rows of FONTEREC_PADRAO and inserts the standard rows again, in one
    // transaction on the shared connection: an error (raised to the caller) leaves the table as
    // it was. Every source row is read and checked before the table is touched.
    void FontePadraoMS(const QString& ano);

    // Every row in insertion order: grupos, especificações, detalhamentos, revenue natures.
    QList<LinhaFontePadrao> Linhas(const QString& ano) const;

    // The source lists in their text form.
    static QStringList Grupos(); // "1 Recursos do Tesouro - ..."
    static QStringList Especificacoes(); // "00 Recursos Ordinários"
    static QStringList Detalhamentos(); // "000 Recursos que não se enquadram ..."
    // Revenue-nature rows in insertion order: category 1, 7, 2, 8, then 9.
    QStringList NaturezasReceita() const;
    // Append the nature rows of category 7 and 8 to a list being built.
    void AdicionarCat7(QStringList& naturezas) const;
    void AdicionarCat8(QStringList& naturezas) const;

    // Rows from the text forms.
    static LinhaFontePadrao LinhaGrupo(const QString& ano, const QString& texto);
    static LinhaFontePadrao LinhaEspecificacao(const QString& ano, const QString& texto);
    static LinhaFontePadrao LinhaDetalhamento(const QString& ano, const QString& texto);
    // Raises FonteRecPadraoError when the text is not a nature row.
    static LinhaFontePadrao LinhaNatureza(const QString& ano, const QString& texto);

    static QString Peganumero(const QString& texto); // the digits 0 to 9 of the text

    // The data file of the nature rows (the program's resource unless set; tests).
    void DefinirArquivoNaturezas(const QString& caminho);

private:
    QStringList NaturezasDaCategoria(QChar categoria) const;
    const QStringList& NaturezasDoArquivo() const;

    QString m_arquivoNaturezas;
    mutable std::optional<QStringList> m_naturezas; // the file's rows, read once
};

} // namespace sicom
