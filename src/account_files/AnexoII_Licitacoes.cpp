#include "account_files/AnexoII_Licitacoes.h"

#include "account_files/AnexoII_LicitacaoComum.h"
#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "generation/ArquivoEmGeracao.h"
#include "generation/Consulta.h"
#include "generation/ContextoRotina.h"
#include "generation/EstadoGeracao.h"
#include "generation/GeraSicom.h"

namespace sicom {

using namespace licitacao;

namespace {

using enum TipoCampo;

// ------------------------------------------------------------------------- queries

// The procurements of the month, one row each, with what their tender notice says.
SICOM_SQL(SqlLicitacoes,
    "SELECT L.NUMLIC, C.PROCLIC, L.LICIT, L.NUMPRO, L.REGISTROPRECO, L.DATAE, L.DTREAL, L.ESPECIETCE, "
    "L.DISCR, L.PRAZOEX, L.PRAZOEXTP, L.DISCR9, " SICOM_LIC_PUBLICACAO(
        "CAST(B.DTPUB AS DATE)") " AS DTPUBL, "
                                 "(SELECT COUNT(DISTINCT R.CODIF) FROM CADPRO_PROPOSTA R WHERE R.NUMLIC = "
                                 "L.NUMLIC) AS CONVIDADOS "
                                 "FROM CADLIC L JOIN CADLICITACAO C ON C.NUMLIC = L.NUMLIC "
                                 "WHERE" SICOM_LIC_HOMOLOGADA "AND" SICOM_LIC_ADJUDICADA
                                 "ORDER BY C.PROCLIC, L.NUMLIC");

// The price surveys of the procurements of the month, by procurement: their winning quotations
// per lot and item.
#define SICOM_ABL_PESQUISA(item)                                                                             \
    "SELECT T.NUMLIC, T.LOTE, T.ITEM, T.DTORC, T.DISC1, T.VAMED1, T.UNIDADE, SUM(T.QTD) AS QUANTIDADE "      \
    "FROM (SELECT F.NUMLIC, " SICOM_LIC_LOTE " AS LOTE, " item " AS ITEM, O.DTORC, E.DISC1, I.VAMED1, "      \
    "U.TCEMT_COD AS UNIDADE, IC.QTD" SICOM_LIC_CADEIA_ITENS                                                  \
    "JOIN CADORC O ON O.NUMLIC = F.NUMLIC JOIN ICADORC IC ON IC.NUMORC = O.NUMORC AND IC.ITEM = I.ITEMORC "  \
    "JOIN VCADORC V ON V.NUMORC = O.NUMORC AND V.ITEM = IC.ITEM AND V.GANHOU = V.CODIF "                     \
    "WHERE F.SUBEM = '1' AND" SICOM_LIC_HOMOLOGADA ") T "                                                    \
    "GROUP BY T.NUMLIC, T.LOTE, T.ITEM, T.DTORC, T.DISC1, T.VAMED1, T.UNIDADE "                              \
    "ORDER BY T.NUMLIC, T.LOTE, T.ITEM, T.DTORC, T.DISC1, T.VAMED1, T.UNIDADE"
SICOM_SQL(SqlPesquisaPrecosAgrupada, SICOM_ABL_PESQUISA(SICOM_LIC_ITEM_AGRUPADO));
SICOM_SQL(SqlPesquisaPrecos, SICOM_ABL_PESQUISA(SICOM_LIC_ITEM_PROPOSTA));
#undef SICOM_ABL_PESQUISA

// Each member of each commission of the procurements of the month.
SICOM_SQL(SqlComissoes,
    "SELECT C.PROCLIC, K.TIPO, K.PORTARIA, K.DATA, M.CARGO, M.CPF, M.NOME "
    "FROM CADLIC L JOIN CADLICITACAO C ON C.NUMLIC = L.NUMLIC JOIN LICITCOMISS LC ON LC.NUMLIC = L.NUMLIC "
    "JOIN COMISSAO K ON K.CODIGO = LC.COMISSAO JOIN MEMBROS M ON M.COMISSAO = K.CODIGO "
    "WHERE" SICOM_LIC_HOMOLOGADA "AND" SICOM_LIC_ADJUDICADA
    "ORDER BY C.PROCLIC, L.NUMLIC, K.CODIGO, M.CODIGO");

// Each bidder of the procurements of the month.
SICOM_SQL(SqlHabilitados,
    "SELECT C.PROCLIC, D.CODIF, D.CODTIP, D.INSMF, D.NOME, D.INEST, D.UF "
    "FROM CADLIC L JOIN CADLICITACAO C ON C.NUMLIC = L.NUMLIC JOIN PROLIC H ON H.NUMLIC = L.NUMLIC "
    "JOIN DESFOR D ON D.CODIF = H.CODIF "
    "WHERE" SICOM_LIC_HOMOLOGADA "AND" SICOM_LIC_ADJUDICADA "ORDER BY C.PROCLIC, L.NUMLIC, D.CODIF");

// Suppliers are told apart by their document: two creditor records of one tax number are one
// supplier (their quantities summed); a creditor without tax number is known by its code.
#define SICOM_LIC_POR_DOCUMENTO                                                                              \
    " T.CODTIP, T.INSMF, CASE WHEN TRIM(COALESCE(T.INSMF, '')) = '' THEN T.CODIF END "

// The price map: every priced item per supplier, with the procurement's judgement date.
#define SICOM_JGL_MAPA(item)                                                                                 \
    "SELECT T.NUMLIC, T.PROCLIC, T.DTREAL, T.LOTE, T.ITEM, T.DISC1, T.VAUNF, T.UNIDADE, T.CODTIP, T.INSMF, " \
    "MIN(T.CODIF) AS CODIF, SUM(T.QUAN1) AS QUANTIDADE FROM ("                                               \
    "SELECT L.NUMLIC, C.PROCLIC, L.DTREAL, " SICOM_LIC_LOTE " AS LOTE, " item " AS ITEM, E.DISC1, F.VAUNF, " \
    "U.TCEMT_COD AS UNIDADE, D.CODTIP, D.INSMF, D.CODIF, I.QUAN1" SICOM_LIC_CADEIA_ITENS                     \
    "JOIN DESFOR D ON D.CODIF = F.CODIF WHERE F.VAUNF > 0 AND" SICOM_LIC_HOMOLOGADA ") T "                   \
    "GROUP BY T.NUMLIC, T.PROCLIC, T.DTREAL, T.LOTE, T.ITEM, T.DISC1, T.VAUNF, "                             \
    "T.UNIDADE, " SICOM_LIC_POR_DOCUMENTO                                                                    \
    "ORDER BY SUBSTRING(T.PROCLIC FROM 8 FOR 2), SUBSTRING(T.PROCLIC FROM 1 FOR 6), T.NUMLIC, T.LOTE, "      \
    "T.ITEM, MIN(T.CODIF), T.VAUNF"
SICOM_SQL(SqlMapaPrecosAgrupado, SICOM_JGL_MAPA(SICOM_LIC_ITEM_AGRUPADO));
SICOM_SQL(SqlMapaPrecos, SICOM_JGL_MAPA(SICOM_LIC_ITEM_PROPOSTA));
#undef SICOM_JGL_MAPA

// The winners: every awarded item per supplier with its total.
#define SICOM_HML_VENCEDORES(item)                                                                           \
    "SELECT T.NUMLIC, T.PROCLIC, T.LOTE, T.ITEM, T.DISC1, T.CODTIP, T.INSMF, MIN(T.CODIF) AS CODIF, "        \
    "T.UNIDADE, T.VATOF, SUM(T.QUAN1) AS QUANTIDADE FROM ("                                                  \
    "SELECT L.NUMLIC, C.PROCLIC, " SICOM_LIC_LOTE " AS LOTE, " item " AS ITEM, E.DISC1, D.CODTIP, D.INSMF, " \
    "D.CODIF, U.TCEMT_COD AS UNIDADE, F.VATOF, I.QUAN1" SICOM_LIC_CADEIA_ITENS                               \
    "JOIN DESFOR D ON D.CODIF = F.CODIF WHERE F.SUBEM = '1' AND" SICOM_LIC_HOMOLOGADA ") T "                 \
    "GROUP BY T.NUMLIC, T.PROCLIC, T.LOTE, T.ITEM, T.DISC1, T.UNIDADE, T.VATOF, " SICOM_LIC_POR_DOCUMENTO    \
    "ORDER BY SUBSTRING(T.PROCLIC FROM 8 FOR 2), SUBSTRING(T.PROCLIC FROM 1 FOR 6), T.NUMLIC, T.LOTE, "      \
    "T.ITEM, MIN(T.CODIF), T.VATOF"
SICOM_SQL(SqlVencedoresAgrupado, SICOM_HML_VENCEDORES(SICOM_LIC_ITEM_AGRUPADO));
SICOM_SQL(SqlVencedores, SICOM_HML_VENCEDORES(SICOM_LIC_ITEM_PROPOSTA));
#undef SICOM_HML_VENCEDORES

// The winners of each item of each procurement of the month, with the ratification date.
#define SICOM_HML_HOMOLOGACAO(item)                                                                          \
    "SELECT DISTINCT F.NUMLIC, " item " AS ITEM, D.CODTIP, D.INSMF, D.CODIF, L.DTHOM" SICOM_LIC_CADEIA_ITENS \
    "JOIN DESFOR D ON D.CODIF = F.CODIF WHERE F.SUBEM = '1' AND" SICOM_LIC_HOMOLOGADA "ORDER BY 1, 2, 5"
SICOM_SQL(SqlHomologacaoAgrupada, SICOM_HML_HOMOLOGACAO(SICOM_LIC_ITEM_AGRUPADO));
SICOM_SQL(SqlHomologacao, SICOM_HML_HOMOLOGACAO(SICOM_LIC_ITEM_PROPOSTA));
#undef SICOM_HML_HOMOLOGACAO

// The legal opinions of the procurements of the month, signed by a person (CPF).
SICOM_SQL(SqlPareceres,
    "SELECT C.PROCLIC, R.PARECERDT, R.PARECER, R.PARECERRESPDOC, R.PARECERRESP "
    "FROM CADLIC L JOIN CADLICITACAO C ON C.NUMLIC = L.NUMLIC JOIN PARECERLIC R ON R.NUMLIC = L.NUMLIC "
    "WHERE R.PARECERRESPTPDOC = 'C' AND" SICOM_LIC_HOMOLOGADA "AND" SICOM_LIC_ADJUDICADA
    "ORDER BY C.PROCLIC, L.NUMLIC, R.CODIGO");

} // namespace

// ------------------------------------------------------------------------- ABL

void ANEXO_II_ABL(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("ABL") + contexto.Estado().MesAno);
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;

