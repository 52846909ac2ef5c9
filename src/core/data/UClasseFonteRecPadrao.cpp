/*
 * Fills the FONTEREC_PADRAO table with the standard revenue-source rows for one year and the
 * class's UF. The group, specification and detailing rows come from fixed lists in the code, and
 * the nature rows come from a text file (by default a compiled-in resource) filtered by their
 * first character. Linhas builds and checks every row before any database work. FontePadraoMS then
 * deletes that year's rows for the UF and inserts the new ones inside a single DM->Conexao.Run
 * call. The file is read once and kept in m_naturezas, until DefinirArquivoNaturezas sets a new
 * path and drops the kept copy.
 */
#include "core/data/UClasseFonteRecPadrao.h"

#include "core/base/Funcoes.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "core/data/Statement.h"
#include "core/data/Transaction.h"

#include <QFile>
#include <QRegularExpression>

// The nature rows live in a resource of this static library; make sure it is linked in.
static void IniciarRecursoFontesPadrao()
{
    // Qt requires Q_INIT_RESOURCE to be used outside any namespace, which is why this wrapper sits
    // at file scope. The constructor calls it so the resource is registered before
    // NaturezasDoArquivo opens the default path.
    Q_INIT_RESOURCE(fontes_padrao_ms);
}

namespace sicom {

namespace {

// The nine placeholders follow the order of LinhaFontePadrao::Valores, so a column added or moved
// here must be added or moved there too.
SICOM_SQL(kInsert,
    "INSERT INTO FONTEREC_PADRAO ( ANO, UF, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, "
    "NATUREZAREC, DESCRICAO ) VALUES ( ?, ?, ?, ?, ?, ?, ?, ?, ? )");
// Only the rows of the given year and UF are removed, so rows of other years stay in the table.
SICOM_SQL(kDelete, "DELETE FROM FONTEREC_PADRAO WHERE ANO = ? AND UF = ?");

// A full nature line is 19 characters: the 10-character code plus either nine blanks or a
// 9-character source part such as " 1.00.000" (blank, group, dot, two digits, dot, three
// characters).
constexpr int kTamanhoNatureza = 19;
// Both code shapes, "1112.02.00" and "91112.0200", are 10 characters long.
constexpr int kTamanhoCodigo = 10;
// Descriptions are cut to 200 characters by Trecho, whatever the length of the source text.
constexpr int kTamanhoDescricao = 200;

// Characters from (1-based) position `de`, at most `quantos`, as the fixed text forms count them.
QString Trecho(const QString& texto, int de, int quantos)
{
    // Converts to QString::mid's 0-based index. For example, Trecho("12 Serviços de Saúde", 4,
    // 200) starts at index 3 and gives "Serviços de Saúde". A start past the end gives an empty
    // result instead of raising.
    return texto.mid(de - 1, quantos);
}

// "1112.02.00" (8 digits) or, for codes beginning with 9, "91112.0200" (9 digits); then either
// nine blanks or a blank, the group digit, ".", two digits, "." and a detailing.
const QRegularExpression& FormaNatureza()
{
    // Built once on first use and shared by every call. A bare 10-character code would fail the
    // match, but NaturezasDoArquivo pads such lines to 19 characters, so they pass through the
    // nine-blank branch.
    static const QRegularExpression forma(
        QStringLiteral(R"(^(?:\d{4}\.\d{2}\.\d{2}|9\d{4}\.\d{4})(?: {9}| \d\.\d{2}\.(?:\d{3}|XXX|5XX))$)"));
    return forma;
}

// Sets only the year, taken from the caller, and the UF, taken from the class constant. The other
// fields keep whatever a default-constructed LinhaFontePadrao holds, and each Linha* method then
// fills its own subset.
LinhaFontePadrao LinhaVazia(const QString& ano)
{
    LinhaFontePadrao linha;
    linha.ano = ano;
    linha.uf = QString::fromLatin1(TClasseFonteRecPadrao::UF);
    return linha;
}

} // namespace

// The text is converted with toStdString, so what() returns the Portuguese message as UTF-8 bytes.
FonteRecPadraoError::FonteRecPadraoError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QVariantList LinhaFontePadrao::Valores() const
{
    // The order must match the placeholders of kInsert.
    return { ano, uf, fonInduso, fonGrupo, fonCodigo, vinGrupo, vinCodigo, naturezaRec, descricao };
}

// The path starts as the default resource file and can be replaced later through
// DefinirArquivoNaturezas.
TClasseFonteRecPadrao::TClasseFonteRecPadrao()
    : m_arquivoNaturezas(QString::fromLatin1(ArquivoNaturezasPadrao))
{
    IniciarRecursoFontesPadrao();
}

void TClasseFonteRecPadrao::FontePadraoMS(const QString& ano)
{
    // The check comes before any reading. Because the rows are all read before Run, an unreadable
    // file or a malformed nature line raises before the delete is issued.
    if (!DM)
        throw FonteRecPadraoError(QStringLiteral("O módulo de dados não foi criado."));
    // Read and check every row first, so that a bad source row never leaves the table emptied.
    const QList<LinhaFontePadrao> linhas = Linhas(ano);
    // The delete and every insert run in the one Run call. The insert statement is prepared once,
    // and only its parameters change from row to row.
    DM->Conexao.Run([&](fb::Transaction& transacao) {
        fb::ExecuteSql(transacao, kDelete, { ano, QString::fromLatin1(UF) });
        fb::Statement insert(transacao, kInsert);
        for (const LinhaFontePadrao& linha : linhas) {
            // Each row's values replace those of the previous row before the statement runs again.
            insert.SetParams(linha.Valores());
            insert.Execute(transacao);
        }
    });
}

// Rows are produced in a fixed order: groups, specifications, detailings, then natures. Groups
// fill fonGrupo, specifications fill fonCodigo, and detailings fill vinGrupo, each with a
// description. Natures fill naturezaRec together with the three source fields.
QList<LinhaFontePadrao> TClasseFonteRecPadrao::Linhas(const QString& ano) const
{
    QList<LinhaFontePadrao> linhas;
    for (const QString& texto : Grupos())
        linhas.append(LinhaGrupo(ano, texto));
    for (const QString& texto : Especificacoes())
        linhas.append(LinhaEspecificacao(ano, texto));
    for (const QString& texto : Detalhamentos())
        linhas.append(LinhaDetalhamento(ano, texto));
    for (const QString& texto : NaturezasReceita())
        linhas.append(LinhaNatureza(ano, texto));
    return linhas;
}

// Each entry is a code, one blank and a description. The code is one character here, so LinhaGrupo
// reads the description from position 3.
QStringList TClasseFonteRecPadrao::Grupos()
{
    return {
        QStringLiteral("1 Recursos do Tesouro - Exercício Corrente"),
        QStringLiteral("2 Recursos do Tesouro - Exercícios Anteriores"),
    };
}

// Two-digit codes followed by a blank, so LinhaEspecificacao reads the description from position
// 4.
QStringList TClasseFonteRecPadrao::Especificacoes()
{
    return {
        QStringLiteral("00 Recursos Ordinários"),
        QStringLiteral("01 Receitas de Impostos e de Transferência de Impostos - Educação"),
        QStringLiteral("02 Receitas de Impostos e de Transferência de Impostos – Saúde"),
        QStringLiteral("03 Contribuição para o Regime Próprio de Previdência Social – RPPS (patronal, "
                       "servidores e compensação financeira)"),
        QStringLiteral("04 Contribuição ao Programa Ensino Fundamental"),
        QStringLiteral("05 Contribuição de Melhoria"),
        QStringLiteral("10 Recursos diretamente arrecadados – (Administração Indireta e Fundos)"),
        QStringLiteral("12 Serviços de Saúde"),
        QStringLiteral("13 Serviços Educacionais"),
        QStringLiteral("14 Transferência de Recursos do Sistema Único de Saúde - SUS – UNIÃO"),
        QStringLiteral(
            "15 Transferência de Recursos do Fundo Nacional do Desenvolvimento da Educação – FNDE"),
        QStringLiteral("16 Contribuição de Intervenção do Domínio Econômico – CIDE"),
        QStringLiteral("17 Contribuição para o Custeio dos Serviços de Iluminação Pública - COSIP"),
        QStringLiteral("18 Transferências do FUNDEB - (aplicação na remuneração e aperfeiçoamento dos "
                       "profissionais do Magistério em efetivo exercício na Educação Básica – 60%)"),
        QStringLiteral(
            "19 Transferências do FUNDEB - (aplicação em outras despesas da Educação Básica – 40%)"),
        QStringLiteral("20 Transferências de Convênios - União/Educação"),
        QStringLiteral("21 Transferências de Convênios - União/Saúde"),
        QStringLiteral("22 Transferências de Convênios - União/Assistência Social"),
        QStringLiteral("23 Transferências de Convênios - União/Outros (não relacionados à "
                       "educação/saúde/assistência social)"),
        QStringLiteral("24 Transferências de Convênios - Estado/Educação"),
        QStringLiteral("25 Transferências de Convênios - Estado/Saúde"),
        QStringLiteral("26 Transferências de Convênios - Estado/Assistência Social"),
        QStringLiteral("27 Transferências de Convênios - Estado/Outros (não relacionados à "
                       "educação/saúde/assistência social)"),
        QStringLiteral("28 Transferências de Convênios - Outros"),
        QStringLiteral("29 Transferência de Recursos do Fundo Nacional de Assistência Social – FNAS"),
        QStringLiteral(
            "30 Transferência de Recursos do Fundo Nacional de Habitação de Interesse Social - FNHIS"),
        QStringLiteral("31 Transferências de Recursos do Sistema único de Saúde – SUS/ESTADO - Decreto nº "
                       "10.500, 28/09/ 2001 e Decreto nº 12.950, 31/03/2010)"),
        QStringLiteral("50 FMDCA – Fundo Municipal dos Direitos da Criança e do Adolescente"),
        QStringLiteral("51 FMMA – Fundo Municipal do Meio Ambiente"),
        QStringLiteral("60 Recursos próprios dos Consórcios - (artigo 4º Portaria STN nº 72/2012)"),
        QStringLiteral(
            "61 Transferência de Consórcio – Contrato de Rateio - (artigo 9º Portaria STN nº 72/2012)"),
        QStringLiteral("70 Compensações Financeiras de Recursos Naturais"),
        QStringLiteral("71 Multas de Trânsito"),
        QStringLiteral("80 Transferências do Estado – FUNDERSUL- Lei Estadual nº 1.963/1999 e Art. 2º, I, "
                       "II, III e Art. 4º § 1º da Lei Estadual nº 3.140/2005."),
        QStringLiteral("81 Transferências do Estado - FIS - Art. 2º da Lei nº 2.105/2000 (Alterado pela Lei "
                       "nº 4.170/2012)"),
        QStringLiteral("82 Transferências do Estado FEAS- Decreto nº 13.111. 26/01/2011"),
        QStringLiteral("88 Recursos de Transferências do Estado não classificáveis nos itens anteriores"),
        QStringLiteral("89 Outras Receitas primárias"),
        QStringLiteral("90 Operações de Crédito Internas"),
        QStringLiteral("91 Operações de Crédito Externas"),
        QStringLiteral("92 Alienação de Bens - Móveis"),
        QStringLiteral("93 Alienação de Bens - Imóveis"),
        QStringLiteral("94 Outras Receitas Não-Primárias"),
    };
}

// Three-digit codes followed by a blank, so LinhaDetalhamento reads the description from position
// 5.
QStringList TClasseFonteRecPadrao::Detalhamentos()
{
    return {
        QStringLiteral("000 Recursos que não se enquadram nos Detalhamentos anteriores"),
        QStringLiteral("002 Programa Educação de Jovens e Adultos - PEJA"),
        QStringLiteral("003 Apoio a Pessoa Idosa - API"),
        QStringLiteral("004 Programa de Atenção à Criança – PAC"),
        QStringLiteral("005 Programa Pessoa Portadora de Deficiência Física - PPD"),
        QStringLiteral("006 Programa de Erradicação do Trabalho Infantil – PETI"),
        QStringLiteral("007 Programa Sentinela"),
        QStringLiteral("008 Componente Piso da Atenção Básica Fixo – PAB Fixo (Bloco de Atenção Básica)"),
        QStringLiteral(
            "009 Componente Piso da Atenção Básica Variável - PAB Variável - (Bloco de Atenção Básica)"),
        QStringLiteral(
            "010 Componente Limite Financeiro da Média e Alta Complexidade Ambulatorial e Hospitalar – MAC – "
            "(Bloco de Atenção de Média e Alta Complexidade Ambulatorial e Hospitalar)."),
        QStringLiteral("011 Componente Fundo de Ações Estratégicas e Compensação – FAEC - (Bloco de Atenção "
                       "de Média e Alta Complexidade Ambulatorial e Hospitalar)."),
        QStringLiteral("012 Componente de Vigilância em Saúde – (PRT 1.378/2013, artigo 13, Inciso I)."),
        QStringLiteral("013 Componente da Vigilância Sanitária – (Bloco de Vigilância em Saúde)"),
        QStringLiteral(
            "014 Componente Básico da Assistência Farmacêutica – (Bloco de Assistência Farmacêutica)"),
        QStringLiteral(
            "015 Componente Estratégico da Assistência Farmacêutica - (Bloco de Assistência Farmacêutica)"),
        QStringLiteral("016 Componente Especializado da Assistência Farmacêutica (PRT/GM/MS nº 1.554/2013)"),
        QStringLiteral("017 Componente para a Qualificação da Gestão do SUS - (Bloco de Gestão do SUS)"),
        QStringLiteral("019 Convênio Trânsito"),
        QStringLiteral(
            "020 Componente para a Implantação de Ações e Serviços de Saúde - (Bloco de Gestão do SUS)"),
        QStringLiteral("021 Operações de Crédito Internas para Programas da Educação Básica"),
        QStringLiteral("023 Operações de Crédito Internas para Programas de Saúde"),
        QStringLiteral("024 Operações de Credito Internas - Outros Programas"),
        QStringLiteral("025 Operações de Crédito Externas para Programas da Educação Básica"),
        QStringLiteral("027 Operações de Crédito Externas para Programas de Saúde"),
        QStringLiteral("028 Operações de Crédito Externas - Outros Programas"),
        QStringLiteral("029 Alienações de Bens destinados a Programas da Educação Básica"),
        QStringLiteral("031 Alienações de Bens destinados a Programas de Saúde"),
        QStringLiteral("032 Alienações de Bens destinados a Outros Programas"),
        QStringLiteral("036 Remuneração de Depósitos Bancários - FUNDEB 60%"),
        QStringLiteral("037 Remuneração de Depósitos Bancários - FUNDEB 40%"),
        QStringLiteral("049 Transferência do Salário Educação"),
        QStringLiteral("050 Transferências referentes ao Programa Dinheiro Direto na Escola - PDDE"),
        QStringLiteral("051 Transferências referentes ao Programa Nacional de Alimentação Escolar - PNAE"),
        QStringLiteral("052 Transferências referentes ao Programa Nacional do Transporte Escolar - PNATE"),
        QStringLiteral("053 Outras Transferências de Recursos do FNDE"),
        QStringLiteral("056 Bolsa Família"),
        QStringLiteral("057 Investimentos na Rede de Serviços de Saúde (Bloco de Investimento)"),
        QStringLiteral("061 FMDCA – Fundo Municipal dos Direitos da Criança e do Adolescente"),
        QStringLiteral("071 Recursos Hídricos"),
        QStringLiteral("072 Recursos Minerais"),
        QStringLiteral("073 Royalties Petróleo"),
        QStringLiteral("074 Fundo Especial de Petróleo - FEP"),
        QStringLiteral("501 Recursos provenientes do FUNDERSUL - Lei Estadual nº 1.963/1999 e Arts. 2º, I, "
                       "II, III e 4º § 1º da Lei Estadual nº 3.140/2005."),
        QStringLiteral("502 Recursos provenientes do FUNDERSUL - Lei Estadual nº 1.963/1999 e Arts. 2º, I, "
                       "II, III e 4º § 1º da Lei Estadual nº 3.140/2005."),
        QStringLiteral("503 Recursos provenientes do FIS - Art. 2º da Lei nº 2.105/2000 (Alterado pela Lei "
                       "nº 4.170/2012)"),
        QStringLiteral("504 Transferências de Recursos do Fundo Estadual de Assistência Social (FEAS) "
                       "Decreto nº 13.111 artigo 1º, 3º §4º."),
        QStringLiteral("505 Recursos de transferências do Estado não classificáveis nos itens anteriores"),
    };
}

// Only file lines whose first character is 1, 7, 2, 8 or 9 are kept, in that category order. Lines
// starting with any other character are dropped. Within a category, the lines keep their file
// order.
QStringList TClasseFonteRecPadrao::NaturezasReceita() const
{
    QStringList naturezas = NaturezasDaCategoria(QLatin1Char('1'));
    AdicionarCat7(naturezas);
    naturezas += NaturezasDaCategoria(QLatin1Char('2'));
    AdicionarCat8(naturezas);
    naturezas += NaturezasDaCategoria(QLatin1Char('9'));
    return naturezas;
}

void TClasseFonteRecPadrao::AdicionarCat7(QStringList& naturezas) const
{
    naturezas += NaturezasDaCategoria(QLatin1Char('7'));
}

void TClasseFonteRecPadrao::AdicionarCat8(QStringList& naturezas) const
{
    naturezas += NaturezasDaCategoria(QLatin1Char('8'));
}

// For example, "1 Recursos do Tesouro - Exercício Corrente" gives fonGrupo "1" and descricao
// "Recursos do Tesouro - Exercício Corrente".
LinhaFontePadrao TClasseFonteRecPadrao::LinhaGrupo(const QString& ano, const QString& texto)
{
    LinhaFontePadrao linha = LinhaVazia(ano);
    linha.fonGrupo = Trecho(texto, 1, 1);
    linha.descricao = Trecho(texto, 3, kTamanhoDescricao);
    return linha;
}

LinhaFontePadrao TClasseFonteRecPadrao::LinhaEspecificacao(const QString& ano, const QString& texto)
{
    LinhaFontePadrao linha = LinhaVazia(ano);
    linha.fonCodigo = Trecho(texto, 1, 2);
    linha.descricao = Trecho(texto, 4, kTamanhoDescricao);
    return linha;
}

LinhaFontePadrao TClasseFonteRecPadrao::LinhaDetalhamento(const QString& ano, const QString& texto)
{
    LinhaFontePadrao linha = LinhaVazia(ano);
    linha.vinGrupo = Trecho(texto, 1, 3);
    linha.descricao = Trecho(texto, 5, kTamanhoDescricao);
    return linha;
}

LinhaFontePadrao TClasseFonteRecPadrao::LinhaNatureza(const QString& ano, const QString& texto)
{
    // A single line that does not fit FormaNatureza aborts the whole of Linhas. The message quotes
    // the line so the source file can be corrected.
    if (!FormaNatureza().match(texto).hasMatch())
        throw FonteRecPadraoError(
            QStringLiteral("Linha inválida na tabela padrão de fontes de recursos: \"%1\"").arg(texto));
    LinhaFontePadrao linha = LinhaVazia(ano);
    // The code is the first 10 characters passed through sicom::Peganumero, and its result is
    // stored as is.
    linha.naturezaRec = Peganumero(Trecho(texto, 1, kTamanhoCodigo));
    // For "1112.02.00 1.00.000", position 12 gives group "1", positions 14–15 give code "00", and
    // positions 17–19 give detailing "000". In a line padded with nine blanks, all three of these
    // fields come out as blanks.
    linha.fonGrupo = Trecho(texto, 12, 1);
    linha.fonCodigo = Trecho(texto, 14, 2);
    linha.vinGrupo = Trecho(texto, 17, 3);
    return linha;
}

// Forwards to the shared free function of the same name.
QString TClasseFonteRecPadrao::Peganumero(const QString& texto)
{
    return sicom::Peganumero(texto);
}

// Dropping the kept list makes the next NaturezasDoArquivo call read from the new path.
void TClasseFonteRecPadrao::DefinirArquivoNaturezas(const QString& caminho)
{
    m_arquivoNaturezas = caminho;
    m_naturezas.reset();
}

QStringList TClasseFonteRecPadrao::NaturezasDaCategoria(QChar categoria) const
{
    QStringList linhas;
    for (const QString& linha : NaturezasDoArquivo())
        if (linha.startsWith(categoria))
            linhas.append(linha);
    return linhas;
}

const QStringList& TClasseFonteRecPadrao::NaturezasDoArquivo() const
{
    // A list that has already been read is returned as it stands, with no check that the file has
    // changed since.
    if (m_naturezas)
        return *m_naturezas;
    QFile arquivo(m_arquivoNaturezas);
    // A file that cannot be opened raises with its path. Nothing is kept in that case, so a later
    // call tries to open the file again.
    if (!arquivo.open(QIODevice::ReadOnly))
        throw FonteRecPadraoError(
            QStringLiteral("Não foi possível ler a tabela padrão de fontes de recursos: %1")
                .arg(m_arquivoNaturezas));
    QStringList linhas;
    // The file is decoded as UTF-8 and split on line feeds. A trailing carriage return is removed
    // below, so files with CRLF line endings give the same lines as files with LF endings.
    const QStringList texto = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
    for (QString linha : texto) {
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        // Blank or whitespace-only lines and lines starting with '#' are skipped. Every other line
        // is kept untrimmed, because the fixed positions depend on its blanks.
        if (linha.trimmed().isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        // A code without a source may have lost its trailing blanks in an editor.
        if (linha.size() == kTamanhoCodigo)
            linha = linha.leftJustified(kTamanhoNatureza, QLatin1Char(' '));
        linhas.append(linha);
    }
    // The list is kept only after a complete read, so a failed read never leaves a partial list
    // behind.
    m_naturezas = linhas;
    return *m_naturezas;
}

} // namespace sicom
