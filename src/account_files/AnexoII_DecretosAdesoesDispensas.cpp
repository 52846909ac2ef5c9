#include "account_files/AnexoII_DecretosAdesoesDispensas.h"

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

// The entity's decrees issued in the run's month and year.
SICOM_SQL(SqlDecretos,
    "SELECT D.TIPO, D.NUMERO, D.DATAEMISSAO, D.DATAPUBLICACAO FROM CADDECRETOPREGAO D "
    "WHERE D.EMPRESA = ? AND EXTRACT(YEAR FROM D.DATAEMISSAO) = ? AND EXTRACT(MONTH FROM D.DATAEMISSAO) = ? "
    "ORDER BY D.TIPO, D.NUMERO");

// The price surveys of the price-registration procurements of the month, each with the validity
// of the procurement's last registration document.
SICOM_SQL(SqlAdesoes,
    "SELECT O.NUMORC, C.PROCLIC, L.DATAE, L.LICIT, L.NUMPRO, L.DISCR, L.DISCR7, "
    "R.DTPRAZO, " SICOM_LIC_PUBLICACAO(
        "CAST(B.DTPUB AS DATE)") " AS DTPUBL "
                                 "FROM CADORC O JOIN CADLIC L ON L.NUMLIC = O.NUMLIC JOIN CADLICITACAO C ON "
                                 "C.NUMLIC = L.NUMLIC "
                                 "JOIN REGPRECODOC R ON R.NUMLIC = L.NUMLIC AND R.ULTIMA = 'S' AND R.CODIGO "
                                 "= "
                                 "(SELECT MAX(R2.CODIGO) FROM REGPRECODOC R2 WHERE R2.NUMLIC = L.NUMLIC AND "
                                 "R2.ULTIMA = 'S') "
                                 "WHERE L.REGISTROPRECO = 'S' AND" SICOM_LIC_HOMOLOGADA "ORDER BY O.NUMORC");

// The winning quotations of the price surveys of the month, by survey, on the items awarded in
// the procurement's last session.
#define SICOM_ARP_COTACOES(item)                                                                             \
    "SELECT T.NUMORC, T.LOTE, T.ITEM, T.DTORC, T.DISC1, T.VLRGANHOU, T.UNIDADE, SUM(T.QTD) AS QUANTIDADE "   \
    "FROM (SELECT DISTINCT O.NUMORC, " SICOM_LIC_LOTE " AS LOTE, " item " AS ITEM, O.DTORC, E.DISC1, "       \
    "V.VLRGANHOU, "                                                                                          \
    "U.TCEMT_COD AS UNIDADE, IC.QTD, IC.ITEM AS ITEMORC, D.CODIF" SICOM_LIC_CADEIA_ITENS                     \
    "JOIN PROLICS S ON S.NUMLIC = F.NUMLIC AND S.SESSAO = F.ULT_SESSAO AND S.CODIF = F.CODIF "               \
    "JOIN DESFOR D ON D.CODIF = F.CODIF JOIN CADORC O ON O.NUMLIC = F.NUMLIC "                               \
    "JOIN ICADORC IC ON IC.NUMORC = O.NUMORC AND IC.ITEM = I.ITEMORC "                                       \
    "JOIN VCADORC V ON V.NUMORC = O.NUMORC AND V.ITEM = IC.ITEM AND V.GANHOU = V.CODIF "                     \
    "WHERE F.SUBEM = '1' "                                                                                   \
    "AND F.ULT_SESSAO = (SELECT MAX(SS.SESSAO) FROM CADLIC_SESSAO SS WHERE SS.NUMLIC = F.NUMLIC) "           \
    "AND" SICOM_LIC_HOMOLOGADA ") T "                                                                        \
    "GROUP BY T.NUMORC, T.LOTE, T.ITEM, T.DTORC, T.DISC1, T.VLRGANHOU, T.UNIDADE "                           \
    "ORDER BY T.NUMORC, T.LOTE, T.ITEM, T.DTORC, T.DISC1, T.VLRGANHOU, T.UNIDADE"
SICOM_SQL(SqlCotacoesAgrupadas, SICOM_ARP_COTACOES(SICOM_LIC_ITEM_AGRUPADO));
SICOM_SQL(SqlCotacoes, SICOM_ARP_COTACOES(SICOM_LIC_ITEM_PROPOSTA));
#undef SICOM_ARP_COTACOES

