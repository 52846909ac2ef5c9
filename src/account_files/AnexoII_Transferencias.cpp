#include "account_files/AnexoII_Transferencias.h"

#include "account_files/OrigemContas.h"
#include "core/base/ArquivosAuxiliares.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/ClientDataSet.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/ChaveLnc.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/GeraSicom.h"
#include "generation/LeituraCodigos.h"
#include "generation/Ret.h"

#include <QHash>
#include <QStringList>
#include <QVector>

namespace sicom {

namespace {

const QString NomeTemporario1 = QStringLiteral("temporario1.XML");
const QString NomeTemporario2 = QStringLiteral("temporario2.XML");

using enum TipoCampo;

// Both sides of every transfer of the month (by its dates: the same month of another year is not
// this run's) whose origin account belongs to the entity: the
// register columns of each account and the funding source of each detail. Rows come in the
// order the transfers were made, so that the records and the keys they register do not depend
// on how the database breaks ties.
#define SICOM_TRF_LADO(c, p)                                                                                 \
    c ".BANCO AS " p "BANCO, " c ".AGENCIA AS " p "AGENCIA, " c ".CONTA AS " p "CONTA, " c                   \
      ".AGENCIA_XML AS " p "AGENCIA_XML, " c ".CONTA_XML AS " p "CONTA_XML, " c ".DV_CONTA_XML AS " p        \
      "DV_CONTA_XML, " c ".CLASSPI AS " p "CLASSPI, " c ".BALCO_TCE AS " p "BALCO_TCE, "
#define SICOM_TRF_CONSULTA                                                                                   \
    "SELECT T.NTRANSF, O.EMPRESA, " SICOM_TRF_LADO("O", "O_") SICOM_TRF_LADO(                                \
        "D", "D_") "OL.FONGRUPO || OL.FONCODIGO || OL.VINGRUPO AS FONTE_ORIGEM, "                            \
                   "DL.FONGRUPO || DL.FONCODIGO || DL.VINGRUPO AS FONTE_DESTINO, "                           \
                   "COALESCE(T.VALOR, 0) AS VALOR "                                                          \
                   "FROM TRANSFERENCIA T LEFT JOIN DESCON_DETALHE OL ON OL.CONTAD = T.CONTADORIGEM "         \
                   "LEFT JOIN DESCON O ON O.CONTA = OL.CONTA "                                               \
                   "LEFT JOIN DESCON_DETALHE DL ON DL.CONTAD = T.CONTADDESTINO "                             \
                   "LEFT JOIN DESCON D ON D.CONTA = DL.CONTA "                                               \
                   "WHERE O.EMPRESA = ? AND T.DTLAN BETWEEN ? AND ? "

// Between accounts: the court's account numbers (with the class) differ, or one is not known.
SICOM_SQL(SqlTrbTransferencias,
    SICOM_TRF_CONSULTA "AND (O.CONTA_XML IS NULL OR D.CONTA_XML IS NULL "
                       "OR O.CONTA_XML || O.CLASSPI <> D.CONTA_XML || D.CLASSPI) "
                       "ORDER BY T.DTLAN, T.NTRANSF");

// Between sources: the two details' sources differ.
SICOM_SQL(SqlTfrTransferencias,
    SICOM_TRF_CONSULTA "AND OL.FONGRUPO || OL.FONCODIGO || OL.VINGRUPO <> DL.FONGRUPO || DL.FONCODIGO || "
                       "DL.VINGRUPO ORDER BY T.DTLAN, T.NTRANSF");

#undef SICOM_TRF_LADO
#undef SICOM_TRF_CONSULTA

// One side of a transfer as the query gives it.
struct LadoConsulta
{
    LadoConsulta(Consulta& consulta, const char* prefixo)
        : Banco(consulta.Coluna(QLatin1String(prefixo) + QStringLiteral("BANCO")))
        , Agencia(consulta.Coluna(QLatin1String(prefixo) + QStringLiteral("AGENCIA")))
        , Conta(consulta.Coluna(QLatin1String(prefixo) + QStringLiteral("CONTA")))
        , AgenciaXml(consulta.Coluna(QLatin1String(prefixo) + QStringLiteral("AGENCIA_XML")))
        , ContaXml(consulta.Coluna(QLatin1String(prefixo) + QStringLiteral("CONTA_XML")))
        , DvContaXml(consulta.Coluna(QLatin1String(prefixo) + QStringLiteral("DV_CONTA_XML")))
        , ClassPi(consulta.Coluna(QLatin1String(prefixo) + QStringLiteral("CLASSPI")))
        , BalcoTce(consulta.Coluna(QLatin1String(prefixo) + QStringLiteral("BALCO_TCE")))
    {
    }

