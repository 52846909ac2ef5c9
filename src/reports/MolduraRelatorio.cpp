/*
 * Shared helpers of the annex reports: they lay a report out and preview it, stamp catalogue names
 * on the document, and add the warning, footer, print-date and signature elements to bands. The
 * entity and group lookups all go through the data module's shared auxiliary dataset, which is
 * closed before and after each use. Retorna_Entidade also rewrites the data module's Cabecalho
 * dataset. VerificaAssinatura opens the signature store and may ask the user before a report goes
 * on.
 */
#include "reports/MolduraRelatorio.h"

#include "core/base/Dialogs.h"
#include "core/base/Funcoes.h"
#include "core/base/Relogio.h"
#include "core/base/SqlRegistrado.h"
#include "core/data/BaseDados.h"
#include "reports/AssinaturaRelatorio.h"
#include "reports/ReportEngine.h"
#include "reports/ReportFormat.h"
#include "reports/ReportPreview.h"
#include "reports/UAnexos.h"

namespace sicom {

namespace {

SICOM_SQL(SqlEntidade, "SELECT * FROM TABEMPRESA WHERE EMPRESA = ?");
SICOM_SQL(SqlGrupoEntidades, "SELECT GRUPO, DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = ?");
SICOM_SQL(SqlMembrosGrupo, "SELECT EMPRESA FROM TABEMPREL WHERE GRUPO = ?");

// Recreating the dataset before the Append leaves exactly one header row. MergeChangeLog makes
// that posted row part of the dataset's data rather than a pending change.
void PreencherCabecalho(const CabecalhoCliente& cabecalho)
{
    ClientDataSet& dados = DM->Cabecalho;
    dados.Close();
    dados.CreateDataSet();
    dados.Append();
    dados.FieldByName(QStringLiteral("NOME_ENTIDADE")).SetValue(cabecalho.nome);
    dados.FieldByName(QStringLiteral("ENDERECO_ENTIDADE")).SetValue(cabecalho.endereco);
    dados.FieldByName(QStringLiteral("CNPJ_ENTIDADE")).SetValue(cabecalho.cnpj);
    dados.Post();
    dados.MergeChangeLog();
}

} // namespace

void RBPrint(const Report& report, QWidget* parent)
{
    ReportPreview::Preview(ReportEngine::Layout(report), parent, kZoomRelatorios);
}

// The layout is built first so the document can take the catalogue's entity and period before the
// preview, which is parented to the catalogue, proposes file names.
void RBPrint(const Report& report, TFrmAnexos& catalogo)
{
    ReportDocument documento = ReportEngine::Layout(report);
    NomearPeloCatalogo(documento, catalogo);
    ReportPreview::Preview(documento, &catalogo, kZoomRelatorios);
}

void NomearPeloCatalogo(ReportDocument& documento, const TFrmAnexos& catalogo)
{
    documento.entity = catalogo.EscopoNoNomeDoArquivo();
    documento.period = catalogo.PeriodoNoNomeDoArquivo();
}

// The label is 9 tall and the returned 10 adds a gap of 1, so the caller moves the following
// elements down by that amount.
double AdicionarAvisoConferencia(ReportBand& band, double top, double width, const QString& aviso)
{
    if (aviso.isEmpty())
        return 0;
    band.AddLabel(QRectF(1, top, width - 2, 9), aviso)
        .Named(QStringLiteral("ppAvisoConferencia"))
        .Font(8, true)
        .Wrap()
        .color
        = Qt::red;
    return 10;
}

// The footer is 6 tall, with the rule at 0.5 and both boxes from 1 to 5.5. The left half holds the
// date and the right half holds the page count.
void AdicionarRodapeAnexo(ReportBand& rodape, double largura, bool dataRodape)
{
    rodape.height = 6;
    rodape.AddLine(QPointF(0, 0.5), QPointF(largura, 0.5), 0.2);
    AdicionarDataImpressao(rodape, QRectF(0, 1, largura / 2, 4.5), dataRodape);
    rodape.AddPageNofM(QRectF(largura / 2, 1, largura / 2, 4.5))
        .Named(QStringLiteral("ppPagina"))
        .Font(7)
        .Align(Qt::AlignRight | Qt::AlignVCenter);
}

void AdicionarDataImpressao(ReportBand& band, const QRectF& caixa, bool visivel)
{
    // The text is computed from the layout context when each page is rendered, so it shows the
    // context's print time rather than the time the band was built.
    ReportElement& data
        = band.AddPageText(caixa,
                  [](const ReportContext& contexto) {
                      return QStringLiteral("Impresso em: ") + FormatarDataHora(contexto.printTime);
                  })
              .Named(QStringLiteral("ppDataRodape"))
              .Font(7);
    data.visible = visivel;
}

double AdicionarBlocoAssinaturas(
    ReportBand& band, double top, double width, const QString& dataAssinatura, const Assinaturas& assinaturas)
{
    // The date label is 5 tall with a gap of 1, and the signatures start 6 below `top`. If the
    // signatures take 20, the block returns 26.
    constexpr double kAlturaData = 6.0;
    band.AddLabel(QRectF(0, top, width, kAlturaData - 1), dataAssinatura)
        .Named(QStringLiteral("ppDataAssinatura"))
        .Align(Qt::AlignCenter);
    return kAlturaData + AdicionarAssinaturas(band, top + kAlturaData, width, assinaturas);
}

int NormalizarCodigoEntidade(const QString& texto)
{
    return StrZero(texto, 4).toInt();
}

int AnoDosRelatorios(const QDate& semAno)
{
    // An empty or non-numeric configured year gives 0 through toInt, so the code falls through to
    // the date or the clock.
    const int configurado = DM->ExercicioAtual.toInt();
    if (configurado > 0)
        return configurado;
    return semAno.isValid() ? semAno.year() : Hoje().year();
}

int AnoDoPeriodo(const QDate& diaDoPeriodo)
{
    // A default-constructed QDate is invalid, so it falls back to the reports' year.
    return diaDoPeriodo.isValid() ? diaDoPeriodo.year() : AnoDosRelatorios();
}

namespace {

// Whether the one-code statement finds a row, and its column coluna.
bool CodigoExiste(const QString& sql, int codigo, const QString& coluna, QString* valor)
{
    // This dataset is shared with the other lookups. `valor` is left untouched when no row is
    // found.
    SqlDataSet& aux = DM->CdsAux;
    aux.Close();
    aux.Open(sql, { codigo });
    const bool existe = !aux.IsEmpty();
    if (existe && valor)
        *valor = aux.FieldByName(coluna).AsString();
    aux.Close();
    return existe;
}

} // namespace

bool EntidadeExiste(int entidade, QString* nome)
{
    return CodigoExiste(SqlEntidade, entidade, QStringLiteral("NOME"), nome);
}

bool GrupoExiste(int grupo, QString* descricao)
{
    return CodigoExiste(SqlGrupoEntidades, grupo, QStringLiteral("DESCRICAO"), descricao);
}

CabecalhoCliente Retorna_Entidade(int entidade)
{
    SqlDataSet& aux = DM->CdsAux;
    aux.Close();
    aux.Open(SqlEntidade, { entidade });
    // The client dataset is reopened on every call, so the fallback reads the current client row.
    DM->CdsCliente.Close();
    DM->CdsCliente.Open();

    CabecalhoCliente cabecalho;
    // The entity's own data is used only when MNOME is exactly "T". Otherwise, including when the
    // entity is missing, the client's row is used. When neither has a row, empty strings still go
    // to Cabecalho.
    if (!aux.IsEmpty() && aux.FieldByName(QStringLiteral("MNOME")).AsString() == QStringLiteral("T")) {
        cabecalho.nome = aux.FieldByName(QStringLiteral("NOME")).AsString();
        const QString codigoTce = aux.FieldByName(QStringLiteral("COD_TCE")).AsString();
        if (!codigoTce.isEmpty())
            cabecalho.nome += QStringLiteral("  (Cód. TCE - ") + codigoTce + u')';
        cabecalho.endereco = aux.FieldByName(QStringLiteral("ENDERECO")).AsString();
        cabecalho.cnpj = aux.FieldByName(QStringLiteral("CGC")).AsString();
    } else if (!DM->CdsCliente.IsEmpty()) {
        SqlDataSet& cliente = DM->CdsCliente;
        cabecalho.nome = cliente.FieldByName(QStringLiteral("CLNT1")).AsString();
        cabecalho.endereco = cliente.FieldByName(QStringLiteral("ENDERE")).AsString();
        cabecalho.cnpj = cliente.FieldByName(QStringLiteral("CGC")).AsString();
    }
    aux.Close();
    PreencherCabecalho(cabecalho);
    return cabecalho;
}

QList<int> MembrosGrupo(const QString& grupo)
{
    bool numero = false;
    // Surrounding blanks are trimmed, so " 12 " reads as 12. A non-numeric code such as "abc"
    // returns no members without querying.
    const int codigo = grupo.trimmed().toInt(&numero);
    QList<int> membros;
    if (!numero)
        return membros;
    SqlDataSet& aux = DM->CdsAux;
    aux.Close();
    aux.Open(SqlMembrosGrupo, { codigo });
    for (aux.First(); !aux.Eof(); aux.Next())
        membros << aux.FieldByName(QStringLiteral("EMPRESA")).AsInteger();
    aux.Close();
    return membros;
}

QString ListaIn(const QList<int>& membros)
{
    if (membros.isEmpty())
        return QString();
    QStringList codigos;
    for (int membro : membros)
        codigos << QString::number(membro);
    // The trailing space is part of the result, so the list can be followed directly by more SQL
    // text.
    return u'(' + codigos.join(u',') + QStringLiteral(") ");
}

QString ACHA_GRUPO(const QString& grupo)
{
    return ListaIn(MembrosGrupo(grupo));
}

QString ACHA_GRUPO_XML(const QString& campo, const QString& grupo)
{
    const QList<int> membros = MembrosGrupo(grupo);
    if (membros.isEmpty())
        return QString();
    QString texto;
    for (int i = 0; i < membros.size(); ++i)
        texto += (i == 0 ? QStringLiteral("( (") : QStringLiteral(" OR (")) + campo + QStringLiteral(" = ")
            + QString::number(membros.at(i)) + QStringLiteral(" ) ");
    return texto.trimmed() + QStringLiteral(" )");
}

QVariantList ValoresEscopo(int escopo, int entidade, int grupo)
{
    // This is an integer-typed null, so CAST(? AS INTEGER) binds a null integer. Any scope other
    // than 1 or 2 is treated as consolidated.
    const QVariant nenhum(QMetaType(QMetaType::Int));
    if (escopo == 1)
        return { 1, entidade, nenhum };
    if (escopo == 2)
        return { 2, nenhum, grupo };
    return { 0, nenhum, nenhum };
}

bool VerificaAssinatura(const QString& chave, Assinaturas* assinaturas)
{
    ClientDataSet& store = DM->CdsAssinatura;
    ArquivoAssinaturas().Abrir(store);
    // The store is searched on COD_EMPRESA by the whole key, so group keys carry their "G" prefix
    // here.
    if (store.Locate(QStringLiteral("COD_EMPRESA"), chave)) {
        if (assinaturas)
            *assinaturas = LerAssinaturas(store);
        return true;
    }
    // The output signatures are cleared so that a report printed without signatures shows none.
    if (assinaturas)
        *assinaturas = Assinaturas {};
    // A group's row is keyed "G" and its code; the user knows it by the group's code.
    const QString alvo = chave.startsWith(u'G') ? QStringLiteral("o Grupo: \"%1\"").arg(chave.mid(1))
                                                : QStringLiteral("a Entidade: \"%1\"").arg(chave);
    const QString texto = QStringLiteral("Relatório sem Assinatura definida para ") + alvo
        + QStringLiteral(" \rDeseja definir as assinaturas agora?\r\r"
                         "Obs.: Caso escolha \"NÃO\" o relatório será apresentado sem as assinaturas.");
    // Question is true when the user chooses to define the signatures now. The negation makes that
    // answer stop the report, while "no" lets it print without signatures.
    return !dialogs().Question(QStringLiteral("Definir Assinaturas?"), texto);
}

} // namespace sicom