// The kinds of procurement a waiver file carries.
#define SICOM_DSI_MODALIDADES " L.LICIT IN ('INEXIGIBILIDADE', 'DISPENSA', 'OBRA DISPENSA') "

// The waivers and non-requirements of the month, one row each; the reason is the first remark
// of a winning supplier. Only a waiver whose whole item chain exists (with a winner among its
// bidders) is sent: without it the file would carry record 10 and no items.
// clang-format off
SICOM_SQL(SqlDispensas,
    "SELECT L.NUMLIC, C.PROCLIC, L.NUMPRO, L.LICIT, L.DATAE, L.ESPECIETCE, L.DISCR, L.DETALHE, "
    "(SELECT FIRST 1 H.OBS FROM PROLIC H WHERE H.NUMLIC = L.NUMLIC AND H.OBS IS NOT NULL AND EXISTS "
    "(SELECT 1 FROM CADPRO_FINAL G WHERE G.NUMLIC = H.NUMLIC AND G.CODIF = H.CODIF AND G.SUBEM = '1') "
    "ORDER BY H.CODIF) AS OBS, "
    SICOM_LIC_PUBLICACAO("CAST(B.DTPUB AS DATE)") " AS DTPUBL, "
    SICOM_LIC_PUBLICACAO("B.TIPOPUBL") " AS TIPOPUBL "
    "FROM CADLIC L JOIN CADLICITACAO C ON C.NUMLIC = L.NUMLIC "
    "WHERE" SICOM_DSI_MODALIDADES "AND" SICOM_LIC_HOMOLOGADA
    "AND EXISTS (SELECT 1" SICOM_LIC_CADEIA_PRODUTOS
    "JOIN PROLIC H ON H.NUMLIC = F.NUMLIC AND H.CODIF = F.CODIF WHERE F.NUMLIC = L.NUMLIC AND F.SUBEM = '1') "
    "ORDER BY SUBSTRING(C.PROCLIC FROM 8 FOR 2), L.NUMPRO, L.NUMLIC");
// clang-format on

// The queries below read what each waiver of the month carries, by procurement: the waivers
// ratified in the month (and some the file leaves out, whose rows are never asked for).
#define SICOM_DSI_DO_MES SICOM_DSI_MODALIDADES "AND" SICOM_LIC_HOMOLOGADA

// The members of the procurements' commissions.
SICOM_SQL(SqlResponsaveisDispensa,
    "SELECT LC.NUMLIC, M.CPF, M.NOME FROM LICITCOMISS LC JOIN COMISSAO K ON K.CODIGO = LC.COMISSAO "
    "JOIN MEMBROS M ON M.COMISSAO = K.CODIGO JOIN CADLIC L ON L.NUMLIC = LC.NUMLIC "
    "WHERE" SICOM_DSI_DO_MES "ORDER BY LC.NUMLIC, K.CODIGO, M.CODIGO");

// The procurements' awarded items with their reference price.
#define SICOM_DSI_ITENS(item)                                                                                \
    "SELECT DISTINCT F.NUMLIC, " SICOM_LIC_LOTE " AS LOTE, " item " AS ITEM, E.DISC1, "                      \
    "I.VAMED1" SICOM_LIC_CADEIA_ITENS "JOIN DESFOR D ON D.CODIF = F.CODIF "                                  \
    "WHERE F.SUBEM = '1' AND" SICOM_DSI_DO_MES "ORDER BY 1, 2, 3, 4, 5"
SICOM_SQL(SqlItensDispensaAgrupados, SICOM_DSI_ITENS(SICOM_LIC_ITEM_AGRUPADO));
SICOM_SQL(SqlItensDispensa, SICOM_DSI_ITENS(SICOM_LIC_ITEM_PROPOSTA));
#undef SICOM_DSI_ITENS

