#pragma once

// What the procurement files share: the process number and year, the modality codes, the
// supplier's document, the entity's address block and the supplier's certificates; and the
// pieces of SQL text of the procurements ratified in the month and of their items.

#include "core/data/ClientDataSet.h"

#include <QHash>
#include <QString>
#include <QVariantList>

#include <memory>

// A procurement of the month: of the entity, closed ('3') and ratified in the run's month of the
// year being kept. Binds the month and the entity, in that order.
#define SICOM_LIC_HOMOLOGADA                                                                                 \
    " UPPER(TRIM(L.COMP)) = '3' AND L.DTHOM IS NOT NULL AND EXTRACT(MONTH FROM L.DTHOM) = ? "                \
    "AND EXTRACT(YEAR FROM L.DTHOM) = (SELECT FIRST 1 CAST(X.MEXER AS INTEGER) "                             \
    "FROM CADCLI X) "                                                                                        \
    "AND L.EMPRESA = ? "

// ... that has a final result awarded.
#define SICOM_LIC_ADJUDICADA                                                                                 \
    " EXISTS (SELECT 1 FROM CADPRO_FINAL G WHERE G.NUMLIC = L.NUMLIC AND UPPER(TRIM(G.SUBEM)) = '1') "

// Every final-result row with the proposal of its last session, the procurement's item, the
// stock product and the unit of measure (aliases F, P, I, E, U: usable inside a query on CADLIC L).
#define SICOM_LIC_CADEIA_PRODUTOS                                                                            \
    " FROM CADPRO_FINAL F JOIN CADPRO_PROPOSTA P ON P.NUMLIC = F.NUMLIC AND P.SESSAO = F.ULT_SESSAO "        \
    "AND P.CODIF = F.CODIF AND P.ITEMP = F.ITEMP JOIN CADPROLIC I ON I.NUMLIC = P.NUMLIC AND I.ITEM = "      \
    "P.ITEM "                                                                                                \
    "JOIN CADEST E ON E.CADPRO = I.CADPRO JOIN CADUNIMEDIDA U ON U.SIGLA = E.UNID1 "
// ... with the procurement (C, L).
#define SICOM_LIC_CADEIA_ITENS                                                                               \
    SICOM_LIC_CADEIA_PRODUTOS                                                                                \
    "JOIN CADLICITACAO C ON C.NUMLIC = F.NUMLIC JOIN CADLIC L ON L.NUMLIC = F.NUMLIC "

// Characters 5-8 of the proposal's lot text, "1" when the proposal has no lot.
#define SICOM_LIC_LOTE " COALESCE(SUBSTRING(P.LOTELIC FROM 5 FOR 4), '1') "
// The item number: the item group's when items are numbered by group, else the final row's.
#define SICOM_LIC_ITEM_AGRUPADO " I.ITEM_AG "
#define SICOM_LIC_ITEM_PROPOSTA " F.ITEMP "

// The keys of the base rows a record of the procurement files sends, as the file's
// reconciliation reads them: a final-result row's ("15.1042.1": procurement, creditor, item of
// the proposal) and, for a record that adds rows up, the list of their keys, blank-separated.
#define SICOM_LIC_CHAVE_FINAL                                                                                \
    " CAST(F.NUMLIC AS VARCHAR(12)) || '.' || CAST(F.CODIF AS VARCHAR(12)) || '.' || CAST(F.ITEMP AS "       \
    "VARCHAR(12)) "
#define SICOM_LIC_LISTA_CHAVES(chave) " CAST(LIST(DISTINCT " chave ", ' ') AS VARCHAR(8000)) "
// ... the items of price surveys a record adds up, of a query's T.NUMORC and T.ITEMORC.
#define SICOM_LIC_CHAVES_PESQUISA SICOM_LIC_LISTA_CHAVES("T.NUMORC || '.' || CAST(T.ITEMORC AS VARCHAR(12))")

// The first publication of the procurement.
#define SICOM_LIC_PUBLICACAO(coluna)                                                                         \
    " (SELECT FIRST 1 " coluna " FROM PUBLICLIC B WHERE B.NUMLIC = L.NUMLIC ORDER BY B.CODPUBL) "