    Field Banco, Agencia, Conta, AgenciaXml, ContaXml, DvContaXml, ClassPi, BalcoTce;
};

// The bank, agency and account texts of a side, by class: the court's fillers for cash (3), the
// ledger code as account number for the investments (4 and 5), the register's bank data otherwise.
struct TextosConta
{
    QString Banco;
    QString Agencia;
    QString Conta;
    QString Classe;
};

TextosConta textosDoLado(const LadoConsulta& lado, bool contaTce)
{
    TextosConta t;
    t.Classe = lado.ClassPi.AsString();
    const struct
    {
        const char* classe;
        const char* banco;
        const char* agencia;
    } preenchidas[] = { { "3", "999", "9999" }, { "4", "888", "8888" }, { "5", "777", "7777" } };
    for (const auto& p : preenchidas)
        if (t.Classe == QLatin1String(p.classe)) {
            t.Banco = QLatin1String(p.banco);
            t.Agencia = QLatin1String(p.agencia);
            t.Conta
                = t.Classe == QLatin1String("3") ? QStringLiteral("999999999999") : lado.BalcoTce.AsString();
            return t;
        }
    t.Banco = lado.Banco.IsNull() ? QStringLiteral("000") : lado.Banco.AsString();
    const Field& agencia = contaTce ? lado.AgenciaXml : lado.Agencia;
    t.Agencia = agencia.IsNull() ? QStringLiteral("0000") : agencia.AsString();
    if (contaTce)
        t.Conta = lado.ContaXml.IsNull() || lado.DvContaXml.IsNull()
            ? QStringLiteral("000000000000")
            : lado.ContaXml.AsString() + lado.DvContaXml.AsString();
    else
        t.Conta = lado.Conta.IsNull() ? QStringLiteral("000000000000") : lado.Conta.AsString();
    return t;
}

// The identification the account check derives from the texts (bank, agency, account number,
// check digit). A side without class gets none from the check, which logs it: its fields are
// then written as zeros with a blank check digit, never with the other side's values.
struct Identificacao
{
    QString Banco;
    QString Agencia;
    QString ContaCorrente;
    QString DigVerif;
};

Identificacao identificar(TGeraSicom& gera, const TextosConta& t, const QString& empresa)
{
    EstadoGeracao& estado = gera.Estado();
    estado.VarBanco.clear();
    estado.VarAgencia.clear();
    estado.VarContaCor.clear();
    estado.VarDigVerif.clear();
    gera.VerificaTipoContaCorrente(t.Classe, empresa, t.Banco, t.Agencia, t.Conta);
    return { estado.VarBanco, estado.VarAgencia, estado.VarContaCor, estado.VarDigVerif };
}

// ------------------------------------------------------------------------- scratch tables

// A column of a scratch table: its name in the side file and its width (0: the amount).
struct Coluna
{
    const char* nome;
    int largura;
};

// One scratch table (CdsTemp1 or CdsTemp2): rows found by their key or added with the next number
// of the file's counter, read back in the order they were added.
class TabelaTemporaria
{
public:
    struct Linha
    {
        QStringList Textos; // in the order of the columns, cut to their widths
        double Valor = 0.0;
        int Sequencia = 0;
        int Seque1 = 0;
        QStringList Transferencias; // the transfers a record 11 adds up (not in the side file)
    };

    // colunas: the text columns; chave: how many of them, from the first, form the key, less
    // the columns in semChave; valor: the amount's name; comSeque1: whether the table has SEQUE1.
    TabelaTemporaria(QVector<Coluna> colunas, QVector<int> semChave, const char* valor, bool comSeque1)
        : m_colunas(std::move(colunas))
        , m_semChave(std::move(semChave))
        , m_valor(valor)
        , m_comSeque1(comSeque1)
    {
    }

    Linha& Localizar(const QStringList& textos, int& contador)
    {
        QStringList cortados;
        for (int i = 0; i < m_colunas.size(); ++i)
            cortados << textos.value(i).left(m_colunas.at(i).largura);
        QString chave;
        for (int i = 0; i < cortados.size(); ++i)
            if (!m_semChave.contains(i))
                chave += cortados.at(i) + QChar(1);
        const auto achada = m_indice.constFind(chave);
        if (achada != m_indice.constEnd()) {
            // The columns outside the key take the texts of the row that repeats it.
            Linha& linha = m_linhas[*achada];
            for (int i : m_semChave)
                linha.Textos[i] = cortados.at(i);
            return linha;
        }
        m_indice.insert(chave, int(m_linhas.size()));
        m_linhas.append({ cortados, 0.0, ++contador, 0, {} });
        return m_linhas.last();
    }