// The budget allocations of the procurements' awarded items (the unit price is the allocation's
// value over its quantity).
SICOM_SQL(SqlDotacoesDispensa,
    "SELECT DISTINCT F.NUMLIC, DD.FUNCAO, DD.SUBFUNCAO, DD.PROGRAMA, DD.PROJATIV, DD.CATEGORIA, DD.GRUPO, "
    "DD.MODALIDADE, DD.ELEMENTO, DD.DESDOBRO, DD.FONGRUPO, DD.FONCODIGO, FI.FICHA, FI.VALOR, "
    "CASE WHEN FI.QTD > 0 THEN FI.VALOR / FI.QTD ELSE 0 END AS VALOR_UNITARIO" SICOM_LIC_CADEIA_ITENS
    "JOIN CADORC O ON O.NUMLIC = F.NUMLIC JOIN ICADORC IC ON IC.NUMORC = O.NUMORC AND IC.ITEM = P.ITEMP "
    "JOIN ICADORC_FIC FI ON FI.NUMORC = O.NUMORC AND FI.ITEM = P.ITEMP JOIN DESDIS DD ON DD.FICHA = FI.FICHA "
    "WHERE F.SUBEM = '1' AND" SICOM_DSI_DO_MES "ORDER BY F.NUMLIC, FI.FICHA, FI.VALOR");

// The procurements' suppliers per awarded item.
#define SICOM_DSI_FORNECEDORES(item)                                                                         \
    "SELECT T.NUMLIC, T.PROCLIC, T.LOTE, T.ITEM, T.CODTIP, T.INSMF, T.CODIF, T.NOME, T.INEST, T.UF, "        \
    "T.VATOF, T.CHAMADAPUB, SUM(T.QUAN1) AS QUANTIDADE FROM ("                                               \
    "SELECT F.NUMLIC, C.PROCLIC, " SICOM_LIC_LOTE " AS LOTE, " item " AS ITEM, D.CODTIP, D.INSMF, D.CODIF, " \
    "D.NOME, D.INEST, D.UF, F.VATOF, L.CHAMADAPUB, I.QUAN1" SICOM_LIC_CADEIA_ITENS                           \
    "JOIN DESFOR D ON D.CODIF = F.CODIF WHERE F.SUBEM = '1' AND" SICOM_DSI_DO_MES ") T "                     \
    "GROUP BY T.NUMLIC, T.PROCLIC, T.LOTE, T.ITEM, T.CODTIP, T.INSMF, T.CODIF, T.NOME, T.INEST, T.UF, "      \
    "T.VATOF, T.CHAMADAPUB ORDER BY T.NUMLIC, T.LOTE, T.ITEM, T.CODIF, T.VATOF"
SICOM_SQL(SqlFornecedoresDispensaAgrupados, SICOM_DSI_FORNECEDORES(SICOM_LIC_ITEM_AGRUPADO));
SICOM_SQL(SqlFornecedoresDispensa, SICOM_DSI_FORNECEDORES(SICOM_LIC_ITEM_PROPOSTA));
#undef SICOM_DSI_FORNECEDORES
#undef SICOM_DSI_DO_MES
#undef SICOM_DSI_MODALIDADES

} // namespace

// ------------------------------------------------------------------------- DMR