namespace sicom {

class ArquivoEmGeracao;
class Consulta;
class ContextoRotina;
class Registro;
class TGeraSicom;

namespace licitacao {

// Characters 8-9 of the procurement's process text plus 2000 ("000012/17" -> "2017"); empty
// when the text has no year there.
QString ExercicioLicitacao(const QString& procLic);
// Characters 1-6 of the process text.
QString NroProcessoLicitatorio(const QString& procLic);
// The procurement as a log entry names it: its number and process text ("licitação 15 (processo
// 000012/17)"), the process left out when blank.
QString LinhaLicitacao(const QString& numLic, const QString& procLic);
// A procurement as the publications window finds it: "processo 000110/17 (código 30)".
QString ProcessoOrigem(const QString& numLic, const QString& procLic);

// The court's modality code of a tender notice (1 invitation, 2 price taking, 3 competition,
// 5 and 6 reverse auction in person and online, 7 auction, 0 waivers and anything else).
QString CodModalidadeLicitacao(const QString& licit);
// True for the reverse-auction modalities, spelled with or without accents.
bool EhPregao(const QString& licit);
// True for the invitation modalities, whose invited suppliers are counted.
bool EhConvite(const QString& licit);

// The supplier's document, from the creditor's person kind (DESFOR.CODTIP) read as a number:
// kind 1 for a person (2, a CPF), 2 for a company (1, a CNPJ), each with the digits of its tax
// number; 3 otherwise, with the creditor code in place of a document.
struct DocFornecedor
{
    QString Tipo;
    QString Numero;
};
DocFornecedor DocumentoFornecedor(const QString& codTip, const QString& insmf, const QString& codif);

// The rows of one supplier as one row. Rows that agree on `colunas` and on the document they
// write (kind and digits of the tax number, from their CODTIP, INSMF and CODIF) become the first
// of them, in its place: two creditor records of one tax number are one supplier, however the
// number is typed. A person or company (kind 1 or 2) without digits in its tax number is named
// in the log, and its rows are one supplier with every other such record, as the court would
// read them; a creditor of the third kind is told apart by its creditor code. With `quantidade`, the row's
// quantity adds each procurement item (column `itemLicitacao`) once, so an item won under two records of one
// supplier counts its quantity once, as its value does. Leaves the cursor on the first row. Some tens of
// thousands of rows in a large city: the window is let repaint (and "Fechar" honoured) as it goes, as while
// reading.
// With `chavesBase`, the kept row's column of that name lists the base keys of every row merged
// into it (blank-separated), so that the record reports each row it sends.
void FundirPorFornecedor(TGeraSicom& gera, ClientDataSet& dados, const QStringList& colunas,
    const QString& itemLicitacao = QString(), const QString& quantidade = QString(),
    const QString& chavesBase = QString());

// Closes the file with only its trailer when the procurement option is off.
bool SemLicitacoes(ArquivoEmGeracao& arquivo);

// The supplier's document kind and number appended to a record.
Registro& Documento(Registro& registro, const Field& codTip, const Field& insmf, const Field& codif);

// The values the ratified-set filter binds: the run's month and entity.
QVariantList MesEntidade(const ContextoRotina& contexto);

// A date column as the formatter takes it (dd/MM/yyyy, empty when null).
QString Data(const Field& campo);

// The run's entity as the address block of a record gives it.
struct EnderecoEntidade
{
    QString Nome; // the entity's name
    QString Logradouro, Bairro, Cidade, Uf, Cep, Fone, Email;
};
EnderecoEntidade LerEnderecoEntidade(ContextoRotina& contexto);

// A supplier's certificate of one kind: the first by number.
struct Certidao
{
    QString Numero, Emissao, Validade;
};

// Reads a supplier's certificates once and keeps them for the rows that name the supplier again.
class Certidoes
{
public:
    explicit Certidoes(ContextoRotina& contexto);
    ~Certidoes();
    // Kind '01' INSS, '02' FGTS, '03' CNDT, '04' CVM registration, '05' registration.
    Certidao De(int codif, const QString& tipo);
    // The INSS, FGTS and CNDT groups (number, issue date, validity) appended to a record.
    void Regularidade(Registro& registro, int codif);

private:
    std::unique_ptr<Consulta> m_consulta;
    QHash<int, QHash<QString, Certidao>> m_lidas;
};

} // namespace licitacao

} // namespace sicom