    const QVector<Linha>& Linhas() const { return m_linhas; }

    void Salvar(const QString& nomeArquivo) const
    {
        ClientDataSet tabela;
        for (const Coluna& coluna : m_colunas)
            tabela.AddField(QLatin1String(coluna.nome), FieldType::String, coluna.largura);
        tabela.AddField(QLatin1String(m_valor), FieldType::Float);
        tabela.AddField(QStringLiteral("SEQUENCIA"), FieldType::Integer);
        if (m_comSeque1)
            tabela.AddField(QStringLiteral("SEQUE1"), FieldType::Integer);
        tabela.CreateDataSet();
        tabela.SetLogChanges(false);
        for (const Linha& linha : m_linhas) {
            QVariantList valores;
            for (const QString& texto : linha.Textos)
                valores << texto;
            valores << linha.Valor << linha.Sequencia;
            if (m_comSeque1)
                valores << linha.Seque1;
            tabela.AppendRecord(valores);
        }
        tabela.SaveToFile(CaminhoArquivoAuxiliar(nomeArquivo));
    }

private:
    QVector<Coluna> m_colunas;
    QVector<int> m_semChave;
    const char* m_valor;
    bool m_comSeque1;
    QVector<Linha> m_linhas;
    QHash<QString, int> m_indice;
};

QString valorTexto(double valor)
{
    return QString::number(valor, 'f', 4);
}

// What is common to the two files: the query, the loop over its rows with the organ check, the
// two tables and their writing.
struct Transferencias
{
    Transferencias(ContextoRotina& contexto, const QString& sql)
        : consulta(contexto, sql)
        , Empresa(consulta.Coluna(QStringLiteral("EMPRESA")))
        , Origem(consulta, "O_")
        , Destino(consulta, "D_")
        , FonteOrigem(consulta.Coluna(QStringLiteral("FONTE_ORIGEM")))
        , FonteDestino(consulta.Coluna(QStringLiteral("FONTE_DESTINO")))
        , Valor(consulta.Coluna(QStringLiteral("VALOR")))
        , Numero(consulta.Coluna(QStringLiteral("NTRANSF")))
    {
    }

