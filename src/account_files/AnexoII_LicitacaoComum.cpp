#include "account_files/AnexoII_LicitacaoComum.h"

#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/base/TabelaCodigos.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/EstadoGeracao.h"
#include "generation/GeraSicom.h"

#include <QSet>

namespace sicom::licitacao {

namespace {

// The town is the municipality's: the entity's own name is not a town.
SICOM_SQL(SqlEnderecoEntidade,
    "SELECT E.NOME, E.ENDERECO, E.BAIRRO, E.UF_CRC_CONT, E.CEP, E.FONE, E.CONTATO, "
    "(SELECT FIRST 1 C.CID FROM CADCLI C) AS CIDADE FROM TABEMPRESA E WHERE E.EMPRESA = ?");

SICOM_SQL(SqlCertidoes,
    "SELECT C.TIPOCERT_TCE, C.DOCNUMCRC, C.DATAEMICRC, C.DATAFIM FROM DESFORCRC C WHERE C.CODIF = ? "
    "ORDER BY C.TIPOCERT_TCE, C.DOCNUMCRC");

QString maiusculasSemAcento(const QString& texto)
{
    return SemAcentos(texto).toUpper();
}

} // namespace

QString ExercicioLicitacao(const QString& procLic)
{
    bool ok = false;
    const int ano = procLic.mid(7, 2).trimmed().toInt(&ok);
    return ok ? QString::number(ano + 2000) : QString();
}

QString NroProcessoLicitatorio(const QString& procLic)
{
    return procLic.left(6);
}

bool EhPregao(const QString& licit)
{
    return maiusculasSemAcento(licit).startsWith(QLatin1String("PREGAO"));
}

bool EhConvite(const QString& licit)
{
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
    return QStringLiteral("0");
}

DocFornecedor DocumentoFornecedor(const QString& codTip, const QString& insmf, const QString& codif)
{
    // The person kind is typed "1" as often as "01": it is read as a number, as the commitment
    // files and the pre-run analysis read it.
    bool numero = false;
    const int tipoPessoa = codTip.trimmed().toInt(&numero);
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
        throw DataSetError(QStringLiteral("O campo %1 não é uma quantidade.").arg(campo.name));
    }
}

} // namespace

void FundirPorFornecedor(TGeraSicom& gera, ClientDataSet& dados, const QStringList& colunas,
    const QString& itemLicitacao, const QString& quantidade)
{
    QVector<int> chave;
    for (const QString& coluna : colunas)
        chave << dados.FieldByName(coluna).Index();
    const int codTip = dados.FieldByName(QStringLiteral("CODTIP")).Index();
    const int insmf = dados.FieldByName(QStringLiteral("INSMF")).Index();
    const int codif = dados.FieldByName(QStringLiteral("CODIF")).Index();
    const int nome = dados.FindField(QStringLiteral("NOME")).Index();
    const int item = quantidade.isEmpty() ? -1 : dados.FieldByName(itemLicitacao).Index();
    const int qtd = quantidade.isEmpty() ? -1 : dados.FieldByName(quantidade).Index();

    QList<ClientDataSet::Row> linhas;
    QHash<QString, int> linhaDoFornecedor;
    QHash<QString, QSet<QString>> itensContados;
    QSet<QString> semDocumentoNomeados;
    bool fundiu = false;
    const int total = dados.RecordCount();
    for (int i = 0; i < total; ++i) {
        if ((i & 0xFF) == 0xFF)
            gera.LeituraEmAndamento();
        const ClientDataSet::Row& linha = dados.VisibleRow(i);
        const DocFornecedor doc
            = DocumentoFornecedor(linha[codTip].toString(), linha[insmf].toString(), linha[codif].toString());
        // A person or company without the digits of its tax number would go out as fourteen
        // zeros: under two creditor records, as two identical lines the court cannot tell apart.
        // It is written once and named in the log.
        const bool semDocumento = doc.Numero.isEmpty() && doc.Tipo != QLatin1String("3");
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
                    QStringLiteral("Contas > Cadastros Auxiliares > Fornecedores"), gera.Estado().Seq);
            }
        }
        QString texto = doc.Tipo + QLatin1Char('\x1f')
            + (doc.Numero.isEmpty() && !semDocumento ? QLatin1Char('#') + linha[codif].toString()
                                                     : doc.Numero);
        for (int coluna : chave)
            texto += QLatin1Char('\x1f')
                + (linha[coluna].isNull() ? QStringLiteral("\x1e") : linha[coluna].toString());
        const QString itemDaLinha = item < 0 ? QString() : linha[item].toString();
        const auto achada = linhaDoFornecedor.constFind(texto);
        if (achada == linhaDoFornecedor.constEnd()) {
            linhaDoFornecedor.insert(texto, int(linhas.size()));
            linhas.append(linha);
            if (qtd >= 0)
                itensContados[texto].insert(itemDaLinha);
            continue;
        }
        fundiu = true;
        if (qtd >= 0 && !itensContados[texto].contains(itemDaLinha)) {
            itensContados[texto].insert(itemDaLinha);
            ClientDataSet::Row& primeira = linhas[*achada];
            primeira[qtd] = somar(dados.FieldDefs().at(qtd), primeira[qtd], linha[qtd]);
        }
    }
    if (fundiu)
        dados.SetData(dados.FieldDefs(), std::move(linhas));
    dados.First();
}

bool SemLicitacoes(ArquivoEmGeracao& arquivo)
{
    if (arquivo.Estado().vbCheckGerarLicitacao)
        return false;
    arquivo.Fechar();
    return true;
}

Registro& Documento(Registro& registro, const Field& codTip, const Field& insmf, const Field& codif)
{
    const DocFornecedor doc = DocumentoFornecedor(codTip.AsString(), insmf.AsString(), codif.AsString());
    return registro.Campo(TipoCampo::N, doc.Tipo, 1, QStringLiteral("tipoDocumento"))
        .Campo(TipoCampo::N, doc.Numero, 14, QStringLiteral("nroDocumento"));
}

QVariantList MesEntidade(const ContextoRotina& contexto)
{
    return { contexto.Estado().Mes.toInt(), contexto.Estado().CodENTIDADE.toInt() };
}

QString Data(const Field& campo)
{
    return campo.IsNull() ? QString() : campo.AsDate().toString(QStringLiteral("dd/MM/yyyy"));
}

EnderecoEntidade LerEnderecoEntidade(ContextoRotina& contexto)
{
    Consulta consulta(contexto, SqlEnderecoEntidade);
    consulta.Abrir({ contexto.Estado().CodENTIDADE.toInt() });
    EnderecoEntidade endereco;
    if (consulta.Vazia())
        return endereco;
    endereco.Nome = consulta.Coluna(QStringLiteral("NOME")).AsString();
    endereco.Logradouro = consulta.Coluna(QStringLiteral("ENDERECO")).AsString();
    endereco.Bairro = consulta.Coluna(QStringLiteral("BAIRRO")).AsString();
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
    for (const Grupo& grupo : grupos) {
        const Certidao certidao = De(codif, QLatin1String(grupo.tipo));
        registro.Campo(TipoCampo::N, certidao.Numero, 15, QLatin1String(grupo.numero))
            .Campo(TipoCampo::DSBarra, certidao.Emissao, 8, QLatin1String(grupo.emissao))
            .Campo(TipoCampo::DSBarra, certidao.Validade, 8, QLatin1String(grupo.validade));
    }
}

} // namespace sicom::licitacao
