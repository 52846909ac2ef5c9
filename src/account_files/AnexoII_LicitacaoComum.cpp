/*
 * Shared helpers of the procurement files: they read the process number and year out of a
 * procurement's process text, turn the modality text into its code and the creditor's person kind
 * into a document kind and number, and merge the rows of a loaded dataset so that each supplier
 * and key appears once. They also read the running entity's address and, per supplier, the
 * certificates of regularity, caching each supplier's certificates on the first request.
 * FundirPorFornecedor must run on a loaded dataset before its rows are written; it leaves the
 * cursor on the first row.
 */
#include "account_files/AnexoII_LicitacaoComum.h"

#include "account_files/AnexoII_OrigemLicitacao.h"

#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/base/TabelaCodigos.h"
#include "core/base/TextoData.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/EstadoGeracao.h"
#include "generation/GeraSicom.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace sicom::licitacao {

namespace {

// The town is the municipality's: the entity's own name is not a town.
SICOM_SQL(SqlEnderecoEntidade,
    "SELECT E.NOME, E.ENDERECO, E.BAIRRO, E.UF_CRC_CONT, E.CEP, E.FONE, E.CONTATO, "
    "(SELECT FIRST 1 C.CID FROM CADCLI C) AS CIDADE FROM TABEMPRESA E WHERE E.EMPRESA = ?");

// Ordered by kind and then number, so that Certidoes::De can keep the first row of each kind and
// skip the later ones.
SICOM_SQL(SqlCertidoes,
    "SELECT C.TIPOCERT_TCE, C.DOCNUMCRC, C.DATAEMICRC, C.DATAFIM FROM DESFORCRC C WHERE C.CODIF = ? "
    "ORDER BY C.TIPOCERT_TCE, C.DOCNUMCRC");

// Used where typed texts come with and without accents, so that "Pregão" and "PREGAO" compare
// alike.
QString maiusculasSemAcento(const QString& texto)
{
    return SemAcentos(texto).toUpper();
}

} // namespace

QString ExercicioLicitacao(const QString& procLic)
{
    // The year is read from the two characters after the slash: "000110/17" gives "17", so 2017;
    // when those characters are not digits the exercise is empty.
    bool ok = false;
    const int ano = procLic.mid(7, 2).trimmed().toInt(&ok);
    return ok ? QString::number(ano + 2000) : QString();
}

QString NroProcessoLicitatorio(const QString& procLic)
{
    // The first six characters are the process number: "000110/17" gives "000110".
    return procLic.left(6);
}

QString LinhaLicitacao(const QString& numLic, const QString& procLic)
{
    const QString processo = procLic.trimmed();
    // For example "licitação 15 (processo 000110/17)"; when the process text is blank, only
    // "licitação 15".
    return QStringLiteral("licitação ") + numLic.trimmed()
        + (processo.isEmpty() ? QString() : QStringLiteral(" (processo ") + processo + u')');
}

QString ProcessoOrigem(const QString& numLic, const QString& procLic)
{
    // Names the row in the log as "processo 000110/17 (código 30)"; the parts are trimmed but kept
    // even when blank.
    return QStringLiteral("processo ") + procLic.trimmed() + QStringLiteral(" (código ") + numLic.trimmed()
        + u')';
}

bool EhPregao(const QString& licit)
{
    return maiusculasSemAcento(licit).startsWith(QLatin1String("PREGAO"));
}

bool EhConvite(const QString& licit)
{
    // Compared case-sensitively with the raw text, unlike EhPregao.
    return licit.startsWith(QLatin1String("MAT / SERV - CONVITE"))
        || licit.startsWith(QLatin1String("OBRA CONVITE"));
}

QString CodModalidadeLicitacao(const QString& licit)
{
    static const CodigoDoTexto exatas[] = {
        { "MAT / SERV - CONVITE", "1" },
        { "OBRA CONVITE", "1" },
        { "MAT / SERV - TOMADA", "2" },
        { "OBRA TOMADA", "2" },
        { "MAT / SERV - CONCORRENCIA", "3" },
        { "OBRA CONCORRENCIA", "3" },
    };
    // The exact texts are tried first. The prefix tests below match the raw text as typed, with
    // its case; only the reverse-auction texts are compared after dropping accents and case.
    if (const char* codigo = ProcurarCodigo(exatas, licit))
        return QLatin1String(codigo);
    if (licit.startsWith(QLatin1String("LEIL")))
        return QStringLiteral("7");
    if (licit.startsWith(QLatin1String("DISPENSA")) || licit.startsWith(QLatin1String("INEX")))
        return QStringLiteral("0");
    // The reverse-auction texts are typed with and without their accents.
    const QString normalizado = maiusculasSemAcento(licit);
    if (normalizado == QLatin1String("PREGAO PRESENCIAL"))
        return QStringLiteral("5");
    if (normalizado == QLatin1String("PREGAO ELETRONICO"))
        return QStringLiteral("6");
    // Any text that none of the tests above matches is sent as modality 0, the same code as a
    // waiver.
    return QStringLiteral("0");
}