    Consulta consulta;
    Field Empresa;
    LadoConsulta Origem;
    LadoConsulta Destino;
    Field FonteOrigem;
    Field FonteDestino;
    Field Valor;
    Field Numero; // the transfer's key, which the record 11 that takes it reports
};

void verificarOrgao(ArquivoEmGeracao& arquivo, const QString& orgao)
{
    if (Empty(orgao))
        arquivo.Log(QStringLiteral("Código do Órgão"), QStringLiteral("O código do órgão não pode ser vazio"),
            DaEntidade(arquivo.Estado().CodENTIDADE), QStringLiteral("campo Órgão"));
}

// The account as the balances file names it: the class as the file writes it.
QString contaBancaria(const QString& banco, const QString& agencia, const QString& conta,
    const QString& digito, const QString& classe)
{
    return ContaBancariaOrigem(banco, agencia, conta, digito, StrZero(classe, 2));
}

// The bank and branch of an account: an account without class ("00") is named by its own check
// and goes with no bank data.
void camposBanco(Registro& registro, const QString& banco, const QString& agencia, const QString& classe)
{
    if (StrZero(LerCodigo(classe), 2) == QLatin1String("00"))
        registro.NumeroOuZero(banco, 3, QStringLiteral("Código do Banco"))
            .NumeroOuZero(agencia, 4, QStringLiteral("Código da Agência"));
    else
        registro.Campo(N, banco, 3, QStringLiteral("Código do Banco"))
            .Campo(N, agencia, 4, QStringLiteral("Código da Agência"));
}

// The bank, agency, account, check digit and class of an account. An account without class is
// named by its own check and goes with no bank data.
void camposConta(Registro& registro, const QString& banco, const QString& agencia, const QString& conta,
    const QString& digito, const QString& classe)
{
    camposBanco(registro, banco, agencia, classe);
    if (StrZero(LerCodigo(classe), 2) == QLatin1String("00"))
        registro.NumeroOuZero(conta, 12, QStringLiteral("Conta Corrente"))
            .Campo(S, digito, 1)
            .NumeroOuZero(classe, 2, QStringLiteral("Tipo da Conta"));
    else
        registro.Campo(N, conta, 12, QStringLiteral("Conta Corrente"))
            .Campo(S, digito, 1)
            .Campo(N, classe, 2, QStringLiteral("Tipo da Conta"));
}

// The account's source: one left empty is named by its check (VerificaFonteRecurso) and goes as
// zeros, one entry per fault.
Registro& campoFonte(Registro& registro, const QString& fonte)
{
    if (LerCodigo(fonte).isEmpty())
        return registro.NumeroOuZero(fonte, 6, QStringLiteral("Fonte de Recurso"));
    return registro.Campo(N, fonte, 6, QStringLiteral("Fonte de Recurso"));
}

// The fields that open every record: organ and unit (the entity's), the origin account with its
// source.
void camposOrigem(Registro& registro, const OrigemCampos& entidade, const QString& orgao,
    const QString& unidade, const QString& banco, const QString& agencia, const QString& conta,
    const QString& digito, const QString& classe, const QString& fonte)
{
    registro.Origem(entidade)
        .Campo(N, orgao, 2, QStringLiteral("Código do Órgão"))
        .Campo(N, unidade, 2, QStringLiteral("Código da Unidade"))
        .Origem({ QStringLiteral("fonte ") + fonte + QStringLiteral(" da ")
                + contaBancaria(banco, agencia, conta, digito, classe),
            contas::OndeContaCorrente });
    camposConta(registro, banco, agencia, conta, digito, classe);
    campoFonte(registro, fonte);
}

// Writes each record 10 and, under it, its records 11 in the order they were added; depois is
// called after each record 11 with its row.
template <typename F>
void escrever(ArquivoEmGeracao& arquivo, const OrigemCampos& entidade, const TabelaTemporaria& registros10,
    const TabelaTemporaria& registros11, int larguraFiller10, F&& depois)
{
    QHash<int, QVector<int>> filhos;
    for (int i = 0; i < registros11.Linhas().size(); ++i)
        filhos[registros11.Linhas().at(i).Seque1].append(i);
    for (const TabelaTemporaria::Linha& r10 : registros10.Linhas()) {
        Registro registro10 = arquivo.Novo(QStringLiteral("10"));
        const QStringList& x = r10.Textos;
        camposOrigem(
            registro10, entidade, x.at(0), x.at(1), x.at(2), x.at(3), x.at(4), x.at(5), x.at(6), x.at(7));
        registro10.Campo(V, valorTexto(r10.Valor), 13).Brancos(larguraFiller10);
        arquivo.Gravar(registro10);
        for (int i : filhos.value(r10.Sequencia)) {
            const TabelaTemporaria::Linha& r11 = registros11.Linhas().at(i);
            Registro registro11 = arquivo.Novo(QStringLiteral("11"));
            depois(registro11, r11);
        }
    }
}

} // namespace

void ANEXO_II_TRB(ContextoRotina& contexto)
{
    EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("TRB") + estado.MesAno);
    if (!arquivo.Gerar())
        return;
    TGeraSicom& gera = contexto.Gera();
    const QString orgao = contexto.Escolhas().Orgao;
    const QString unidade = contexto.Escolhas().Unidade;
    const bool contaTce = estado.ContaTce;
    const OrigemCampos entidade = contas::DaEntidade(estado.CodENTIDADE);

    // CdsTemp1 and CdsTemp2; ContaOri and ContaDes (5 and 13) keep the account texts for the keys.
    TabelaTemporaria temp1(
        { { "CODORGAO", 2 }, { "CODUNID", 2 }, { "BANCOORIGEM", 3 }, { "AGENCIAORIGEM", 4 },
            { "CONTAORIGEM", 12 }, { "DIGVERIFORIGEM", 1 }, { "TIPOCONTAORIGEM", 2 }, { "FONTERECURSO", 6 } },
        {}, "VALORTRANSFORIGEM", false);
    TabelaTemporaria temp2(
        { { "CodOrgao", 2 }, { "CodUnid", 2 }, { "BancoOri", 3 }, { "AgenciaOri", 4 }, { "ContaCorOri", 12 },
            { "ContaOri", 12 }, { "DigVerifOri", 1 }, { "TipoContaOrigem", 2 }, { "CodFonteRecurso", 6 },
            { "codUnidadeDestino", 2 }, { "BancoDes", 3 }, { "AgenciaDes", 4 }, { "ContaCorDes", 12 },
            { "ContaDes", 12 }, { "DigVerifDes", 1 }, { "TipoContaDestino", 2 } },
        { 5, 13 }, "vlTransfDestino", true);
    int contador = 0;