    ConsultaPorChave pesquisa(contexto,
        contexto.Gera().FazAgrupamentoItens() ? SqlPesquisaPrecosAgrupada : SqlPesquisaPrecos,
        { QStringLiteral("NUMLIC") });
    Consulta licitacoes(contexto, SqlLicitacoes);
    const Field lote = pesquisa.Coluna(QStringLiteral("LOTE"));
    const Field item = pesquisa.Coluna(QStringLiteral("ITEM"));
    const Field dtOrc = pesquisa.Coluna(QStringLiteral("DTORC"));
    const Field disc1 = pesquisa.Coluna(QStringLiteral("DISC1"));
    const Field vaMed = pesquisa.Coluna(QStringLiteral("VAMED1"));
    const Field unidade = pesquisa.Coluna(QStringLiteral("UNIDADE"));
    const Field quantidade = pesquisa.Coluna(QStringLiteral("QUANTIDADE"));
    pesquisa.Abrir(MesEntidade(contexto));
    licitacoes.Abrir(MesEntidade(contexto));
    arquivo.DefinirTotal(licitacoes.Quantidade());
    const Field numLic = licitacoes.Coluna(QStringLiteral("NUMLIC"));
    const Field procLic = licitacoes.Coluna(QStringLiteral("PROCLIC"));
    const Field licit = licitacoes.Coluna(QStringLiteral("LICIT"));
    const Field numPro = licitacoes.Coluna(QStringLiteral("NUMPRO"));
    const Field registroPreco = licitacoes.Coluna(QStringLiteral("REGISTROPRECO"));
    const Field dataE = licitacoes.Coluna(QStringLiteral("DATAE"));
    const Field dtReal = licitacoes.Coluna(QStringLiteral("DTREAL"));
    const Field especie = licitacoes.Coluna(QStringLiteral("ESPECIETCE"));
    const Field discr = licitacoes.Coluna(QStringLiteral("DISCR"));
    const Field prazo = licitacoes.Coluna(QStringLiteral("PRAZOEX"));
    const Field prazoTipo = licitacoes.Coluna(QStringLiteral("PRAZOEXTP"));
    const Field discr9 = licitacoes.Coluna(QStringLiteral("DISCR9"));
    const Field dtPubl = licitacoes.Coluna(QStringLiteral("DTPUBL"));
    const Field convidados = licitacoes.Coluna(QStringLiteral("CONVIDADOS"));