DocFornecedor DocumentoFornecedor(const QString& codTip, const QString& insmf, const QString& codif)
{
    // The person kind is typed "1" as often as "01": it is read as a number, as the commitment
    // files and the pre-run analysis read it.
    bool numero = false;
    const int tipoPessoa = codTip.trimmed().toInt(&numero);
    // Person kind 2 sends document kind 1 (the log calls it a CPF) and kind 1 sends document kind
    // 2 (CNPJ). Any other or unreadable kind sends kind 3 with the digits of the creditor code in
    // place of a tax number.
    if (numero && tipoPessoa == 2)
        return { QStringLiteral("1"), OnlyDigit(insmf) };
    if (numero && tipoPessoa == 1)
        return { QStringLiteral("2"), OnlyDigit(insmf) };
    return { QStringLiteral("3"), OnlyDigit(codif) };
}

namespace {

// Two quantities of one field added, a null adding nothing.
QVariant somar(const FieldDef& campo, const QVariant& a, const QVariant& b)
{
    // A null on either side adds nothing, so a null only stays when both are null.
    if (b.isNull())
        return a;
    if (a.isNull())
        return b;
    switch (campo.type) {
    case FieldType::Float:
        return a.toDouble() + b.toDouble();
    case FieldType::Integer:
        return a.toInt() + b.toInt();
    case FieldType::LargeInt:
    case FieldType::Numeric: // both scaled alike: the sum is exact
        return a.toLongLong() + b.toLongLong();
    default:
        // Any other column type cannot be added, so the merge stops with this error.
        throw DataSetError(QStringLiteral("O campo %1 não é uma quantidade.").arg(campo.name));
    }
}

// Two values of a column alike: as the values they are, without their text (a column of the
// result has one type; a null only matches a null).
bool mesmoValor(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // Values of different types never match, even when they are equal as numbers (an Int 1 and a
    // LongLong 1).
    if (a.metaType() != b.metaType())
        return false;
    switch (a.metaType().id()) {
    case QMetaType::QString:
        return *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
    case QMetaType::Int:
        return *static_cast<const int*>(a.constData()) == *static_cast<const int*>(b.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(a.constData()) == *static_cast<const qlonglong*>(b.constData());
    case QMetaType::Double: {
        // Apart as their texts are: 0 and -0 differ.
        const double x = *static_cast<const double*>(a.constData());
        const double y = *static_cast<const double*>(b.constData());
        return x == y && std::signbit(x) == std::signbit(y);
    }
    case QMetaType::QDate:
        return *static_cast<const QDate*>(a.constData()) == *static_cast<const QDate*>(b.constData());
    default:
        return a.toString() == b.toString();
    }
}

size_t hashValor(const QVariant& valor, size_t semente)
{
    // A null is hashed with a fixed tag, so that all nulls fall into one bucket, where mesmoValor
    // matches them.
    if (valor.isNull())
        return qHashMulti(semente, 0x1e);
    switch (valor.metaType().id()) {
    case QMetaType::QString:
        return qHash(*static_cast<const QString*>(valor.constData()), semente);
    case QMetaType::Int:
        return qHash(*static_cast<const int*>(valor.constData()), semente);
    case QMetaType::LongLong:
        return qHash(*static_cast<const qlonglong*>(valor.constData()), semente);
    case QMetaType::Double:
        return qHash(*static_cast<const double*>(valor.constData()), semente);
    case QMetaType::QDate:
        return qHash(*static_cast<const QDate*>(valor.constData()), semente);
    default:
        // Other types hash their text, as mesmoValor compares them.
        return qHash(valor.toString(), semente);
    }
}

// The document a creditor record writes, as the merge tells suppliers apart by it.
struct DocumentoDoCredor
{
    QVariant tipo, insmf, codif;
    QString chave; // kind and digits, or the creditor code for a record of the third kind
};

} // namespace

// Rows match when they have the same document key and the same values in `colunas`. The first row
// of each match is kept, in the order the rows are read. With chavesBase, it collects the base
// keys of the rows merged into it, separated by blanks. With a quantity, it adds each item's
// quantity once: rows with item 3 quantity 5, item 3 quantity 5 and item 4 quantity 2 keep 7.
void FundirPorFornecedor(TGeraSicom& gera, ClientDataSet& dados, const QStringList& colunas,
    const QString& itemLicitacao, const QString& quantidade, const QString& chavesBase)
{
    QVector<int> chave;
    for (const QString& coluna : colunas)
        chave << dados.FieldByName(coluna).Index();
    const int codTip = dados.FieldByName(QStringLiteral("CODTIP")).Index();
    const int insmf = dados.FieldByName(QStringLiteral("INSMF")).Index();
    const int codif = dados.FieldByName(QStringLiteral("CODIF")).Index();
    // NOME is optional: when it is missing the index is below zero and the log gives no name.
    const int nome = dados.FindField(QStringLiteral("NOME")).Index();
    const int item = quantidade.isEmpty() ? -1 : dados.FieldByName(itemLicitacao).Index();
    const int qtd = quantidade.isEmpty() ? -1 : dados.FieldByName(quantidade).Index();
    const int chaves = chavesBase.isEmpty() ? -1 : dados.FieldByName(chavesBase).Index();

    // Rows are compared by their values, hashed as they are: tens of thousands of rows, none of
    // them turned into a text. The document is worked out once per creditor record.
    std::vector<DocumentoDoCredor> credores;
    std::unordered_multimap<size_t, int> credorDoHash;
    QSet<QString> semDocumentoNomeados;
    const auto documento = [&](const ClientDataSet::Row& linha) -> const QString& {
        // The hash chains CODTIP, INSMF and CODIF. Matching entries are still compared value by
        // value, because a shared hash does not mean the same creditor.
        const size_t h = hashValor(linha[codif], hashValor(linha[insmf], hashValor(linha[codTip], 0)));
        for (auto [it, fim] = credorDoHash.equal_range(h); it != fim; ++it) {
            const DocumentoDoCredor& credor = credores[size_t(it->second)];
            if (mesmoValor(credor.codif, linha[codif]) && mesmoValor(credor.insmf, linha[insmf])
                && mesmoValor(credor.tipo, linha[codTip]))
                return credor.chave;
        }
        const DocFornecedor doc
            = DocumentoFornecedor(linha[codTip].toString(), linha[insmf].toString(), linha[codif].toString());
        // A person or company without the digits of its tax number would go out as fourteen
        // zeros: under two creditor records, as two identical lines the court cannot tell apart.
        // It is written once and named in the log.
        const bool semDocumento = doc.Numero.isEmpty() && doc.Tipo != QLatin1String("3");
        // Each creditor code is named in the log only once, however many of its rows are read.
        if (semDocumento) {
            const QString credor = linha[codif].toString();
            if (!semDocumentoNomeados.contains(credor)) {
                semDocumentoNomeados.insert(credor);
                gera.Log(gera.Estado().Arq, QStringLiteral("nroDocumento"),
                    QStringLiteral("O Fornecedor \"%1 - %2\" é pessoa %3 e não tem %4 no cadastro: o TCE "
                                   "não o distingue de outro fornecedor sem documento.")
                        .arg(credor, nome < 0 ? QString() : linha[nome].toString().trimmed(),
                            doc.Tipo == QLatin1String("1") ? QStringLiteral("física")
                                                           : QStringLiteral("jurídica"),
                            doc.Tipo == QLatin1String("1") ? QStringLiteral("CPF") : QStringLiteral("CNPJ")),
                    OndeFornecedores, gera.Estado().Seq);
            }
        }
        // The unit separator keeps the kind apart from the number. A creditor of kind 3 whose code
        // has no digits is keyed by '#' and its code. Creditors of kinds 1 and 2 without digits
        // share the key of their kind, so creditors 10 and 12, both without a CNPJ, merge into one
        // row.
        const QString chaveDoc = doc.Tipo + QLatin1Char('\x1f')
            + (doc.Numero.isEmpty() && !semDocumento ? QLatin1Char('#') + linha[codif].toString()
                                                     : doc.Numero);
        credorDoHash.emplace(h, int(credores.size()));
        credores.push_back({ linha[codTip], linha[insmf], linha[codif], chaveDoc });
        return credores.back().chave;
    };

    // Each supplier's first row, its document and, with a quantity, the items already added.
    QList<ClientDataSet::Row> linhas;
    std::vector<QString> documentoDaLinha;
    std::vector<std::vector<QVariant>> itensContados;
    std::unordered_multimap<size_t, int> linhaDoHash;
    // An item as the text compared it: a null is an empty text.
    const auto valorItem = [&](const ClientDataSet::Row& linha) {
        return linha[item].isNull() ? QVariant(QString()) : linha[item];
    };
    const auto itemContado = [](const std::vector<QVariant>& itens, const QVariant& valor) {
        return std::any_of(
            itens.begin(), itens.end(), [&](const QVariant& v) { return mesmoValor(v, valor); });
    };
    bool fundiu = false;
    const int total = dados.RecordCount();
    for (int i = 0; i < total; ++i) {
        // This reports progress every 256 rows (i = 255, 511, …).
        if ((i & 0xFF) == 0xFF)
            gera.LeituraEmAndamento();
        const ClientDataSet::Row& linha = dados.VisibleRow(i);
        const QString& doc = documento(linha);
        // The row's hash starts from its document key and chains the key columns. Every row in the
        // bucket is still compared before two rows are merged.
        size_t h = qHash(doc);
        for (int coluna : chave)
            h = hashValor(linha[coluna], h);
        int achada = -1;
        for (auto [it, fim] = linhaDoHash.equal_range(h); it != fim && achada < 0; ++it) {
            const ClientDataSet::Row& primeira = linhas[it->second];
            if (documentoDaLinha[size_t(it->second)] == doc
                && std::all_of(chave.begin(), chave.end(),
                    [&](int coluna) { return mesmoValor(primeira[coluna], linha[coluna]); }))
                achada = it->second;
        }
        if (achada < 0) {
            linhaDoHash.emplace(h, int(linhas.size()));
            linhas.append(linha);
            documentoDaLinha.push_back(doc);
            itensContados.emplace_back();
            // The first row's own item counts as already added, so a later row with the same item
            // does not add its quantity again.
            if (qtd >= 0)
                itensContados.back().push_back(valorItem(linha));
            continue;
        }
        fundiu = true;
        if (chaves >= 0) {
            ClientDataSet::Row& primeira = linhas[achada];
            // The base keys are joined with blanks, the format Leiaute::Base reads: "15.3 15.4".
            primeira[chaves] = primeira[chaves].toString() + u' ' + linha[chaves].toString();
        }
        if (qtd >= 0) {
            const QVariant valor = valorItem(linha);
            std::vector<QVariant>& itens = itensContados[size_t(achada)];
            // valorItem turns a null item into an empty text, so a null item and an empty item
            // count as the same item.
            if (!itemContado(itens, valor)) {
                itens.push_back(valor);
                ClientDataSet::Row& primeira = linhas[achada];
                primeira[qtd] = somar(dados.FieldDefs().at(qtd), primeira[qtd], linha[qtd]);
            }
        }
    }
    // The dataset is replaced only when at least two rows merged. Otherwise its rows stay as they
    // were loaded.
    if (fundiu)
        dados.SetData(dados.FieldDefs(), std::move(linhas));
    // Writing starts from the first row, whether or not the rows were merged.
    dados.First();
}

bool SemLicitacoes(ArquivoEmGeracao& arquivo)
{
    if (arquivo.Estado().vbCheckGerarLicitacao)
        return false;
    // When procurements are not to be generated, the file is closed with no records, and true
    // tells the caller to write nothing.
    arquivo.Fechar();
    return true;
}

Registro& Documento(Registro& registro, const Field& codTip, const Field& insmf, const Field& codif)
{
    const DocFornecedor doc = DocumentoFornecedor(codTip.AsString(), insmf.AsString(), codif.AsString());
    // This writes the document kind (one digit) and then the number (fourteen digits) as numeric
    // fields, in the order the records take them.
    return registro.Campo(TipoCampo::N, doc.Tipo, 1, QStringLiteral("tipoDocumento"))
        .Campo(TipoCampo::N, doc.Numero, 14, QStringLiteral("nroDocumento"));
}

QVariantList MesEntidade(const ContextoRotina& contexto)
{
    // The month comes first and the entity code second, the order of the parameters of the queries
    // that take them.
    return { contexto.Estado().Mes.toInt(), contexto.Estado().CodENTIDADE.toInt() };
}

QString Data(const Field& campo)
{
    return campo.IsNull() ? QString() : TextoData(campo.AsDate());
}

EnderecoEntidade LerEnderecoEntidade(ContextoRotina& contexto)
{
    Consulta consulta(contexto, SqlEnderecoEntidade);
    consulta.Abrir({ contexto.Estado().CodENTIDADE.toInt() });
    EnderecoEntidade endereco;
    // When the entity has no row, every part of the address stays empty.
    if (consulta.Vazia())
        return endereco;
    endereco.Nome = consulta.Coluna(QStringLiteral("NOME")).AsString();
    endereco.Logradouro = consulta.Coluna(QStringLiteral("ENDERECO")).AsString();
    endereco.Bairro = consulta.Coluna(QStringLiteral("BAIRRO")).AsString();
    // The town is taken from the first row of CADCLI, the installation's register, not from the
    // entity's row.
    endereco.Cidade = consulta.Coluna(QStringLiteral("CIDADE")).AsString();
    endereco.Uf = consulta.Coluna(QStringLiteral("UF_CRC_CONT")).AsString();
    endereco.Cep = consulta.Coluna(QStringLiteral("CEP")).AsString();
    endereco.Fone = consulta.Coluna(QStringLiteral("FONE")).AsString();
    endereco.Email = consulta.Coluna(QStringLiteral("CONTATO")).AsString();
    return endereco;
}

Certidoes::Certidoes(ContextoRotina& contexto)
    : m_consulta(std::make_unique<Consulta>(contexto, SqlCertidoes))
{
}

Certidoes::~Certidoes() = default;

Certidao Certidoes::De(int codif, const QString& tipo)
{
    // Each supplier's certificates are read once. A supplier with none is cached too, as an empty
    // table, so its query is not opened again.
    auto lidas = m_lidas.find(codif);
    if (lidas == m_lidas.end()) {
        QHash<QString, Certidao> doFornecedor;
        m_consulta->Abrir({ codif });
        const Field tipoCert = m_consulta->Coluna(QStringLiteral("TIPOCERT_TCE"));
        const Field numero = m_consulta->Coluna(QStringLiteral("DOCNUMCRC"));
        const Field emissao = m_consulta->Coluna(QStringLiteral("DATAEMICRC"));
        const Field validade = m_consulta->Coluna(QStringLiteral("DATAFIM"));
        for (; !m_consulta->Fim(); m_consulta->Proxima())
            if (!doFornecedor.contains(tipoCert.AsString()))
                doFornecedor.insert(
                    tipoCert.AsString(), { numero.AsString(), Data(emissao), Data(validade) });
        lidas = m_lidas.insert(codif, doFornecedor);
    }
    // A kind the supplier does not have gives an empty Certidao.
    return lidas->value(tipo);
}

void Certidoes::Regularidade(Registro& registro, int codif)
{
    struct Grupo
    {
        const char* tipo;
        const char* numero;
        const char* emissao;
        const char* validade;
    };
    static const Grupo grupos[] = {
        { "01", "nroCertidaoRegulINSS", "dtEmissaoCertidaoRegulINSS", "dtValidadeCertidaoRegulINSS" },
        { "02", "nroCertidaoRegulFGTS", "dtEmissaoCertidaoRegulFGTS", "dtValidadeCertidaoRegulFGTS" },
        { "03", "nroCNDT", "dtEmissaoCNDT", "dtValidadeCNDT" },
    };
    // The three groups always go out in the order INSS, FGTS, CNDT, whether or not the supplier
    // has each certificate. Each group takes 15 digits for the number and 8 characters for each
    // date.
    for (const Grupo& grupo : grupos) {
        const Certidao certidao = De(codif, QLatin1String(grupo.tipo));
        // A certificate the supplier has not shown goes as zeros and blank dates.
        registro.NumeroOuZero(certidao.Numero, 15, QLatin1String(grupo.numero))
            .Campo(TipoCampo::DSBarra, certidao.Emissao, 8, QLatin1String(grupo.emissao))
            .Campo(TipoCampo::DSBarra, certidao.Validade, 8, QLatin1String(grupo.validade));
    }
}

} // namespace sicom::licitacao