    arquivo.Etapa(QStringLiteral("10 – Conta Bancária/Caixa Origem"));
    Transferencias t(contexto, SqlTrbTransferencias);
    t.consulta.Abrir(
        { estado.CodENTIDADE.trimmed().toInt(), LerData(estado.DataINI), LerData(estado.DataFIM) });
    arquivo.DefinirTotal(t.consulta.Quantidade());
    const bool houveLinhas = !t.consulta.Vazia();
    for (; !t.consulta.Fim(); t.consulta.Proxima()) {
        verificarOrgao(arquivo, orgao);
        const TextosConta origem = textosDoLado(t.Origem, contaTce);
        const TextosConta destino = textosDoLado(t.Destino, contaTce);
        if (origem.Conta + origem.Classe == destino.Conta + destino.Classe) {
            arquivo.Progresso();
            continue; // one account: no transfer between accounts
        }
        const QString empresa = t.Empresa.AsString();
        const QString fonte = t.FonteDestino.AsString();
        const double valor = t.Valor.AsFloat();

        const Identificacao o = identificar(gera, origem, empresa);
        gera.VerificaFonteRecurso(fonte, origem.Conta);
        const Identificacao d = identificar(gera, destino, empresa);
        gera.VerificaFonteRecurso(fonte, destino.Conta);

        gera.GravarARQ_FR_Comparativo(o.Banco, o.Agencia, o.ContaCorrente, o.DigVerif, origem.Classe,
            fonte.left(6), QStringLiteral("SAI"), QStringLiteral("TRB"), valor);
        gera.GravarARQ_FR_Comparativo(d.Banco, d.Agencia, d.ContaCorrente, d.DigVerif, destino.Classe,
            fonte.left(6), QStringLiteral("ENT"), QStringLiteral("TRB"), valor);

        TabelaTemporaria::Linha& r10 = temp1.Localizar(
            { orgao, unidade, o.Banco, o.Agencia, o.ContaCorrente, o.DigVerif, origem.Classe, fonte },
            contador);
        r10.Valor += valor;
        TabelaTemporaria::Linha& r11
            = temp2.Localizar({ orgao, unidade, o.Banco, o.Agencia, o.ContaCorrente, origem.Conta, o.DigVerif,
                                  origem.Classe, fonte, unidade, d.Banco, d.Agencia, d.ContaCorrente,
                                  destino.Conta, d.DigVerif, destino.Classe },
                contador);
        r11.Seque1 = r10.Sequencia;
        r11.Valor += valor;
        r11.Transferencias << t.Numero.AsString();
        arquivo.Progresso();
    }

    if (houveLinhas) {
        temp1.Salvar(NomeTemporario1);
        temp2.Salvar(NomeTemporario2);
        escrever(
            arquivo, entidade, temp1, temp2, 24, [&](Registro& registro, const TabelaTemporaria::Linha& r11) {
                const QStringList& x = r11.Textos;
                camposOrigem(registro, entidade, x.at(0), x.at(1), x.at(2), x.at(3), x.at(4), x.at(6),
                    x.at(7), x.at(8));
                // The destination's unit is the window's; the amount is what went to the destination.
                registro.Origem(entidade)
                    .Campo(N, x.at(9), 2, QStringLiteral("Código da Unidade"))
                    .Origem({ contaBancaria(x.at(10), x.at(11), x.at(12), x.at(14), x.at(15)),
                        contas::OndeContaCorrente });
                camposConta(registro, x.at(10), x.at(11), x.at(12), x.at(14), x.at(15));
                registro.Campo(V, valorTexto(r11.Valor), 13)
                    .Base(r11.Transferencias, ValorEscrito(valorTexto(r11.Valor)));
                arquivo.Gravar(registro);
                if (estado.vbCheckGerarPlanoConta) {
                    gera.GravaLNC(CriterioLnc::Transferencia(x.at(5)));
                    gera.GravaLNC(CriterioLnc::Transferencia(x.at(13)));
                    estado.VsLinha.clear();
                }
            });
    }
    arquivo.Fechar();
}