void ANEXO_II_DMR(ContextoRotina& contexto)
{
    EstadoGeracao& estado = contexto.Estado();
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("DMR") + estado.MesAno);
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;

    estado.VsSelect = SqlDecretos;
    Consulta decretos(contexto, SqlDecretos);
    decretos.Abrir({ estado.CodENTIDADE.toInt(), estado.Exerc.toInt(), estado.Mes.toInt() });
    arquivo.DefinirTotal(decretos.Quantidade());
    const Field tipo = decretos.Coluna(QStringLiteral("TIPO"));
    const Field numero = decretos.Coluna(QStringLiteral("NUMERO"));
    const Field emissao = decretos.Coluna(QStringLiteral("DATAEMISSAO"));
    const Field publicacao = decretos.Coluna(QStringLiteral("DATAPUBLICACAO"));
    arquivo.Etapa(QStringLiteral("10 – Dados do Decreto"));
    for (; !decretos.Fim(); decretos.Proxima()) {
        Registro r10 = arquivo.Novo(QStringLiteral("10"));
        r10.Campo(N, contexto.Escolhas().Orgao, 2, QStringLiteral("CodOrgao"))
            .Campo(N, tipo.AsString(), 1, QStringLiteral("tipo"))
            .Campo(N, numero.AsString(), 8, QStringLiteral("nroDecretoMunicipal"))
            .Campo(DSBarra, Data(emissao), 8, QStringLiteral("dataDecretoMunicipal"))
            .Campo(DSBarra, Data(publicacao), 8, QStringLiteral("dataPublicacaoDecretoMunicipal"));
        arquivo.Gravar(r10);
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

// ------------------------------------------------------------------------- ARP

void ANEXO_II_ARP(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("ARP") + contexto.Estado().MesAno);
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;

    const EscolhasGeracao& escolhas = contexto.Escolhas();
    const EnderecoEntidade endereco = LerEnderecoEntidade(contexto);
    ConsultaPorChave cotacoes(contexto,
        contexto.Gera().FazAgrupamentoItens() ? SqlCotacoesAgrupadas : SqlCotacoes,
        { QStringLiteral("NUMORC") });
    cotacoes.Abrir(MesEntidade(contexto));
    const Field lote = cotacoes.Coluna(QStringLiteral("LOTE"));
    const Field item = cotacoes.Coluna(QStringLiteral("ITEM"));
    const Field dtOrc = cotacoes.Coluna(QStringLiteral("DTORC"));
    const Field disc1 = cotacoes.Coluna(QStringLiteral("DISC1"));
    const Field vlrGanhou = cotacoes.Coluna(QStringLiteral("VLRGANHOU"));
    const Field unidade = cotacoes.Coluna(QStringLiteral("UNIDADE"));
    const Field quantidade = cotacoes.Coluna(QStringLiteral("QUANTIDADE"));

    Consulta adesoes(contexto, SqlAdesoes);
    adesoes.Abrir(MesEntidade(contexto));
    arquivo.DefinirTotal(adesoes.Quantidade());
    const Field numOrc = adesoes.Coluna(QStringLiteral("NUMORC"));
    const Field procLic = adesoes.Coluna(QStringLiteral("PROCLIC"));
    const Field dataE = adesoes.Coluna(QStringLiteral("DATAE"));
    const Field licit = adesoes.Coluna(QStringLiteral("LICIT"));
    const Field numPro = adesoes.Coluna(QStringLiteral("NUMPRO"));
    const Field discr = adesoes.Coluna(QStringLiteral("DISCR"));
    const Field discr7 = adesoes.Coluna(QStringLiteral("DISCR7"));
    const Field dtPrazo = adesoes.Coluna(QStringLiteral("DTPRAZO"));
    const Field dtPubl = adesoes.Coluna(QStringLiteral("DTPUBL"));
    for (; !adesoes.Fim(); adesoes.Proxima()) {
        arquivo.Etapa(QStringLiteral("10 – Detalhamento da Adesão a Registro de Preços"));
        const QString processoAdesao = numOrc.AsString().mid(1, 4);
        const QString abertura = Data(dataE);
        Registro r10 = arquivo.Novo(QStringLiteral("10"));
        r10.Campo(N, escolhas.Orgao, 2, QStringLiteral("CodOrgao"))
            .Campo(N, escolhas.Unidade, 2, QStringLiteral("CodUnidade"))
            .Campo(N, processoAdesao, 4, QStringLiteral("nroProcessoAdesao"))
            .Campo(DSBarra, abertura, 8, QStringLiteral("dataAberturaProc"))
            .Campo(S, endereco.Nome, 100, QStringLiteral("nomeOrgaoGerenciador"))
            .Campo(N, ExercicioLicitacao(procLic.AsString()), 4, QStringLiteral("exercicioLicitacao"))
            .Campo(
                N, NroProcessoLicitatorio(procLic.AsString()), 12, QStringLiteral("nroProcessoLicitatorio"))
            .Campo(N, EhPregao(licit.AsString()) ? QStringLiteral("2") : QStringLiteral("1"), 1,
                QStringLiteral("codModalidadeLicitacao"))
            .Campo(N, numPro.AsString(), 10, QStringLiteral("nroModalidade"))
            .Campo(DSBarra, abertura, 8, QStringLiteral("dataAtaRegPreco"))
            .Campo(DSBarra, Data(dtPrazo), 8, QStringLiteral("dataValidade"))
            .Campo(N, QStringLiteral("1"), 1, QStringLiteral("naturezaProcedimento"))
            .Campo(DSBarra, Data(dtPubl), 8, QStringLiteral("dtPublicacaoAvisoIntenc"))
            .Campo(S, discr.AsString(), 250, QStringLiteral("objetoAdesao"))
            .Campo(N, QString(), 11, QStringLiteral("nroCpfResponsavel"))
            .Brancos(50)
            .Campo(S, endereco.Logradouro, 50, QStringLiteral("logradouro"))
            .Campo(S, endereco.Bairro, 20, QStringLiteral("setor"))
            .Campo(S, endereco.Cidade, 20, QStringLiteral("cidade"))
            .Campo(S, endereco.Uf, 2, QStringLiteral("uf"))
            .Campo(S, OnlyDigit(endereco.Cep), 8, QStringLiteral("CEP"))
            .Campo(N, OnlyDigit(endereco.Fone), 10, QStringLiteral("telefone"))
            .Campo(S, endereco.Email, 80, QStringLiteral("email"))
            .Campo(N,
                discr7.AsString().contains(QLatin1String("Desconto")) ? QStringLiteral("1")
                                                                      : QStringLiteral("2"),
                1, QStringLiteral("descontoTabela"));
        arquivo.Gravar(r10);

        cotacoes.Da({ numOrc.AsString() });
        arquivo.DefinirTotal(cotacoes.Quantidade());
        arquivo.Etapa(QStringLiteral("11 - Detalhamento da Pesquisa de Preço do objeto da adesão"));
        for (; !cotacoes.Fim(); cotacoes.Proxima()) {
            Registro r11 = arquivo.Novo(QStringLiteral("11"));
            r11.Campo(N, escolhas.Orgao, 2, QStringLiteral("CodOrgao"))
                .Campo(N, escolhas.Unidade, 2, QStringLiteral("CodUnidade"))
                .Campo(N, processoAdesao, 4, QStringLiteral("nroProcessoAdesao"))
                .Campo(DSBarra, abertura, 8, QStringLiteral("dataAberturaProc"))
                .Campo(N, lote.AsString(), 4, QStringLiteral("nroLote"))
                .Campo(N, item.AsString(), 4, QStringLiteral("nroItem"))
                .Campo(DSBarra, Data(dtOrc), 8, QStringLiteral("dtCotacao"))
                .Campo(S, disc1.AsString(), 250, QStringLiteral("dscItem"))
                .Campo(V, vlrGanhou.AsString(), 13, QStringLiteral("vlCotPrecosUnitario"))
                .Campo(V, quantidade.AsString(), 13, QStringLiteral("quantidade"))
                .Campo(N, unidade.AsString(), 2, QStringLiteral("unidade"))
                .Brancos(360);
            arquivo.Gravar(r11);
        }
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

// ------------------------------------------------------------------------- DSI

namespace {

// The records are eight positions short of the file's trailer: they are padded before the
// sequence number so that every line of the file has the trailer's width.
void gravarDsi(ArquivoEmGeracao& arquivo, Registro& registro)
{
    registro.Brancos(8);
    arquivo.Gravar(registro);
}

struct ProcessoDispensa
{
    QString NroProcesso, Ano, Tipo;
};

Registro inicioDsi(const ArquivoEmGeracao& arquivo, const QString& tipo, const ProcessoDispensa& processo)
{
    const EscolhasGeracao& escolhas = arquivo.Contexto().Escolhas();
    Registro registro = arquivo.Novo(tipo);
    registro.Campo(N, escolhas.Orgao, 2, QStringLiteral("CodOrgao"))
        .Campo(N, escolhas.Unidade, 2, QStringLiteral("CodUnidade"))
        .Campo(N, processo.NroProcesso, 4, QStringLiteral("nroProcesso"))
        .Campo(N, processo.Ano, 4, QStringLiteral("anoExercicioProcesso"))
        .Campo(N, processo.Tipo, 1, QStringLiteral("tipoProcesso"));
    return registro;
}

} // namespace

void ANEXO_II_DSI(ContextoRotina& contexto)
{
    ArquivoEmGeracao arquivo(contexto, QStringLiteral("DSI") + contexto.Estado().MesAno);
    if (!arquivo.Gerar() || SemLicitacoes(arquivo))
        return;

    const EnderecoEntidade endereco = LerEnderecoEntidade(contexto);
    const bool agrupado = contexto.Gera().FazAgrupamentoItens();
    Certidoes certidoes(contexto);

    const QStringList porProcedimento { QStringLiteral("NUMLIC") };
    ConsultaPorChave responsaveis(contexto, SqlResponsaveisDispensa, porProcedimento);
    responsaveis.Abrir(MesEntidade(contexto));
    const Field cpf = responsaveis.Coluna(QStringLiteral("CPF"));
    const Field nomeResp = responsaveis.Coluna(QStringLiteral("NOME"));

    ConsultaPorChave itens(
        contexto, agrupado ? SqlItensDispensaAgrupados : SqlItensDispensa, porProcedimento);
    itens.Abrir(MesEntidade(contexto));
    const Field iLote = itens.Coluna(QStringLiteral("LOTE"));
    const Field iItem = itens.Coluna(QStringLiteral("ITEM"));
    const Field iDisc = itens.Coluna(QStringLiteral("DISC1"));
    const Field iVaMed = itens.Coluna(QStringLiteral("VAMED1"));

    ConsultaPorChave dotacoes(contexto, SqlDotacoesDispensa, porProcedimento);
    dotacoes.Abrir(MesEntidade(contexto));
    const Field funcao = dotacoes.Coluna(QStringLiteral("FUNCAO"));
    const Field subFuncao = dotacoes.Coluna(QStringLiteral("SUBFUNCAO"));
    const Field programa = dotacoes.Coluna(QStringLiteral("PROGRAMA"));
    const Field projAtiv = dotacoes.Coluna(QStringLiteral("PROJATIV"));
    const Field categoria = dotacoes.Coluna(QStringLiteral("CATEGORIA"));
    const Field grupo = dotacoes.Coluna(QStringLiteral("GRUPO"));
    const Field modalidade = dotacoes.Coluna(QStringLiteral("MODALIDADE"));
    const Field elemento = dotacoes.Coluna(QStringLiteral("ELEMENTO"));
    const Field desdobro = dotacoes.Coluna(QStringLiteral("DESDOBRO"));
    const Field fonGrupo = dotacoes.Coluna(QStringLiteral("FONGRUPO"));
    const Field fonCodigo = dotacoes.Coluna(QStringLiteral("FONCODIGO"));
    const Field valor = dotacoes.Coluna(QStringLiteral("VALOR"));

    ConsultaPorChave fornecedores(
        contexto, agrupado ? SqlFornecedoresDispensaAgrupados : SqlFornecedoresDispensa, porProcedimento);
    fornecedores.Abrir(MesEntidade(contexto));
    const Field fLote = fornecedores.Coluna(QStringLiteral("LOTE"));
    const Field fItem = fornecedores.Coluna(QStringLiteral("ITEM"));
    const Field fCodTip = fornecedores.Coluna(QStringLiteral("CODTIP"));
    const Field fInsmf = fornecedores.Coluna(QStringLiteral("INSMF"));
    const Field fCodif = fornecedores.Coluna(QStringLiteral("CODIF"));
    const Field fNome = fornecedores.Coluna(QStringLiteral("NOME"));
    const Field fInest = fornecedores.Coluna(QStringLiteral("INEST"));
    const Field fUf = fornecedores.Coluna(QStringLiteral("UF"));
    const Field fVatof = fornecedores.Coluna(QStringLiteral("VATOF"));
    const Field fChamada = fornecedores.Coluna(QStringLiteral("CHAMADAPUB"));
    const Field fQuantidade = fornecedores.Coluna(QStringLiteral("QUANTIDADE"));

    Consulta dispensas(contexto, SqlDispensas);
    dispensas.Abrir(MesEntidade(contexto));
    arquivo.DefinirTotal(dispensas.Quantidade());
    const Field numLic = dispensas.Coluna(QStringLiteral("NUMLIC"));
    const Field procLic = dispensas.Coluna(QStringLiteral("PROCLIC"));
    const Field numPro = dispensas.Coluna(QStringLiteral("NUMPRO"));
    const Field licit = dispensas.Coluna(QStringLiteral("LICIT"));
    const Field dataE = dispensas.Coluna(QStringLiteral("DATAE"));
    const Field especie = dispensas.Coluna(QStringLiteral("ESPECIETCE"));
    const Field discr = dispensas.Coluna(QStringLiteral("DISCR"));
    const Field detalhe = dispensas.Coluna(QStringLiteral("DETALHE"));
    const Field obs = dispensas.Coluna(QStringLiteral("OBS"));
    const Field dtPubl = dispensas.Coluna(QStringLiteral("DTPUBL"));
    const Field tipoPubl = dispensas.Coluna(QStringLiteral("TIPOPUBL"));

    for (; !dispensas.Fim(); dispensas.Proxima()) {
        const ProcessoDispensa processo { numPro.AsString(), ExercicioLicitacao(procLic.AsString()),
            licit.AsString() == QLatin1String("INEXIGIBILIDADE") ? QStringLiteral("2")
                                                                 : QStringLiteral("1") };
        const QVariantList procedimento { numLic.AsInteger() };

        arquivo.Etapa(QStringLiteral("10 – Detalhamento da Dispensa ou da Inexigibilidade"));
        const QString publicacao = Data(dtPubl);
        if (publicacao.isEmpty())
            contexto.Gera().Log(QStringLiteral("DSI"), QStringLiteral("dtPublicacaoTermoRatificacao"),
                QStringLiteral("Modalidade: ") + processo.NroProcesso
                    + QStringLiteral(" - Data de Publicação do Termo de Ratificação da "
                                     "Dispensa/Inexigibilidade no D.O em branco"),
                QStringLiteral("Completar Modalidade: ") + processo.NroProcesso
                    + QStringLiteral(" em Contas > Licitações > Fases da Licitação > Publicações "),
                arquivo.Linha());
        Registro r10 = inicioDsi(arquivo, QStringLiteral("10"), processo);
        r10.Campo(DSBarra, Data(dataE), 8, QStringLiteral("dtAbertura"))
            .Campo(N, especie.IsNull() ? QStringLiteral("2") : especie.AsString(), 1,
                QStringLiteral("naturezaObjeto"))
            .Campo(S, discr.AsString().left(250), 250, QStringLiteral("objeto"))
            .Campo(S, detalhe.AsString().left(250), 250, QStringLiteral("Justificativa"))
            .Campo(S, obs.AsString().left(250), 250, QStringLiteral("Razao"))
            .Campo(DSBarra, publicacao, 8, QStringLiteral("dtPublicacao"))
            .Campo(S, tipoPubl.AsString(), 250, QStringLiteral("veiculoPublicacao"));
        gravarDsi(arquivo, r10);

        responsaveis.Da(procedimento);
        arquivo.DefinirTotal(responsaveis.Quantidade());
        arquivo.Etapa(QStringLiteral("11 - Detalhamento dos Responsáveis pela dispensa ou inexigibilidade"));
        for (; !responsaveis.Fim(); responsaveis.Proxima()) {
            Registro r11 = inicioDsi(arquivo, QStringLiteral("11"), processo);
            r11.Campo(N, QStringLiteral("1"), 1, QStringLiteral("tipoResp"))
                .Campo(N, OnlyDigit(cpf.AsString()), 11, QStringLiteral("nroCPFResponsavel"))
                .Campo(S, nomeResp.AsString(), 100, QStringLiteral("nomeResp"))
                .Campo(S, endereco.Logradouro, 50, QStringLiteral("logradouro"))
                .Campo(S, endereco.Bairro, 20, QStringLiteral("setor"))
                .Campo(S, endereco.Cidade, 20, QStringLiteral("cidade"))
                .Campo(S, endereco.Uf, 2, QStringLiteral("uf"))
                .Campo(S, endereco.Cep, 8, QStringLiteral("cep"))
                .Campo(N, OnlyDigit(endereco.Fone), 10, QStringLiteral("telefone"))
                .Campo(S, endereco.Email, 80, QStringLiteral("email"))
                .Brancos(715);
            gravarDsi(arquivo, r11);
        }

        itens.Da(procedimento);
        arquivo.DefinirTotal(itens.Quantidade());
        arquivo.Etapa(
            QStringLiteral("12 - Detalhamento da Pesquisa de Preços / Orçamentos em planilha / Referência "
                           "de preços do credenciamento / chamada pública"));
        for (; !itens.Fim(); itens.Proxima()) {
            Registro r12 = inicioDsi(arquivo, QStringLiteral("12"), processo);
            r12.Campo(N, iLote.AsString(), 4, QStringLiteral("nroLote"))
                .Campo(N, iItem.AsString(), 4, QStringLiteral("nroItem"))
                .Campo(S, iDisc.AsString(), 250, QStringLiteral("dscItem"))
                .Campo(V, iVaMed.AsString(), 13, QStringLiteral("vlCotPrecosUnitario"))
                .Brancos(746);
            gravarDsi(arquivo, r12);
        }

        dotacoes.Da(procedimento);
        arquivo.DefinirTotal(dotacoes.Quantidade());
        for (; !dotacoes.Fim(); dotacoes.Proxima()) {
            const QString acao = projAtiv.AsString();
            Registro r13 = inicioDsi(arquivo, QStringLiteral("13"), processo);
            r13.Campo(N, funcao.AsString(), 2, QStringLiteral("codFuncao"))
                .Campo(N, subFuncao.AsString(), 3, QStringLiteral("codSubfuncao"))
                .Campo(N, programa.AsString().mid(1, 3), 3, QStringLiteral("codPrograma"))
                .Campo(N, acao.left(1), 1, QStringLiteral("naturezaAcao"))
                .Campo(N, acao.mid(1, 3), 3, QStringLiteral("nroProjAtiv"))
                .Campo(S,
                    categoria.AsString() + grupo.AsString() + modalidade.AsString() + elemento.AsString(), 6,
                    QStringLiteral("elementoDespesa"))
                .Campo(S, desdobro.AsString(), 2, QStringLiteral("subElemento"))
                .Campo(S, fonGrupo.AsString() + fonCodigo.AsString(), 6, QStringLiteral("codFonteRecurso"))
                .Campo(V, valor.AsString(), 13, QStringLiteral("valorRecurso"))
                .Brancos(978);
            gravarDsi(arquivo, r13);
        }

        fornecedores.Da(procedimento);
        arquivo.DefinirTotal(fornecedores.Quantidade());
        for (; !fornecedores.Fim(); fornecedores.Proxima()) {
            const bool chamadaPublica = fChamada.AsString() == QLatin1String("S");
            arquivo.Etapa(chamadaPublica
                    ? QStringLiteral(
                        "15 – Detalhamento do Credenciado Preencher este detalhamento somente para "
                        "processos de inexigibilidad e por credenciamento / chamada pública ou dispensa "
                        "por chamada pública")
                    : QStringLiteral(
                        "14 – Detalhamento do Fornecedor contratado por dispensa ou inexigibilidade"));
            Registro r
                = inicioDsi(arquivo, chamadaPublica ? QStringLiteral("15") : QStringLiteral("14"), processo);
            Documento(r, fCodTip, fInsmf, fCodif);
            // The register keeps no accreditation date: the field keeps its positions, empty.
            if (chamadaPublica)
                r.Campo(DSBarra, QString(), 8, QStringLiteral("dataCredenciamento"));
            r.Campo(N, fLote.AsString(), 4, QStringLiteral("nroLote"))
                .Campo(N, fItem.AsString(), 4, QStringLiteral("nroItem"))
                .Campo(S, fNome.AsString(), 100, QStringLiteral("nomeRazaoSocial"))
                .Campo(S, fInest.AsString(), 15, QStringLiteral("nroInscricaoEstadual"))
                .Campo(S, fUf.AsString(), 2, QStringLiteral("ufInscricaoEstadual"));
            certidoes.Regularidade(r, fCodif.AsInteger());
            if (chamadaPublica)
                r.Brancos(776);
            else
                r.Campo(V, fQuantidade.AsString(), 13, QStringLiteral("quantidade"))
                    .Campo(V, fVatof.AsString(), 13, QStringLiteral("valorItem"))
                    .Brancos(758);
            gravarDsi(arquivo, r);
        }
        arquivo.Progresso();
    }
    arquivo.Fechar();
}

} // namespace sicom