    for (; !licitacoes.Fim(); licitacoes.Proxima()) {
        arquivo.Etapa(QStringLiteral("10 – Detalhamento dos Convites / Editais de Licitação"));
        const QString processo = NroProcessoLicitatorio(procLic.AsString());
        const QString publicacao = Data(dtPubl);
        if (publicacao.isEmpty())
            contexto.Gera().Log(QStringLiteral("ABL"), QStringLiteral("dtPublicacaoEditalDO"),
                QStringLiteral("Licitação: ") + processo
                    + QStringLiteral(" - Data de publicação do edital no Diário Oficial em branco"),
                QStringLiteral("Incluir dado da Licitacao: ") + processo
                    + QStringLiteral(" em Configurações > Publicações Lic. "),
                arquivo.Linha());
        const QString modalidade = licit.AsString();
        Registro r10 = Inicio(arquivo, QStringLiteral("10"), procLic.AsString());
        r10.Campo(N, CodModalidadeLicitacao(modalidade), 1, QStringLiteral("codModalidadeLicitacao"))
            .Campo(N, numPro.AsString(), 10, QStringLiteral("nroModalidade"))
            .Campo(N,
                registroPreco.AsString() == QLatin1String("N") ? QStringLiteral("2") : QStringLiteral("1"), 1,
                QStringLiteral("naturezaProcedimento"))
            .Campo(DSBarra, Data(dataE), 8, QStringLiteral("dtAbertura"))
            .Campo(DSBarra, Data(dataE), 8, QStringLiteral("dtEditalConvite"))
            .Campo(DSBarra, publicacao, 8, QStringLiteral("dtPublicacaoEditalDO"))
            .Campo(DSBarra, Data(dtReal), 8, QStringLiteral("dtRecebimentoDoc"))
            .Campo(N, QString(), 1, QStringLiteral("tipoLicitacao"))
            .Campo(N, especie.IsNull() ? QStringLiteral("2") : especie.AsString(), 1,
                QStringLiteral("naturezaObjeto"))
            .Campo(S, discr.AsString(), 500, QStringLiteral("Objeto"))
            .Campo(N, QString(), 1, QStringLiteral("regimeExecucaoObras"))
            .Campo(N, EhConvite(modalidade) ? convidados.AsString() : QStringLiteral("0"), 3,
                QStringLiteral("nroConvidado"))
            .Brancos(250)
            .Campo(N, prazoTipo.AsString() == QLatin1String("M") ? QStringLiteral("2") : QStringLiteral("1"),
                1, QStringLiteral("unidadeMedidaPrazoExecucao"))
            .Campo(N, prazo.AsString(), 4, QStringLiteral("prazoExecucao"))
            .Campo(S, discr9.AsString(), 100, QStringLiteral("formaPagamento"))
            .Brancos(100)
            .Campo(N, QStringLiteral("2"), 1, QStringLiteral("descontoTabela"));
        arquivo.Gravar(r10);

        pesquisa.Da({ numLic.AsInteger() });
        arquivo.DefinirTotal(pesquisa.Quantidade());
        for (; !pesquisa.Fim(); pesquisa.Proxima()) {
            arquivo.Etapa(
                QStringLiteral("11 - Detalhamento da Pesquisa de Preços ou Orçamentos em Planilha"));
            Registro r11 = Inicio(arquivo, QStringLiteral("11"), procLic.AsString());
            r11.Campo(N, lote.AsString(), 4, QStringLiteral("nroLote"))
                .Campo(N, item.AsString(), 4, QStringLiteral("nroItem"))
                .Campo(DSBarra, Data(dtOrc), 8, QStringLiteral("dtCotacao"))
                .Campo(S, disc1.AsString(), 250, QStringLiteral("dscItem"))
                .Campo(V, vaMed.AsString(), 13, QStringLiteral("vlItem"))
                .Campo(V, quantidade.AsString(), 13, QStringLiteral("quantidade"))
                .Campo(N, unidade.AsString(), 2, QStringLiteral("unidade"))
                .Campo(V, QStringLiteral("0"), 13)
                .Brancos(699);
            arquivo.Gravar(r11);

            Registro r12 = Inicio(arquivo, QStringLiteral("12"), procLic.AsString());
            r12.Campo(N, lote.AsString(), 4, QStringLiteral("nroLote"))
                .Campo(N, item.AsString(), 4, QStringLiteral("nroItem"))
                .Campo(S, disc1.AsString(), 250, QStringLiteral("dscItem"))
                .Campo(V, vaMed.AsString(), 13, QStringLiteral("vlItem"))
                .Brancos(735);
            arquivo.Gravar(r12);
        }
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

// ------------------------------------------------------------------------- RPL

namespace {

QString codAtribuicao(const QString& cargo)
{
    struct Cargo
    {
        const char* nome;
        const char* codigo;
    };
    static const Cargo cargos[] = {
        { "Leiloeiro", "1" },
        { "Membro", "2" },
        { "Presidente", "3" },
        { "Secretario", "4" },
        { "Servidor Designado", "5" },
        { "Pregoeiro", "6" },
    };
    for (const Cargo& c : cargos)
        if (cargo == QLatin1String(c.nome))
            return QLatin1String(c.codigo);
    return QStringLiteral("2");
}

} // namespace

void ANEXO_II_RPL(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("RPL") + contexto.Estado().MesAno);
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;

    const EnderecoEntidade endereco = LerEnderecoEntidade(contexto);
    Consulta membros(contexto, SqlComissoes);
    membros.Abrir(MesEntidade(contexto));
    arquivo.DefinirTotal(membros.Quantidade());
    const Field procLic = membros.Coluna(QStringLiteral("PROCLIC"));
    const Field tipo = membros.Coluna(QStringLiteral("TIPO"));
    const Field portaria = membros.Coluna(QStringLiteral("PORTARIA"));
    const Field data = membros.Coluna(QStringLiteral("DATA"));
    const Field cargo = membros.Coluna(QStringLiteral("CARGO"));
    const Field cpf = membros.Coluna(QStringLiteral("CPF"));
    const Field nome = membros.Coluna(QStringLiteral("NOME"));
    arquivo.Etapa(QStringLiteral(
        "20 – Detalhamento da composição da comissão de licitação / Pregoeiro - Equipe de Apoio"));
    for (; !membros.Fim(); membros.Proxima()) {
        Registro r20 = Inicio(arquivo, QStringLiteral("20"), procLic.AsString());
        r20.Campo(N, tipo.AsString() == QLatin1String("E") ? QStringLiteral("1") : QStringLiteral("2"), 1,
               QStringLiteral("tipoComissao"))
            .Campo(N, codAtribuicao(cargo.AsString()), 1, QStringLiteral("codAtribuicao"))
            .Campo(N, OnlyDigit(cpf.AsString()), 14, QStringLiteral("cpfMembroComissao"))
            .Campo(N, QStringLiteral("1"), 1, QStringLiteral("tipoAtoNomeacao"))
            // Five positions: the act numbers in use are longer than one digit, and the line must
            // keep the width of the file's trailer.
            .Campo(N, portaria.AsString(), 5, QStringLiteral("nroAtoNomeacao"))
            .Campo(DSBarra, Data(data), 8, QStringLiteral("dataAtoNomeacao"))
            .Campo(DSBarra, QString(), 8, QStringLiteral("inicioVigencia"))
            .Campo(DSBarra, QString(), 8, QStringLiteral("finalVigencia"))
            .Campo(S, nome.AsString(), 80, QStringLiteral("nomMembroComLic"))
            .Brancos(50)
            .Campo(N, QString(), 1, QStringLiteral("naturezaCargo"))
            .Campo(S, endereco.Logradouro, 50, QStringLiteral("lograResMembro"))
            .Campo(S, endereco.Bairro, 20, QStringLiteral("setorLograMembro"))
            .Campo(S, endereco.Cidade, 20, QStringLiteral("cidadeLograMembro"))
            .Campo(S, endereco.Uf, 2, QStringLiteral("ufCidadeLograMembro"))
            .Campo(N, OnlyDigit(endereco.Cep), 8, QStringLiteral("cepLograMembro"))
            .Campo(N, OnlyDigit(endereco.Fone), 10, QStringLiteral("foneMembro"))
            .Campo(S, endereco.Email, 80, QStringLiteral("email"))
            .Brancos(2);
        arquivo.Gravar(r20);
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

// ------------------------------------------------------------------------- HBL

void ANEXO_II_HBL(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("HBL") + contexto.Estado().MesAno);
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;

    Certidoes certidoes(contexto);
    Consulta licitantes(contexto, SqlHabilitados);
    licitantes.Abrir(MesEntidade(contexto));
    arquivo.DefinirTotal(licitantes.Quantidade());
    const Field procLic = licitantes.Coluna(QStringLiteral("PROCLIC"));
    const Field codif = licitantes.Coluna(QStringLiteral("CODIF"));
    const Field codTip = licitantes.Coluna(QStringLiteral("CODTIP"));
    const Field insmf = licitantes.Coluna(QStringLiteral("INSMF"));
    const Field nome = licitantes.Coluna(QStringLiteral("NOME"));
    const Field inest = licitantes.Coluna(QStringLiteral("INEST"));
    const Field uf = licitantes.Coluna(QStringLiteral("UF"));
    arquivo.Etapa(QStringLiteral("10 – Detalhamento dos participantes habilitados para a Licitação"));
    for (; !licitantes.Fim(); licitantes.Proxima()) {
        const int fornecedor = codif.AsInteger();
        const Certidao registro = certidoes.De(fornecedor, QStringLiteral("05"));
        const Certidao cvm = certidoes.De(fornecedor, QStringLiteral("04"));
        Registro r10 = Inicio(arquivo, QStringLiteral("10"), procLic.AsString());
        Documento(r10, codTip, insmf, codif)
            .Campo(S, nome.AsString(), 100, QStringLiteral("nomeRazaoSocial"))
            .Brancos(500)
            .Campo(S, QStringLiteral("0"), 100, QStringLiteral("orgaoRespRegistro"))
            .Campo(DSBarra, registro.Emissao, 8, QStringLiteral("dataRegistro"))
            .Campo(N, registro.Numero, 15, QStringLiteral("nroRegistro"))
            .Campo(DSBarra, cvm.Emissao, 8, QStringLiteral("dataRegistroCVM"))
            .Campo(N, cvm.Numero, 15, QStringLiteral("nroRegistroCVM"))
            .Campo(N, inest.AsString(), 15, QStringLiteral("nroInscricaoEstadual"))
            .Campo(S, uf.AsString(), 2, QStringLiteral("ufInscricaoEstadual"));
        certidoes.Regularidade(r10, fornecedor);
        r10.Campo(DSBarra, QString(), 8, QStringLiteral("dtHabilitacao"))
            .Campo(N, QStringLiteral("2"), 1, QStringLiteral("AtaPresencaLicitantes"))
            .Campo(N, QStringLiteral("2"), 1, QStringLiteral("renunciaRecurso"));
        arquivo.Gravar(r10);
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

// ------------------------------------------------------------------------- JGL

namespace {

void gravarJulgamento(ArquivoEmGeracao& arquivo, const QString& procLic, const QString& dtReal)
{
    arquivo.Etapa(QStringLiteral("30 – Detalhamento da data do julgamento"));
    Registro r30 = Inicio(arquivo, QStringLiteral("30"), procLic);
    r30.Campo(DSBarra, dtReal, 8, QStringLiteral("dtJulgamento"))
        .Campo(S, QStringLiteral("2"), 1)
        .Campo(S, QStringLiteral("2"), 1)
        .Brancos(291);
    arquivo.Gravar(r30);
}

} // namespace

void ANEXO_II_JGL(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("JGL") + contexto.Estado().MesAno);
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;

    Consulta mapa(contexto, contexto.Gera().FazAgrupamentoItens() ? SqlMapaPrecosAgrupado : SqlMapaPrecos);
    mapa.Abrir(MesEntidade(contexto));
    arquivo.DefinirTotal(mapa.Quantidade());
    const Field numLic = mapa.Coluna(QStringLiteral("NUMLIC"));
    const Field procLic = mapa.Coluna(QStringLiteral("PROCLIC"));
    const Field dtReal = mapa.Coluna(QStringLiteral("DTREAL"));
    const Field lote = mapa.Coluna(QStringLiteral("LOTE"));
    const Field item = mapa.Coluna(QStringLiteral("ITEM"));
    const Field disc1 = mapa.Coluna(QStringLiteral("DISC1"));
    const Field vaUnf = mapa.Coluna(QStringLiteral("VAUNF"));
    const Field unidade = mapa.Coluna(QStringLiteral("UNIDADE"));
    const Field codTip = mapa.Coluna(QStringLiteral("CODTIP"));
    const Field insmf = mapa.Coluna(QStringLiteral("INSMF"));
    const Field codif = mapa.Coluna(QStringLiteral("CODIF"));
    const Field quantidade = mapa.Coluna(QStringLiteral("QUANTIDADE"));

    // The judgement date closes each procurement, once its last priced item is written.
    int anterior = 0;
    QString procLicAnterior, dtRealAnterior;
    for (; !mapa.Fim(); mapa.Proxima()) {
        if (anterior != 0 && anterior != numLic.AsInteger())
            gravarJulgamento(arquivo, procLicAnterior, dtRealAnterior);
        anterior = numLic.AsInteger();
        procLicAnterior = procLic.AsString();
        dtRealAnterior = Data(dtReal);

        arquivo.Etapa(QStringLiteral("10 – Detalhamento do Mapa de Preços"));
        Registro r10 = Inicio(arquivo, QStringLiteral("10"), procLic.AsString());
        Documento(r10, codTip, insmf, codif)
            .Campo(N, OnlyDigit(lote.AsString()), 4, QStringLiteral("nroLote"))
            .Campo(N, OnlyDigit(item.AsString()), 4, QStringLiteral("nroItem"))
            .Campo(S, disc1.AsString(), 250, QStringLiteral("dscProdutoServico"))
            .Campo(V, vaUnf.AsString(), 13, QStringLiteral("vlUnitario"))
            .Campo(V, quantidade.AsString(), 13, QStringLiteral("quantidade"))
            .Campo(N, unidade.AsString(), 2, QStringLiteral("unidade"));
        arquivo.Gravar(r10);
        arquivo.Progresso();
    }
    if (anterior != 0)
        gravarJulgamento(arquivo, procLicAnterior, dtRealAnterior);
    arquivo.Fechar();
}

// ------------------------------------------------------------------------- HML

void ANEXO_II_HML(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("HML") + contexto.Estado().MesAno);
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;

    const bool agrupado = contexto.Gera().FazAgrupamentoItens();
    Consulta vencedores(contexto, agrupado ? SqlVencedoresAgrupado : SqlVencedores);
    ConsultaPorChave homologacao(contexto, agrupado ? SqlHomologacaoAgrupada : SqlHomologacao,
        { QStringLiteral("NUMLIC"), QStringLiteral("ITEM") });
    homologacao.Abrir(MesEntidade(contexto));
    const Field hTipo = homologacao.Coluna(QStringLiteral("CODTIP"));
    const Field hInsmf = homologacao.Coluna(QStringLiteral("INSMF"));
    const Field hCodif = homologacao.Coluna(QStringLiteral("CODIF"));
    const Field dtHom = homologacao.Coluna(QStringLiteral("DTHOM"));
    vencedores.Abrir(MesEntidade(contexto));
    arquivo.DefinirTotal(vencedores.Quantidade());
    const Field numLic = vencedores.Coluna(QStringLiteral("NUMLIC"));
    const Field procLic = vencedores.Coluna(QStringLiteral("PROCLIC"));
    const Field lote = vencedores.Coluna(QStringLiteral("LOTE"));
    const Field item = vencedores.Coluna(QStringLiteral("ITEM"));
    const Field disc1 = vencedores.Coluna(QStringLiteral("DISC1"));
    const Field codTip = vencedores.Coluna(QStringLiteral("CODTIP"));
    const Field insmf = vencedores.Coluna(QStringLiteral("INSMF"));
    const Field codif = vencedores.Coluna(QStringLiteral("CODIF"));
    const Field unidade = vencedores.Coluna(QStringLiteral("UNIDADE"));
    const Field vatof = vencedores.Coluna(QStringLiteral("VATOF"));
    const Field quantidade = vencedores.Coluna(QStringLiteral("QUANTIDADE"));
    for (; !vencedores.Fim(); vencedores.Proxima()) {
        arquivo.Etapa(QStringLiteral("10 – Detalhamento do Vencedor da Licitação"));
        Registro r10 = Inicio(arquivo, QStringLiteral("10"), procLic.AsString());
        Documento(r10, codTip, insmf, codif)
            .Campo(N, lote.AsString(), 4, QStringLiteral("nroLote"))
            .Campo(N, item.AsString(), 4, QStringLiteral("nroItem"))
            .Campo(S, disc1.AsString(), 250, QStringLiteral("dscItem"))
            .Campo(V, quantidade.AsString(), 13, QStringLiteral("quantidade"))
            .Campo(N, unidade.AsString(), 2, QStringLiteral("unidade"))
            .Campo(V, vatof.AsString(), 13, QStringLiteral("vlHomologacao"));
        arquivo.Gravar(r10);

        homologacao.Da({ numLic.AsInteger(), item.AsInteger() });
        arquivo.DefinirTotal(homologacao.Quantidade());
        arquivo.Etapa(QStringLiteral("30 – Detalhamento da data de homologação"));
        for (; !homologacao.Fim(); homologacao.Proxima()) {
            Registro r30 = Inicio(arquivo, QStringLiteral("30"), procLic.AsString());
            Documento(r30, hTipo, hInsmf, hCodif)
                .Campo(DSBarra, Data(dtHom), 8, QStringLiteral("dtHomologacao"))
                .Campo(DSBarra, QString(), 8, QStringLiteral("dtAdjudicacao"))
                .Brancos(270);
            arquivo.Gravar(r30);
        }
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

// ------------------------------------------------------------------------- PRL

void ANEXO_II_PRL(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("PRL") + contexto.Estado().MesAno);
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;

    const EnderecoEntidade endereco = LerEnderecoEntidade(contexto);
    Consulta pareceres(contexto, SqlPareceres);
    pareceres.Abrir(MesEntidade(contexto));
    arquivo.DefinirTotal(pareceres.Quantidade());
    const Field procLic = pareceres.Coluna(QStringLiteral("PROCLIC"));
    const Field data = pareceres.Coluna(QStringLiteral("PARECERDT"));
    const Field parecer = pareceres.Coluna(QStringLiteral("PARECER"));
    const Field cpf = pareceres.Coluna(QStringLiteral("PARECERRESPDOC"));
    const Field responsavel = pareceres.Coluna(QStringLiteral("PARECERRESP"));
    arquivo.Etapa(QStringLiteral("10 – Detalhamento do(s) Parecer(es) da Licitação"));
    for (; !pareceres.Fim(); pareceres.Proxima()) {
        const QString tipo = parecer.AsString();
        const QString tipoParecer = tipo == QLatin1String("T") ? QStringLiteral("1")
            : tipo == QLatin1String("E")                       ? QStringLiteral("2")
            : tipo == QLatin1String("J")                       ? QStringLiteral("3")
                                                               : QStringLiteral("4");
        Registro r10 = Inicio(arquivo, QStringLiteral("10"), procLic.AsString());
        r10.Campo(DSBarra, Data(data), 8, QStringLiteral("dataParecer"))
            .Campo(N, tipoParecer, 1, QStringLiteral("TipoParecer"))
            .Campo(N, OnlyDigit(cpf.AsString()), 11, QStringLiteral("nroCpf"))
            .Campo(S, responsavel.AsString(), 100, QStringLiteral("nomeRespParecer"))
            .Campo(S, endereco.Logradouro, 50, QStringLiteral("lograRes"))
            .Campo(S, endereco.Bairro, 20, QStringLiteral("setorLogra"))
            .Campo(S, endereco.Cidade, 20, QStringLiteral("cidadeLogra"))
            .Campo(S, endereco.Uf, 2, QStringLiteral("ufCidadeLogra"))
            .Campo(S, OnlyDigit(endereco.Cep), 8, QStringLiteral("cepLogra"))
            .Campo(N, OnlyDigit(endereco.Fone), 10, QStringLiteral("fone"))
            .Campo(S, endereco.Email, 80, QStringLiteral("email"));
        arquivo.Gravar(r10);
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

} // namespace sicom