void ANEXO_II_TFR(ContextoRotina& contexto)
{
    EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("TFR") + estado.MesAno);
    if (!arquivo.Gerar())
        return;
    TGeraSicom& gera = contexto.Gera();
    const QString orgao = contexto.Escolhas().Orgao;
    const QString unidade = contexto.Escolhas().Unidade;
    const bool contaTce = estado.ContaTce;
    const OrigemCampos entidade = contas::DaEntidade(estado.CodENTIDADE);

    TabelaTemporaria temp1(
        { { "CODORGAO", 2 }, { "CODUNID", 2 }, { "BancoOri", 3 }, { "AgenciaOri", 4 }, { "ContaCorOri", 12 },
            { "DigVerifOri", 1 }, { "TipoContaOrigem", 2 }, { "CodFonteRecursoOrigem", 6 } },
        {}, "vlDecrescido", false);
    TabelaTemporaria temp2({ { "CodOrgao", 2 }, { "codUnid", 2 }, { "BancoOri", 3 }, { "AgenciaOri", 4 },
                               { "ContaCorOri", 12 }, { "DigVerifOri", 1 }, { "TipoContaOrigem", 2 },
                               { "CodFonteRecursoOrigem", 6 }, { "CodFonteRecursoDestino", 6 } },
        {}, "vlAcrescido", true);
    int contador = 0;

    arquivo.Etapa(QStringLiteral("10 – Detalhamento da Fonte de Recurso Origem"));
    Transferencias t(contexto, SqlTfrTransferencias);
    t.consulta.Abrir(
        { estado.CodENTIDADE.trimmed().toInt(), LerData(estado.DataINI), LerData(estado.DataFIM) });
    arquivo.DefinirTotal(t.consulta.Quantidade());
    const bool houveLinhas = !t.consulta.Vazia();
    for (; !t.consulta.Fim(); t.consulta.Proxima()) {
        verificarOrgao(arquivo, orgao);
        const TextosConta origem = textosDoLado(t.Origem, contaTce);
        const QString fonteOrigem = t.FonteOrigem.AsString();
        const QString fonteDestino = t.FonteDestino.AsString();
        const double valor = t.Valor.AsFloat();

        const Identificacao o = identificar(gera, origem, t.Empresa.AsString());
        gera.VerificaFonteRecurso(fonteOrigem, origem.Conta);
        gera.VerificaFonteRecurso(fonteDestino, origem.Conta);

        gera.GravarARQ_FR_Comparativo(o.Banco, o.Agencia, o.ContaCorrente, o.DigVerif, origem.Classe,
            fonteOrigem.left(6), QStringLiteral("SAI"), QStringLiteral("TFR"), valor);
        gera.GravarARQ_FR_Comparativo(o.Banco, o.Agencia, o.ContaCorrente, o.DigVerif, origem.Classe,
            fonteDestino.left(6), QStringLiteral("ENT"), QStringLiteral("TFR"), valor);

        const QStringList chave { orgao, unidade, o.Banco, o.Agencia, o.ContaCorrente, o.DigVerif,
            origem.Classe, fonteOrigem };
        TabelaTemporaria::Linha& r10 = temp1.Localizar(chave, contador);
        r10.Valor += valor;
        TabelaTemporaria::Linha& r11 = temp2.Localizar(chave + QStringList { fonteDestino }, contador);
        r11.Seque1 = r10.Sequencia;
        r11.Valor += valor;
        r11.Transferencias << t.Numero.AsString();
        arquivo.Progresso();
    }

    if (houveLinhas) {
        temp1.Salvar(NomeTemporario1);
        temp2.Salvar(NomeTemporario2);
        escrever(
            arquivo, entidade, temp1, temp2, 6, [&](Registro& registro, const TabelaTemporaria::Linha& r11) {
                const QStringList& x = r11.Textos;
                camposOrigem(registro, entidade, x.at(0), x.at(1), x.at(2), x.at(3), x.at(4), x.at(5),
                    x.at(6), x.at(7));
                campoFonte(registro.Origem({ QStringLiteral("fonte ") + x.at(8) + QStringLiteral(" da ")
                                   + contaBancaria(x.at(2), x.at(3), x.at(4), x.at(5), x.at(6)),
                               contas::OndeContaCorrente }),
                    x.at(8))
                    .Campo(V, valorTexto(r11.Valor), 13)
                    .Base(r11.Transferencias, ValorEscrito(valorTexto(r11.Valor)));
                arquivo.Gravar(registro);
            });
    }
    arquivo.Fechar();
}

QStringList ArquivosTemporariosTransferencias()
{
    return { CaminhoArquivoAuxiliar(NomeTemporario1), CaminhoArquivoAuxiliar(NomeTemporario2) };
}

} // namespace sicom
